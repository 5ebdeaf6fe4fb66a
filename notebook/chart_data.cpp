/*
 * Builds chart descriptions for the notebook: current against voltage with one series per curve,
 * and stopping voltage against frequency with one series per aperture plus each aperture's fitted
 * line. Colour comes from the filter through kGlasses, while marker and line style come from the
 * aperture's look, so an aperture is drawn alike on both charts. Axes are fitted to the data with
 * axisScale and fall back to fixed ranges when there is nothing to show. recordIntoChart changes
 * one point of an existing current chart in place, keeping yHeld as its current range, and
 * rebuilds the whole figure when the change does not match it.
 */
#include "notebook/chart_data.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

#include "notebook/plain_numbers.h"
#include "notebook/series.h"
#include "notebook/value_text.h"

namespace lab::notebook {
namespace {

struct Glass {
    Filter filter;
    ChartColour colour;
};

constexpr Glass kGlasses[] = {
    {Filter::Line365, ChartColour::Glass365}, {Filter::Line405, ChartColour::Glass405},
    {Filter::Line436, ChartColour::Glass436}, {Filter::Line546, ChartColour::Glass546},
    {Filter::Line577, ChartColour::Glass577},
};

struct Paint {
    ChartColour colour;
    std::string_view hex;
};

// The glass colours of the filter pictures, and the inks of what belongs to no one filter.
constexpr Paint kPaints[] = {
    {ChartColour::Glass365, "#1f1824"},        {ChartColour::Glass405, "#11606a"},
    {ChartColour::Glass436, "#6d30a2"},        {ChartColour::Glass546, "#e8841c"},
    {ChartColour::Glass577, "#c81b1f"},        {ChartColour::NoGlass, "#a0a0a4"},
    {ChartColour::LargerAperture, "#202020"}, {ChartColour::SmallerAperture, "#707070"},
};

// The two apertures told apart by marker and line, the same on both charts.
struct ApertureLook {
    Marker marker;
    bool filled;
    LineStyle line;
    ChartColour colour;  // for what belongs to no one filter: the stops and the fitted line
};

constexpr ApertureLook kLargerLook{Marker::Circle, true, LineStyle::Solid,
                                   ChartColour::LargerAperture};
constexpr ApertureLook kSmallerLook{Marker::Square, false, LineStyle::Dashed,
                                    ChartColour::SmallerAperture};

// Any aperture but Smaller, None included, gets the larger aperture's look.
const ApertureLook& lookOf(Aperture aperture) {
    return aperture == Aperture::Smaller ? kSmallerLook : kLargerLook;
}

constexpr int kTicks = 6;
constexpr int kPlanckDigits = 3;  // h from two lines, without an error
// Where the charts' axes lie before there is anything to show.
constexpr double kEmptyLowVolts = -2.0;
constexpr double kEmptyHighVolts = 1.0;
constexpr double kEmptyHighAmperes = 1.0;
constexpr double kEmptyLowHz = 4e14;
constexpr double kEmptyHighHz = 9e14;

constexpr std::string_view kCurrentVoltageTitle = "伏安特性";
constexpr std::string_view kStoppingVoltageTitle = "截止电压与频率";
constexpr std::string_view kNoCurves = "还没有装着滤色片和光阑测得的读数";
constexpr std::string_view kNoStops = "还没有达到截止电压的曲线";
constexpr std::string_view kFittedLine = " 拟合直线  h = ";

// "365 nm"; nothing without a filter.
std::string filterName(Filter filter) {
    const std::optional<int> nm = wavelengthNm(filter);
    return nm ? integerText(*nm) + " nm" : std::string();
}

// Planck's constant as the fit gives it, with its standard error once there is one.
std::string planckText(const PlanckFit& fit) {
    // With a standard error the value carries its uncertainty; without one it is cut to
    // kPlanckDigits significant digits.
    return fit.planckError ? withUncertainty(fit.planck, *fit.planckError, "J s")
                           : withSignificantDigits(fit.planck, kPlanckDigits, "J s");
}

// The currents the current against voltage chart's y axis holds: the readings', and always zero;
// up to a current of 1 while there is none.
ValueRange currentsHeld(std::span<const Series> curves) {
    // True for no curves at all as well as for curves with no points.
    const bool none = std::all_of(curves.begin(), curves.end(),
                                  [](const Series& s) { return s.points.empty(); });
    // Starting from zero keeps zero on the axis: readings from 2e-9 to 5e-8 A give 0 to 5e-8.
    ValueRange held{.low = 0.0, .high = none ? kEmptyHighAmperes : 0.0};
    for (const Series& s : curves) {
        for (const Point& p : s.points) {
            held.low = std::min(held.low, p.amperes);
            held.high = std::max(held.high, p.amperes);
        }
    }
    return held;
}

// The current against voltage chart's axes: they hold the readings, the current axis `currents`.
void setCurrentVoltageAxes(ChartFigure& figure, std::span<const Series> curves,
                           const ValueRange& currents) {
    double lowV = kEmptyLowVolts;
    double highV = kEmptyHighVolts;
    const auto withPoints =
        std::find_if(curves.begin(), curves.end(), [](const Series& s) { return !s.points.empty(); });
    if (withPoints != curves.end()) {
        // Once any curve has points, the range starts from a real voltage, so the empty range of
        // -2 to 1 V no longer widens it.
        lowV = highV = withPoints->points.front().volts;
    }
    for (const Series& s : curves) {
        if (s.points.empty()) {
            continue;
        }
        // A curve goes by rising voltage: its ends are its lowest and highest.
        lowV = std::min(lowV, s.points.front().volts);
        highV = std::max(highV, s.points.back().volts);
    }
    const AxisScale x = axisScale(lowV, highV, kTicks);
    const AxisScale y = axisScale(currents.low, currents.high, kTicks);
    // Stored so recordIntoChart can widen the range without scanning every point again.
    figure.yHeld = currents;
    // Most readings leave the axes as they were, and their titles with them.
    if (x != figure.x || figure.xTitle.empty()) {
        figure.x = x;
        figure.xTitle = figure.x.title("电压 U", "V");
    }
    if (y != figure.y || figure.yTitle.empty()) {
        figure.y = y;
        figure.yTitle = figure.y.title("电流 I", "A");
    }
}

}  // namespace

std::string_view colourHex(ChartColour colour) {
    for (const Paint& paint : kPaints) {
        if (paint.colour == colour) {
            return paint.hex;
        }
    }
    // A colour missing from the table falls back to the first paint.
    return kPaints[0].hex;
}

ChartColour filterColour(Filter filter) {
    for (const Glass& glass : kGlasses) {
        if (glass.filter == filter) {
            return glass.colour;
        }
    }
    return ChartColour::NoGlass;
}

std::vector<LegendEntry> ChartFigure::legend() const {
    std::vector<LegendEntry> entries;
    for (const ChartSeries& s : series) {
        // Series come first and fitted lines after, each in figure order.
        entries.push_back({s.name, s.colour, s.line, true, s.marker, s.filled});
    }
    for (const ChartLine& l : lines) {
        entries.push_back({l.name, l.colour, l.style, false, Marker::Circle, false});
    }
    return entries;
}

ChartFigure currentVoltageChart(const Run& run) { return currentVoltageChart(seriesOf(run)); }

ChartFigure currentVoltageChart(std::span<const Series> curves) {
    ChartFigure figure;
    figure.title = kCurrentVoltageTitle;
    figure.emptyText = kNoCurves;
    for (const Series& s : curves) {
        const ApertureLook& look = lookOf(s.aperture);
        ChartSeries series;
        series.name = filterName(s.filter) + ' ' + std::string(apertureName(s.aperture));
        series.colour = filterColour(s.filter);
        series.marker = look.marker;
        series.filled = look.filled;
        series.line = look.line;
        series.risingX = true;
        series.points.reserve(s.points.size());
        for (const Point& p : s.points) {
            series.points.push_back({p.volts, p.amperes});
        }
        figure.series.push_back(std::move(series));
    }
    setCurrentVoltageAxes(figure, curves, currentsHeld(curves));
    return figure;
}

std::optional<ChartPointChange> recordIntoChart(ChartFigure& figure, std::span<const Series> curves,
                                                const CurveChange& change) {
    // The figure must match the curves: the same number of series, indices in range, and the chart
    // series one point short exactly when a point was inserted, e.g. 4 chart points against 5 in
    // the curve.
    const bool fits = figure.series.size() == curves.size() && change.curve < curves.size() &&
                      change.point < curves[change.curve].points.size() &&
                      figure.series[change.curve].points.size() + (change.inserted ? 1 : 0) ==
                          curves[change.curve].points.size();
    if (!fits) {
        // A nullopt tells the caller the whole figure was rebuilt rather than one point changed.
        figure = currentVoltageChart(curves);
        return std::nullopt;
    }
    const Point& p = curves[change.curve].points[change.point];
    const ChartPoint at{p.volts, p.amperes};
    std::vector<ChartPoint>& points = figure.series[change.curve].points;
    ValueRange currents = figure.yHeld;
    if (change.inserted) {
        points.insert(points.begin() + static_cast<std::ptrdiff_t>(change.point), at);
    } else {
        const double gone = points[change.point].y;
        points[change.point] = at;
        // Only a replaced value on the edge of the held range can shrink it, and then the curves,
        // which already hold the new value, are scanned again.
        if (gone <= currents.low || gone >= currents.high) {
            // The current taken away may have been the lowest or the highest.
            currents = currentsHeld(curves);
        }
    }
    // The new point can only widen the range.
    currents.low = std::min(currents.low, at.y);
    currents.high = std::max(currents.high, at.y);
    setCurrentVoltageAxes(figure, curves, currents);
    return ChartPointChange{
        .series = change.curve, .point = change.point, .inserted = change.inserted, .at = at};
}

ChartFigure stoppingVoltageChart(std::span<const ApertureAnalysis> apertures) {
    ChartFigure figure;
    figure.title = kStoppingVoltageTitle;
    figure.emptyText = kNoStops;
    std::optional<double> lowHz;
    std::optional<double> highHz;
    double highVolts = 0.0;
    auto takeX = [&](double x) {
        lowHz = lowHz ? std::min(*lowHz, x) : x;
        highHz = highHz ? std::max(*highHz, x) : x;
    };
    for (const ApertureAnalysis& a : apertures) {
        const ApertureLook& look = lookOf(a.aperture);
        ChartSeries series;
        series.name = apertureName(a.aperture);
        series.colour = look.colour;
        series.marker = look.marker;
        series.filled = look.filled;
        series.line = LineStyle::None;
        for (const StoppingLine& line : a.lines) {
            // Lines with no stopping voltage give no point.
            if (!line.stoppingVolts) {
                continue;
            }
            // Plotted as a magnitude, so -1.2 V sits at 1.2 on the axis.
            const double volts = std::abs(*line.stoppingVolts);
            series.points.push_back({line.frequencyHz, volts});
            series.pointColours.push_back(filterColour(line.filter));
            takeX(line.frequencyHz);
            highVolts = std::max(highVolts, volts);
        }
        // The fitted line reaches down to the axis at the threshold frequency.
        if (a.fit && a.fit->thresholdHz && *a.fit->thresholdHz > 0.0) {
            takeX(*a.fit->thresholdHz);
        }
        // An aperture with no stopping points gets no series, but its fit still draws a line
        // further down.
        if (!series.points.empty()) {
            figure.series.push_back(std::move(series));
        }
    }
    figure.x = axisScale(lowHz.value_or(kEmptyLowHz), highHz.value_or(kEmptyHighHz), kTicks);
    for (const ApertureAnalysis& a : apertures) {
        if (!a.fit) {
            continue;
        }
        const ApertureLook& look = lookOf(a.aperture);
        const LineFit& fit = a.fit->line;
        // The line starts at the threshold frequency when that lies inside the axis, else at the
        // axis's left end.
        const double fromX =
            a.fit->thresholdHz ? std::max(figure.x.min, *a.fit->thresholdHz) : figure.x.min;
        const double toX = figure.x.max;
        figure.lines.push_back(ChartLine{
            .name = std::string(apertureName(a.aperture)) + std::string(kFittedLine) +
                    planckText(*a.fit),
            .colour = look.colour,
            .style = look.line,
            .from = {fromX, fit.intercept + fit.slope * fromX},
            .to = {toX, fit.intercept + fit.slope * toX}});
        // The line's right end may stand above every point, so the y range is raised to hold it.
        highVolts = std::max(highVolts, fit.intercept + fit.slope * toX);
    }
    // With no positive voltage the y axis runs from 0 to 1.
    figure.yHeld = {.low = 0.0, .high = highVolts > 0.0 ? highVolts : 1.0};
    figure.y = axisScale(figure.yHeld.low, figure.yHeld.high, kTicks);
    figure.xTitle = figure.x.title("频率 ν", "Hz");
    figure.yTitle = figure.y.title("截止电压 |U₀|", "V");
    return figure;
}

}  // namespace lab::notebook
