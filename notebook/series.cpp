#include "notebook/series.h"

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <utility>

namespace lab::notebook {

std::vector<Series> seriesOf(const Run& run) {
    // Each measurement by curve, voltage (in centivolts) and place in the run: sorted, the latest
    // reading at a voltage comes last of its kind. One sort of one list, whatever the run's length.
    struct Taken {
        Aperture aperture;
        Filter filter;
        std::int64_t centivolts;
        std::size_t row;
    };
    std::vector<Taken> taken;
    taken.reserve(run.rows.size());
    for (std::size_t i = 0; i < run.rows.size(); ++i) {
        const Row& row = run.rows[i];
        if (!isMeasurement(row.kind) || row.filter == Filter::None ||
            row.aperture == Aperture::None || !row.amperes) {
            continue;
        }
        taken.push_back({row.aperture, row.filter, centivolts(row.volts), i});
    }
    const auto key = [](const Taken& t) {
        return std::tuple(t.aperture, t.filter, t.centivolts, t.row);
    };
    std::sort(taken.begin(), taken.end(),
              [&key](const Taken& a, const Taken& b) { return key(a) < key(b); });
    std::vector<Series> all;
    for (std::size_t i = 0; i < taken.size(); ++i) {
        const Taken& t = taken[i];
        const bool sameCurve = !all.empty() && all.back().aperture == t.aperture &&
                               all.back().filter == t.filter;
        if (!sameCurve) {
            all.push_back(Series{.filter = t.filter, .aperture = t.aperture, .points = {}});
        }
        // Only the latest reading at each voltage.
        const bool laterHere = i + 1 < taken.size() && taken[i + 1].aperture == t.aperture &&
                               taken[i + 1].filter == t.filter &&
                               taken[i + 1].centivolts == t.centivolts;
        if (!laterHere) {
            const Row& row = run.rows[t.row];
            all.back().points.push_back(Point{.volts = row.volts, .amperes = *row.amperes});
        }
    }
    return all;
}

std::optional<double> stoppingVoltage(std::span<const Point> points) {
    std::vector<Point> rising(points.begin(), points.end());
    std::stable_sort(rising.begin(), rising.end(),
                     [](const Point& a, const Point& b) { return a.volts < b.volts; });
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

}  // namespace lab::notebook
