// The one rule by which a number becomes the text of a readout.
#pragma once

#include <string>

namespace lab {

// 15 significant digits, trailing zeros dropped; plain decimal form for decimal exponents from
// -4 to 14 ("-0.00017", "636.056"), exponent form otherwise ("-1.7E-07", "1E+15"); zero and
// minus zero read "0".
[[nodiscard]] std::string NumberText(double x);

}  // namespace lab
