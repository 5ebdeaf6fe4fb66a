/*
 * Turns notebook rows into text cells and writes them either as CSV or as clipboard text. rowCells
 * maps one Row to nine strings in header order. csvText puts a byte-order mark and the header line
 * first, then passes every cell through csvField for quoting. clipboardText joins the cells of the
 * chosen rows with tabs and turns tabs and line breaks inside a cell into spaces.
 */
#include "notebook/csv.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "notebook/plain_numbers.h"

namespace lab::notebook {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kCsvLineEnd = "\r\n";
constexpr char kCsvSeparator = ',';
constexpr char kQuote = '"';
constexpr char kClipboardSeparator = '\t';
constexpr char kClipboardLineEnd = '\n';

constexpr std::array<std::string_view, kColumnCount> kHeaders = {
    "时间",     "滤色片 (nm)", "光阑",     "倍率", "电压 (显示)",
    "电压 (V)", "电流 (显示)", "电流 (A)", "类型"};
// Positions in kHeaders of the two readout texts, which data lines always quote.
constexpr std::size_t kVoltageShownColumn = 4;
constexpr std::size_t kCurrentShownColumn = 6;

// The knob's decades 1 to 7 as the multiplier reads.
constexpr std::array<std::string_view, kLastDecade> kMultiplierTexts = {
    "×10⁻¹", "×10⁻²", "×10⁻³", "×10⁻⁴", "×10⁻⁵", "×10⁻⁶", "×10⁻⁷"};

std::string_view apertureText(Aperture aperture) {
    switch (aperture) {
        case Aperture::Larger:
            return "大";
        case Aperture::Smaller:
            return "小";
        // No aperture falls through to an empty cell.
        case Aperture::None:
            break;
    }
    return {};
}

std::string_view kindText(RowKind kind) {
    switch (kind) {
        case RowKind::Measurement:
            return "自动测量";
        case RowKind::ManualDark:
            return "暗电流";
        case RowKind::ManualZero:
            return "调零";
        case RowKind::ManualCalibrate:
            return "校准";
        case RowKind::ManualMeasurement:
            return "手动测量";
    }
    return {};
}

// Each quote is doubled inside the quotes: a"b becomes "a""b".
std::string quoted(std::string_view field) {
    std::string text(1, kQuote);
    for (const char c : field) {
        if (c == kQuote) {
            text += kQuote;
        }
        text += c;
    }
    text += kQuote;
    return text;
}

std::string csvField(std::string_view field, bool alwaysQuoted) {
    const bool needsQuotes = field.find_first_of(",\"\r\n") != std::string_view::npos;
    return alwaysQuoted || needsQuotes ? quoted(field) : std::string(field);
}

template <typename Cells>
void appendCsvLine(std::string& out, const Cells& cells, bool quoteShownTexts) {
    for (std::size_t column = 0; column < kColumnCount; ++column) {
        if (column > 0) {
            out += kCsvSeparator;
        }
        const bool shown = column == kVoltageShownColumn || column == kCurrentShownColumn;
        out += csvField(cells[column], quoteShownTexts && shown);
    }
    out += kCsvLineEnd;
}

}  // namespace

const std::array<std::string_view, kColumnCount>& columnHeaders() { return kHeaders; }

std::array<std::string, kColumnCount> rowCells(const Row& row, const TimeText& timeText) {
    const std::optional<int> nanometres = wavelengthNm(row.filter);
    // A decade outside the table gives an empty cell instead of reading past kMultiplierTexts.
    const bool knownDecade =
        row.decade && *row.decade >= kFirstDecade && *row.decade <= kLastDecade;
    return {
        timeText(row.time),
        nanometres ? integerText(*nanometres) : std::string{},
        std::string(apertureText(row.aperture)),
        knownDecade ? std::string(kMultiplierTexts[static_cast<std::size_t>(*row.decade - 1)])
                    : std::string{},
        row.voltageText,
        shortestText(row.volts),
        row.currentText,
        row.amperes ? shortestText(*row.amperes) : std::string{},
        std::string(kindText(row.kind)),
    };
}

std::string csvText(std::span<const Row> rows, const TimeText& timeText) {
    std::string out(kByteOrderMark);
    appendCsvLine(out, kHeaders, false);
    for (const Row& row : rows) {
        appendCsvLine(out, rowCells(row, timeText), true);
    }
    return out;
}

std::string clipboardText(std::span<const Row> rows, std::span<const std::size_t> selected,
                          const TimeText& timeText) {
    // Example: with 6 rows, selected {5, 2, 9, 2} keeps 5, 2, 2, then sorting and dropping repeats
    // leaves 2, 5.
    std::vector<std::size_t> indices;
    for (const std::size_t index : selected) {
        if (index < rows.size()) {
            indices.push_back(index);
        }
    }
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());

    std::string out;
    for (const std::size_t index : indices) {
        const std::array<std::string, kColumnCount> cells = rowCells(rows[index], timeText);
        for (std::size_t column = 0; column < kColumnCount; ++column) {
            if (column > 0) {
                out += kClipboardSeparator;
            }
            for (const char c : cells[column]) {
                // The replacement keeps every row on one line and every cell in its own column.
                out += c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
            }
        }
        out += kClipboardLineEnd;
    }
    return out;
}

}  // namespace lab::notebook
