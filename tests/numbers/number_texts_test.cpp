// What the laboratory's numbers write and read, in the build's own way of it: in the browser's
// build these run under node on the browser's C library.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "numbers/numbers.h"

namespace {

using lab::numbers::LeadingNumber;

// The texts are computed when the suite is instantiated, before any test body runs, so the test
// only compares two optionals; `nullopt` on either side means no text was written.
struct WrittenCase {
    const char* name;
    std::optional<std::string> written;
    std::optional<std::string> text;
};
void PrintTo(const WrittenCase& c, std::ostream* os) { *os << c.name; }

class NumberWritten : public testing::TestWithParam<WrittenCase> {};

TEST_P(NumberWritten, AsExpected) { EXPECT_EQ(GetParam().written, GetParam().text); }

using lab::numbers::fixedText;
using lab::numbers::scientificText;
using lab::numbers::shortestText;
// Room for every case that is not about room; `FixedTooManyDecimals` asks 500 decimals, so even
// this is too little.
constexpr std::size_t kRoom = 400;

// Shortest picks the shorter of plain and exponent form, plain on a tie: 0.001 is "0.001" against
// "1e-03", five characters each, so plain. 1e-4 is "0.0001" (6) against "1e-04" (5), so exponent.
// The exponent always has at least two digits. Room counts the text's characters: "-1.50" fits
// room 5 but not 4, and "6.36e+02" (8 characters) does not fit 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberWritten,
    testing::Values(
        WrittenCase{"ShortestOfASum", shortestText(0.1 + 0.2), "0.30000000000000004"},
        WrittenCase{"ShortestOfMinusZero", shortestText(-0.0), "-0"},
        WrittenCase{"ShortestOfAnAmpere", shortestText(1.7e-8), "1.7e-08"},
        WrittenCase{"ShortestPlainOnATie", shortestText(0.001), "0.001"},
        WrittenCase{"ShortestExponentWhenShorter", shortestText(1e-4), "1e-04"},
        WrittenCase{"ShortestHundredThousand", shortestText(1e5), "1e+05"},
        WrittenCase{"ShortestPlainWhenShorter", shortestText(-196 * 0.01), "-1.96"},
        WrittenCase{"ShortestSmallestDenormal",
                    shortestText(std::numeric_limits<double>::denorm_min()), "5e-324"},
        WrittenCase{"ShortestLargest", shortestText(DBL_MAX), "1.7976931348623157e+308"},
        WrittenCase{"ShortestBelowAPowerOfTwo", shortestText(std::nextafter(1024.0, 0.0)),
                    "1023.9999999999999"},
        WrittenCase{"ShortestInfinity",
                    shortestText(-std::numeric_limits<double>::infinity()), "-inf"},
        WrittenCase{"FixedHalfToEven", fixedText(0.125, 2, kRoom), "0.12"},
        WrittenCase{"FixedNotQuiteHalf", fixedText(2.675, 2, kRoom), "2.67"},
        WrittenCase{"FixedNoDecimals", fixedText(2.5, 0, kRoom), "2"},
        WrittenCase{"FixedMinusZero", fixedText(-0.0, 1, kRoom), "-0.0"},
        WrittenCase{"FixedExactDigits", fixedText(0.1, 20, kRoom), "0.10000000000000000555"},
        WrittenCase{"FixedJustFits", fixedText(-1.5, 2, 5), "-1.50"},
        WrittenCase{"FixedTooLong", fixedText(-1.5, 2, 4), std::nullopt},
        WrittenCase{"FixedTooManyDecimals", fixedText(1.0, 500, kRoom), std::nullopt},
        WrittenCase{"ScientificReadout", scientificText(-1.7e-7, 14, kRoom),
                    "-1.70000000000000e-07"},
        WrittenCase{"ScientificRoundsUpADecade", scientificText(9.96, 1, kRoom), "1.0e+01"},
        WrittenCase{"ScientificThreeExponentDigits", scientificText(6.62607015e-134, 3, kRoom),
                    "6.626e-134"},
        WrittenCase{"ScientificNoDecimals", scientificText(636.056, 0, kRoom), "6e+02"},
        WrittenCase{"ScientificTooLong", scientificText(636.056, 2, 7), std::nullopt}),
    [](const testing::TestParamInfo<WrittenCase>& param) { return std::string(param.param.name); });

struct ReadCase {
    const char* name;
    std::string_view text;
    std::optional<double> value;  // none: nothing read
    std::size_t length;
};
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class LeadingNumberRead : public testing::TestWithParam<ReadCase> {};

// Values are compared with `==` and then by sign, because -0.0 == 0.0 and only `signbit` tells the
// `MinusZero` case from a plain zero.
TEST_P(LeadingNumberRead, AsFromChars) {
    const ReadCase& c = GetParam();
    const std::optional<LeadingNumber> read = lab::numbers::leadingNumber(c.text);
    // Fatal, so that with a reading present `c.value` is known to hold a value before it is
    // dereferenced.
    ASSERT_EQ(read.has_value(), c.value.has_value()) << c.text;
    if (read) {
        EXPECT_EQ(read->value, *c.value);
        EXPECT_EQ(std::signbit(read->value), std::signbit(*c.value));
        EXPECT_EQ(read->length, c.length);
    }
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// The length is the count of characters consumed: "5 " stops at the space, "1e" gives up the
// incomplete exponent, and "0x10" reads only the "0". A leading '+' or space reads nothing.
// Out-of-range texts give none rather than infinity or zero, while "0E-2000" reads as zero, since
// zero is exact. "2e-324" lies below half the smallest denormal, so it would round to zero and
// counts as out of range.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeadingNumberRead,
    testing::Values(ReadCase{"CurrentReadout", "-1.7E-07", -1.7e-7, 8},
                    ReadCase{"ZeroReadout", ".00", 0.0, 3},
                    ReadCase{"PointLast", "5.", 5.0, 2},
                    ReadCase{"MinusZero", "-0", -0.0, 2},
                    ReadCase{"StopsAtASpace", "5 ", 5.0, 1},
                    ReadCase{"StopsAtAnExponentWithoutDigits", "1e", 1.0, 1},
                    ReadCase{"HexadecimalIsAZero", "0x10", 0.0, 1},
                    ReadCase{"Infinity", "-inf", -kInf, 4},
                    ReadCase{"ZeroWithAHugeExponent", "0E-2000", 0.0, 7},
                    ReadCase{"SmallestDenormal", "5e-324",
                             std::numeric_limits<double>::denorm_min(), 6},
                    ReadCase{"LeadingPlus", "+5", std::nullopt, 0},
                    ReadCase{"LeadingSpace", " 5", std::nullopt, 0},
                    ReadCase{"Empty", "", std::nullopt, 0},
                    ReadCase{"MinusAlone", "-", std::nullopt, 0},
                    ReadCase{"TooLarge", "1e400", std::nullopt, 0},
                    ReadCase{"TooSmall", "-1e-400", std::nullopt, 0},
                    ReadCase{"TooSmallForADenormal", "2e-324", std::nullopt, 0},
                    ReadCase{"HugeExponent", "1e99999999999999999999", std::nullopt, 0}),
    [](const testing::TestParamInfo<ReadCase>& param) { return std::string(param.param.name); });

}  // namespace
