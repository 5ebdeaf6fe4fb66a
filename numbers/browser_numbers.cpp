#include "numbers/browser_numbers.h"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <system_error>
#include <utility>

namespace lab::numbers::browser {
namespace {

// Texts up to this length are printed on the stack.
constexpr std::size_t kStackRoom = 512;
// Room that a locale's decimal point may take beyond the one character of ".".
constexpr std::size_t kPointRoom = 8;
// Every double reads back from its 17 significant digits.
constexpr int kRoundTripDigits = 17;
// The power of ten is written with at least two digits.
constexpr std::size_t kLeastExponentDigits = 2;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// printf writes the locale's decimal point ("," in German, more than one byte in some locales):
// each run of characters that is no digit, sign or exponent mark becomes ".".
void pointAsDot(std::string& text) {
    std::size_t kept = 0;
    bool inPoint = false;
    for (const char c : text) {
        if (isDigit(c) || c == '-' || c == '+' || c == 'e') {
            text[kept++] = c;
            inPoint = false;
        } else if (!inPoint) {
            text[kept++] = '.';
            inPoint = true;
        }
    }
    text.resize(kept);
}

// "inf", "-inf", "nan" and "-nan", whatever the digits asked for.
std::string nonFiniteText(double value) {
    std::string text = std::signbit(value) ? "-" : "";
    text += std::isnan(value) ? "nan" : "inf";
    return text;
}

enum class Form { Fixed, Scientific };

// printf's digits of the number in the form, with "." as the point; none when the text would be
// longer than `room` characters.
std::optional<std::string> printed(Form form, double value, int decimals, std::size_t room) {
    decimals = std::max(0, decimals);
    if (!std::isfinite(value)) {
        std::string text = nonFiniteText(value);
        return text.size() <= room ? std::optional<std::string>(text) : std::nullopt;
    }
    // Either form has at least as many characters as decimals.
    if (static_cast<std::size_t>(decimals) > room) {
        return std::nullopt;
    }
    std::array<char, kStackRoom> stack{};
    std::string heap;
    const std::size_t size = room + kPointRoom + 1;
    char* buffer = stack.data();
    if (size > stack.size()) {
        heap.resize(size);
        buffer = heap.data();
    }
    const int length = form == Form::Fixed ? std::snprintf(buffer, size, "%.*f", decimals, value)
                                           : std::snprintf(buffer, size, "%.*e", decimals, value);
    if (length < 0 || static_cast<std::size_t>(length) >= size) {
        return std::nullopt;
    }
    std::string text(buffer, static_cast<std::size_t>(length));
    pointAsDot(text);
    if (text.size() > room) {
        return std::nullopt;
    }
    return text;
}

// A decimal number d.ddd × 10^exponent, with no sign.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// "d.ddde±XX" as printf writes it.
Decimal decimalOf(std::string_view scientific) {
    Decimal d;
    const std::size_t e = scientific.find('e');
    for (const char c : scientific.substr(0, e)) {
        if (isDigit(c)) {
            d.digits += c;
        }
    }
    std::string_view power = scientific.substr(e + 1);
    const bool negative = power.front() == '-';
    power.remove_prefix(1);
    for (const char c : power) {
        d.exponent = d.exponent * 10 + (c - '0');
    }
    if (negative) {
        d.exponent = -d.exponent;
    }
    return d;
}

std::string exponentText(int exponent) {
    std::string digits;
    for (int magnitude = exponent < 0 ? -exponent : exponent; magnitude > 0; magnitude /= 10) {
        digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
    }
    if (digits.size() < kLeastExponentDigits) {
        digits.insert(0, kLeastExponentDigits - digits.size(), '0');
    }
    return (exponent < 0 ? "e-" : "e+") + digits;
}

std::string scientificForm(const Decimal& d) {
    std::string text(1, d.digits.front());
    if (d.digits.size() > 1) {
        text += '.';
        text.append(d.digits, 1);
    }
    return text + exponentText(d.exponent);
}

std::string fixedForm(const Decimal& d) {
    const std::size_t count = d.digits.size();
    if (d.exponent < 0) {
        return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    }
    const auto integerDigits = static_cast<std::size_t>(d.exponent) + 1;
    if (count <= integerDigits) {
        return d.digits + std::string(integerDigits - count, '0');
    }
    return d.digits.substr(0, integerDigits) + "." + d.digits.substr(integerDigits);
}

// The decimal one unit of its last digit up or down, the same number of digits long where it
// can be ("9.9" up is "1.0e1", "1.0" down is "9.9e-1").
Decimal stepped(Decimal d, bool up) {
    std::string& digits = d.digits;
    std::size_t i = digits.size();
    while (i > 0) {
        --i;
        char& digit = digits[i];
        if (up ? digit != '9' : digit != '0') {
            digit = static_cast<char>(up ? digit + 1 : digit - 1);
            break;
        }
        digit = up ? '0' : '9';
        if (i == 0 && up) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++d.exponent;
        }
    }
    // One below 1.00 × 10^e is 9.99 × 10^(e-1).
    if (digits.size() > 1 && digits.front() == '0') {
        digits.erase(digits.begin());
        digits.push_back('9');
        --d.exponent;
    }
    return d;
}

// What fast_float reads from the whole text, which is a number.
double readBack(const std::string& text) {
    double value = 0.0;
    fast_float::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The decimal of `count` significant digits that reads back as the positive finite number, the
// nearest one where several do; none when no decimal of that length does. printf gives the
// nearest decimal of the length; when that one falls just outside the numbers that read back as
// this one, the decimal one unit beyond it on the other side may still fall inside (below a power
// of two the gap to the next lower double is half the gap to the next higher one).
std::optional<Decimal> readingBack(double magnitude, int count) {
    const std::optional<std::string> nearestText =
        printed(Form::Scientific, magnitude, count - 1, kStackRoom);
    const Decimal nearest = decimalOf(*nearestText);
    const double nearestValue = readBack(scientificForm(nearest));
    if (nearestValue == magnitude) {
        return nearest;
    }
    Decimal beyond = stepped(nearest, nearestValue < magnitude);
    if (readBack(scientificForm(beyond)) == magnitude) {
        return beyond;
    }
    return std::nullopt;
}

// The fewest significant digits that read back as the positive finite number. A length that
// reads back makes every longer one read back too (its decimals include the shorter ones), so
// the fewest are found by halving the lengths from 1 to 17.
Decimal shortestDecimal(double magnitude) {
    int fewest = 1;
    int most = kRoundTripDigits;
    std::optional<Decimal> found = readingBack(magnitude, most);
    while (fewest < most) {
        const int middle = (fewest + most) / 2;
        if (std::optional<Decimal> d = readingBack(magnitude, middle)) {
            found = std::move(d);
            most = middle;
        } else {
            fewest = middle + 1;
        }
    }
    Decimal shortest = std::move(*found);
    while (shortest.digits.size() > 1 && shortest.digits.back() == '0') {
        shortest.digits.pop_back();
    }
    return shortest;
}

bool namesInfinity(std::string_view read) {
    if (!read.empty() && read.front() == '-') {
        read.remove_prefix(1);
    }
    return !read.empty() && (read.front() == 'i' || read.front() == 'I');
}

bool hasNonZeroDigit(std::string_view read) {
    const std::string_view digits = read.substr(0, read.find_first_of("eE"));
    return std::any_of(digits.begin(), digits.end(), [](char c) { return c >= '1' && c <= '9'; });
}

}  // namespace

std::string shortestText(double value) {
    if (!std::isfinite(value)) {
        return nonFiniteText(value);
    }
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0.0) {
        return sign + "0";
    }
    const double magnitude = std::abs(value);
    const Decimal d = shortestDecimal(magnitude);
    const std::string scientific = scientificForm(d);
    std::string fixed = fixedForm(d);
    if (fixed.size() > scientific.size()) {
        return sign + scientific;
    }
    // A whole number written plain has as many digits whatever they are, and to_chars writes the
    // nearest ones: its exact digits (36028797018963968, not 36028797018963970).
    if (fixed.find('.') == std::string::npos) {
        fixed = *printed(Form::Fixed, magnitude, 0, kStackRoom);
    }
    return sign + fixed;
}

std::optional<std::string> fixedText(double value, int decimals, std::size_t room) {
    return printed(Form::Fixed, value, decimals, room);
}

std::optional<std::string> scientificText(double value, int decimals, std::size_t room) {
    return printed(Form::Scientific, value, decimals, room);
}

// fast_float reads what from_chars reads, but gives infinity for a number too large and zero for
// one too small where from_chars refuses them.
std::optional<LeadingNumber> leadingNumber(std::string_view text) {
    double value = 0.0;
    const char* const first = text.data();
    const auto [end, ec] = fast_float::from_chars(first, first + text.size(), value);
    if (ec != std::errc{}) {
        return std::nullopt;
    }
    const std::string_view read(first, static_cast<std::size_t>(end - first));
    const bool overflow = std::isinf(value) && !namesInfinity(read);
    const bool underflow = value == 0.0 && hasNonZeroDigit(read);
    if (overflow || underflow) {
        return std::nullopt;
    }
    return LeadingNumber{value, read.size()};
}

}  // namespace lab::numbers::browser
