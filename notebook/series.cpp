#include "notebook/series.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace lab::notebook {
namespace {

// The stopping voltage of points by rising voltage.
std::optional<double> risingStoppingVoltage(std::span<const Point> rising) {
    for (std::size_t i = 1; i < rising.size(); ++i) {
        const Point& below = rising[i - 1];
        const Point& above = rising[i];
        if (below.amperes < 0.0 && above.amperes >= 0.0) {
            if (above.amperes == 0.0) {
                return above.volts;
            }
            const double share = -below.amperes / (above.amperes - below.amperes);
            return below.volts + share * (above.volts - below.volts);
        }
    }
    return std::nullopt;
}

// A row that puts a point on a curve.
bool onACurve(const Row& row) {
    return isMeasurement(row.kind) && row.filter != Filter::None &&
           row.aperture != Aperture::None && row.amperes.has_value();
}

// The curves' order: by aperture, then by filter.
std::pair<Aperture, Filter> curveOrder(Aperture aperture, Filter filter) {
    return {aperture, filter};
}

}  // namespace

std::vector<Series> seriesOf(const Run& run) {
    // Each curve's measurements in the order they were taken, by voltage (in centivolts).
    struct Taken {
        std::int64_t centivolts;
        Point point;
    };
    struct Curve {
        Aperture aperture;
        Filter filter;
        std::vector<Taken> taken;
    };
    std::vector<Curve> curves;
    for (const Row& row : run.rows) {
        if (!onACurve(row)) {
            continue;
        }
        // A run has a curve or two for each filter: the one before is most often the one.
        auto curve = std::find_if(curves.rbegin(), curves.rend(), [&row](const Curve& c) {
            return c.aperture == row.aperture && c.filter == row.filter;
        });
        if (curve == curves.rend()) {
            curves.push_back(Curve{.aperture = row.aperture, .filter = row.filter, .taken = {}});
            curve = curves.rbegin();
        }
        curve->taken.push_back(
            {centivolts(row.volts), Point{.volts = row.volts, .amperes = *row.amperes}});
    }
    std::sort(curves.begin(), curves.end(), [](const Curve& a, const Curve& b) {
        return curveOrder(a.aperture, a.filter) < curveOrder(b.aperture, b.filter);
    });
    std::vector<Series> all;
    all.reserve(curves.size());
    for (Curve& curve : curves) {
        // By rising voltage, the readings at one voltage in the order taken. A sweep that went
        // up the knob is in order already and is not sorted again.
        const auto byVoltage = [](const Taken& a, const Taken& b) {
            return a.centivolts < b.centivolts;
        };
        if (!std::is_sorted(curve.taken.begin(), curve.taken.end(), byVoltage)) {
            std::stable_sort(curve.taken.begin(), curve.taken.end(), byVoltage);
        }
        Series series{.filter = curve.filter, .aperture = curve.aperture, .points = {}};
        series.points.reserve(curve.taken.size());
        for (std::size_t i = 0; i < curve.taken.size(); ++i) {
            // Only the latest reading at each voltage.
            if (i + 1 < curve.taken.size() &&
                curve.taken[i + 1].centivolts == curve.taken[i].centivolts) {
                continue;
            }
            series.points.push_back(curve.taken[i].point);
        }
        all.push_back(std::move(series));
    }
    return all;
}

std::optional<CurveChange> recordIntoSeries(std::vector<Series>& curves, const Run& run,
                                            const Recorded& recorded) {
    // A reading added is the run's last row.
    const bool fits = recorded.replaced ? recorded.row < run.rows.size()
                                        : recorded.row + 1 == run.rows.size();
    if (!fits) {
        curves = seriesOf(run);
        return std::nullopt;
    }
    const Row& row = run.rows[recorded.row];
    if (!onACurve(row)) {
        // Added, it changes no curve. In another reading's place it may take that reading's
        // point away, and an earlier reading at that voltage may come back.
        if (recorded.replaced) {
            curves = seriesOf(run);
        }
        return std::nullopt;
    }
    const auto order = curveOrder(row.aperture, row.filter);
    const auto curve = std::partition_point(curves.begin(), curves.end(), [&](const Series& s) {
        return curveOrder(s.aperture, s.filter) < order;
    });
    const Point point{.volts = row.volts, .amperes = *row.amperes};
    if (curve == curves.end() || curveOrder(curve->aperture, curve->filter) != order) {
        curves.insert(curve, Series{.filter = row.filter, .aperture = row.aperture, .points = {point}});
        return std::nullopt;
    }
    // The reading is the latest at its voltage: the one added last, or the latest one there
    // whose place it took.
    std::vector<Point>& points = curve->points;
    const std::int64_t voltage = centivolts(row.volts);
    auto at = std::partition_point(points.begin(), points.end(),
                                   [voltage](const Point& p) { return centivolts(p.volts) < voltage; });
    const bool inserted = at == points.end() || centivolts(at->volts) != voltage;
    if (inserted) {
        at = points.insert(at, point);
    } else {
        *at = point;
    }
    return CurveChange{.curve = static_cast<std::size_t>(curve - curves.begin()),
                       .point = static_cast<std::size_t>(at - points.begin()),
                       .inserted = inserted};
}

std::optional<double> stoppingVoltage(std::span<const Point> points) {
    const auto byVoltage = [](const Point& a, const Point& b) { return a.volts < b.volts; };
    if (std::is_sorted(points.begin(), points.end(), byVoltage)) {
        return risingStoppingVoltage(points);
    }
    std::vector<Point> sorted(points.begin(), points.end());
    std::stable_sort(sorted.begin(), sorted.end(), byVoltage);
    return risingStoppingVoltage(sorted);
}

// A curve goes by rising voltage already: it is not looked through for its order.
std::optional<double> stoppingVoltage(const Series& curve) { return risingStoppingVoltage(curve.points); }

}  // namespace lab::notebook
