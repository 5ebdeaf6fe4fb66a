// The notebook file: plain UTF-8 text, one record a line, fields separated by tabs.
//
//   photoelectric-lab-notebook<TAB>1
//   auto-record<TAB>on                       (or off)
//   run<TAB><start>
//   row<TAB><time><TAB><filter><TAB><aperture><TAB><decade><TAB><voltage as shown><TAB><volts>
//      <TAB><current as shown><TAB><amperes><TAB><kind>
//   ...                                      (more rows, more runs)
//   end<TAB><number of runs><TAB><number of rows>
//
// Every line ends with a line feed. Times are seconds since 1970-01-01T00:00:00Z. The filter is
// its wavelength in nanometres (365, 405, 436, 546, 577), the aperture "larger" or "smaller", the
// decade 1 to 7; "-" stands for none in these and in the amperes. Numbers are in the shortest form
// that reads back exactly ("-1.7", "-1.7e-08"). The kind is "measurement" (written automatically),
// "manual-dark", "manual-zero", "manual-calibrate" or "manual-measurement". The end line makes a
// file that was cut short at a line's end recognisable.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "notebook/records.h"

namespace lab::notebook {

inline constexpr int kNotebookFormatVersion = 1;
// The largest file taken for a notebook; whoever reads a file can refuse a larger one unread.
inline constexpr std::size_t kMaxNotebookFileBytes = std::size_t{16} * 1024 * 1024;

[[nodiscard]] std::string serialize(const Notebook& notebook);

// What kind of file was not taken.
enum class ReadProblem {
    TooLarge,     // over kMaxNotebookFileBytes
    Empty,        // no bytes at all
    Foreign,      // not a notebook of this laboratory
    Newer,        // a notebook in a format newer than this program reads
    Damaged,      // a notebook cut short, not UTF-8, or with a line that does not read
    OutOfMemory,  // too little memory to read it
};

// Why a file was not taken: its kind, and the reason in one line.
struct ReadError {
    std::string message;
    ReadProblem problem = ReadProblem::Damaged;
};

using ReadResult = std::variant<Notebook, ReadError>;

// The notebook in the file's bytes, or why they are not one: too large, not a notebook of this
// laboratory, written by a newer version of the program, or damaged (cut short, not UTF-8, a line
// or field that does not read). Never throws.
[[nodiscard]] ReadResult parseNotebook(std::string_view bytes);

// One row as the file writes it: its "row" line, with the line feed.
[[nodiscard]] std::string rowLine(const Row& row);
// A "row" line without its line feed, read back; none when it does not read as a valid row.
[[nodiscard]] std::optional<Row> readRowLine(std::string_view line);

}  // namespace lab::notebook
