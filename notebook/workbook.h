// The run shown as an Excel workbook: one sheet holding the CSV's columns, with the numbers that
// have a unit in their header (nanometres, volts, amperes) as number cells and everything else as
// the text the table shows, and columns wide enough for what they hold.
//
// One sheet, for the run shown, like the CSV and the charts: what the student hands in goes with
// the charts and results on the screen, and a notebook on a classroom machine holds the runs of
// other students too, which do not belong in one student's file.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "notebook/csv.h"
#include "notebook/records.h"

namespace lab::notebook {

// A cell: empty, a text, or a number.
using WorkbookCell = std::variant<std::monostate, std::string, double>;
using WorkbookRow = std::array<WorkbookCell, kColumnCount>;

struct Worksheet {
    std::string name;
    // The header row, the CSV's headers; it stays in view while the rows scroll.
    std::array<std::string_view, kColumnCount> headers{};
    std::vector<WorkbookRow> rows;
    // In the spreadsheet's unit, the width of a "0" in its standard font.
    std::array<double, kColumnCount> columnWidths{};
};

// The sheet of one run: its rows in order, named by the run's number as the window lists it
// ("第 2 次"); with no run, the headers alone under the notebook's name.
[[nodiscard]] Worksheet runWorksheet(const Run* run, std::size_t runNumber,
                                     const TimeText& timeText = TimeText(isoUtcText));

// How many "0"s wide a text is in a spreadsheet: a Chinese or other wide character counts two,
// any other character one.
[[nodiscard]] std::size_t displayWidth(std::string_view utf8Text);

}  // namespace lab::notebook
