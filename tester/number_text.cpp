#include "tester/number_text.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "numbers/numbers.h"

namespace lab {
namespace {

constexpr int kSignificantDigits = 15;
constexpr int kLowestPlainExponent = -4;
constexpr int kHighestPlainExponent = 14;
// Room for d.dddddddddddddde±XXX with a sign.
constexpr std::size_t kScientificRoom = 48;

}  // namespace

// The digits come from the laboratory's number module, which never looks at the C library's
// locale: the decimal separator of a readout is "." whatever the desktop's language.
std::string NumberText(double x) {
    if (x == 0.0) {
        return "0";
    }
    // Scientific with 14 decimals rounds to 15 significant digits: d.dddddddddddddde±XX
    const std::optional<std::string> scientific =
        numbers::scientificText(x, kSignificantDigits - 1, kScientificRoom);
    if (!scientific) {
        return {};
    }
    const std::string_view formatted = *scientific;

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
