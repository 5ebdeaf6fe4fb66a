/*
 * Checks how a run's rows become current–voltage curves and where each curve stops.
 * stoppingVoltage interpolates along a straight line to the first change from negative to
 * non-negative current. seriesOf gathers one curve per filter and aperture from measurement rows
 * that have amperes, sorted by voltage and keeping only the latest reading at each centivolt. A
 * seeded bench session records reading after reading, updates the curves with recordIntoSeries and
 * the chart with recordIntoChart, and requires both to equal what seriesOf and currentVoltageChart
 * build from the whole run. The last test shows that recordIntoSeries gathers the curves whole
 * when the reading is not where the run ends.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "notebook/chart_data.h"
#include "notebook/series.h"

namespace {

using lab::notebook::Aperture;
using lab::notebook::CurveChange;
using lab::notebook::Filter;
using lab::notebook::Point;
using lab::notebook::Recorded;
using lab::notebook::Row;
using lab::notebook::RowKind;
using lab::notebook::Series;

// Halfway gives -0.87 between -0.88 and -0.86, whose currents are equal and opposite.
// FirstCrossing takes -1.95 from the first pair, though a later pair also crosses. TakenDownwards
// shows that the order of the points does not change the result. NeverNegative shows that a
// negative point is needed before a non-negative one.
struct StoppingCase {
    const char* name;
    std::vector<Point> points;
    std::optional<double> expected;
};

class StoppingVoltage : public testing::TestWithParam<StoppingCase> {};

TEST_P(StoppingVoltage, IsWhereTheCurrentFirstStopsBeingNegative) {
    const std::optional<double> found = lab::notebook::stoppingVoltage(GetParam().points);
    ASSERT_EQ(found.has_value(), GetParam().expected.has_value());
    if (found) {
        EXPECT_NEAR(*found, *GetParam().expected, 1e-12);
    }
}

// Worked by hand: between (-1.7, -1) and (-1.6, 3) the line reaches zero a quarter of the way.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoppingVoltage,
    testing::Values(
        StoppingCase{"QuarterWay", {{-1.8, -3.0}, {-1.7, -1.0}, {-1.6, 3.0}}, -1.675},
        StoppingCase{"Halfway", {{-0.88, -1e-8}, {-0.86, 1e-8}}, -0.87},
        StoppingCase{"TakenDownwards", {{-1.6, 3.0}, {-1.7, -1.0}, {-1.8, -3.0}}, -1.675},
        StoppingCase{"ExactZeroIsItsOwnVoltage", {{-1.8, -3.0}, {-1.7, 0.0}, {-1.6, 2.0}}, -1.7},
        StoppingCase{
            "FirstCrossingCounts", {{-2.0, -2.0}, {-1.9, 2.0}, {-1.8, -1.0}, {-1.7, 1.0}}, -1.95},
        StoppingCase{"NeverNonNegative", {{-2.0, -3.0}, {-1.0, -1.0}}, std::nullopt},
        StoppingCase{"NeverNegative", {{-1.0, 0.0}, {0.0, 2.0}}, std::nullopt},
        StoppingCase{"OnePoint", {{-1.0, -1.0}}, std::nullopt},
        StoppingCase{"NoPoints", {}, std::nullopt}),
    [](const testing::TestParamInfo<StoppingCase>& param) {
        return std::string(param.param.name);
    });

// The texts stay empty. Decade 6 goes with amperes so that both are present, which the notebook
// requires of a row that has either.
Row row(Filter filter, Aperture aperture, double volts, double amperes,
        RowKind kind = RowKind::Measurement) {
    Row r;
    r.filter = filter;
    r.aperture = aperture;
    r.decade = 6;
    r.volts = volts;
    r.amperes = amperes;
    r.kind = kind;
    return r;
}

// Only Measurement and ManualMeasurement rows with both a filter and an aperture become points.
// Dark, zero and calibrate rows, and rows with Filter::None or Aperture::None, are dropped. Each
// curve's points are sorted by voltage, and the curves are expected in this order whatever order
// the rows came in.
TEST(SeriesOf, OneCurvePerFilterAndApertureFromTheMeasurementsOnly) {
    lab::notebook::Run run;
    run.rows = {
        row(Filter::Line405, Aperture::Larger, 0.5, 4.0),
        row(Filter::Line365, Aperture::Smaller, -1.0, 7.0),
        row(Filter::Line365, Aperture::Larger, 1.0, 3.0, RowKind::ManualMeasurement),
        row(Filter::Line365, Aperture::Larger, -1.0, 1.0),
        row(Filter::Line365, Aperture::Larger, -1.0, 9.0, RowKind::ManualDark),
        row(Filter::Line365, Aperture::Larger, -2.0, 2.0, RowKind::ManualZero),
        row(Filter::Line365, Aperture::Larger, -2.0, 2.0, RowKind::ManualCalibrate),
        row(Filter::None, Aperture::Larger, 0.0, 5.0),
        row(Filter::Line546, Aperture::None, 0.0, 6.0),
    };

    const std::vector<Series> expected = {
        {Filter::Line365, Aperture::Larger, {{-1.0, 1.0}, {1.0, 3.0}}},
        {Filter::Line405, Aperture::Larger, {{0.5, 4.0}}},
        {Filter::Line365, Aperture::Smaller, {{-1.0, 7.0}}},
    };
    EXPECT_EQ(lab::notebook::seriesOf(run), expected);
}

// -1.3 and 13 × -0.1 share a centivolt, so only the later row's point is kept, with its own volts
// rather than -1.3, and it sorts before -1.2.
TEST(SeriesOf, TheLatestReadingAtAVoltageCounts) {
    lab::notebook::Run run;
    run.rows = {
        row(Filter::Line436, Aperture::Larger, -1.2, -2.0),
        row(Filter::Line436, Aperture::Larger, -1.3, -3.0, RowKind::ManualMeasurement),
        row(Filter::Line436, Aperture::Larger, 13 * -0.1, -4.0, RowKind::ManualMeasurement),
    };
    const std::vector<Series> series = lab::notebook::seriesOf(run);
    ASSERT_EQ(series.size(), 1U);
    const std::vector<Point> expected = {{13 * -0.1, -4.0}, {-1.2, -2.0}};
    EXPECT_EQ(series[0].points, expected);
}

// A measurement with no amperes gives no point, and a curve that would have no points is not
// listed at all.
TEST(SeriesOf, ARowWithoutACurrentInAmperesIsLeftOut) {
    lab::notebook::Run run;
    Row noCurrent = row(Filter::Line577, Aperture::Smaller, -0.5, 0.0);
    noCurrent.decade.reset();
    noCurrent.amperes.reset();
    run.rows = {noCurrent};
    EXPECT_TRUE(lab::notebook::seriesOf(run).empty());
}

// A session at the bench, its readings drawn from a fixed seed: the knob swept up, down or turned
// anywhere across a range, filters and apertures changed now and then, some readings taken by hand,
// some without a current or without a filter, and now and then a row deleted.
enum class Knob { Up, Down, Anywhere };

struct SessionCase {
    const char* name;
    std::vector<Filter> filters;
    std::vector<Aperture> apertures;
    // The knob's range and step, in hundredths of a volt.
    int lowCentivolts;
    int highCentivolts;
    int stepCentivolts;
    Knob knob;
    int byHandPercent;          // written down by the student, always a row of its own
    int notACurrentPercent;     // a dark current, or the zero mark without a decade
    int withoutCurrentPercent;  // a measurement with the current knob off its decades
    int withoutFilterPercent;
    int deletionPercent;
    int readings;
    unsigned seed;
};

void PrintTo(const SessionCase& c, std::ostream* out) { *out << c.name; }

class IncrementalCurves : public testing::TestWithParam<SessionCase> {};

// After every reading the curves and their chart brought up to date by that reading alone are the
// run's curves gathered whole and their chart made whole; after a deletion both are made whole, as
// the notebook's window does. Where the update says one point changed, it is that reading's point.
TEST_P(IncrementalCurves, AndTheirChartAreTheRunsAfterEveryReading) {
    const SessionCase& c = GetParam();
    // mt19937 yields the same numbers for a given seed, but the algorithms of the distributions
    // are left to each standard library. A session's readings can therefore differ between
    // libraries.
    std::mt19937 random(c.seed);
    // percent(share) is true with probability share/100. pick returns a uniformly chosen element
    // and needs a non-empty container.
    const auto percent = [&random](int share) {
        return std::uniform_int_distribution<int>(0, 99)(random) < share;
    };
    const auto pick = [&random](const auto& among) {
        return among[std::uniform_int_distribution<std::size_t>(0, among.size() - 1)(random)];
    };
    lab::notebook::Notebook notebook;
    notebook.startRun(1'765'000'000);
    std::vector<Series> curves;
    lab::notebook::ChartFigure chart = lab::notebook::currentVoltageChart(curves);
    Filter filter = pick(c.filters);
    Aperture aperture = pick(c.apertures);
    // Starts at the end of the range that the sweep moves away from.
    int knob = c.knob == Knob::Down ? c.highCentivolts : c.lowCentivolts;
    int pointsChanged = 0;
    for (int step = 0; step < c.readings; ++step) {
        SCOPED_TRACE(testing::Message() << "reading " << step);
        const lab::notebook::Run& run = notebook.runs().back();
        // A deletion rebuilds the curves and the chart whole; the incremental path is exercised
        // only for recorded readings.
        if (!run.rows.empty() && percent(c.deletionPercent)) {
            notebook.removeRow(0, std::uniform_int_distribution<std::size_t>(
                                      0, run.rows.size() - 1)(random));
            curves = lab::notebook::seriesOf(run);
            chart = lab::notebook::currentVoltageChart(curves);
        }
        if (percent(10)) {
            filter = pick(c.filters);
            aperture = pick(c.apertures);
        }
        // Up wraps to low once a step would pass high. With -200 to 100 by 3, the knob reaches
        // exactly 100 and then returns to -200. Down wraps the other way, and Anywhere jumps.
        switch (c.knob) {
            case Knob::Up:
                knob = knob + c.stepCentivolts > c.highCentivolts ? c.lowCentivolts
                                                                  : knob + c.stepCentivolts;
                break;
            case Knob::Down:
                knob = knob - c.stepCentivolts < c.lowCentivolts ? c.highCentivolts
                                                                 : knob - c.stepCentivolts;
                break;
            case Knob::Anywhere:
                knob = std::uniform_int_distribution<int>(c.lowCentivolts, c.highCentivolts)(random);
                break;
        }
        // Within a centivolt of the knob's mark, so that a reading at a voltage already on the
        // curve can carry another number of volts.
        const double volts =
            knob / 100.0 + std::uniform_int_distribution<int>(-4, 4)(random) / 1000.0;
        // Currents span -3e-9 to 9e-9 A, so curves go both negative and positive. The at most ±4
        // mV added to the knob's mark stays under half a centivolt.
        Row reading = row(percent(c.withoutFilterPercent) ? Filter::None : filter, aperture, volts,
                          std::uniform_int_distribution<int>(-300, 900)(random) * 1e-11);
        if (percent(c.byHandPercent)) {
            reading.kind = RowKind::ManualMeasurement;
        }
        // A dark or zero kind overrides the by-hand kind, so these rows never become points.
        if (percent(c.notACurrentPercent)) {
            reading.kind = percent(50) ? RowKind::ManualDark : RowKind::ManualZero;
        }
        // Decade and amperes are cleared together, because a row with only one of them is refused.
        // Every zero row loses both.
        if (reading.kind == RowKind::ManualZero || percent(c.withoutCurrentPercent)) {
            reading.decade.reset();
            reading.amperes.reset();
        }
        const std::optional<Recorded> recorded = notebook.record(reading);
        ASSERT_TRUE(recorded.has_value());
        const std::vector<Series> before = curves;
        const std::optional<CurveChange> change =
            lab::notebook::recordIntoSeries(curves, run, *recorded);
        // Whichever path recordIntoSeries took, the curves must equal a whole gathering of the
        // run.
        ASSERT_EQ(curves, lab::notebook::seriesOf(run));
        // No change reported, either because the reading gives no point or because the curves were
        // gathered whole, means the chart is made whole too.
        if (!change) {
            chart = lab::notebook::currentVoltageChart(curves);
            continue;
        }
        ++pointsChanged;
        ASSERT_LT(change->curve, curves.size());
        ASSERT_LT(change->point, curves[change->curve].points.size());
        EXPECT_EQ(curves[change->curve].points[change->point],
                  (Point{reading.volts, *reading.amperes}));
        // Wherever a change is reported, the number of curves is unchanged, so a reading that
        // opens a new curve must come back as no change. The changed curve grows by one point
        // exactly when inserted is set; otherwise a point was replaced in place.
        ASSERT_EQ(before.size(), curves.size());
        EXPECT_EQ(curves[change->curve].points.size(),
                  before[change->curve].points.size() + (change->inserted ? 1 : 0));

        // recordIntoChart must keep the chart equal to one drawn from the whole run. It must also
        // name the point it changed, and the chart must hold the reported value at that position.
        const std::optional<lab::notebook::ChartPointChange> charted =
            lab::notebook::recordIntoChart(chart, curves, *change);
        ASSERT_EQ(chart, lab::notebook::currentVoltageChart(run));
        ASSERT_TRUE(charted.has_value());
        EXPECT_EQ(chart.series[charted->series].points[charted->point], charted->at);
    }
    // The session went mostly through the update, not the whole gathering.
    EXPECT_GT(pointsChanged, c.readings / 4);
}

// Steps of one centivolt over narrow ranges with Knob::Anywhere revisit the same voltages often,
// so those sessions drive replacements. The last two sessions add readings that give no point, and
// deletions.
INSTANTIATE_TEST_SUITE_P(
    Sessions, IncrementalCurves,
    testing::Values(
        SessionCase{"OneCurveSweptUp", {Filter::Line436}, {Aperture::Larger}, -200, 100, 3,
                    Knob::Up, 0, 0, 0, 0, 0, 300, 1},
        SessionCase{"SweptDownTheKnob", {Filter::Line365, Filter::Line577}, {Aperture::Smaller},
                    -200, 100, 7, Knob::Down, 0, 0, 0, 0, 0, 300, 2},
        SessionCase{"FiltersAndAperturesTakenAgainAtTheSameVoltages",
                    {Filter::Line365, Filter::Line405, Filter::Line436, Filter::Line546,
                     Filter::Line577},
                    {Aperture::Larger, Aperture::Smaller}, -150, -50, 5, Knob::Up, 0, 0, 0, 0, 0,
                    600, 3},
        SessionCase{"ByHandAtVoltagesAlreadyTaken",
                    {Filter::Line405, Filter::Line546},
                    {Aperture::Larger, Aperture::Smaller}, -60, 60, 1, Knob::Anywhere, 40, 0, 0, 0,
                    0, 600, 4},
        SessionCase{"ReadingsThatPutNoPoint",
                    {Filter::Line365, Filter::Line436},
                    {Aperture::Larger}, -100, 0, 1, Knob::Anywhere, 20, 15, 15, 15, 0, 800, 5},
        SessionCase{"RowsDeletedBetweenReadings",
                    {Filter::Line365, Filter::Line405, Filter::Line577},
                    {Aperture::Larger, Aperture::Smaller}, -200, 100, 2, Knob::Anywhere, 20, 5, 5,
                    5, 8, 800, 6}),
    [](const testing::TestParamInfo<SessionCase>& param) { return std::string(param.param.name); });

// A reading the curves were not told of before (the run changed since they were gathered, or the
// reading said to be added is not the run's last row) gathers the curves again.
TEST(IncrementalCurves, GatherAgainWhenTheReadingIsNotWhereTheRunEnds) {
    lab::notebook::Run run;
    run.rows = {
        row(Filter::Line436, Aperture::Larger, -1.0, -2.0),
        row(Filter::Line436, Aperture::Larger, -0.5, 1.0),
        row(Filter::Line436, Aperture::Larger, 0.0, 3.0),
    };
    // The curves hold only row 0, so row 1 is neither new nor the run's last row. recordIntoSeries
    // reports no change and rebuilds the curves from the run.
    std::vector<Series> curves = {{Filter::Line436, Aperture::Larger, {{-1.0, -2.0}}}};
    EXPECT_FALSE(lab::notebook::recordIntoSeries(curves, run, Recorded{.row = 1, .replaced = false}));
    EXPECT_EQ(curves, lab::notebook::seriesOf(run));
    curves = {{Filter::Line436, Aperture::Larger, {{-1.0, -2.0}}}};
    // Row 3 lies past the run's end. Again no change is reported, and the stale curves are
    // gathered whole.
    EXPECT_FALSE(lab::notebook::recordIntoSeries(curves, run, Recorded{.row = 3, .replaced = true}));
    EXPECT_EQ(curves, lab::notebook::seriesOf(run));
}

}  // namespace
