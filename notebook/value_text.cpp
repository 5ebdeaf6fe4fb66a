#include "notebook/value_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "notebook/plain_numbers.h"
#include "numbers/numbers.h"

namespace lab::notebook {
namespace {

// Powers of ten from 10⁻³ to 10² are written out as plain decimals.
constexpr int kLowestPlainPower = -3;
constexpr int kHighestPlainPower = 2;
// An error whose leading digit is below this keeps two significant digits.
constexpr double kTwoDigitErrorsBelow = 3.0;
constexpr int kDigitsWithoutError = 4;
constexpr std::string_view kNoValue = "—";
constexpr std::string_view kPlusMinus = " ± ";
constexpr std::string_view kTimesTen = " × 10";
constexpr std::array<std::string_view, 10> kSuperscriptDigits = {"⁰", "¹", "²", "³", "⁴",
                                                                 "⁵", "⁶", "⁷", "⁸", "⁹"};
constexpr std::string_view kSuperscriptMinus = "⁻";
constexpr std::string_view kMinusSign = "−";
// Room for a double in fixed or scientific form with a few hundred decimals.
constexpr std::size_t kFixedTextRoom = 400;

double powerOfTen(int power) { return std::pow(10.0, power); }

// floor(log10(x)) for x > 0, put right where log10 rounds across a power of ten.
int decadeOf(double x) {
    int decade = static_cast<int>(std::floor(std::log10(x)));
    if (powerOfTen(decade) > x) {
        --decade;
    } else if (powerOfTen(decade + 1) <= x) {
        ++decade;
    }
    return decade;
}

// x with `decimals` digits after the point; a value that rounds to zero has no minus sign.
std::string fixedText(double x, int decimals) {
    std::optional<std::string> written = numbers::fixedText(x, decimals, kFixedTextRoom);
    if (!written) {
        return std::string(kNoValue);
    }
    std::string text = std::move(*written);
    if (text.front() == '-' && text.find_first_of("123456789") == std::string::npos) {
        text.erase(0, 1);
    }
    return text;
}

// "core unit" or "core × 10ⁿ unit", with `core` in brackets when it is a value ± error that a
// unit or power follows.
std::string compose(const std::string& core, bool bracket, int power, std::string_view unit) {
    const bool followed = power != 0 || !unit.empty();
    std::string text = bracket && followed ? "(" + core + ")" : core;
    if (power != 0) {
        text += kTimesTen;
        text += superscriptNumber(power);
    }
    if (!unit.empty()) {
        text += ' ';
        text += unit;
    }
    return text;
}

bool isPlainPower(int power) { return power >= kLowestPlainPower && power <= kHighestPlainPower; }

}  // namespace

std::string superscriptNumber(int number) {
    std::string text;
    if (number < 0) {
        text += kSuperscriptMinus;
    }
    // Through a wider integer, so that the lowest int has its digits too.
    const std::int64_t size = number < 0 ? -static_cast<std::int64_t>(number) : number;
    for (const char digit : integerText(size)) {
        text += kSuperscriptDigits[static_cast<std::size_t>(digit - '0')];
    }
    return text;
}

std::string withMinusSign(std::string text) {
    if (!text.empty() && text.front() == '-') {
        text.replace(0, 1, kMinusSign);
    }
    return text;
}

std::string withUncertainty(double value, double error, std::string_view unit) {
    if (!std::isfinite(value) || !std::isfinite(error)) {
        return std::string(kNoValue);
    }
    error = std::abs(error);
    // The decimal place of the last digit shown.
    int place = 0;
    if (error > 0.0) {
        const int decade = decadeOf(error);
        place = error / powerOfTen(decade) < kTwoDigitErrorsBelow ? decade - 1 : decade;
        // 2.96 rounds to 3.0, which keeps one digit: "3".
        if (place < decade && std::round(error / powerOfTen(place)) >= 10 * kTwoDigitErrorsBelow) {
            place = decade;
        }
    } else if (value != 0.0) {
        place = decadeOf(std::abs(value)) - (kDigitsWithoutError - 1);
    }
    const double step = powerOfTen(place);
    const double shownValue = std::abs(std::round(value / step) * step);
    const double shownError = std::round(error / step) * step;
    const double largest = std::max(shownValue, shownError);
    const int power = largest > 0.0 ? decadeOf(largest) : place;

    const bool plain = isPlainPower(power) && place <= 0;
    const int shownPower = plain ? 0 : power;
    const int decimals = std::max(0, shownPower - place);
    const double scale = powerOfTen(shownPower);
    const std::string errorText = error > 0.0 ? fixedText(error / scale, decimals) : "0";
    const std::string core =
        fixedText(value / scale, decimals) + std::string(kPlusMinus) + errorText;
    return compose(core, true, shownPower, unit);
}

std::string withSignificantDigits(double value, int digits, std::string_view unit) {
    if (!std::isfinite(value)) {
        return std::string(kNoValue);
    }
    digits = std::max(1, digits);
    if (value == 0.0) {
        return compose("0", false, 0, unit);
    }
    const std::optional<std::string> written =
        numbers::scientificText(value, digits - 1, kFixedTextRoom);
    if (!written) {
        return std::string(kNoValue);
    }
    // "5.779e-34": the mantissa already rounded, and the power that rounding gives.
    const std::string_view scientific = *written;
    const std::size_t e = scientific.find('e');
    const std::string_view exponent = scientific.substr(e + 1);
    const auto power = static_cast<int>(
        wholeNumber(exponent.front() == '+' ? exponent.substr(1) : exponent).value_or(0));
    if (isPlainPower(power) && power <= digits - 1) {
        return compose(fixedText(value, digits - 1 - power), false, 0, unit);
    }
    return compose(std::string(scientific.substr(0, e)), false, power, unit);
}

}  // namespace lab::notebook
