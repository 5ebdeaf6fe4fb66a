/*
 * Checks lab::NumberText against one table of values and the exact text a readout shows for each.
 * The same table runs twice: once as it stands and once inside a fixture that switches to a
 * decimal-comma locale in SetUp and back in TearDown. The expected texts keep to one rule. They
 * use up to 15 significant digits, so -99.99999999999996 gives "-100". They are plain from 0.0001
 * up to 1e14 and use exponent form outside that range, with at least two exponent digits. Negative
 * zero prints as "0".
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "comma_locale.h"
#include "tester/number_text.h"

namespace {

// name is both the printed case and the generated test name, so it must be unique in the table and
// use only letters, digits and underscores.
struct Case {
    const char* name;
    double value;
    const char* text;
};
// Without this overload gtest would print the struct's raw bytes when a case fails, so only the
// case name is shown.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class NumberTextTest : public testing::TestWithParam<Case> {};

// The comparison is on the exact string, so any trailing zero, padding or different exponent width
// fails the case.
TEST_P(NumberTextTest, ReadsAsTheReadoutShowsIt) {
    EXPECT_EQ(lab::NumberText(GetParam().value), GetParam().text);
}

// Every readout text the laboratory's examples give, and the rule's own examples.
const Case kCases[] = {
    Case{"Zero", 0.0, "0"}, Case{"MinusZero", -0.0, "0"},
    Case{"LoadCurrentText", -0.01, "-0.01"}, Case{"LoadVoltageText", -1.98, "-1.98"},
    Case{"ZeroDriftFour", 4 * 0.01, "0.04"}, Case{"ZeroDriftMinusThree", -3 * 0.01, "-0.03"},
    Case{"ZeroDriftOne", 1 * 0.01, "0.01"}, Case{"ZeroDriftMinusOne", -1 * 0.01, "-0.01"},
    Case{"Calibration", -99.3, "-99.3"},
    Case{"CalibrationSevenDown", -99.99999999999996, "-100"},
    Case{"PlainSmall", 0.000636056, "0.000636056"}, Case{"PlainTiny", -0.00017, "-0.00017"},
    Case{"One", 1.0, "1"}, Case{"ExponentSeven", -1.7e-7, "-1.7E-07"},
    Case{"ExponentFive", -1.7e-7 * 100, "-1.7E-05"}, Case{"ExponentSix", -1.7e-7 * 10, "-1.7E-06"},
    Case{"DecadeFour", -1.7e-7 * 1000, "-0.00017"}, Case{"DecadeFive", -1.7e-7 * 10000, "-0.0017"},
    Case{"DecadeSix", -1.7e-7 * 100000, "-0.017"}, Case{"DecadeSeven", -1.7e-7 * 1000000, "-0.17"},
    Case{"BigPlainEdge", 1e14, "100000000000000"}, Case{"BigExponent", 1e15, "1E+15"},
    Case{"RoundedTo15", 123456789012345678.0, "1.23456789012346E+17"},
    Case{"VoltageStart", -196 * 0.01, "-1.96"}, Case{"Voltage173", -173 * 0.01, "-1.73"},
    Case{"VoltageHalf", -50 * 0.01, "-0.5"}, Case{"VoltageTenth", 10 * 0.01, "0.1"},
    Case{"VoltageOne", 100 * 0.01, "1"}, Case{"Voltage186", -186 * 0.01, "-1.86"},
    Case{"Voltage206", -206 * 0.01, "-2.06"}, Case{"DarkCurrent186", -6.8e-8, "-6.8E-08"},
    Case{"DarkCurrent206", -2.38e-7, "-2.38E-07"}, Case{"Linear365", -5e-8, "-5E-08"},
    Case{"Cube365", 1e-6, "1E-06"}, Case{"Scaled365", 636.056, "636.056"},
    Case{"Cube365At320", 0.014886936, "0.014886936"}, Case{"Cap365", 0.0156, "0.0156"},
    Case{"Cube365Small", 0.012326391, "0.012326391"}, Case{"Cap365Small", 0.0128, "0.0128"},
    Case{"Linear436", -2.5e-7, "-2.5E-07"}, Case{"Cube436", 0.001442897, "0.001442897"},
    Case{"Cap436", 0.00156, "0.00156"}, Case{"CalibrationDrift", -1.36171629527837e-12,
                                              "-1.36171629527837E-12"},
    // Two-digit exponents: two digits, never padded to three. The readout can show 1.25E-10
    // (365 nm, larger aperture, near -1.71 V, at x10^-1).
    Case{"ExponentTen", 1.25e-10, "1.25E-10"}, Case{"ExponentMinusNinetyNine", -1e-99, "-1E-99"},
    Case{"ExponentThreeDigits", 2.5e-100, "2.5E-100"},
    Case{"ExponentPlusTwenty", -3.5e20, "-3.5E+20"}, Case{"LowestPlainEdge", 0.0001, "0.0001"},
    Case{"BelowPlainEdge", 0.00001, "1E-05"},
    Case{"JustBelowOne", -9.99999999999999e-5, "-9.99999999999999E-05"}};

// Shared by both instantiations so that the same case has the same name under either locale.
std::string caseName(const testing::TestParamInfo<Case>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(Readouts, NumberTextTest, testing::ValuesIn(kCases), caseName);

// The same table where the desktop writes a decimal comma: a readout still shows a point.
class NumberTextUnderACommaLocale : public NumberTextTest, protected labtest::UnderACommaLocale {
protected:
    // Entering the comma locale before each case means NumberText runs while the desktop formats
    // decimals with a comma.
    void SetUp() override { enterCommaLocale(); }
    // Restoring the locale after each case keeps later tests in the binary from running under the
    // comma locale.
    void TearDown() override { leaveCommaLocale(); }
};

// The expected texts are unchanged from the plain suite, which requires that a readout always
// shows a decimal point.
TEST_P(NumberTextUnderACommaLocale, ReadsAsTheReadoutShowsIt) {
    EXPECT_EQ(lab::NumberText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Readouts, NumberTextUnderACommaLocale, testing::ValuesIn(kCases),
                         caseName);

}  // namespace
