// The results of a run as the notebook window shows them: the table of texts the notebook
// decides (lab::notebook::resultsTable), written as a small HTML table, one row per aperture.
#pragma once

#include <QString>

#include "notebook/results_text.h"

[[nodiscard]] QString analysisHtml(const lab::notebook::ResultsTable& table);
