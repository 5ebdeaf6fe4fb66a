#include "notebook/series.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

namespace lab::notebook {

std::vector<Series> seriesOf(const Run& run) {
    // (aperture, filter) -> centivolts -> the latest reading there
    std::map<std::pair<Aperture, Filter>, std::map<std::int64_t, Point>> curves;
    for (const Row& row : run.rows) {
        if (!isMeasurement(row.kind) || row.filter == Filter::None ||
            row.aperture == Aperture::None || !row.amperes) {
            continue;
        }
        curves[{row.aperture, row.filter}][centivolts(row.volts)] =
            Point{.volts = row.volts, .amperes = *row.amperes};
    }
    std::vector<Series> all;
    for (const auto& [key, readings] : curves) {
        Series series{.filter = key.second, .aperture = key.first, .points = {}};
        for (const auto& entry : readings) {
            series.points.push_back(entry.second);
        }
        all.push_back(std::move(series));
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
