/*
 * Keeps the in-memory notebook together with what this program may do to its file and whether a
 * change still waits to be written. Each edit checks the access, applies itself to m_notebook,
 * then calls changed(), which marks the notebook unsaved only under Own. Readings are the
 * exception: while waiting, they go into the shown notebook and are also kept aside. follow and
 * takeOver then replay them with foldJournal onto the file's notebook. The file's keeper reports
 * how each store went through written, storingFailed and keptAsideStored, and readingsAtRisk
 * combines those reports.
 */
#include "notebook/session.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "notebook/journal.h"

namespace lab::notebook {

NotebookSession::NotebookSession(Notebook notebook, bool readOnly)
    : NotebookSession(std::move(notebook), readOnly ? Access::ReadOnly : Access::Own) {}

NotebookSession::NotebookSession(Notebook notebook, Access access)
    : m_notebook(std::move(notebook)), m_access(access) {}

// Under Own, readings are at risk only with unsaved changes and a failed store. Under Waiting,
// they are at risk only with readings kept aside and a failed store.
bool NotebookSession::readingsAtRisk() const {
    switch (m_access) {
        case Access::Own: return m_unsaved && m_storingFails;
        case Access::Waiting: return !m_keptAside.empty() && m_storingFails;
        case Access::ReadOnly: break;
    }
    return false;
}

// Returns true, so that an edit that went in can end with `return changed();`.
bool NotebookSession::changed() {
    // While waiting nothing is written: the readings kept aside go in once the file is free.
    m_unsaved = m_access == Access::Own;
    return true;
}

bool NotebookSession::automaticReading(const Row& row) {
    if (!m_notebook.autoRecord()) {
        return false;
    }
    return recordByHand(row);
}

bool NotebookSession::recordByHand(const Row& row) {
    // Read-only access skips record and clears m_lastRecorded; a record that keeps nothing clears
    // it too.
    m_lastRecorded = takesNoReading() ? std::nullopt : m_notebook.record(row);
    if (!m_lastRecorded) {
        return false;
    }
    // The row is kept aside only after the notebook took it, so the list matches the readings
    // shown, in order.
    if (m_access == Access::Waiting) {
        m_keptAside.push_back(row);
    }
    return changed();
}

void NotebookSession::follow(Notebook fromFile) {
    if (m_access != Access::Waiting) {
        return;
    }
    // The fold happens before the move, so the shown notebook includes the kept-aside readings.
    // They stay kept aside because the file still lacks them.
    foldJournal(fromFile, m_keptAside);
    m_notebook = std::move(fromFile);
}

void NotebookSession::takeOver(Notebook fromFile) {
    if (m_access != Access::Waiting) {
        return;
    }
    foldJournal(fromFile, m_keptAside);
    m_notebook = std::move(fromFile);
    // The file is now this program's, so the kept-aside readings are cleared and a write is marked
    // due.
    m_keptAside.clear();
    m_access = Access::Own;
    m_unsaved = true;
}

bool NotebookSession::setAutoRecord(bool on) {
    if (readOnly() || m_notebook.autoRecord() == on) {
        return false;
    }
    m_notebook.setAutoRecord(on);
    return changed();
}

bool NotebookSession::startRun(std::int64_t time) {
    if (readOnly()) {
        return false;
    }
    m_notebook.startRun(time);
    return changed();
}

bool NotebookSession::removeRows(std::size_t run, std::span<const std::size_t> rows) {
    if (readOnly()) {
        return false;
    }
    // The indices are copied, sorted from highest to lowest, and made unique. For example, {2, 5,
    // 2} becomes {5, 2}, and removing row 5 first leaves row 2 where it was.
    std::vector<std::size_t> last(rows.begin(), rows.end());
    // From the last row up, so that the indices still to go keep their rows.
    std::sort(last.begin(), last.end(), std::greater<>());
    last.erase(std::unique(last.begin(), last.end()), last.end());
    bool removed = false;
    for (const std::size_t row : last) {
        // removeRow sits before the ||, so it still runs after an earlier removal succeeded.
        removed = m_notebook.removeRow(run, row) || removed;
    }
    // changed() runs only when at least one row was actually removed.
    return removed && changed();
}

bool NotebookSession::clear() {
    if (readOnly() || m_notebook.runs().empty()) {
        return false;
    }
    m_notebook.clear();
    return changed();
}

}  // namespace lab::notebook
