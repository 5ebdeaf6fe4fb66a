// The lab notebook while the program runs, whatever keeps its file: which edits it takes, when
// the bench's own readings go in, and whether a change waits to be written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "notebook/records.h"

namespace lab::notebook {

class NotebookSession {
public:
    NotebookSession() = default;
    // The notebook as its file gave it. Read-only when another program holds the file, or the
    // file cannot be written without losing it: then no edit changes anything.
    NotebookSession(Notebook notebook, bool readOnly);

    [[nodiscard]] const Notebook& notebook() const { return m_notebook; }
    [[nodiscard]] bool readOnly() const { return m_readOnly; }
    // Whether a change waits to be written.
    [[nodiscard]] bool unsaved() const { return m_unsaved; }

    // The edits: each says whether the notebook changed.
    // A reading the bench wrote down itself: kept only while automatic recording is on.
    bool automaticReading(const Row& row);
    // A reading taken by hand: kept whatever the recording setting, whatever its kind.
    bool recordByHand(const Row& row);
    bool setAutoRecord(bool on);
    // "新实验": a new, empty run from `time` on.
    bool startRun(std::int64_t time);
    // Deletes rows of one run, given by their indices in it, in any order, each once however
    // often it is given; indices past the run's end are passed over.
    bool removeRows(std::size_t run, std::span<const std::size_t> rows);
    // Empties the notebook of every run; no change when it holds none.
    bool clear();

    // The file now holds the notebook as it is.
    void written() { m_unsaved = false; }
    // The file lacks what the notebook holds (readings its journal kept): a write is due.
    void mustWrite() { m_unsaved = !m_readOnly; }

private:
    bool changed();

    Notebook m_notebook;
    bool m_readOnly = false;
    bool m_unsaved = false;
};

}  // namespace lab::notebook
