// Results as the notebook shows them: no more digits than the measurement supports.
#pragma once

#include <string>
#include <string_view>

namespace lab::notebook {

// A value with its standard error: "(5.78 ± 0.04) × 10⁻³⁴ J s". The error keeps one significant
// digit, or two when it starts with 1 or 2 ("(5.783 ± 0.015) × 10⁻³⁴ J s"), and the value is
// rounded at the same place, so an error as large as the value shows it plainly
// ("(2 ± 5) × 10⁻³⁴ J s"). Between 10⁻³ and 10³ no power of ten is written ("(1.23 ± 0.26) eV");
// with no unit there are no brackets ("4.00 ± 0.10"). An error of zero keeps four significant
// digits of the value; a value or error that is not finite reads "—".
[[nodiscard]] std::string withUncertainty(double value, double error, std::string_view unit = {});

// A value to `digits` significant digits (at least one), written as above: "5.779 × 10⁻³⁴ J s",
// "-12.8 %".
[[nodiscard]] std::string withSignificantDigits(double value, int digits,
                                                std::string_view unit = {});

// A whole number in superscript digits, as a power of ten shows it: "⁻³⁴" for -34, "¹⁴" for 14.
[[nodiscard]] std::string superscriptNumber(int number);

// A number's text with its leading "-" written as the minus sign "−", as a chart's tick or a
// stopping voltage shows it: "−1.5" for "-1.5"; any other text as it is.
[[nodiscard]] std::string withMinusSign(std::string text);

}  // namespace lab::notebook
