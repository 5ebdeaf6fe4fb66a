// How the notebook window draws and places itself: the charts' axes, the filter
// colours taken from the art, and where the window goes beside the bench.
#include <gtest/gtest.h>

#include <QFile>
#include <ostream>
#include <string>

#include "charts/chart_painter.h"
#include "notebook/chart_data.h"
#include "notebook/chart_scale.h"
#include "notes/notebook_placement.h"

namespace {

// One axis case: the data range low..high, the scale expected from it, the tick labels, and the
// title expected for it.
struct ScaleCase {
    const char* name;
    double low;
    double high;
    double min;
    double max;
    double step;
    int exponent;
    QStringList labels;
    const char* title;  // for a current in amperes
};
// Lets gtest print a failing case by its name rather than dumping the struct's bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class Axis : public testing::TestWithParam<ScaleCase> {};

TEST_P(Axis, HasRoundTicksAndShortLabels) {
    const ScaleCase& c = GetParam();
    // The third argument is the same 6 in every case; only the range varies.
    const lab::notebook::AxisScale scale = lab::notebook::axisScale(c.low, c.high, 6);
    EXPECT_DOUBLE_EQ(scale.min, c.min);
    EXPECT_DOUBLE_EQ(scale.max, c.max);
    EXPECT_DOUBLE_EQ(scale.step, c.step);
    EXPECT_EQ(scale.exponent, c.exponent);
    QStringList labels;
    // Labels are written in units of 10^exponent, so in Microamperes the tick -5e-5 at exponent -4
    // reads "−0.5". They use the Unicode minus sign, not a hyphen.
    for (const double t : scale.ticks()) {
        labels << QString::fromStdString(scale.label(t));
    }
    EXPECT_EQ(labels, c.labels);
    // When the exponent is not zero, the title puts "×10ⁿ" before the unit. At zero, only the unit
    // appears.
    EXPECT_EQ(QString::fromStdString(scale.title("电流 I", "A")), QString::fromUtf8(c.title));
}

// A range of zero width still gets an axis. The value 0.5 spreads to 0.44..0.56, and 0 spreads to
// −1..1. The last argument names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Charts, Axis,
    testing::Values(
        ScaleCase{"Volts", -1.92, 0.35, -2.0, 0.5, 0.5, 0,
                  {"−2.0", "−1.5", "−1.0", "−0.5", "0.0", "0.5"}, "电流 I (A)"},
        ScaleCase{"Microamperes", -7e-8, 1.56e-4, -5e-5, 2e-4, 5e-5, -4,
                  {"−0.5", "0.0", "0.5", "1.0", "1.5", "2.0"}, "电流 I (×10⁻⁴ A)"},
        ScaleCase{"Hertz", 3.8e14, 8.21e14, 3e14, 9e14, 1e14, 14,
                  {"3", "4", "5", "6", "7", "8", "9"}, "电流 I (×10¹⁴ A)"},
        ScaleCase{"OneValue", 0.5, 0.5, 0.44, 0.56, 0.02, 0,
                  {"0.44", "0.46", "0.48", "0.50", "0.52", "0.54", "0.56"}, "电流 I (A)"},
        ScaleCase{"Nothing", 0.0, 0.0, -1.0, 1.0, 0.5, 0,
                  {"−1.0", "−0.5", "0.0", "0.5", "1.0"}, "电流 I (A)"}),
    [](const testing::TestParamInfo<ScaleCase>& p) { return std::string(p.param.name); });

// Each filter's chart colour, as QColor::name() gives it (#rrggbb), must appear literally in that
// filter's SVG. The SVGs are read from the Qt resource system.
TEST(ChartColours, AreTheFilterGlassesOfTheArt) {
    const struct {
        lab::notebook::Filter filter;
        const char* picture;
    } filters[] = {{lab::notebook::Filter::Line365, ":/pictures/window_filter_365.svg"},
                   {lab::notebook::Filter::Line405, ":/pictures/window_filter_405.svg"},
                   {lab::notebook::Filter::Line436, ":/pictures/window_filter_436.svg"},
                   {lab::notebook::Filter::Line546, ":/pictures/window_filter_546.svg"},
                   {lab::notebook::Filter::Line577, ":/pictures/window_filter_577.svg"}};
    for (const auto& f : filters) {
        QFile picture(QString::fromLatin1(f.picture));
        // ASSERT stops the whole test at the first picture that cannot be opened.
        ASSERT_TRUE(picture.open(QIODevice::ReadOnly)) << f.picture;
        const QByteArray svg = picture.readAll();
        EXPECT_TRUE(svg.contains(chartColour(lab::notebook::filterColour(f.filter)).name().toLatin1()))
            << f.picture << " has no "
            << chartColour(lab::notebook::filterColour(f.filter)).name().toStdString();
    }
}

struct PlacementCase {
    const char* name;
    QRect screen;
    QRect bench;
    QPoint benchAfter;
    QRect notebook;
};
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class Placement : public testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, PutsTheNotebookBesideTheBench) {
    const PlacementCase& c = GetParam();
    // 1120×760 is the notebook's full size; Wide and Narrow both get exactly that. In Wide, bench
    // 737 + gap 8 + notebook 1120 = 1865. That leaves 55 of 1920, split 27 left and 28 right, so
    // the bench sits at x 27 and the notebook at 772. The notebook is centred vertically:
    // (1040−760)/2 = 140.
    const SideBySide places = besideBench(c.screen, c.bench, QSize(1120, 760), QSize(700, 500));
    EXPECT_EQ(places.bench, c.benchAfter);
    EXPECT_EQ(places.notebook, c.notebook);
    // Whatever the case, both windows must end up wholly on the screen.
    EXPECT_TRUE(c.screen.contains(places.notebook));
    EXPECT_TRUE(c.screen.contains(QRect(places.bench, c.bench.size())));
}

// In JustEnough the notebook narrows to 1600−737−8 = 855. In Narrow only 535 would remain, and the
// notebook overlaps the bench instead. In Low the notebook's height is cut to the screen's 700 and
// its top set to the screen's top, 24.
INSTANTIATE_TEST_SUITE_P(
    Screens, Placement,
    testing::Values(
        // Room for both: centred together, the notebook as wide as it likes.
        PlacementCase{"Wide", QRect(0, 0, 1920, 1040), QRect(591, 233, 737, 574),
                      QPoint(27, 233), QRect(772, 140, 1120, 760)},
        // Room for a narrower notebook: the two fill the screen's width.
        PlacementCase{"JustEnough", QRect(0, 0, 1600, 900), QRect(431, 163, 737, 574),
                      QPoint(0, 163), QRect(745, 70, 855, 760)},
        // No room: the bench stays, the notebook lies against the right edge over it.
        PlacementCase{"Narrow", QRect(0, 0, 1280, 1024), QRect(271, 225, 737, 574),
                      QPoint(271, 225), QRect(160, 132, 1120, 760)},
        // A screen lower than the notebook: as high as the screen.
        PlacementCase{"Low", QRect(0, 24, 1920, 700), QRect(591, 87, 737, 574),
                      QPoint(27, 87), QRect(772, 24, 1120, 700)}),
    [](const testing::TestParamInfo<PlacementCase>& p) { return std::string(p.param.name); });

}  // namespace
