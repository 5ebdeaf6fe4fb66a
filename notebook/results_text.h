// The results of a run as the notebook shows them, as a table of texts: each aperture's stopping
// voltages, Planck's constant with its standard error, the work function, the threshold frequency
// and how far h lies from 6.626 × 10⁻³⁴ J s.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "notebook/fit.h"

namespace lab::notebook {

struct ResultsRow {
    std::string aperture;  // "大光阑"
    // The stopping voltage for each filter ("−1.720 V", "未达到", "—"), then, when a line could be
    // drawn, h, the work function, the threshold frequency and the deviation.
    std::vector<std::string> cells;
    std::string noLine;  // instead of the last four cells when no line could be drawn

    bool operator==(const ResultsRow&) const = default;
};

struct ResultsTable {
    std::vector<std::string> headers;  // the aperture's column first
    std::vector<ResultsRow> rows;      // one per aperture

    bool operator==(const ResultsTable&) const = default;
};

[[nodiscard]] ResultsTable resultsTable(std::span<const ApertureAnalysis> apertures);

}  // namespace lab::notebook
