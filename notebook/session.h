// The lab notebook while the program runs, whatever keeps its file: which edits it takes, when
// the bench's own readings go in, and whether a change waits to be written. A second program on
// the same notebook waits for the file: it takes readings only, keeps them aside and shows them
// in the file's notebook, and records them into the file once it is its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "notebook/records.h"

namespace lab::notebook {

class NotebookSession {
public:
    // What this program may do with the notebook's file.
    enum class Access {
        Own,       // it holds the file: every edit goes in
        Waiting,   // another program holds it: readings are kept aside until this one can
        ReadOnly,  // the file cannot be written without losing it: no edit changes anything
    };

    NotebookSession() = default;
    // The notebook as its file gave it. Read-only when the file cannot be written without losing
    // it: then no edit changes anything.
    NotebookSession(Notebook notebook, bool readOnly);
    NotebookSession(Notebook notebook, Access access);

    // The notebook as shown: while waiting, the file's with the readings kept aside recorded
    // into it.
    [[nodiscard]] const Notebook& notebook() const { return m_notebook; }
    [[nodiscard]] Access access() const { return m_access; }
    // No edit but a reading changes anything: waiting for the file, or read-only.
    [[nodiscard]] bool readOnly() const { return m_access != Access::Own; }
    // Not even a reading is taken.
    [[nodiscard]] bool takesNoReading() const { return m_access == Access::ReadOnly; }
    // Whether a change waits to be written.
    [[nodiscard]] bool unsaved() const { return m_unsaved; }
    // While waiting: the readings taken here, in order, that the file does not hold yet.
    [[nodiscard]] const std::vector<Row>& keptAside() const { return m_keptAside; }
    // Readings are on the disk nowhere: the latest attempt to store them failed.
    [[nodiscard]] bool readingsAtRisk() const;

    // The edits: each says whether the notebook changed.
    // A reading the bench wrote down itself: kept only while automatic recording is on.
    bool automaticReading(const Row& row);
    // A reading taken by hand: kept whatever the recording setting, whatever its kind.
    bool recordByHand(const Row& row);
    // Where the reading went in the latest run, right after one of the two above kept it.
    [[nodiscard]] std::optional<Recorded> lastRecorded() const { return m_lastRecorded; }
    bool setAutoRecord(bool on);
    // "新实验": a new, empty run from `time` on.
    bool startRun(std::int64_t time);
    // Deletes rows of one run, given by their indices in it, in any order, each once however
    // often it is given; indices past the run's end are passed over.
    bool removeRows(std::size_t run, std::span<const std::size_t> rows);
    // Empties the notebook of every run; no change when it holds none.
    bool clear();

    // The file now holds the notebook as it is.
    void written() {
        m_unsaved = false;
        m_storingFails = false;
    }
    // The file lacks what the notebook holds (readings its journal kept): a write is due.
    void mustWrite() { m_unsaved = m_access == Access::Own; }
    // Storing what the notebook holds failed: a write, or while waiting the readings kept aside.
    void storingFailed() { m_storingFails = true; }
    // While waiting, the readings kept aside are on the disk again.
    void keptAsideStored() {
        if (m_access == Access::Waiting) {
            m_storingFails = false;
        }
    }

    // While waiting: the file as the other program wrote it now; the readings kept aside are
    // recorded into it again, as they were first recorded.
    void follow(Notebook fromFile);
    // The file is this program's at last: the readings kept aside go into it as it is now, and a
    // write is due. Nothing when not waiting.
    void takeOver(Notebook fromFile);

private:
    bool changed();

    Notebook m_notebook;
    std::optional<Recorded> m_lastRecorded;
    Access m_access = Access::Own;
    std::vector<Row> m_keptAside;
    bool m_unsaved = false;
    bool m_storingFails = false;
};

}  // namespace lab::notebook
