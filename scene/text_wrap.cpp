/*
 * Converts text between UTF-8 and UTF-32, and wraps UTF-32 text into lines for captions. wrapText
 * cuts the text at each LF, drops a CR just before it, and passes each paragraph to wrapParagraph.
 * wrapParagraph fills lines greedily, calling the caller's measure on ever longer pieces until one
 * no longer fits.
 */
#include "scene/text_wrap.h"

#include <cstdint>

namespace lab {
namespace {

constexpr char32_t kSpace = U' ';

void wrapParagraph(std::u32string_view text, double width, const TextMeasure& measure,
                   std::vector<std::u32string>& lines) {
    // An empty paragraph still yields one empty line, so blank lines keep their place and empty
    // text gives one line.
    if (text.empty()) {
        lines.emplace_back();
        return;
    }
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Longest piece from pos that still fits.
        std::size_t end = pos;
        // end is exclusive. Example: for "ab cd", with a width that fits three characters, "ab "
        // fits and "ab c" does not, so end stops at 3.
        while (end < text.size() && measure(text.substr(pos, end + 1 - pos)) <= width) {
            ++end;
        }
        if (end == text.size()) {
            lines.emplace_back(text.substr(pos));
            return;
        }
        // Forcing end past pos keeps the loop moving when a single character is wider than the
        // limit.
        if (end == pos) {
            // Not even one character fits: it gets a line of its own and is clipped.
            end = pos + 1;
        } else if (text[end] != kSpace) {
            // The break falls inside a word: go back to the last space that fits.
            const std::size_t lastSpace = text.substr(pos, end - pos).find_last_of(kSpace);
            // With no space in the fitting piece, end stays at the edge and the word is broken
            // there.
            if (lastSpace != std::u32string_view::npos) {
                end = pos + lastSpace + 1;
            }
        }
        // A space at the break stays at the end of the line it closes.
        lines.emplace_back(text.substr(pos, end - pos));
        pos = end;
    }
}

}  // namespace

std::vector<std::u32string> wrapText(std::u32string_view text, double width,
                                     const TextMeasure& measure) {
    std::vector<std::u32string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t newline = text.find(U'\n', start);
        std::u32string_view paragraph = text.substr(start, newline == std::u32string_view::npos
                                                               ? std::u32string_view::npos
                                                               : newline - start);
        if (!paragraph.empty() && paragraph.back() == U'\r') {
            paragraph.remove_suffix(1);
        }
        wrapParagraph(paragraph, width, measure, lines);
        // A text ending in LF therefore also yields a final empty line.
        if (newline == std::u32string_view::npos) {
            break;
        }
        start = newline + 1;
    }
    return lines;
}

std::u32string toUtf32(std::string_view utf8) {
    std::u32string out;
    // Each code point takes at least one byte, so the byte count bounds the result.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<std::uint8_t>(utf8[i]);
        int extra = 0;
        char32_t code = lead;
        if (lead >= 0xf0U) {
            extra = 3;
            code = lead & 0x07U;
        } else if (lead >= 0xe0U) {
            extra = 2;
            code = lead & 0x0fU;
        } else if (lead >= 0xc0U) {
            // Example: C3 A9 starts with 0x03, then (0x03 << 6) | 0x29 gives U+00E9.
            extra = 1;
            code = lead & 0x1fU;
        }
        ++i;
        for (int k = 0; k < extra && i < utf8.size(); ++k, ++i) {
            code = (code << 6U) | (static_cast<std::uint8_t>(utf8[i]) & 0x3fU);
        }
        out.push_back(code);
    }
    return out;
}

std::string toUtf8(std::u32string_view text) {
    std::string out;
    // Each code point takes at least one byte, so this is a lower bound.
    out.reserve(text.size());
    for (const char32_t c : text) {
        const auto code = static_cast<std::uint32_t>(c);
        if (code < 0x80U) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800U) {
            out.push_back(static_cast<char>(0xc0U | (code >> 6U)));
            out.push_back(static_cast<char>(0x80U | (code & 0x3fU)));
        } else if (code < 0x10000U) {
            out.push_back(static_cast<char>(0xe0U | (code >> 12U)));
            out.push_back(static_cast<char>(0x80U | ((code >> 6U) & 0x3fU)));
            out.push_back(static_cast<char>(0x80U | (code & 0x3fU)));
        } else {
            out.push_back(static_cast<char>(0xf0U | (code >> 18U)));
            out.push_back(static_cast<char>(0x80U | ((code >> 12U) & 0x3fU)));
            out.push_back(static_cast<char>(0x80U | ((code >> 6U) & 0x3fU)));
            out.push_back(static_cast<char>(0x80U | (code & 0x3fU)));
        }
    }
    return out;
}

}  // namespace lab
