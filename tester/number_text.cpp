#include "tester/number_text.h"

#include <array>
#include <charconv>
#include <string_view>
#include <system_error>

namespace lab {
namespace {

constexpr int kSignificantDigits = 15;
constexpr int kLowestPlainExponent = -4;
constexpr int kHighestPlainExponent = 14;

}  // namespace

// Formatting goes through std::to_chars, which never looks at the C library's locale: the
// decimal separator of a readout is "." whatever the desktop's language.
std::string NumberText(double x) {
    if (x == 0.0) {
        return "0";
    }
    // Scientific with 14 decimals rounds to 15 significant digits: d.dddddddddddddde±XX
    std::array<char, 48> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x,
                                            std::chars_format::scientific, kSignificantDigits - 1);
    if (error != std::errc{}) {
        return {};
    }
    const std::string_view formatted(buffer.data(), static_cast<std::size_t>(end - buffer.data()));

    const bool negative = formatted.front() == '-';
    const std::string_view body = negative ? formatted.substr(1) : formatted;
    const std::size_t e = body.find('e');
    std::string digits;
    for (const char c : body.substr(0, e)) {
        if (c != '.') {
            digits.push_back(c);
        }
    }
    std::string_view exponentText = body.substr(e + 1);
    if (!exponentText.empty() && exponentText.front() == '+') {
        exponentText.remove_prefix(1);  // from_chars takes a minus sign only
    }
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }

    std::string text = negative ? "-" : "";
    if (exponent >= kLowestPlainExponent && exponent <= kHighestPlainExponent) {
        if (exponent >= 0) {
            const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= integerDigits) {
                text += digits;
                text.append(integerDigits - digits.size(), '0');
            } else {
                text += digits.substr(0, integerDigits);
                text += '.';
                text += digits.substr(integerDigits);
            }
        } else {
            text += "0.";
            text.append(static_cast<std::size_t>(-exponent - 1), '0');
            text += digits;
        }
        return text;
    }
    text += digits.front();
    if (digits.size() > 1) {
        text += '.';
        text += digits.substr(1);
    }
    text += exponent < 0 ? "E-" : "E+";
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) {
        text += '0';
    }
    text += std::to_string(magnitude);
    return text;
}

}  // namespace lab
