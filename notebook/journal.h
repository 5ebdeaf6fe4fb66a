// The notebook's journal: the readings recorded since the notebook file was last written, one
// line each, appended the moment each is recorded so that a program that is killed loses at most
// the reading it was writing.
//
//   photoelectric-lab-journal<TAB>1<TAB><the notebook file it follows, as 16 hex digits>
//   row<TAB>...                              (as in the notebook file, one line per reading)
//
// The first line names the notebook file the readings follow (notebookMark of its bytes). A
// journal is folded into the notebook that has this mark only: one that follows another notebook
// (a file written since, whose readings are already in it) is passed over. The readings are
// recorded again in order, by the notebook's own recording rule. A line cut short or that does
// not read ends the journal there: what follows it is passed over, and the journal is never a
// reason to set the notebook aside.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "notebook/records.h"

namespace lab::notebook {

// What a notebook file's bytes are known by (FNV-1a, 64 bits); the bytes of no file at all are
// the empty ones.
[[nodiscard]] std::uint64_t notebookMark(std::string_view notebookBytes);

// The first line of a journal that follows the notebook file with this mark.
[[nodiscard]] std::string journalHeader(std::uint64_t mark);
// The line appended for one recorded reading.
[[nodiscard]] std::string journalLine(const Row& row);

// What a journal holds for one notebook file.
struct JournalReadings {
    std::vector<Row> rows;          // in the order they were recorded
    bool followsNotebook = false;   // its header names this notebook file
    std::size_t ignoredBytes = 0;   // the bytes from the first line that does not read on
};

// The readings of a journal's bytes that follow the notebook file with `mark`: none when the
// journal is empty, foreign or follows another file.
[[nodiscard]] JournalReadings readJournal(std::string_view journalBytes, std::uint64_t mark);

// A second program waiting for the notebook keeps the readings taken meanwhile in a journal of
// its own, headed by
//
//   photoelectric-lab-waiting<TAB>1
//
// and then as above. These readings follow no file: they go into the notebook as it is when the
// file is free, recorded again by the same rule.
[[nodiscard]] std::string waitingJournalHeader();
// The readings of a waiting program's journal; none when it is empty or foreign. A line cut short
// ends it, as above.
[[nodiscard]] std::vector<Row> readWaitingJournal(std::string_view journalBytes);

// Records the readings into the notebook again, each as it was first recorded; how many of them
// it took.
std::size_t foldJournal(Notebook& notebook, const std::vector<Row>& rows);

}  // namespace lab::notebook
