// The notebook's two charts as a student sees them: the axes' ticks and titles, the legend, and
// how each curve and line is drawn; for an empty run, one reading, and curves with stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "notebook/chart_data.h"
#include "notebook/fit.h"
#include "sample_runs.h"

namespace {

using lab::notebook::ApertureAnalysis;
using lab::notebook::AxisScale;
using lab::notebook::ChartColour;
using lab::notebook::ChartFigure;
using lab::notebook::LineStyle;
using lab::notebook::Marker;
using lab::notebook::Run;
namespace samples = lab::notebook::samples;

using Texts = std::vector<std::string>;

// The labels come in tick order, so a test compares the whole axis as one list of strings.
Texts labelsOf(const AxisScale& axis) {
    Texts labels;
    for (const double t : axis.ticks()) {
        labels.push_back(axis.label(t));
    }
    return labels;
}

Texts legendOf(const ChartFigure& figure) {
    Texts names;
    for (const auto& entry : figure.legend()) {
        names.push_back(entry.name);
    }
    return names;
}

// The larger aperture is always element 0 and the smaller is element 1. The stopping-voltage tests
// read apertures[0] as the larger aperture's analysis, fit included.
std::array<ApertureAnalysis, 2> analysesOf(const Run& run) {
    return {lab::notebook::analyseAperture(run, lab::notebook::Aperture::Larger),
            lab::notebook::analyseAperture(run, lab::notebook::Aperture::Smaller)};
}

// Everything a student reads off one chart: both axes' tick labels and titles, and the legend's
// names in order.
struct Seen {
    Texts xLabels;
    std::string xTitle;
    Texts yLabels;
    std::string yTitle;
    Texts legend;
};

// run is a factory, so each instantiated test builds a fresh Run instead of sharing one.
struct ChartCase {
    const char* name;
    std::function<Run()> run;
    Seen currentVoltage;
    Seen stoppingVoltage;
};
// This makes gtest print a case by its name instead of dumping its bytes.
void PrintTo(const ChartCase& c, std::ostream* os) { *os << c.name; }

// The last check keeps the legend and the drawing in step: a chart is empty exactly when its
// legend has no entries.
void expectSeen(const ChartFigure& figure, const Seen& seen) {
    EXPECT_EQ(labelsOf(figure.x), seen.xLabels);
    EXPECT_EQ(figure.xTitle, seen.xTitle);
    EXPECT_EQ(labelsOf(figure.y), seen.yLabels);
    EXPECT_EQ(figure.yTitle, seen.yTitle);
    EXPECT_EQ(legendOf(figure), seen.legend);
    EXPECT_EQ(figure.empty(), seen.legend.empty()) << "the legend names what is drawn";
}

// Each case draws both charts from the same run. The stopping-voltage chart is built from the two
// aperture analyses, not from the run itself.
class Charts : public testing::TestWithParam<ChartCase> {};

TEST_P(Charts, ShowTheRunsTicksTitlesAndLegend) {
    const lab::notebook::Run run = GetParam().run();
    const ChartFigure iv = lab::notebook::currentVoltageChart(run);
    EXPECT_EQ(iv.title, "伏安特性");
    EXPECT_EQ(iv.emptyText, "还没有装着滤色片和光阑测得的读数");
    {
        SCOPED_TRACE("current against voltage");
        expectSeen(iv, GetParam().currentVoltage);
    }
    const std::array<ApertureAnalysis, 2> apertures = analysesOf(run);
    const ChartFigure stops = lab::notebook::stoppingVoltageChart(apertures);
    EXPECT_EQ(stops.title, "截止电压与频率");
    EXPECT_EQ(stops.emptyText, "还没有达到截止电压的曲线");
    {
        SCOPED_TRACE("stopping voltage against frequency");
        expectSeen(stops, GetParam().stoppingVoltage);
    }
}

// Before anything is measured the axes lie where the readings will come.
const Seen kNoStops{{"4", "5", "6", "7", "8", "9"},
                    "频率 ν (×10¹⁴ Hz)",
                    {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"},
                    "截止电压 |U₀| (V)",
                    {}};

// Each case's name becomes the test's suffix, so names must be unique and usable as gtest
// identifiers. Empty and OnePoint share kNoStops because neither has a stop to plot.
INSTANTIATE_TEST_SUITE_P(
    Notebooks, Charts,
    testing::Values(
        ChartCase{"Empty",
                  [] { return Run{}; },
                  {{"−2.0", "−1.5", "−1.0", "−0.5", "0.0", "0.5", "1.0"},
                   "电压 U (V)",
                   {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"},
                   "电流 I (A)",
                   {}},
                  kNoStops},
        // One reading: the voltage axis widened around it, the current axis down from zero.
        ChartCase{"OnePoint",
                  samples::onePoint,
                  {{"−1.35", "−1.30", "−1.25", "−1.20", "−1.15", "−1.10", "−1.05"},
                   "电压 U (V)",
                   {"−3.0", "−2.5", "−2.0", "−1.5", "−1.0", "−0.5", "0.0"},
                   "电流 I (×10⁻⁹ A)",
                   {"436 nm 大光阑"}},
                  kNoStops},
        // Two stops give a line without an error; the curve that never stops gives no point.
        ChartCase{"TwoStops",
                  samples::twoStops,
                  {{"−2.0", "−1.5", "−1.0", "−0.5", "0.0"},
                   "电压 U (V)",
                   {"−2.0", "−1.5", "−1.0", "−0.5", "0.0", "0.5", "1.0"},
                   "电流 I (×10⁻⁹ A)",
                   {"365 nm 大光阑", "577 nm 大光阑", "436 nm 小光阑"}},
                  {{"3", "4", "5", "6", "7", "8", "9"},
                   "频率 ν (×10¹⁴ Hz)",
                   {"0.0", "0.5", "1.0", "1.5", "2.0"},
                   "截止电压 |U₀| (V)",
                   {"大光阑", "大光阑 拟合直线  h = 5.31 × 10⁻³⁴ J s"}}}),
    [](const testing::TestParamInfo<ChartCase>& p) { return std::string(p.param.name); });

// twoStops gives three series, each with two points. Both larger-aperture curves use filled
// circles and solid lines and differ only by colour. The smaller aperture uses hollow squares and
// dashed lines.
TEST(Charts, TellTheAperturesApartByMarkerAndLineAndTheFiltersByColour) {
    const ChartFigure iv = lab::notebook::currentVoltageChart(samples::twoStops());
    ASSERT_EQ(iv.series.size(), 3U);
    const struct {
        ChartColour colour;
        Marker marker;
        bool filled;
        LineStyle line;
    } looks[] = {{ChartColour::Glass365, Marker::Circle, true, LineStyle::Solid},
                 {ChartColour::Glass577, Marker::Circle, true, LineStyle::Solid},
                 {ChartColour::Glass436, Marker::Square, false, LineStyle::Dashed}};
    for (std::size_t i = 0; i < iv.series.size(); ++i) {
        SCOPED_TRACE(iv.series[i].name);
        EXPECT_EQ(iv.series[i].colour, looks[i].colour);
        EXPECT_EQ(iv.series[i].marker, looks[i].marker);
        EXPECT_EQ(iv.series[i].filled, looks[i].filled);
        EXPECT_EQ(iv.series[i].line, looks[i].line);
        EXPECT_EQ(iv.series[i].points.size(), 2U);
    }
}

// Only the larger aperture gets a series. The series takes the aperture's colour while each point
// takes its filter's colour, and the y values are |U₀| and so positive. The fit line starts at the
// fitted threshold, where it meets y = 0, and ends at the plot's right edge.
TEST(Charts, StopsAreMarkedInTheirFiltersColoursAndTheLineRunsFromTheThreshold) {
    const std::array<ApertureAnalysis, 2> apertures = analysesOf(samples::twoStops());
    const ChartFigure stops = lab::notebook::stoppingVoltageChart(apertures);
    ASSERT_EQ(stops.series.size(), 1U);
    const auto& larger = stops.series[0];
    EXPECT_EQ(larger.line, LineStyle::None) << "the stops are not joined";
    EXPECT_EQ(larger.colour, ChartColour::LargerAperture);
    EXPECT_EQ(larger.pointColours,
              (std::vector<ChartColour>{ChartColour::Glass365, ChartColour::Glass577}));
    ASSERT_EQ(larger.points.size(), 2U);
    EXPECT_DOUBLE_EQ(larger.points[0].y, 1.5) << "|U₀|";
    EXPECT_DOUBLE_EQ(larger.points[1].y, 0.5);

    ASSERT_EQ(stops.lines.size(), 1U);
    const auto& line = stops.lines[0];
    const double threshold = *apertures[0].fit->thresholdHz;
    EXPECT_DOUBLE_EQ(line.from.x, threshold);
    EXPECT_NEAR(line.from.y, 0.0, 1e-12) << "the line meets the axis at ν₀";
    EXPECT_DOUBLE_EQ(line.to.x, stops.x.max) << "and runs to the plot's right edge";
    EXPECT_GT(threshold, stops.x.min) << "ν₀ lies on the chart";
    EXPECT_LE(line.to.y, stops.y.max);
}

// threeStops gives a fit with errors, so the line's name shows h in parentheses with " ± ". The
// rfind at position 0 checks that the name starts with that prefix.
TEST(Charts, AFitWithErrorsShowsHWithItsError) {
    const std::array<ApertureAnalysis, 2> apertures = analysesOf(samples::threeStops());
    const ChartFigure stops = lab::notebook::stoppingVoltageChart(apertures);
    ASSERT_EQ(stops.lines.size(), 1U);
    EXPECT_NE(stops.lines[0].name.find(" ± "), std::string::npos) << stops.lines[0].name;
    EXPECT_EQ(stops.lines[0].name.rfind("大光阑 拟合直线  h = (", 0), 0U) << stops.lines[0].name;
}

// Each of the five filters maps to a "#" and six-character hex string, and no string repeats.
// Filter::None has no glass and maps to NoGlass.
TEST(ChartColours, EachFilterHasAGlassOfItsOwn) {
    const lab::notebook::Filter filters[] = {
        lab::notebook::Filter::Line365, lab::notebook::Filter::Line405,
        lab::notebook::Filter::Line436, lab::notebook::Filter::Line546,
        lab::notebook::Filter::Line577};
    std::vector<std::string> seen;
    for (const auto filter : filters) {
        const std::string hex(lab::notebook::colourHex(lab::notebook::filterColour(filter)));
        EXPECT_EQ(hex.size(), 7U);
        EXPECT_EQ(hex.front(), '#');
        EXPECT_EQ(std::count(seen.begin(), seen.end(), hex), 0) << hex << " twice";
        seen.push_back(hex);
    }
    EXPECT_EQ(lab::notebook::filterColour(lab::notebook::Filter::None), ChartColour::NoGlass);
}

struct LabelCase {
    const char* name;
    AxisScale axis;
    double value;
    const char* label;
};
void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

class TickLabel : public testing::TestWithParam<LabelCase> {};

// Each case checks one value's label on its axis, with no ticks generated.
TEST_P(TickLabel, ReadsAsTheAxisShowsIt) {
    EXPECT_EQ(GetParam().axis.label(GetParam().value), GetParam().label);
}

// With exponent 0 a label is the value itself rounded to one decimal.
const AxisScale kTenths{.min = -0.3, .max = 0.3, .step = 0.1, .exponent = 0, .decimals = 1};
// With exponent -9 the power of ten is divided out, so -1.5e-9 reads "−1.5". The minus is "−"
// (U+2212), not an ASCII hyphen.
const AxisScale kNanoamperes{.min = -2e-9, .max = 1e-9, .step = 5e-10, .exponent = -9, .decimals = 1};

// -0.3 + 3 × 0.1 lands just off zero, and the extra -1e-16 keeps it on the negative side. Like
// -0.04, it must still read "0.0" with no sign.
INSTANTIATE_TEST_SUITE_P(
    Axes, TickLabel,
    testing::Values(
        // A tick that lies at zero within rounding reads as zero, never "−0.0".
        LabelCase{"ZeroWithinRounding", kTenths, -0.3 + 3 * 0.1 - 1e-16, "0.0"},
        LabelCase{"RoundsToZero", kTenths, -0.04, "0.0"},
        LabelCase{"Negative", kTenths, -0.2, "−0.2"},
        LabelCase{"Positive", kTenths, 0.3, "0.3"},
        LabelCase{"WithoutThePowerOfTen", kNanoamperes, -1.5e-9, "−1.5"}),
    [](const testing::TestParamInfo<LabelCase>& p) { return std::string(p.param.name); });

}  // namespace
