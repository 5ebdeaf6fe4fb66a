// The notebook's charts as the page draws them, crossing to JavaScript: the laboratory's chart
// data with every colour as "#rrggbb", and what the chart of the stops says in words.
#pragma once

#include <emscripten/val.h>

#include <span>
#include <string>

#include "notebook/chart_data.h"
#include "notebook/fit.h"
#include "notebook/results_text.h"

namespace labweb {

// The axes with their ticks and titles, the series, the lines and the legend.
[[nodiscard]] emscripten::val figureOf(const lab::notebook::ChartFigure& figure);

// Each aperture's fitted line and the h the results show, or why there is none.
[[nodiscard]] std::string stopsAlternative(
    std::span<const lab::notebook::ApertureAnalysis> analyses,
    const lab::notebook::ResultsTable& results);

}  // namespace labweb
