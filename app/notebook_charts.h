// The notebook's two charts of a run: the current against the voltage, one curve per filter and
// aperture in the filter's own colour; and |U₀| against the light's frequency with the fitted
// straight line of each aperture.
#pragma once

#include <QColor>
#include <span>

#include "app/chart_figure.h"
#include "notebook/fit.h"
#include "notebook/records.h"

// The filter's glass as the bench pictures it.
[[nodiscard]] QColor filterColour(lab::notebook::Filter filter);

[[nodiscard]] ChartFigure currentVoltageChart(const lab::notebook::Run& run);
[[nodiscard]] ChartFigure stoppingVoltageChart(
    std::span<const lab::notebook::ApertureAnalysis> apertures);
