/*
 * Chooses an axis range whose ends and step are round numbers. The span is divided by the wanted
 * tick count, that rough step is raised to 1, 2 or 5 times a power of ten, and the ends are pushed
 * outward to whole steps. The larger end then decides whether the labels carry a common power of
 * ten, and the step decides their decimals. ticks, label and title all read back those fields of
 * AxisScale.
 */
#include "notebook/chart_scale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "notebook/value_text.h"
#include "numbers/numbers.h"

namespace lab::notebook {
namespace {

// Labels without a power of ten for values from 0.01 up to 9999.
constexpr int kLowestPlainExponent = -2;
constexpr int kHighestPlainExponent = 3;
constexpr double kWidenEmptyRange = 0.1;
constexpr std::array<double, 3> kRoundSteps = {1.0, 2.0, 5.0};
constexpr double kRoundingSlack = 1e-9;
constexpr std::string_view kTimesTen = "×10";
// Room for a tick's label; a label that would not fit reads as nothing.
constexpr std::size_t kLabelRoom = 64;

// The slack keeps a value at a power of ten in its own decade when its log10 lands a hair under
// the whole number.
int floorLog10(double x) { return static_cast<int>(std::floor(std::log10(x) + kRoundingSlack)); }

// Example: rough 0.37 has power 0.1 and passes 0.1 and 0.2 to give 0.5; rough 7 passes all three
// steps and gives 10.
double roundStep(double rough) {
    const double power = std::pow(10.0, floorLog10(rough));
    for (const double s : kRoundSteps) {
        if (rough <= s * power * (1.0 + kRoundingSlack)) {
            return s * power;
        }
    }
    return 10.0 * power;
}

}  // namespace

AxisScale axisScale(double low, double high, int ticks) {
    if (low > high) {
        std::swap(low, high);
    }
    // Catches equal ends: 2 and 2 become 1.8 to 2.2, and 0 and 0 become −1 to 1.
    if (!(high > low)) {
        const double widen = low != 0.0 ? std::abs(low) * kWidenEmptyRange : 1.0;
        low -= widen;
        high += widen;
    }
    AxisScale scale;
    // Example: low 0.13, high 0.92, 5 ticks gives a rough step of 0.158, so the step is 0.2 and
    // the range is 0 to 1.0. The slack keeps an end already on a step from moving a whole step
    // out.
    scale.step = roundStep((high - low) / std::max(ticks, 1));
    scale.min = std::floor(low / scale.step + kRoundingSlack) * scale.step;
    scale.max = std::ceil(high / scale.step - kRoundingSlack) * scale.step;
    const double largest = std::max(std::abs(scale.min), std::abs(scale.max));
    const int magnitude = floorLog10(largest);
    // Example: a largest end of 3e-8 has magnitude −8, so a label shows 3 and the title carries
    // ×10⁻⁸. A step of 0.5 after scaling then gives one decimal.
    scale.exponent =
        magnitude < kLowestPlainExponent || magnitude > kHighestPlainExponent ? magnitude : 0;
    const double scaledStep = scale.step / std::pow(10.0, scale.exponent);
    scale.decimals = std::max(0, -floorLog10(scaledStep));
    return scale;
}

std::vector<double> AxisScale::ticks() const {
    std::vector<double> values;
    // Rounding absorbs floating error in the step count; both ends are ticks, so there are count +
    // 1 of them.
    const auto count = static_cast<int>(std::lround((max - min) / step));
    for (int i = 0; i <= count; ++i) {
        values.push_back(min + i * step);
    }
    return values;
}

std::string AxisScale::label(double value) const {
    double shown = value / std::pow(10.0, exponent);
    // No "-0" for a tick that lies at zero within rounding.
    if (std::abs(shown) < 0.5 * std::pow(10.0, -decimals)) {
        shown = 0.0;
    }
    // A label that does not fit the room comes out empty.
    return withMinusSign(numbers::fixedText(shown, decimals, kLabelRoom).value_or(std::string()));
}

std::string AxisScale::title(std::string_view quantity, std::string_view unit) const {
    std::string text(quantity);
    text += " (";
    if (exponent != 0) {
        text += powerOfTenText(exponent);
        text += ' ';
    }
    text += unit;
    text += ')';
    return text;
}

std::string powerOfTenText(int exponent) {
    return std::string(kTimesTen) + superscriptNumber(exponent);
}

}  // namespace lab::notebook
