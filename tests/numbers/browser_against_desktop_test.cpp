// The browser's numbers, built here natively, against the desktop's (the C++ library's to_chars
// and from_chars): every text written and every reading the same, to the byte and to the bit.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "comma_locale.h"
#include "numbers/browser_numbers.h"
#include "numbers/numbers.h"

namespace {

namespace desktop = lab::numbers;
namespace browser = lab::numbers::browser;
using lab::numbers::LeadingNumber;

// Used by the edge tables and the power-of-two sweep, so both ends of the range and NaN are
// compared like any other number.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Room enough for any double with a few dozen decimals, as the notebook gives.
constexpr std::size_t kWideRoom = 400;
// Runs from no decimals up to 40, well past the 17 significant digits that bring a double back.
// Both ways must therefore write the same exact binary-expansion digits, not merely digits that
// round-trip.
constexpr int kDecimals[] = {0, 1, 2, 3, 6, 14, 16, 17, 20, 40};

std::string bitsOf(double value) {
    // "0x", 16 hex digits and the terminator need 19 characters, so 32 leaves room.
    char text[32];
    std::snprintf(text, sizeof text, "0x%016llx",
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)));
    // The bit pattern tells apart values that print alike or compare equal, such as 0 and -0, or
    // NaNs of different sign.
    return text;
}

// A reading as text, the number by its bits: "none", or "0x3ff0000000000000 from 3 chars".
std::string shown(const std::optional<LeadingNumber>& read) {
    return read ? bitsOf(read->value) + " from " + std::to_string(read->length) + " chars"
                : std::string("none");
}

std::string shown(const std::optional<std::string>& text) { return text ? *text : "none"; }

// Where the two ways write a number differently, what each wrote; empty where they agree. Each
// form at each number of decimals, with room to spare, with just the room the text needs and with
// one character less.
std::vector<std::string> textsApart(double value) {
    std::vector<std::string> apart;
    const std::string at = " of " + bitsOf(value);
    // Shortest form first, then each fixed and scientific decimal count; every difference is
    // collected rather than stopping at the first.
    const std::string shortest = desktop::shortestText(value);
    if (browser::shortestText(value) != shortest) {
        apart.push_back("shortest" + at + ": " + browser::shortestText(value) + " against " +
                        shortest);
    }
    for (const int decimals : kDecimals) {
        struct Form {
            const char* name;
            std::optional<std::string> (*desktop)(double, int, std::size_t);
            std::optional<std::string> (*browser)(double, int, std::size_t);
        };
        for (const Form& form : {Form{"fixed", desktop::fixedText, browser::fixedText},
                                 Form{"scientific", desktop::scientificText,
                                      browser::scientificText}}) {
            // The desktop's text with ample room fixes the boundary rooms. For -1.5 at 2 decimals,
            // "-1.50" gives rooms 400, 5 and 4, and at 4 the desktop gives none. When even the
            // ample room gives none, only that room is tried.
            const std::optional<std::string> wide = form.desktop(value, decimals, kWideRoom);
            std::vector<std::size_t> rooms = {kWideRoom};
            if (wide) {
                rooms.push_back(wide->size());
                rooms.push_back(wide->size() - 1);
            }
            for (const std::size_t room : rooms) {
                const std::optional<std::string> expected = form.desktop(value, decimals, room);
                const std::optional<std::string> got = form.browser(value, decimals, room);
                // Optionals compare equal when both are none or both hold the same text, so "no
                // text" must agree too.
                if (got != expected) {
                    apart.push_back(std::string(form.name) + " " + std::to_string(decimals) +
                                    " decimals in " + std::to_string(room) + at + ": " +
                                    shown(got) + " against " + shown(expected));
                }
            }
        }
    }
    return apart;
}

