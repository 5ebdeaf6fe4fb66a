// Planck's constant from the stopping voltages: a straight line through |U0| against frequency.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "notebook/records.h"
#include "notebook/series.h"

namespace lab::notebook {

inline constexpr double kSpeedOfLight = 299'792'458.0;          // m/s
inline constexpr double kElementaryCharge = 1.602'176'634e-19;  // C
inline constexpr double kTextbookPlanck = 6.626e-34;  // J s, what a result is held against

// The light's frequency in hertz, c / λ at the filter's nominal wavelength; none without a filter.
[[nodiscard]] std::optional<double> frequencyHz(Filter filter);

struct LinePoint {
    double x = 0.0;
    double y = 0.0;
};

// An ordinary least-squares line y = intercept + slope × x.
struct LineFit {
    double slope = 0.0;
    double intercept = 0.0;
    std::optional<double> slopeError;  // standard errors: from three points on
    std::optional<double> interceptError;
    std::size_t points = 0;
};

// None for fewer than two points or when every point has the same x.
[[nodiscard]] std::optional<LineFit> fitLine(std::span<const LinePoint> points);

// What the line through |U0| (volts) against ν (hertz) says: |U0| = (h / e) ν − W / e.
struct PlanckFit {
    LineFit line;
    double planck = 0.0;  // h = e × slope, J s
    std::optional<double> planckError;
    double workFunctionEv = 0.0;  // W = −intercept, eV
    std::optional<double> workFunctionEvError;
    std::optional<double> thresholdHz;  // ν0 = −intercept / slope; none for a flat line
    double deviationPercent = 0.0;      // (h − 6.626e-34) / 6.626e-34 × 100
};

// The fit through points with x the frequency in hertz and y |U0| in volts; none when no line
// can be drawn through them.
[[nodiscard]] std::optional<PlanckFit> planckFit(std::span<const LinePoint> points);

// One filter's curve with one aperture, and its stopping voltage.
struct StoppingLine {
    Filter filter = Filter::None;
    double frequencyHz = 0.0;
    std::optional<double> stoppingVolts;  // none: the curve never reaches zero current
};

// Everything the notebook shows for one aperture of a run.
struct ApertureAnalysis {
    Aperture aperture = Aperture::None;
    std::vector<StoppingLine> lines;  // each filter measured with this aperture, 365 nm first
    std::optional<PlanckFit> fit;     // through the lines whose stopping voltage was reached
};

[[nodiscard]] ApertureAnalysis analyseAperture(const Run& run, Aperture aperture);
// The same from the run's curves (seriesOf), when they are at hand already.
[[nodiscard]] ApertureAnalysis analyseAperture(std::span<const Series> curves, Aperture aperture);

}  // namespace lab::notebook
