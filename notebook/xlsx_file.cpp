#include "notebook/xlsx_file.h"

#include <xlsxwriter.h>

#include <filesystem>
#include <string_view>
#include <system_error>
#include <variant>

namespace lab::notebook {
namespace {

// The name the workbook is written under before it takes its place.
constexpr std::string_view kWritingSuffix = ".saving";

bool writeSheet(lxw_workbook* workbook, const Worksheet& sheet, lxw_format* headerFormat) {
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, sheet.name.c_str());
    if (worksheet == nullptr) {
        return false;
    }
    bool written = true;
    for (std::size_t column = 0; column < kColumnCount; ++column) {
        const auto col = static_cast<lxw_col_t>(column);
        const std::string header(sheet.headers[column]);
        written = written &&
                  worksheet_set_column(worksheet, col, col, sheet.columnWidths[column], nullptr) ==
                      LXW_NO_ERROR &&
                  worksheet_write_string(worksheet, 0, col, header.c_str(), headerFormat) ==
                      LXW_NO_ERROR;
    }
    for (std::size_t index = 0; index < sheet.rows.size() && written; ++index) {
        const auto row = static_cast<lxw_row_t>(index + 1);
        for (std::size_t column = 0; column < kColumnCount && written; ++column) {
            const auto col = static_cast<lxw_col_t>(column);
            const WorkbookCell& cell = sheet.rows[index][column];
            if (const auto* text = std::get_if<std::string>(&cell)) {
                written = worksheet_write_string(worksheet, row, col, text->c_str(), nullptr) ==
                          LXW_NO_ERROR;
            } else if (const auto* number = std::get_if<double>(&cell)) {
                written = worksheet_write_number(worksheet, row, col, *number, nullptr) ==
                          LXW_NO_ERROR;
            }
        }
    }
    worksheet_freeze_panes(worksheet, 1, 0);
    return written;
}

}  // namespace

bool writeXlsxFile(const std::string& path, std::span<const Worksheet> sheets) {
    const std::string writing = path + std::string(kWritingSuffix);
    lxw_workbook* workbook = workbook_new(writing.c_str());
    if (workbook == nullptr) {
        return false;
    }
    lxw_format* headerFormat = workbook_add_format(workbook);
    bool written = headerFormat != nullptr;
    if (written) {
        format_set_bold(headerFormat);
    }
    for (const Worksheet& sheet : sheets) {
        written = written && writeSheet(workbook, sheet, headerFormat);
    }
    // Closing writes the file, and frees the workbook whatever happens.
    written = workbook_close(workbook) == LXW_NO_ERROR && written;
    std::error_code error;
    if (written) {
        std::filesystem::rename(writing, path, error);
        written = !error;
    }
    if (!written) {
        std::filesystem::remove(writing, error);
    }
    return written;
}

}  // namespace lab::notebook