// Where the two ways read a text differently, what each read; empty where they agree.
std::optional<std::string> readingsApart(std::string_view text) {
    const std::optional<LeadingNumber> expected = desktop::leadingNumber(text);
    const std::optional<LeadingNumber> got = browser::leadingNumber(text);
    // Values are compared by their bits, not by `==`. Under `==` a NaN never equals itself and
    // would always disagree, while 0 and -0 would always agree. Lengths must match too, since the
    // two readers must stop at the same character.
    const bool same = got.has_value() == expected.has_value() &&
                      (!got || (got->length == expected->length &&
                                bitsOf(got->value) == bitsOf(expected->value)));
    if (same) {
        return std::nullopt;
    }
    return "\"" + std::string(text) + "\": " + shown(got) + " against " + shown(expected);
}

// The first few disagreements of many, and how many there were.
class Disagreements {
public:
    // Counts every disagreement but keeps only the first `kShown` texts, so a run of 300000
    // failures prints a short report with the true total.
    void add(std::string what) {
        ++m_count;
        if (m_first.size() < kShown) {
            m_first.push_back(std::move(what));
        }
    }
    // Lets `textsApart`'s whole list be added in one call, each entry counted on its own.
    void add(const std::vector<std::string>& what) {
        for (const std::string& w : what) {
            add(w);
        }
    }
    [[nodiscard]] std::string report() const {
        std::string text = std::to_string(m_count) + " disagreements";
        for (const std::string& w : m_first) {
            text += "\n  " + w;
        }
        return text;
    }
    [[nodiscard]] bool none() const { return m_count == 0; }

private:
    static constexpr std::size_t kShown = 12;
    std::vector<std::string> m_first;
    long m_count = 0;
};

// Numbers at the edges of a double and of the laboratory's texts.
struct NumberCase {
    const char* name;
    double value;
};
// gtest prints a failing parameter with this, so the case's name shows rather than its raw bytes.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

// Signed zeros, denormals and the limits; infinities and NaNs of both signs; exact ties for
// round-half-to-even; sums that are not what they look like; integers around where the plain and
// exponent forms trade places; and values from the laboratory's readouts.
const NumberCase kNumbers[] = {
    {"Zero", 0.0},
    {"MinusZero", -0.0},
    {"SmallestDenormal", std::numeric_limits<double>::denorm_min()},
    {"MinusSmallestDenormal", -std::numeric_limits<double>::denorm_min()},
    {"LargestDenormal", std::nextafter(DBL_MIN, 0.0)},
    {"SmallestNormal", DBL_MIN},
    {"Largest", DBL_MAX},
    {"MinusLargest", -DBL_MAX},
    {"Infinity", kInf},
    {"MinusInfinity", -kInf},
    {"NotANumber", kNaN},
    {"MinusNotANumber", -kNaN},
    {"PointOnePlusPointTwo", 0.1 + 0.2},
    {"OneThird", 1.0 / 3.0},
    {"TwoToTheFiftyThreePlusTwo", 9007199254740994.0},
    {"TenToTheFifteen", 1e15},
    {"TenToTheSixteen", 1e16},
    {"TenToTheTwentyOne", 1e21},
    {"TenToTheTwentyTwo", 1e22},
    {"TenToTheTwentyThree", 1e23},
    {"BigIntegerWrittenPlain", 123456789012345680000.0},
    {"BigIntegerAtTheSwitch", 1234567890123456800000.0},
    {"HundredThousand", 1e5},
    {"TenThousand", 1e4},
    {"OneThousandth", 0.001},
    {"TenThousandth", 0.0001},
    {"HundredThousandth", 1e-5},
    {"ExactEighthForRoundingToEven", 0.125},
    {"ExactHalf", 0.5},
    {"TwoAndAHalf", 2.5},
    {"NotQuiteTwoSixSevenFive", 2.675},
    {"NineNines", 999999999.5},
    {"CurrentReadout", -1.7e-7},
    {"CurrentReadoutScaled", 636.056},
    {"CalibrationSevenDown", -99.99999999999996},
    {"VoltageStep", -1.96},
    {"SeventhDecadeAmperes", -7e-8},
    {"PlanckConstant", 6.62607015e-34},
    {"RoundsUpAcrossADecade", 9.9999999999999995},
    {"OneMinusAnUlp", 1.0 - DBL_EPSILON / 2},
    {"OnePlusAnUlp", 1.0 + DBL_EPSILON},
};

