/*
 * Picks round axis ranges and tick steps for a chart and turns tick values into labels and axis
 * titles. axisScale chooses a step of 1, 2 or 5 times a power of ten, stretches the range out to
 * whole steps, and sets a shared power of ten and a decimal count; ticks, label and title then
 * read only those fields.
 */
#include "app/chart_scale.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Labels without a power of ten for values from 0.01 up to 9999.
constexpr int kLowestPlainExponent = -2;
constexpr int kHighestPlainExponent = 3;
constexpr double kWidenEmptyRange = 0.1;
constexpr std::array<double, 3> kRoundSteps = {1.0, 2.0, 5.0};
// Keeps a value that lands on a boundary only through rounding, such as log10 of 1000 coming out
// just under 3, on the intended side of floor and ceil.
constexpr double kRoundingSlack = 1e-9;
const QString kMinus = QStringLiteral("−");
const std::array<QString, 10> kSuperscriptDigits = {
    QStringLiteral("⁰"), QStringLiteral("¹"), QStringLiteral("²"), QStringLiteral("³"),
    QStringLiteral("⁴"), QStringLiteral("⁵"), QStringLiteral("⁶"), QStringLiteral("⁷"),
    QStringLiteral("⁸"), QStringLiteral("⁹")};

int floorLog10(double x) { return static_cast<int>(std::floor(std::log10(x) + kRoundingSlack)); }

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
    // Equal ends are widened by a tenth of their size on each side, or by 1 at zero, so the step
    // comes out above zero.
    if (!(high > low)) {
        const double widen = low != 0.0 ? std::abs(low) * kWidenEmptyRange : 1.0;
        low -= widen;
        high += widen;
    }
    AxisScale scale;
    // For 0.3 to 2.1 with 5 ticks, 1.8 / 5 = 0.36 rounds to 0.5, so min becomes 0 and max 2.5; a
    // tick count below 1 counts as 1.
    scale.step = roundStep((high - low) / std::max(ticks, 1));
    scale.min = std::floor(low / scale.step + kRoundingSlack) * scale.step;
    scale.max = std::ceil(high / scale.step - kRoundingSlack) * scale.step;
    const double largest = std::max(std::abs(scale.min), std::abs(scale.max));
    const int magnitude = floorLog10(largest);
    // When the larger end lies outside 0.01 to 9999, all labels share its power of ten, which the
    // title shows. Decimals then follow the scaled step, so a step of 0.5 gives one decimal.
    scale.exponent =
        magnitude < kLowestPlainExponent || magnitude > kHighestPlainExponent ? magnitude : 0;
    const double scaledStep = scale.step / std::pow(10.0, scale.exponent);
    scale.decimals = std::max(0, -floorLog10(scaledStep));
    return scale;
}

std::vector<double> AxisScale::ticks() const {
    std::vector<double> values;
    // Rounding the step count keeps the last tick at max when the division falls just short of a
    // whole number.
    const auto count = static_cast<int>(std::lround((max - min) / step));
    for (int i = 0; i <= count; ++i) {
        values.push_back(min + i * step);
    }
    return values;
}

QString AxisScale::label(double value) const {
    const double shown = value / std::pow(10.0, exponent);
    QString text = QString::number(shown, 'f', decimals);
    // No "-0" for a tick that lies at zero within rounding.
    if (std::abs(shown) < 0.5 * std::pow(10.0, -decimals)) {
        return QString::number(0.0, 'f', decimals);
    }
    // A leading ASCII hyphen becomes the typographic minus.
    if (text.startsWith(QLatin1Char('-'))) {
        text.replace(0, 1, kMinus);
    }
    return text;
}

QString AxisScale::title(const QString& quantity, const QString& unit) const {
    const QString scaled = exponent == 0 ? unit : powerOfTenText(exponent) + QLatin1Char(' ') + unit;
    return QStringLiteral("%1 (%2)").arg(quantity, scaled);
}

// A power of ten with superscript digits, so -34 gives ×10⁻³⁴.
QString powerOfTenText(int exponent) {
    QString text = QStringLiteral("×10");
    if (exponent < 0) {
        text += QStringLiteral("⁻");
    }
    for (const QChar digit : QString::number(std::abs(exponent))) {
        text += kSuperscriptDigits[static_cast<std::size_t>(digit.digitValue())];
    }
    return text;
}
