/*
 * Checks UTF-8 one sequence at a time. An ASCII byte steps by one. Any other byte must fall in a
 * kLeads range, whose entry bounds the second byte more tightly and gives the count of
 * continuation bytes. Every later continuation byte only needs to be in the general continuation
 * range. isReadoutText rejects control bytes first, then defers to isValidUtf8.
 */
#include "notebook/utf8.h"

#include <cstddef>

namespace lab::notebook {
namespace {

constexpr unsigned char kLastAscii = 0x7F;
constexpr unsigned char kFirstContinuation = 0x80;
constexpr unsigned char kLastContinuation = 0xBF;
constexpr unsigned char kSpace = 0x20;
constexpr unsigned char kDelete = 0x7F;

// The bytes a lead byte may be followed by: its first continuation's range (which keeps out
// overlong forms, surrogates and code points above U+10FFFF) and how many continuations follow.
struct Lead {
    unsigned char first = 0;
    unsigned char last = 0;
    unsigned char secondLow = 0;
    unsigned char secondHigh = 0;
    std::size_t continuations = 0;
};

// The ranges do not overlap, so at most one entry matches a byte. A byte in no range leaves lead
// null, and the text fails.
constexpr Lead kLeads[] = {
    {0xC2, 0xDF, 0x80, 0xBF, 1}, {0xE0, 0xE0, 0xA0, 0xBF, 2}, {0xE1, 0xEC, 0x80, 0xBF, 2},
    {0xED, 0xED, 0x80, 0x9F, 2}, {0xEE, 0xEF, 0x80, 0xBF, 2}, {0xF0, 0xF0, 0x90, 0xBF, 3},
    {0xF1, 0xF3, 0x80, 0xBF, 3}, {0xF4, 0xF4, 0x80, 0x8F, 3},
};

bool isContinuation(unsigned char byte) {
    return byte >= kFirstContinuation && byte <= kLastContinuation;
}

}  // namespace

bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte <= kLastAscii) {
            ++i;
            continue;
        }
        const Lead* lead = nullptr;
        for (const Lead& candidate : kLeads) {
            if (byte >= candidate.first && byte <= candidate.last) {
                lead = &candidate;
            }
        }
        // text.size() - i counts the bytes left, including the lead, so a three-continuation lead
        // with only three bytes left fails. The check runs before text[i + 1] is read, so nothing
        // past the end is touched.
        if (lead == nullptr || text.size() - i <= lead->continuations) {
            return false;
        }
        const auto second = static_cast<unsigned char>(text[i + 1]);
        if (second < lead->secondLow || second > lead->secondHigh) {
            return false;
        }
        // Starts at 2 because the second byte was already checked against the lead's narrower
        // range.
        for (std::size_t k = 2; k <= lead->continuations; ++k) {
            if (!isContinuation(static_cast<unsigned char>(text[i + k]))) {
                return false;
            }
        }
        i += lead->continuations + 1;
    }
    return true;
}

bool isReadoutText(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass this test and are left to the UTF-8 check. Since bytes of a
        // multibyte sequence are never below 0x80, no control byte can hide inside one.
        if (byte < kSpace || byte == kDelete) {
            return false;
        }
    }
    return isValidUtf8(text);
}

}  // namespace lab::notebook