class BrowserNumberText : public testing::TestWithParam<NumberCase> {
protected:
    // Static and without arguments, so both fixtures run one and the same comparison on their own
    // parameter.
    static void expectTheDesktopsTexts() {
        Disagreements apart;
        apart.add(textsApart(GetParam().value));
        EXPECT_TRUE(apart.none()) << apart.report();
    }
};

TEST_P(BrowserNumberText, IsTheDesktops) { expectTheDesktopsTexts(); }

// Shared by both instantiations, so a case keeps its name under either locale.
std::string numberName(const testing::TestParamInfo<NumberCase>& param) {
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Edges, BrowserNumberText, testing::ValuesIn(kNumbers), numberName);

// printf writes the locale's decimal comma; the browser's texts still have a point.
class BrowserNumberTextUnderACommaLocale : public BrowserNumberText,
                                           protected labtest::UnderACommaLocale {
protected:
    // The comma locale is entered before each case and left after it, so it never reaches other
    // tests in the same binary.
    void SetUp() override { enterCommaLocale(); }
    void TearDown() override { leaveCommaLocale(); }
};

TEST_P(BrowserNumberTextUnderACommaLocale, IsTheDesktops) { expectTheDesktopsTexts(); }

INSTANTIATE_TEST_SUITE_P(Edges, BrowserNumberTextUnderACommaLocale, testing::ValuesIn(kNumbers),
                         numberName);

