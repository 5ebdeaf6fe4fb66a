// A run's measurements grouped into curves, and where each curve's current reaches zero.
#pragma once

#include <cstddef>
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

// The one point of the curves a reading put in or changed.
struct CurveChange {
    std::size_t curve = 0;  // among the curves
    std::size_t point = 0;  // among that curve's points, as they are now
    bool inserted = false;  // a point at a voltage the curve did not have; else it took its place
};

// The run's curves brought up to date after one reading was recorded into the run where
// `recorded` says (as Notebook::record tells it): `curves` are seriesOf(run) as the run was just
// before. Its point is put in its place on its curve, or takes the place of the point at its
// voltage. Any other change (a new curve, a reading that took the place of one on a curve and does
// not count itself) gathers the curves again from the whole run. Either way `curves` come out as
// seriesOf(run). The point that changed, or none when it was not one point alone (or none).
std::optional<CurveChange> recordIntoSeries(std::vector<Series>& curves, const Run& run,
                                            const Recorded& recorded);

// The stopping voltage: as the voltage rises, where the current first goes from negative to zero
// or above, interpolated linearly between the two readings around it; a reading of exactly zero
// gives its own voltage. The points need not be sorted. None ("not reached") when the current
// never makes that crossing.
[[nodiscard]] std::optional<double> stoppingVoltage(std::span<const Point> points);
// The same for a curve, whose points go by rising voltage: found without looking through them all.
[[nodiscard]] std::optional<double> stoppingVoltage(const Series& curve);

}  // namespace lab::notebook
