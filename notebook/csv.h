// The notebook's rows as text for other programs: a CSV file for spreadsheets, and the
// tab-separated text that copying rows puts on the clipboard.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "notebook/records.h"
#include "notebook/time_text.h"

namespace lab::notebook {

// How a row's time is written; the window passes local time, the default is ISO 8601 in UTC.
using TimeText = std::function<std::string(std::int64_t)>;

// The columns, in order: 时间, 滤色片 (nm), 光阑, 倍率, 电压 (显示), 电压 (V), 电流 (显示),
// 电流 (A), 类型. A missing filter, aperture, multiplier or current in amperes is an empty cell.
inline constexpr std::size_t kColumnCount = 9;

// The column headers, and a row's cells as the CSV writes them before quoting: what the
// notebook's table shows.
[[nodiscard]] const std::array<std::string_view, kColumnCount>& columnHeaders();
[[nodiscard]] std::array<std::string, kColumnCount> rowCells(
    const Row& row, const TimeText& timeText = TimeText(isoUtcText));

// CSV as RFC 4180 has it, in UTF-8 with a byte-order mark so that spreadsheets read the Chinese
// headers: a header line, then one line per row, each ending in CR LF; numbers with a "." point
// in the shortest form that reads back exactly. The readout texts are always quoted (so that
// ".00" stays as shown); other fields only when they hold a comma, a quote or a line break.
[[nodiscard]] std::string csvText(std::span<const Row> rows,
                                  const TimeText& timeText = TimeText(isoUtcText));

// The rows at the selected indices, in the rows' own order and each once (indices past the end are
// left out), one line each with the fields separated by tabs and each line ending in a line feed;
// no header. A tab or line break inside a field becomes a space.
[[nodiscard]] std::string clipboardText(std::span<const Row> rows,
                                        std::span<const std::size_t> selected,
                                        const TimeText& timeText = TimeText(isoUtcText));

}  // namespace lab::notebook
