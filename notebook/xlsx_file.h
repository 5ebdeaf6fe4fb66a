// Worksheets written as an Excel workbook (.xlsx) through libxlsxwriter. Only the desktop program
// writes workbooks: this part of the notebook is not built for the browser.
#pragma once

#include <span>
#include <string>

#include "notebook/workbook.h"

namespace lab::notebook {

// Writes the sheets, in order, to a workbook at `path`: a header row in bold that stays in view,
// texts as text cells, numbers as number cells, and each column as wide as the sheet says. The
// workbook is written beside `path` first and takes its place only when all of it was written;
// false when it could not be, and then a file already at `path` is left as it was.
bool writeXlsxFile(const std::string& path, std::span<const Worksheet> sheets);

}  // namespace lab::notebook
