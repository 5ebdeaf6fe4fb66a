// Every conversion between a double and its text goes through here, so that the laboratory writes
// and reads numbers alike on the desktop and in the browser: "." as the decimal point whatever
// the locale, no "+" or space in front, the C++ library's to_chars and from_chars to the byte.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lab::numbers {

// The shortest text that reads back as exactly this number, in plain decimal form or with an
// exponent, whichever is shorter (plain on a tie): "-1.7", "1.7e-08", "1e+22", "-0", "inf".
[[nodiscard]] std::string shortestText(double value);

// The number rounded to `decimals` digits after the point (none below zero): "-0.0170", "12".
// None when the text would be longer than `room` characters.
[[nodiscard]] std::optional<std::string> fixedText(double value, int decimals, std::size_t room);

// The number rounded to one digit before the point and `decimals` after it (none below zero),
// then the power of ten with its sign and at least two digits: "-1.70e-08", "6e+02". None when
// the text would be longer than `room` characters.
[[nodiscard]] std::optional<std::string> scientificText(double value, int decimals,
                                                        std::size_t room);

// A number read from the start of a text, and how many characters it took.
struct LeadingNumber {
    double value = 0.0;
    std::size_t length = 0;
};

// The number the text starts with: an optional "-", digits with at most one point among them
// (".5" and "5." read), an optional exponent ("e-8", "E+15"; an "e" without digits is not
// read), or "inf", "infinity", "nan" in any case. None when the text starts with anything else
// ("+5", " 5", "", "e5"), or with a number beyond a double's range: too large ("1e400") or
// too small to be told from zero ("1e-400"; "0e-400" is zero and reads).
[[nodiscard]] std::optional<LeadingNumber> leadingNumber(std::string_view text);

}  // namespace lab::numbers
