// A chart axis: its range and ticks at round steps (1, 2 or 5 times a power of ten), and tick
// labels that stay short by moving a common power of ten into the axis title.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lab::notebook {

struct AxisScale {
    double min = 0.0;
    double max = 1.0;
    double step = 1.0;
    int exponent = 0;  // the labels show value / 10^exponent
    int decimals = 0;  // digits after the point in the labels

    [[nodiscard]] std::vector<double> ticks() const;
    // A tick's label: "1.5", "−0.5", "0".
    [[nodiscard]] std::string label(double value) const;
    // The axis title with the common power of ten before the unit: "电流 I (×10⁻⁸ A)", or
    // "电压 U (V)" when there is none.
    [[nodiscard]] std::string title(std::string_view quantity, std::string_view unit) const;

    bool operator==(const AxisScale&) const = default;
};

// A range holding low to high, widened to whole steps, with about `ticks` steps; a range of no
// width is widened around its value.
[[nodiscard]] AxisScale axisScale(double low, double high, int ticks = 5);

// "×10⁻⁸" for -8: a power of ten in superscript digits.
[[nodiscard]] std::string powerOfTenText(int exponent);

}  // namespace lab::notebook
