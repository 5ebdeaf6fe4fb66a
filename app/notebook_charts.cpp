/*
 * Builds the notebook's two chart figures from its data. currentVoltageChart turns each series of
 * a run into a curve coloured by its filter and marked by its aperture. stoppingVoltageChart plots
 * |U₀| against frequency for each aperture and adds that aperture's fitted straight line. Both
 * charts draw from the same look tables, so an aperture keeps one marker and line style and a
 * filter keeps one colour across them. Axis ranges are gathered from the points and handed to
 * axisScale; until there is a point, fixed empty ranges keep the axes drawn.
 */
#include "app/notebook_charts.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "notebook/series.h"
#include "notebook/value_text.h"

namespace {

using lab::notebook::Aperture;
using lab::notebook::Filter;

// One filter's glass colour as a hex string, searched in order by filterColour.
struct FilterGlass {
    Filter filter;
    const char* colour;
};

// The glass colours of the filter pictures.
constexpr FilterGlass kGlasses[] = {
    {Filter::Line365, "#1f1824"}, {Filter::Line405, "#11606a"}, {Filter::Line436, "#6d30a2"},
    {Filter::Line546, "#e8841c"}, {Filter::Line577, "#c81b1f"},
};

// The two apertures told apart by marker and line, the same on both charts.
struct ApertureLook {
    Aperture aperture;
    const char* name;
    Marker marker;
    bool filled;
    Qt::PenStyle line;
    const char* colour;  // for what belongs to no one filter: the fitted line and its legend
};

constexpr ApertureLook kLooks[] = {
    {Aperture::Larger, "大光阑", Marker::Circle, true, Qt::SolidLine, "#202020"},
    {Aperture::Smaller, "小光阑", Marker::Square, false, Qt::DashLine, "#707070"},
};

// Index 1 is chosen only for the smaller aperture, so any other aperture value gets the larger
// aperture's look.
const ApertureLook& lookOf(Aperture aperture) {
    return aperture == Aperture::Smaller ? kLooks[1] : kLooks[0];
}

constexpr int kTicks = 6;
constexpr int kPlanckDigits = 3;  // h from two lines, without an error
// Where the charts' axes lie before there is anything to show.
constexpr double kEmptyLowVolts = -2.0;
constexpr double kEmptyHighVolts = 1.0;
constexpr double kEmptyHighAmperes = 1.0;
constexpr double kEmptyLowHz = 4e14;
constexpr double kEmptyHighHz = 9e14;

const QString kCurrentVoltageTitle = QStringLiteral("伏安特性");
const QString kStoppingVoltageTitle = QStringLiteral("截止电压与频率");
const QString kNoCurves = QStringLiteral("还没有装着滤色片和光阑测得的读数");
const QString kNoStops = QStringLiteral("还没有达到截止电压的曲线");

// Empty when the filter has no wavelength, and the series name then begins with the space before
// the aperture's name.
QString filterName(Filter filter) {
    const std::optional<int> nm = lab::notebook::wavelengthNm(filter);
    return nm ? QStringLiteral("%1 nm").arg(*nm) : QString();
}

// Planck's constant as the fit gives it, with its standard error once there is one.
QString planckText(const lab::notebook::PlanckFit& fit) {
    return QString::fromStdString(
        fit.planckError ? lab::notebook::withUncertainty(fit.planck, *fit.planckError, "J s")
                        : lab::notebook::withSignificantDigits(fit.planck, kPlanckDigits, "J s"));
}

}  // namespace

// A filter missing from kGlasses is drawn grey.
QColor filterColour(Filter filter) {
    for (const FilterGlass& glass : kGlasses) {
        if (glass.filter == filter) {
            return QColor(QString::fromLatin1(glass.colour));
        }
    }
    return QColor(Qt::gray);
}

ChartFigure currentVoltageChart(const lab::notebook::Run& run) {
    ChartFigure figure;
    figure.title = kCurrentVoltageTitle;
    figure.emptyText = kNoCurves;
    // These empty ranges hold only until the first point is seen.
    double lowV = kEmptyLowVolts;
    double highV = kEmptyHighVolts;
    double lowA = 0.0;
    double highA = kEmptyHighAmperes;
    bool first = true;
    for (const lab::notebook::Series& s : lab::notebook::seriesOf(run)) {
        const ApertureLook& look = lookOf(s.aperture);
        ChartSeries series;
        series.name = filterName(s.filter) + QLatin1Char(' ') + QString::fromUtf8(look.name);
        series.colour = filterColour(s.filter);
        series.marker = look.marker;
        series.filled = look.filled;
        series.line = look.line;
        for (const lab::notebook::Point& p : s.points) {
            series.points.emplace_back(p.volts, p.amperes);
            // The first point sets both voltage ends to its own value, so the empty -2..1 V range
            // never widens a real one. The current's low end is never reset, so the range always
            // includes zero. For example, points at 0.5 V and 2 V with a top of 3e-9 A give 0.5..2
            // V and 0..3e-9 A.
            if (first) {
                lowV = highV = p.volts;
                highA = 0.0;
                first = false;
            }
            lowV = std::min(lowV, p.volts);
            highV = std::max(highV, p.volts);
            lowA = std::min(lowA, p.amperes);
            highA = std::max(highA, p.amperes);
        }
        // A series is added even when it has no points.
        figure.series.push_back(std::move(series));
    }
    // With no points at all, the axes span -2..1 V and 0..1 A.
    figure.x = axisScale(lowV, highV, kTicks);
    figure.y = axisScale(lowA, highA, kTicks);
    figure.xTitle = figure.x.title(QStringLiteral("电压 U"), QStringLiteral("V"));
    figure.yTitle = figure.y.title(QStringLiteral("电流 I"), QStringLiteral("A"));
    return figure;
}

