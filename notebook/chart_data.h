// The notebook's two charts of a run, decided before anything is painted: the current against
// the voltage, one curve per filter and aperture in the filter's own colour; and |U₀| against the
// light's frequency with the fitted straight line of each aperture. Plain data in the axes' own
// units, so that the window and the web page draw the same chart.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "notebook/chart_scale.h"
#include "notebook/fit.h"
#include "notebook/records.h"
#include "notebook/series.h"

namespace lab::notebook {

// A colour on a chart, by what it stands for.
enum class ChartColour {
    Glass365,  // a filter's glass, as the bench pictures it
    Glass405,
    Glass436,
    Glass546,
    Glass577,
    NoGlass,         // a reading without a filter
    LargerAperture,  // what belongs to no one filter: an aperture's stops and its fitted line
    SmallerAperture,
};

// The colour as "#rrggbb".
[[nodiscard]] std::string_view colourHex(ChartColour colour);

// The filter's glass.
[[nodiscard]] ChartColour filterColour(Filter filter);

enum class Marker { Circle, Square };
enum class LineStyle { None, Solid, Dashed };

// A point in the axes' units.
struct ChartPoint {
    double x = 0.0;
    double y = 0.0;

    bool operator==(const ChartPoint&) const = default;
};

struct ChartSeries {
    std::string name;  // in the legend
    ChartColour colour = ChartColour::NoGlass;
    Marker marker = Marker::Circle;
    bool filled = true;                 // the marker's inside painted
    LineStyle line = LineStyle::Solid;  // joining the points in their order
    std::vector<ChartPoint> points;
    std::vector<ChartColour> pointColours;  // each marker's own colour, when not the series'
    bool risingX = false;  // the points go by rising x (a curve by rising voltage)

    bool operator==(const ChartSeries&) const = default;
};

// A straight line between two points of the chart, cut off at the plot's edges.
struct ChartLine {
    std::string name;  // in the legend
    ChartColour colour = ChartColour::LargerAperture;
    LineStyle style = LineStyle::Solid;
    ChartPoint from;
    ChartPoint to;

    bool operator==(const ChartLine&) const = default;
};

// One entry of the legend, in the order the legend lists them: the series, then the lines.
struct LegendEntry {
    std::string name;
    ChartColour colour = ChartColour::NoGlass;
    LineStyle line = LineStyle::Solid;
    bool marker = false;  // a marker on the sample line, shaped as `shape`
    Marker shape = Marker::Circle;
    bool filled = false;

    bool operator==(const LegendEntry&) const = default;
};

// The lowest and the highest of some values.
struct ValueRange {
    double low = 0.0;
    double high = 0.0;

    bool operator==(const ValueRange&) const = default;
};

struct ChartFigure {
    std::string title;
    AxisScale x;
    AxisScale y;
    ValueRange yHeld;  // what the y axis was chosen to hold, before it was rounded to its ticks
    std::string xTitle;
    std::string yTitle;
    std::vector<ChartSeries> series;
    std::vector<ChartLine> lines;
    std::string emptyText;  // shown in the plot while there is nothing to draw

    [[nodiscard]] bool empty() const { return series.empty() && lines.empty(); }
    // None while the chart is empty: then the plot shows `emptyText` instead.
    [[nodiscard]] std::vector<LegendEntry> legend() const;

    bool operator==(const ChartFigure&) const = default;
};

[[nodiscard]] ChartFigure currentVoltageChart(const Run& run);
// The same from the run's curves (seriesOf), when they are at hand already.
[[nodiscard]] ChartFigure currentVoltageChart(std::span<const Series> curves);

// One point of a chart that alone changed, as it is now: put in among the series' points, or in
// the place of the point that was there.
struct ChartPointChange {
    std::size_t series = 0;
    std::size_t point = 0;
    bool inserted = false;
    ChartPoint at;

    bool operator==(const ChartPointChange&) const = default;
};

// The current against voltage chart brought up to date after one point of the curves changed
// (recordIntoSeries): `figure` is currentVoltageChart of the curves as they were, `curves` are
// as they are now. The chart's series are the curves and their points the curves' points, one for
// one: the one point changes, and the axes take in the readings as they now are (the current's
// range widened by the new point, looked for among all the points only when the point it took
// the place of was at its end). Either way the
// figure comes out as currentVoltageChart(curves); it is made again whole (and none is returned)
// when it was not the chart of the curves before.
std::optional<ChartPointChange> recordIntoChart(ChartFigure& figure, std::span<const Series> curves,
                                                const CurveChange& change);
[[nodiscard]] ChartFigure stoppingVoltageChart(std::span<const ApertureAnalysis> apertures);

}  // namespace lab::notebook
