/*
 * Turns filter wavelengths into frequencies and fits a least-squares line of |U0| against
 * frequency, from which Planck's constant and the work function follow. analyseAperture takes a
 * run's curves, keeps those with the asked-for aperture and a known filter, notes each one's
 * stopping voltage, and fits only those that reached one. fitLine does the statistics, and
 * planckFit reads h, W, the threshold and the deviation off its slope and intercept.
 */
#include "notebook/fit.h"

#include <cmath>

#include "notebook/series.h"

namespace lab::notebook {
namespace {

constexpr double kMetresPerNanometre = 1e-9;
constexpr double kPercent = 100.0;
constexpr std::size_t kPointsForErrors = 3;

}  // namespace

std::optional<double> frequencyHz(Filter filter) {
    const std::optional<int> nanometres = wavelengthNm(filter);
    if (!nanometres) {
        return std::nullopt;
    }
    // For example, 365 nm gives 299792458 / 3.65e-7 ≈ 8.21e14 Hz.
    return kSpeedOfLight / (*nanometres * kMetresPerNanometre);
}

std::optional<LineFit> fitLine(std::span<const LinePoint> points) {
    if (points.size() < 2) {
        return std::nullopt;
    }
    const auto n = static_cast<double>(points.size());
    double sumX = 0.0;
    double sumY = 0.0;
    for (const LinePoint& p : points) {
        sumX += p.x;
        sumY += p.y;
    }
    const double meanX = sumX / n;
    const double meanY = sumY / n;
    // Sums about the means, which keeps frequencies near 1e15 Hz from swamping the sums.
    double sxx = 0.0;
    double sxy = 0.0;
    for (const LinePoint& p : points) {
        sxx += (p.x - meanX) * (p.x - meanX);
        sxy += (p.x - meanX) * (p.y - meanY);
    }
    // When every point has the same x, sxx is zero and the line would be vertical, so none is
    // returned rather than dividing by zero.
    if (sxx == 0.0) {
        return std::nullopt;
    }
    LineFit fit;
    fit.points = points.size();
    // Example: points (1,1), (2,3), (3,5) give means 2 and 3, sxx 2 and sxy 4, so the slope is 2
    // and the intercept is 3 − 2×2 = −1.
    fit.slope = sxy / sxx;
    fit.intercept = meanY - fit.slope * meanX;
    // Two points fit exactly and leave n − 2 = 0 degrees of freedom, so both errors stay none
    // below three points.
    if (points.size() >= kPointsForErrors) {
        double squaredResiduals = 0.0;
        for (const LinePoint& p : points) {
            const double residual = (p.y - meanY) - fit.slope * (p.x - meanX);
            squaredResiduals += residual * residual;
        }
        const double variance = squaredResiduals / (n - 2.0);
        fit.slopeError = std::sqrt(variance / sxx);
        fit.interceptError = std::sqrt(variance * (1.0 / n + meanX * meanX / sxx));
    }
    return fit;
}

std::optional<PlanckFit> planckFit(std::span<const LinePoint> points) {
    const std::optional<LineFit> line = fitLine(points);
    if (!line) {
        return std::nullopt;
    }
    PlanckFit fit;
    fit.line = *line;
    fit.planck = kElementaryCharge * line->slope;
    // With y in volts the intercept is −W/e, so its negation is the work function directly in
    // electronvolts.
    fit.workFunctionEv = -line->intercept;
    if (line->slopeError && line->interceptError) {
        fit.planckError = kElementaryCharge * *line->slopeError;
        fit.workFunctionEvError = *line->interceptError;
    }
    if (line->slope != 0.0) {
        fit.thresholdHz = -line->intercept / line->slope;
    }
    fit.deviationPercent = (fit.planck - kTextbookPlanck) / kTextbookPlanck * kPercent;
    return fit;
}

ApertureAnalysis analyseAperture(const Run& run, Aperture aperture) {
    return analyseAperture(seriesOf(run), aperture);
}

ApertureAnalysis analyseAperture(std::span<const Series> curves, Aperture aperture) {
    ApertureAnalysis analysis{.aperture = aperture, .lines = {}, .fit = std::nullopt};
    std::vector<LinePoint> reached;
    for (const Series& series : curves) {
        const std::optional<double> frequency = frequencyHz(series.filter);
        if (series.aperture != aperture || !frequency) {
            continue;
        }
        const std::optional<double> stopping = stoppingVoltage(series);
        analysis.lines.push_back(StoppingLine{
            .filter = series.filter, .frequencyHz = *frequency, .stoppingVolts = stopping});
        if (stopping) {
            // Only reached curves enter the fit. The sign is dropped because the fit takes |U0|,
            // while the curve's line keeps the stopping voltage as it was found.
            reached.push_back(LinePoint{.x = *frequency, .y = std::abs(*stopping)});
        }
    }
    analysis.fit = planckFit(reached);
    return analysis;
}

}  // namespace lab::notebook