ChartFigure stoppingVoltageChart(std::span<const lab::notebook::ApertureAnalysis> apertures) {
    ChartFigure figure;
    figure.title = kStoppingVoltageTitle;
    figure.emptyText = kNoStops;
    // Both frequency ends stay unset until a stopping voltage or a positive threshold is taken, so
    // the empty 4e14..9e14 Hz range applies only when neither exists.
    std::optional<double> lowHz;
    std::optional<double> highHz;
    double highVolts = 0.0;
    auto takeX = [&](double x) {
        lowHz = lowHz ? std::min(*lowHz, x) : x;
        highHz = highHz ? std::max(*highHz, x) : x;
    };
    for (const lab::notebook::ApertureAnalysis& a : apertures) {
        const ApertureLook& look = lookOf(a.aperture);
        ChartSeries series;
        series.name = QString::fromUtf8(look.name);
        series.colour = QColor(QString::fromLatin1(look.colour));
        series.marker = look.marker;
        series.filled = look.filled;
        series.line = Qt::NoPen;
        for (const lab::notebook::StoppingLine& line : a.lines) {
            // A line whose curve never reached its stopping voltage has no value and is left off
            // the chart.
            if (!line.stoppingVolts) {
                continue;
            }
            // Plotted as a magnitude, so a stopping voltage of -1.2 V shows as 1.2.
            const double volts = std::abs(*line.stoppingVolts);
            series.points.emplace_back(line.frequencyHz, volts);
            // Each point keeps its own filter's colour, while the series itself carries the
            // aperture's colour.
            series.pointColours.push_back(filterColour(line.filter));
            takeX(line.frequencyHz);
            highVolts = std::max(highVolts, volts);
        }
        // The fitted line reaches down to the axis at the threshold frequency.
        if (a.fit && a.fit->thresholdHz && *a.fit->thresholdHz > 0.0) {
            // Only a positive threshold widens the frequency range.
            takeX(*a.fit->thresholdHz);
        }
        // An aperture with no stopping voltages adds no series, yet its fitted line can still be
        // drawn below.
        if (!series.points.empty()) {
            figure.series.push_back(std::move(series));
        }
    }
    // The frequency scale is settled before the fitted lines, because their ends are taken from
    // figure.x.min and figure.x.max.
    figure.x = axisScale(lowHz.value_or(kEmptyLowHz), highHz.value_or(kEmptyHighHz), kTicks);
    for (const lab::notebook::ApertureAnalysis& a : apertures) {
        if (!a.fit) {
            continue;
        }
        const ApertureLook& look = lookOf(a.aperture);
        const lab::notebook::LineFit& fit = a.fit->line;
        // A line starts at the threshold when that lies inside the axis, otherwise at the axis's
        // left end, and it always runs to the right end. For example, a threshold of 5e14 on an
        // axis starting at 4e14 makes the line start at 5e14.
        const double fromX =
            a.fit->thresholdHz ? std::max(figure.x.min, *a.fit->thresholdHz) : figure.x.min;
        const double toX = figure.x.max;
        figure.lines.push_back(ChartLine{
            .name = QString::fromUtf8(look.name) + QStringLiteral(" 拟合直线  h = ") +
                    planckText(*a.fit),
            .colour = QColor(QString::fromLatin1(look.colour)),
            .style = look.line,
            .from = QPointF(fromX, fit.intercept + fit.slope * fromX),
            .to = QPointF(toX, fit.intercept + fit.slope * toX)});
        // The line's right end raises the voltage range when it lies above every plotted point.
        highVolts = std::max(highVolts, fit.intercept + fit.slope * toX);
    }
    // The voltage axis always starts at zero; with nothing above zero it runs up to 1 V.
    figure.y = axisScale(0.0, highVolts > 0.0 ? highVolts : 1.0, kTicks);
    figure.xTitle = figure.x.title(QStringLiteral("频率 ν"), QStringLiteral("Hz"));
    figure.yTitle = figure.y.title(QStringLiteral("截止电压 |U₀|"), QStringLiteral("V"));
    return figure;
}
