/*
 * Checks how numbers become text. withUncertainty rounds the error to one or two significant
 * digits and gives the value the same last decimal place; it adds a "× 10ⁿ" power outside the 10⁻³
 * to 10³ range and brackets when a unit or power follows. withSignificantDigits rounds to a given
 * count. superscriptNumber and powerOfTenText write exponents, and withMinusSign swaps a leading
 * hyphen. Each parameterised suite takes a table of cases, and each case's name becomes its test
 * name.
 */
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

#include "notebook/chart_scale.h"
#include "notebook/value_text.h"

namespace {

// value and error go in as raw doubles; text is the exact string expected, unit included.
struct UncertainCase {
    const char* name;
    double value;
    double error;
    const char* unit;
    const char* text;
};

class WithUncertainty : public testing::TestWithParam<UncertainCase> {};

// An exact string match, so spacing, the ± and × signs and the superscript digits all have to
// agree.
TEST_P(WithUncertainty, ShowsOnlyTheDigitsTheErrorAllows) {
    const UncertainCase& c = GetParam();
    EXPECT_EQ(lab::notebook::withUncertainty(c.value, c.error, c.unit), c.text);
}

// A NaN value must give a lone dash.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Worked case: for 5.7789e-34 ± 0.0412e-34 the error becomes 0.04 in units of 10⁻³⁴, so the value
// keeps two decimals, 5.78. A negative error is shown by its size, and a zero error still prints a
// four-digit value.
INSTANTIATE_TEST_SUITE_P(
    Cases, WithUncertainty,
    testing::Values(
        UncertainCase{"OneDigitError", 5.7789e-34, 0.0412e-34, "J s", "(5.78 ± 0.04) × 10⁻³⁴ J s"},
        UncertainCase{"TwoDigitsWhenErrorStartsWithOne", 5.7834e-34, 0.0152e-34, "J s",
                      "(5.783 ± 0.015) × 10⁻³⁴ J s"},
        UncertainCase{"TheBenchsFiveLines", 5.778908e-34, 0.619279e-34, "J s",
                      "(5.8 ± 0.6) × 10⁻³⁴ J s"},
        UncertainCase{"ErrorAsLargeAsTheValue", 2.1e-34, 5.3e-34, "J s", "(2 ± 5) × 10⁻³⁴ J s"},
        UncertainCase{"ValueLostInTheError", 0.3e-34, 4.2e-34, "J s", "(0 ± 4) × 10⁻³⁴ J s"},
        UncertainCase{"NegativeValueLostInTheError", -0.3e-34, 4.2e-34, "J s",
                      "(0 ± 4) × 10⁻³⁴ J s"},
        UncertainCase{"ErrorBiggerThanTheValuesDecade", 3e-35, 4.2e-34, "J s",
                      "(0 ± 4) × 10⁻³⁴ J s"},
        UncertainCase{"PlainInElectronvolts", 1.22927, 0.26025, "eV", "(1.23 ± 0.26) eV"},
        UncertainCase{"Negative", -1.2293, 0.0412, "V", "(-1.23 ± 0.04) V"},
        // Between 10⁻³ and 10³ the digits are written out, whole numbers included.
        UncertainCase{"WholeNumbersWithoutAPower", 12.0, 3.0, "", "12 ± 3"},
        UncertainCase{"HundredsWithoutAPower", 123.4, 4.2, "V", "(123 ± 4) V"},
        UncertainCase{"ThousandthsWithoutAPower", 0.0012345, 0.000042, "V", "(0.00123 ± 0.00004) V"},
        UncertainCase{"TenThousandthsTakeAPower", 0.00012345, 0.0000042, "V",
                      "(1.23 ± 0.04) × 10⁻⁴ V"},
        // A negative value is as large as its size: its power of ten is its own, not its error's.
        UncertainCase{"NegativeWithAPower", -5.7789e-34, 0.0412e-34, "J s",
                      "(-5.78 ± 0.04) × 10⁻³⁴ J s"},
        UncertainCase{"NegativeThousands", -1234.0, 56.0, "", "(-1.23 ± 0.06) × 10³"},
        UncertainCase{"NoUnitNoBrackets", 4.0, 0.096, "", "4.00 ± 0.10"},
        UncertainCase{"TwoDigitErrorRoundingToThreeKeepsOne", 4.0, 0.296, "", "4.0 ± 0.3"},
        UncertainCase{"PositivePower", 3.4081e14, 0.052e14, "Hz", "(3.41 ± 0.05) × 10¹⁴ Hz"},
        UncertainCase{"WholeNumbersAboveTheErrorsPlace", 1234.0, 56.0, "", "(1.23 ± 0.06) × 10³"},
        UncertainCase{"NegativeError", 5.7789e-34, -0.0412e-34, "J s", "(5.78 ± 0.04) × 10⁻³⁴ J s"},
        UncertainCase{"ZeroError", 5.78e-34, 0.0, "J s", "(5.780 ± 0) × 10⁻³⁴ J s"},
        UncertainCase{"NotANumber", kNaN, 1.0, "J s", "—"}),
    [](const testing::TestParamInfo<UncertainCase>& param) {
        return std::string(param.param.name);
    });

struct DigitsCase {
    const char* name;
    double value;
    int digits;
    const char* unit;
    const char* text;
};

class WithSignificantDigits : public testing::TestWithParam<DigitsCase> {};

TEST_P(WithSignificantDigits, RoundsToTheDigitsAsked) {
    const DigitsCase& c = GetParam();
    EXPECT_EQ(lab::notebook::withSignificantDigits(c.value, c.digits, c.unit), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WithSignificantDigits,
    testing::Values(DigitsCase{"Planck", 5.778908e-34, 4, "J s", "5.779 × 10⁻³⁴ J s"},
                    DigitsCase{"RoundingIntoTheNextPower", 9.9996e-34, 4, "J s",
                               "1.000 × 10⁻³³ J s"},
                    DigitsCase{"PlainPercent", -12.78436, 3, "%", "-12.8 %"},
                    DigitsCase{"PlainRoundingUp", 9.9996, 4, "", "10.00"},
                    DigitsCase{"TooManyWholeDigitsForPlain", 123.4, 2, "V", "1.2 × 10² V"},
                    DigitsCase{"Zero", 0.0, 3, "eV", "0 eV"},
                    DigitsCase{"AtLeastOneDigit", 3.4081e14, 0, "Hz", "3 × 10¹⁴ Hz"}),
    [](const testing::TestParamInfo<DigitsCase>& param) { return std::string(param.param.name); });

struct SignCase {
    const char* name;
    int number;
    const char* superscript;  // as a power of ten shows it
    // Each number is checked through both functions, so the axis text must be "×10" followed by
    // the same superscript.
    const char* power;        // before an axis's unit
};
void PrintTo(const SignCase& c, std::ostream* os) { *os << c.name; }

class Superscript : public testing::TestWithParam<SignCase> {};

// The Lowest case is int's minimum, whose size does not fit in an int, so its digits must still
// come out whole.
TEST_P(Superscript, WritesEveryDigitAndTheSign) {
    EXPECT_EQ(lab::notebook::superscriptNumber(GetParam().number), GetParam().superscript);
    EXPECT_EQ(lab::notebook::powerOfTenText(GetParam().number), GetParam().power);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Superscript,
    testing::Values(SignCase{"Planck", -34, "⁻³⁴", "×10⁻³⁴"},
                    SignCase{"Hertz", 14, "¹⁴", "×10¹⁴"},
                    SignCase{"Zero", 0, "⁰", "×10⁰"},
                    SignCase{"EveryDigit", 1234567890, "¹²³⁴⁵⁶⁷⁸⁹⁰", "×10¹²³⁴⁵⁶⁷⁸⁹⁰"},
                    SignCase{"Lowest", std::numeric_limits<int>::min(), "⁻²¹⁴⁷⁴⁸³⁶⁴⁸",
                             "×10⁻²¹⁴⁷⁴⁸³⁶⁴⁸"}),
    [](const testing::TestParamInfo<SignCase>& param) { return std::string(param.param.name); });

// Only a leading hyphen becomes the minus sign: the exponent's hyphen in "1e-08" stays, and an
// empty string stays empty.
TEST(WithMinusSign, ReplacesOnlyALeadingHyphen) {
    EXPECT_EQ(lab::notebook::withMinusSign("-1.5"), "−1.5");
    EXPECT_EQ(lab::notebook::withMinusSign("0.0"), "0.0");
    EXPECT_EQ(lab::notebook::withMinusSign("1e-08"), "1e-08");
    EXPECT_EQ(lab::notebook::withMinusSign(""), "");
}

}  // namespace
