/*
 * Writes worksheets to an .xlsx file through libxlsxwriter, whose functions are found at run time
 * with dlopen and dlsym rather than linked. writeXlsxFile loads those functions and creates the
 * workbook under the path plus ".saving". It adds a bold header format and hands each sheet to
 * writeSheet, which sets column widths, writes the header and cells, and freezes the header row.
 * Once created, the workbook is closed; it is renamed onto the path only if every step succeeded,
 * and is otherwise removed.
 */
#include "notebook/xlsx_file.h"

#include "notebook/xlsx_library.h"

#include <dlfcn.h>
#include <xlsxwriter.h>

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <variant>

namespace lab::notebook {
namespace {

// The name the workbook is written under before it takes its place.
constexpr std::string_view kWritingSuffix = ".saving";

// The writer's functions, from the library loaded when a workbook is first written. It stays
// loaded: loading it again costs only a look-up.
struct Writer {
    // decltype gives each pointer the exact type of the function declared in xlsxwriter.h, so
    // every call through it is checked against that header.
    decltype(&workbook_new) workbookNew = nullptr;
    decltype(&workbook_add_format) addFormat = nullptr;
    decltype(&format_set_bold) setBold = nullptr;
    decltype(&workbook_add_worksheet) addWorksheet = nullptr;
    decltype(&worksheet_set_column) setColumn = nullptr;
    decltype(&worksheet_write_string) writeString = nullptr;
    decltype(&worksheet_write_number) writeNumber = nullptr;
    decltype(&worksheet_freeze_panes) freezePanes = nullptr;
    decltype(&workbook_close) close = nullptr;
};

template <typename Function>
bool find(void* library, const char* name, Function& function) {
    // The template parameter is the member's pointer type, so the one cast turns dlsym's void
    // pointer into the right function type.
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// None when the library or one of its functions is missing: no workbook is written then.
std::optional<Writer> loadWriter() {
    // RTLD_NOW resolves all of the library's symbols while loading, so an unresolvable dependency
    // fails here, and RTLD_LOCAL keeps its symbols out of later global look-ups.
    void* library = dlopen(kXlsxWriterLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return std::nullopt;
    }
    Writer w;
    // The && chain stops at the first name not found, leaving found false.
    const bool found = find(library, "workbook_new", w.workbookNew) &&
                       find(library, "workbook_add_format", w.addFormat) &&
                       find(library, "format_set_bold", w.setBold) &&
                       find(library, "workbook_add_worksheet", w.addWorksheet) &&
                       find(library, "worksheet_set_column", w.setColumn) &&
                       find(library, "worksheet_write_string", w.writeString) &&
                       find(library, "worksheet_write_number", w.writeNumber) &&
                       find(library, "worksheet_freeze_panes", w.freezePanes) &&
                       find(library, "workbook_close", w.close);
    return found ? std::optional<Writer>(w) : std::nullopt;
}

bool writeSheet(const Writer& w, lxw_workbook* workbook, const Worksheet& sheet,
                lxw_format* headerFormat) {
    lxw_worksheet* worksheet = w.addWorksheet(workbook, sheet.name.c_str());
    if (worksheet == nullptr) {
        return false;
    }
    bool written = true;
    for (std::size_t column = 0; column < kColumnCount; ++column) {
        const auto col = static_cast<lxw_col_t>(column);
        // A string_view need not end in a null character, so the header is copied before c_str is
        // taken.
        const std::string header(sheet.headers[column]);
        // Once written is false, && skips every later call in this loop.
        written = written &&
                  w.setColumn(worksheet, col, col, sheet.columnWidths[column], nullptr) ==
                      LXW_NO_ERROR &&
                  w.writeString(worksheet, 0, col, header.c_str(), headerFormat) ==
                      LXW_NO_ERROR;
    }
    for (std::size_t index = 0; index < sheet.rows.size() && written; ++index) {
        // Row 0 holds the headers, so rows[0] goes to sheet row 1.
        const auto row = static_cast<lxw_row_t>(index + 1);
        for (std::size_t column = 0; column < kColumnCount && written; ++column) {
            const auto col = static_cast<lxw_col_t>(column);
            const WorkbookCell& cell = sheet.rows[index][column];
            // A monostate cell matches neither branch and stays empty in the sheet.
            if (const auto* text = std::get_if<std::string>(&cell)) {
                written = w.writeString(worksheet, row, col, text->c_str(), nullptr) ==
                          LXW_NO_ERROR;
            } else if (const auto* number = std::get_if<double>(&cell)) {
                written = w.writeNumber(worksheet, row, col, *number, nullptr) ==
                          LXW_NO_ERROR;
            }
        }
    }
    // Freezing at row 1, column 0 keeps only the header row in view; its result is not checked.
    w.freezePanes(worksheet, 1, 0);
    return written;
}

}  // namespace

bool writeXlsxFile(const std::string& path, std::span<const Worksheet> sheets) {
    const std::optional<Writer> w = loadWriter();
    if (!w) {
        return false;
    }
    // For "run.xlsx" the workbook is first written as "run.xlsx.saving".
    const std::string writing = path + std::string(kWritingSuffix);
    lxw_workbook* workbook = w->workbookNew(writing.c_str());
    if (workbook == nullptr) {
        return false;
    }
    lxw_format* headerFormat = w->addFormat(workbook);
    // Without the bold format no sheet is written, but the workbook still reaches close below.
    bool written = headerFormat != nullptr;
    if (written) {
        w->setBold(headerFormat);
    }
    for (const Worksheet& sheet : sheets) {
        written = written && writeSheet(*w, workbook, sheet, headerFormat);
    }
    // Closing writes the file, and frees the workbook whatever happens.
    written = w->close(workbook) == LXW_NO_ERROR && written;
    std::error_code error;
    if (written) {
        // rename replaces a file already at path; the error_code overload reports failure instead
        // of throwing.
        std::filesystem::rename(writing, path, error);
        written = !error;
    }
    if (!written) {
        // The partially written file is removed; a failure to remove it is not reported.
        std::filesystem::remove(writing, error);
    }
    return written;
}

}  // namespace lab::notebook
