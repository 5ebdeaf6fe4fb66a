// The results of a run as the notebook shows them: each aperture's stopping voltages, Planck's
// constant with its standard error, the work function, the threshold frequency and how far h lies
// from 6.626 × 10⁻³⁴ J s.
#pragma once

#include <QString>
#include <span>

#include "notebook/fit.h"

// A small HTML table, one row per aperture.
[[nodiscard]] QString analysisHtml(std::span<const lab::notebook::ApertureAnalysis> apertures);