// Texts at the edges of what reads as a number.
struct TextCase {
    const char* name;
    std::string_view text;
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// Texts where a reader might stop early, read too much, or differ on an out-of-range result:
// signs, spaces, hexadecimal, incomplete exponents, lone points, every spelling of infinity and
// NaN, over- and underflow, exact halfway points, long exponents, and readouts as the instruments
// show them.
const TextCase kTexts[] = {
    {"Empty", ""},
    {"Zero", "0"},
    {"MinusZero", "-0"},
    {"LeadingPlus", "+5"},
    {"LeadingSpace", " 5"},
    {"TrailingSpace", "5 "},
    {"Hexadecimal", "0x10"},
    {"HexadecimalFloat", "0x1p3"},
    {"ExponentWithoutDigits", "1e"},
    {"ExponentSignWithoutDigits", "1e+"},
    {"PointAlone", "."},
    {"MinusAlone", "-"},
    {"MinusPoint", "-."},
    {"ExponentAlone", "e5"},
    {"PointFirst", ".5"},
    {"PointLast", "5."},
    {"MinusPointFirst", "-.5"},
    {"TwoPoints", "1.2.3"},
    {"Infinity", "inf"},
    {"InfinityInFull", "infinity"},
    {"InfinityCapitals", "INF"},
    {"InfinityCutShort", "infinit"},
    {"MinusInfinity", "-inf"},
    {"PlusInfinity", "+inf"},
    {"NotANumber", "nan"},
    {"MinusNotANumber", "-nan"},
    {"NotANumberWithPayload", "nan(123)"},
    {"NotANumberUnclosed", "nan(12"},
    {"TooLarge", "1e400"},
    {"MinusTooLarge", "-1e400"},
    {"TooSmall", "1e-400"},
    {"MinusTooSmall", "-1e-400"},
    {"ZeroWithAHugeExponent", "0e-2000"},
    {"ZeroWithAHugeCapitalExponent", "0E-2000"},
    {"ZeroWithALongExponent", "0.000e99999999999999999999"},
    {"OneWithALongExponent", "1e99999999999999999999"},
    {"OneWithALongNegativeExponent", "1e-99999999999999999999"},
    {"ZerosBeforeASmallDigit", "0.0000000000000000000000000001e-300"},
    {"Denormal", "1e-320"},
    {"SmallestDenormal", "4.9406564584124654e-324"},
    {"RoundsUpToTheSmallestDenormal", "2.4703282292062328e-324"},
    {"RoundsDownToZero", "2.4703282292062327e-324"},
    {"Largest", "1.7976931348623157e308"},
    {"RoundsDownToTheLargest", "1.7976931348623158e308"},
    {"RoundsUpToInfinity", "1.7976931348623159e308"},
    {"LargestNormalSlowPath", "2.2250738585072011e-308"},
    {"ExactDecimalOfPointOne", "0.1000000000000000055511151231257827021181583404541015625"},
    {"HalfwayRoundsToEven", "9007199254740993"},
    {"JustAboveHalfway",
     "9007199254740993000000000000000000000000000000000000000000000000000000000000001e-63"},
    {"ManyDigitsSmallExponent",
     "1000000000000000000000000000000000000000000000000000000000000000000000000000000e-78"},
    {"CurrentReadout", "-1.7E-07"},
    {"CurrentReadoutBig", "1E+15"},
    {"ZeroReadout", ".00"},
    {"PlainReadout", "-0.0017"},
    {"NotebookAmperes", "1.7e-08"},
    {"NotebookMinusZero", "-0"},
    {"ReadoutWithAUnit", "636.056 V"},
};

class BrowserReading : public testing::TestWithParam<TextCase> {};

TEST_P(BrowserReading, IsTheDesktops) {
    const std::optional<std::string> apart = readingsApart(GetParam().text);
    // gtest evaluates the streamed message only when the check fails, that is only when `apart`
    // holds a value, so the dereference is never reached on success.
    EXPECT_FALSE(apart.has_value()) << *apart;
}

INSTANTIATE_TEST_SUITE_P(Edges, BrowserReading, testing::ValuesIn(kTexts),
                         [](const testing::TestParamInfo<TextCase>& param) {
                             return std::string(param.param.name);
                         });

// Just below a power of two the doubles lie twice as close as just above it, where the nearest
// short decimal may fall outside the number's own range: every power of two and its neighbours.
TEST(BrowserNumberTexts, AroundEveryPowerOfTwo) {
    Disagreements apart;
    // Every power of two a double holds, from the smallest denormal 2^-1074 to 2^1023; `ldexp`
    // builds each one exactly.
    for (int power = -1074; power <= 1023; ++power) {
        const double p = std::ldexp(1.0, power);
        // Below the power, the power and above it. Below 2^-1074 this gives 0.0, and above 2^1023
        // it is still finite.
        for (const double value : {std::nextafter(p, 0.0), p, std::nextafter(p, kInf)}) {
            if (browser::shortestText(value) != desktop::shortestText(value)) {
                apart.add("shortest of " + bitsOf(value) + ": " + browser::shortestText(value) +
                          " against " + desktop::shortestText(value));
            }
        }
    }
    EXPECT_TRUE(apart.none()) << apart.report();
}

// Doubles drawn from their bit patterns (every exponent as likely as any other, denormals,
// infinities and NaNs among them): the shortest text and its reading back, and the two forms at
// a few numbers of decimals.
TEST(BrowserNumberTexts, RandomDoubles) {
    constexpr int kCount = 300000;
    // A fixed seed, so a failure comes back on every run.
    std::mt19937_64 random(20261213);
    std::uniform_int_distribution<int> decimals(0, 20);
    Disagreements apart;
    for (int i = 0; i < kCount; ++i) {
        // Random 64 bits read as a double make each exponent equally likely, unlike a uniform real
        // distribution that would crowd near the top exponents.
        const double value = std::bit_cast<double>(random());
        const std::string shortest = desktop::shortestText(value);
        if (browser::shortestText(value) != shortest) {
            apart.add("shortest of " + bitsOf(value) + ": " + browser::shortestText(value) +
                      " against " + shortest);
        }
        // Reads back the text the desktop just wrote, so reading is also tried on every shape the
        // writer produces.
        if (std::optional<std::string> reading = readingsApart(shortest)) {
            apart.add(std::move(*reading));
        }
        // Drawn separately, so fixed and scientific meet different decimal counts for the same
        // value.
        const int fixedDecimals = decimals(random);
        const int scientificDecimals = decimals(random);
        const auto fixed = desktop::fixedText(value, fixedDecimals, kWideRoom);
        if (browser::fixedText(value, fixedDecimals, kWideRoom) != fixed) {
            apart.add("fixed " + std::to_string(fixedDecimals) + " decimals of " + bitsOf(value) +
                      ": " + shown(browser::fixedText(value, fixedDecimals, kWideRoom)) +
                      " against " + shown(fixed));
        }
        const auto scientific = desktop::scientificText(value, scientificDecimals, kWideRoom);
        if (browser::scientificText(value, scientificDecimals, kWideRoom) != scientific) {
            apart.add("scientific " + std::to_string(scientificDecimals) + " decimals of " +
                      bitsOf(value) + ": " +
                      shown(browser::scientificText(value, scientificDecimals, kWideRoom)) +
                      " against " + shown(scientific));
        }
    }
    EXPECT_TRUE(apart.none()) << apart.report();
}

// Texts built at random from digits, a point, signs, exponents and a stray character, half of
// them near the ends of a double's range, where a reading turns too large or too small.
TEST(BrowserReadings, RandomTexts) {
    constexpr int kCount = 200000;
    // A fixed seed, so the 200000 texts are the same on every run.
    std::mt19937 random(1213);
    // Both ends are inclusive: `between(0, 1)` is a coin toss.
    const auto between = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    Disagreements apart;
    for (int i = 0; i < kCount; ++i) {
        std::string text;
        // One text in 21 begins with one of '+', ' ', 'x' or '.', which readers must reject or
        // stop at.
        if (between(0, 20) == 0) {
            text += "+ x."[between(0, 3)];
        }
        if (between(0, 1) == 0) {
            text += '-';
        }
        const int digits = between(0, 25);
        // -1 never equals a digit index, so no point is written; `digits` puts the point after the
        // last digit. With 3 digits, a point at 1 gives "d.dd" and at 3 gives "ddd.".
        const int point = between(-1, digits);
        // One text in four has the first half of its digits zero, e.g. 6 digits give "000" and
        // three random digits, which shifts the first significant digit and tests scaling by the
        // exponent.
        const bool leadingZeros = between(0, 3) == 0;
        for (int d = 0; d < digits; ++d) {
            if (d == point) {
                text += '.';
            }
            text += static_cast<char>('0' + (leadingZeros && d < digits / 2 ? 0 : between(0, 9)));
        }
        if (point == digits) {
            text += '.';
        }
        // Five in six texts get an exponent of either case, with '-', '+' or no sign each a third
        // of the time.
        if (between(0, 5) != 0) {
            text += between(0, 1) == 0 ? 'e' : 'E';
            const int sign = between(0, 2);
            text += sign == 0 ? "-" : sign == 1 ? "+" : "";
            const bool nearTheEnds = between(0, 1) == 0;
            // Half the exponents fall in 290 to 345, around where doubles overflow near 1e308 and
            // underflow below 1e-324; the rest range 0 to 400.
            const int exponent = nearTheEnds ? between(290, 345) : between(0, 400);
            text += std::to_string(exponent);
        }
        if (std::optional<std::string> reading = readingsApart(text)) {
            apart.add(std::move(*reading));
        }
    }
    EXPECT_TRUE(apart.none()) << apart.report();
}

}  // namespace
