// The browser's numbers, whose C++ library has no to_chars or from_chars for a double: printf's
// digits and fast_float's reading, made to agree with the desktop's to the byte (numbers.h says
// what each one gives). Built natively as well, where the tests hold them against the desktop's.
#pragma once

#include "numbers/numbers.h"

namespace lab::numbers::browser {

[[nodiscard]] std::string shortestText(double value);
[[nodiscard]] std::optional<std::string> fixedText(double value, int decimals, std::size_t room);
[[nodiscard]] std::optional<std::string> scientificText(double value, int decimals,
                                                        std::size_t room);
[[nodiscard]] std::optional<LeadingNumber> leadingNumber(std::string_view text);

}  // namespace lab::numbers::browser
