#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "notebook/series.h"

namespace {

using lab::notebook::Aperture;
using lab::notebook::Filter;
using lab::notebook::Point;
using lab::notebook::Row;
using lab::notebook::RowKind;
using lab::notebook::Series;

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

TEST(SeriesOf, ARowWithoutACurrentInAmperesIsLeftOut) {
    lab::notebook::Run run;
    Row noCurrent = row(Filter::Line577, Aperture::Smaller, -0.5, 0.0);
    noCurrent.decade.reset();
    noCurrent.amperes.reset();
    run.rows = {noCurrent};
    EXPECT_TRUE(lab::notebook::seriesOf(run).empty());
}

}  // namespace
