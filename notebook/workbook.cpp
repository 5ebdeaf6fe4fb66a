#include "notebook/workbook.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "notebook/plain_numbers.h"

namespace lab::notebook {
namespace {

// The columns that hold a number with its unit in the header (see csvText's order):
// 滤色片 (nm), 电压 (V) and 电流 (A).
constexpr std::size_t kWavelengthColumn = 1;
constexpr std::size_t kVoltsColumn = 5;
constexpr std::size_t kAmperesColumn = 7;

// Room on either side of the widest text, and the widest a column gets.
constexpr double kColumnPadding = 2.0;
constexpr double kWidestColumn = 60.0;

constexpr std::string_view kEmptySheetName = "实验记录";

// The code point ranges that a spreadsheet's font draws two "0"s wide: Hangul Jamo, the CJK
// blocks from radicals to Yi, Hangul syllables, compatibility ideographs and forms, fullwidth
// forms, and the supplementary ideographic planes.
struct WideRange {
    char32_t first;
    char32_t last;
};
constexpr std::array<WideRange, 8> kWideRanges = {{
    {0x1100, 0x115F},
    {0x2E80, 0xA4CF},
    {0xAC00, 0xD7A3},
    {0xF900, 0xFAFF},
    {0xFE30, 0xFE4F},
    {0xFF00, 0xFF60},
    {0xFFE0, 0xFFE6},
    {0x20000, 0x3FFFD},
}};

bool isWide(char32_t c) {
    return std::any_of(kWideRanges.begin(), kWideRanges.end(),
                       [c](const WideRange& range) { return c >= range.first && c <= range.last; });
}

// The text a cell shows: a number in the shortest form that reads back, as a spreadsheet shows
// it in its standard format.
std::string shownText(const WorkbookCell& cell) {
    if (const auto* text = std::get_if<std::string>(&cell)) {
        return *text;
    }
    if (const auto* number = std::get_if<double>(&cell)) {
        return shortestText(*number);
    }
    return {};
}

WorkbookRow rowOf(const Row& row, const TimeText& timeText) {
    std::array<std::string, kColumnCount> texts = rowCells(row, timeText);
    WorkbookRow cells;
    for (std::size_t column = 0; column < kColumnCount; ++column) {
        if (!texts[column].empty()) {
            cells[column] = std::move(texts[column]);
        }
    }
    const std::optional<int> nanometres = wavelengthNm(row.filter);
    if (nanometres) {
        cells[kWavelengthColumn] = static_cast<double>(*nanometres);
    }
    cells[kVoltsColumn] = row.volts;
    if (row.amperes) {
        cells[kAmperesColumn] = *row.amperes;
    }
    return cells;
}

}  // namespace

std::size_t displayWidth(std::string_view utf8Text) {
    std::size_t width = 0;
    std::size_t i = 0;
    while (i < utf8Text.size()) {
        const auto lead = static_cast<unsigned char>(utf8Text[i]);
        std::size_t length = 1;
        char32_t c = lead;
        if (lead >= 0xF0) {
            length = 4;
            c = lead & 0x07U;
        } else if (lead >= 0xE0) {
            length = 3;
            c = lead & 0x0FU;
        } else if (lead >= 0xC0) {
            length = 2;
            c = lead & 0x1FU;
        }
        for (std::size_t k = 1; k < length && i + k < utf8Text.size(); ++k) {
            c = (c << 6U) | (static_cast<unsigned char>(utf8Text[i + k]) & 0x3FU);
        }
        width += isWide(c) ? 2 : 1;
        i += length;
    }
    return width;
}

Worksheet runWorksheet(const Run* run, std::size_t runNumber, const TimeText& timeText) {
    Worksheet sheet;
    sheet.headers = columnHeaders();
    sheet.name = run != nullptr ? "第 " + integerText(static_cast<std::int64_t>(runNumber)) + " 次"
                                : std::string(kEmptySheetName);
    std::array<std::size_t, kColumnCount> widest{};
    for (std::size_t column = 0; column < kColumnCount; ++column) {
        widest[column] = displayWidth(sheet.headers[column]);
    }
    if (run != nullptr) {
        sheet.rows.reserve(run->rows.size());
        for (const Row& row : run->rows) {
            sheet.rows.push_back(rowOf(row, timeText));
            for (std::size_t column = 0; column < kColumnCount; ++column) {
                widest[column] =
                    std::max(widest[column], displayWidth(shownText(sheet.rows.back()[column])));
            }
        }
    }
    for (std::size_t column = 0; column < kColumnCount; ++column) {
        sheet.columnWidths[column] =
            std::min(static_cast<double>(widest[column]) + kColumnPadding, kWidestColumn);
    }
    return sheet;
}

}  // namespace lab::notebook
