/*
 * Checks the straight-line fit and the estimate of Planck's constant built on it. fitLine fits y
 * on x by least squares and returns slope, intercept, their standard errors when there are more
 * than two points, and the point count. planckFit fits stopping-voltage magnitudes against
 * frequencies from frequencyHz. It turns that line into h, the work function in eV, the threshold
 * frequency and the deviation from 6.626e-34 in percent. analyseAperture takes one aperture's rows
 * of a run, finds each filter's stopping voltage where the current reaches zero, and fits those.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "notebook/fit.h"

namespace {

using lab::notebook::Aperture;
using lab::notebook::Filter;
using lab::notebook::LinePoint;
using lab::notebook::Row;

// The elementary charge in coulombs. planck is kE times the slope in V/Hz, and planckError scales
// the same way.
constexpr double kE = 1.602'176'634e-19;

TEST(FitLine, MatchesTheLineWorkedByHand) {
    // x̄ = 2.5, ȳ = 4, Sxx = 5, Sxy = 7: slope 1.4, intercept 0.5; residuals 0.1, -0.3, 0.3, -0.1
    // give s² = 0.2 / 2 = 0.1, so σ(slope) = √(0.1 / 5) and σ(intercept) = √(0.1 (1/4 + 6.25/5)).
    const std::vector<LinePoint> points = {{1, 2}, {2, 3}, {3, 5}, {4, 6}};
    const auto fit = lab::notebook::fitLine(points);
    ASSERT_TRUE(fit);
    EXPECT_NEAR(fit->slope, 1.4, 1e-12);
    EXPECT_NEAR(fit->intercept, 0.5, 1e-12);
    ASSERT_TRUE(fit->slopeError && fit->interceptError);
    EXPECT_NEAR(*fit->slopeError, std::sqrt(0.02), 1e-12);
    EXPECT_NEAR(*fit->interceptError, std::sqrt(0.15), 1e-12);
    EXPECT_EQ(fit->points, 4U);
}

// The line passes through both points, and n − 2 = 0 leaves no degrees of freedom, so both errors
// are absent. Slope (5 − 1)/(3 − 1) = 2, intercept 1 − 2·1 = −1.
TEST(FitLine, TwoPointsGiveASlopeWithoutError) {
    const std::vector<LinePoint> points = {{1, 1}, {3, 5}};
    const auto fit = lab::notebook::fitLine(points);
    ASSERT_TRUE(fit);
    EXPECT_DOUBLE_EQ(fit->slope, 2.0);
    EXPECT_DOUBLE_EQ(fit->intercept, -1.0);
    EXPECT_FALSE(fit->slopeError);
    EXPECT_FALSE(fit->interceptError);
}

// Sxx is 0 both for one point and for points sharing one x, and planckFit refuses the same points
// as fitLine.
TEST(FitLine, NoLineThroughOnePointOrOneFrequency) {
    const std::vector<LinePoint> one = {{1, 1}};
    const std::vector<LinePoint> sameX = {{2, 1}, {2, 3}, {2, 5}};
    EXPECT_FALSE(lab::notebook::fitLine(one));
    EXPECT_FALSE(lab::notebook::fitLine(sameX));
    EXPECT_FALSE(lab::notebook::planckFit(sameX));
}

// The points lie exactly on y = (h/e)ν − 2, so the residuals vanish and the errors fall below 1e-9
// of h. The threshold W·e/h is about 4.84e14 Hz and is checked to within 1 kHz.
TEST(PlanckFit, RecoversTheConstantsALineWasMadeFrom) {
    // |U0| = (h / e) ν − W / e with h = 6.626e-34 J s and W = 2 eV, at the five lines.
    const double h = 6.626e-34;
    const double work = 2.0;
    std::vector<LinePoint> points;
    for (const Filter filter :
         {Filter::Line365, Filter::Line405, Filter::Line436, Filter::Line546, Filter::Line577}) {
        const double nu = *lab::notebook::frequencyHz(filter);
        points.push_back({nu, h / kE * nu - work});
    }
    const auto fit = lab::notebook::planckFit(points);
    ASSERT_TRUE(fit);
    EXPECT_NEAR(fit->planck, h, h * 1e-9);
    EXPECT_NEAR(fit->workFunctionEv, work, 1e-9);
    ASSERT_TRUE(fit->thresholdHz);
    EXPECT_NEAR(*fit->thresholdHz, work * kE / h, 1e3);
    EXPECT_NEAR(fit->deviationPercent, 0.0, 1e-6);
    ASSERT_TRUE(fit->planckError && fit->workFunctionEvError);
    EXPECT_LT(*fit->planckError, h * 1e-9);
    EXPECT_LT(*fit->workFunctionEvError, 1e-9);
}

TEST(PlanckFit, ThreeLinesGiveHAndTheWorkFunctionWithTheirErrors) {
    // Three lines, the fewest that carry a standard error, worked by hand: x̄ = 6e14 Hz,
    // ȳ = 2.5 / 3 V, Sxx = 2e28, Sxy = 0.9e14, so the slope is 4.5e-15 V/Hz and the intercept
    // 2.5 / 3 - 2.7 = -28 / 15 V. The residuals 1/60, -2/60, 1/60 give s² = (6 / 3600) / (3 - 2),
    // so σ(slope) = √(s² / 2e28) and σ(intercept) = √(s² (1/3 + 36e28 / 2e28)) = √(11 / 360).
    const std::vector<LinePoint> points = {{5e14, 0.4}, {6e14, 0.8}, {7e14, 1.3}};
    const auto fit = lab::notebook::planckFit(points);
    ASSERT_TRUE(fit);
    EXPECT_EQ(fit->line.points, 3U);
    EXPECT_NEAR(fit->planck, kE * 4.5e-15, kE * 4.5e-15 * 1e-12);
    EXPECT_NEAR(fit->workFunctionEv, 28.0 / 15.0, 1e-12);
    ASSERT_TRUE(fit->planckError && fit->workFunctionEvError);
    const double slopeError = std::sqrt(1.0 / 600.0 / 2e28);
    EXPECT_NEAR(*fit->planckError, kE * slopeError, kE * slopeError * 1e-9);
    EXPECT_NEAR(*fit->workFunctionEvError, std::sqrt(11.0 / 360.0), 1e-9);
}

// The speed of light in m/s over the filter's nominal wavelength; with no filter there is no
// frequency.
TEST(PlanckFit, FrequenciesAreTheSpeedOfLightOverTheNominalWavelengths) {
    EXPECT_DOUBLE_EQ(*lab::notebook::frequencyHz(Filter::Line365), 299'792'458.0 / 365e-9);
    EXPECT_DOUBLE_EQ(*lab::notebook::frequencyHz(Filter::Line577), 299'792'458.0 / 577e-9);
    EXPECT_FALSE(lab::notebook::frequencyHz(Filter::None));
}

// The stopping voltages a run on the bench gives with the larger aperture.
constexpr double kStopping365 = -1.7006;
constexpr double kStopping405 = -1.4700;
constexpr double kStopping436 = -1.2501;
constexpr double kStopping546 = -0.8700;
constexpr double kStopping577 = -0.5300;

// The fit takes |U0|, so the negative stopping voltages are made positive. The slope times e comes
// to about 5.78e-34 J s, and (5.78 − 6.626)/6.626 ≈ −12.8 %, hence the bound of −12. The work
// function is −intercept, and the threshold is −intercept / slope.
TEST(PlanckFit, TheBenchsStoppingVoltagesGiveItsConstant) {
    std::vector<LinePoint> points;
    for (const auto& [filter, stopping] :
         {std::pair{Filter::Line365, kStopping365}, std::pair{Filter::Line405, kStopping405},
          std::pair{Filter::Line436, kStopping436}, std::pair{Filter::Line546, kStopping546},
          std::pair{Filter::Line577, kStopping577}}) {
        points.push_back({*lab::notebook::frequencyHz(filter), std::abs(stopping)});
    }
    const auto fit = lab::notebook::planckFit(points);
    ASSERT_TRUE(fit);
    EXPECT_NEAR(fit->planck, 5.78e-34, 5.78e-34 * 0.001);
    EXPECT_NEAR(fit->deviationPercent, (fit->planck - 6.626e-34) / 6.626e-34 * 100, 1e-9);
    EXPECT_LT(fit->deviationPercent, -12.0);
    ASSERT_TRUE(fit->planckError);
    EXPECT_GT(*fit->planckError, 0.0);
    EXPECT_NEAR(fit->workFunctionEv, -fit->line.intercept, 1e-15);
    ASSERT_TRUE(fit->thresholdHz);
    EXPECT_NEAR(*fit->thresholdHz, -fit->line.intercept / fit->line.slope, 1.0);
}

// Sets only filter, aperture, multiplier 7, volts and amperes; the other fields keep Row's
// defaults.
Row measured(Filter filter, Aperture aperture, double volts, double amperes) {
    Row r;
    r.filter = filter;
    r.aperture = aperture;
    r.decade = 7;
    r.volts = volts;
    r.amperes = amperes;
    return r;
}

// A run with the two readings around each stopping voltage: with the larger aperture all five
// lines, with the smaller one two lines that cross and one that never does.
TEST(AnalyseAperture, FromTheRunsRowsToPlancksConstant) {
    lab::notebook::Run run;
    run.rows = {
        measured(Filter::Line365, Aperture::Larger, -1.71, -9.4e-9),  // crosses at -1.7006
        measured(Filter::Line365, Aperture::Larger, -1.70, 6e-10),
        measured(Filter::Line405, Aperture::Larger, -1.48, -1e-8),
        measured(Filter::Line405, Aperture::Larger, -1.47, 0.0),      // exactly zero
        measured(Filter::Line436, Aperture::Larger, -1.26, -9.9e-9),  // crosses at -1.2501
        measured(Filter::Line436, Aperture::Larger, -1.25, 1e-10),
        measured(Filter::Line546, Aperture::Larger, -0.88, -1e-8),
        measured(Filter::Line546, Aperture::Larger, -0.86, 1e-8),
        measured(Filter::Line577, Aperture::Larger, -0.54, -2e-8),
        measured(Filter::Line577, Aperture::Larger, -0.52, 2e-8),
        measured(Filter::Line365, Aperture::Smaller, -1.71, -9.4e-9),
        measured(Filter::Line365, Aperture::Smaller, -1.70, 6e-10),
        measured(Filter::Line405, Aperture::Smaller, -1.48, -1e-8),
        measured(Filter::Line405, Aperture::Smaller, -1.47, 0.0),
        measured(Filter::Line436, Aperture::Smaller, -1.26, -9.9e-9),
        measured(Filter::Line436, Aperture::Smaller, -1.25, -1e-10),  // never reaches zero
    };

    // The expected values match linear interpolation between the two readings whose currents
    // bracket zero. For 365 nm that is −1.71 + 0.01 × 9.4e-9 / (9.4e-9 + 6e-10) = −1.7006. A
    // reading of exactly 0 A, as at 405 nm, gives its own voltage, −1.47.
    const auto larger = lab::notebook::analyseAperture(run, Aperture::Larger);
    EXPECT_EQ(larger.aperture, Aperture::Larger);
    ASSERT_EQ(larger.lines.size(), 5U);
    const double expected[] = {kStopping365, kStopping405, kStopping436, kStopping546,
                               kStopping577};
    for (std::size_t i = 0; i < larger.lines.size(); ++i) {
        ASSERT_TRUE(larger.lines[i].stoppingVolts) << i;
        EXPECT_NEAR(*larger.lines[i].stoppingVolts, expected[i], 1e-9) << i;
    }
    EXPECT_EQ(larger.lines[0].filter, Filter::Line365);
    EXPECT_EQ(larger.lines[4].filter, Filter::Line577);
    ASSERT_TRUE(larger.fit);
    EXPECT_EQ(larger.fit->line.points, 5U);
    EXPECT_NEAR(larger.fit->planck, 5.78e-34, 5.78e-34 * 0.001);

    // The 436 nm line whose currents stay below zero still gets a line, with no stopping voltage,
    // and is left out of the fit. The fit then has two points and no errors, and h is e times the
    // difference quotient of those two points.
    const auto smaller = lab::notebook::analyseAperture(run, Aperture::Smaller);
    ASSERT_EQ(smaller.lines.size(), 3U);
    EXPECT_EQ(smaller.lines[2].filter, Filter::Line436);
    EXPECT_FALSE(smaller.lines[2].stoppingVolts);
    ASSERT_TRUE(smaller.fit);
    EXPECT_EQ(smaller.fit->line.points, 2U);
    EXPECT_FALSE(smaller.fit->planckError) << "two points give no standard error";
    const double twoPointSlope = (std::abs(kStopping365) - std::abs(kStopping405)) /
                                 (*lab::notebook::frequencyHz(Filter::Line365) -
                                  *lab::notebook::frequencyHz(Filter::Line405));
    EXPECT_NEAR(smaller.fit->planck, kE * twoPointSlope, 1e-40);

    // An empty run gives no lines and no fit.
    const auto none = lab::notebook::analyseAperture(lab::notebook::Run{}, Aperture::Larger);
    EXPECT_TRUE(none.lines.empty());
    EXPECT_FALSE(none.fit);
}

}  // namespace
