// A run's measurements grouped into curves, and where each curve's current reaches zero.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "notebook/records.h"

namespace lab::notebook {

// One reading on a curve.
struct Point {
    double volts = 0.0;
    double amperes = 0.0;

    bool operator==(const Point&) const = default;
};

// The current against voltage for one filter and one aperture.
struct Series {
    Filter filter = Filter::None;
    Aperture aperture = Aperture::None;
    std::vector<Point>
        points;  // by rising voltage; at each voltage (in centivolts) the latest reading

    bool operator==(const Series&) const = default;
};

// The run's curves: one for each filter and aperture among its measurements (written
// automatically or by hand) that have a filter, an aperture and a current in amperes. Ordered by
// aperture (larger, smaller), then by filter (365 nm first).
[[nodiscard]] std::vector<Series> seriesOf(const Run& run);

// The stopping voltage: as the voltage rises, where the current first goes from negative to zero
// or above, interpolated linearly between the two readings around it; a reading of exactly zero
// gives its own voltage. The points need not be sorted. None ("not reached") when the current
// never makes that crossing.
[[nodiscard]] std::optional<double> stoppingVoltage(std::span<const Point> points);

}  // namespace lab::notebook
