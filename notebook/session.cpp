#include "notebook/session.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace lab::notebook {

NotebookSession::NotebookSession(Notebook notebook, bool readOnly)
    : m_notebook(std::move(notebook)), m_readOnly(readOnly) {}

bool NotebookSession::changed() {
    m_unsaved = true;
    return true;
}

bool NotebookSession::automaticReading(const Row& row) {
    if (m_readOnly || !m_notebook.autoRecord()) {
        return false;
    }
    return m_notebook.record(row) && changed();
}

bool NotebookSession::recordByHand(const Row& row) {
    return !m_readOnly && m_notebook.record(row) && changed();
}

bool NotebookSession::setAutoRecord(bool on) {
    if (m_readOnly || m_notebook.autoRecord() == on) {
        return false;
    }
    m_notebook.setAutoRecord(on);
    return changed();
}

bool NotebookSession::startRun(std::int64_t time) {
    if (m_readOnly) {
        return false;
    }
    m_notebook.startRun(time);
    return changed();
}

bool NotebookSession::removeRows(std::size_t run, std::span<const std::size_t> rows) {
    if (m_readOnly) {
        return false;
    }
    std::vector<std::size_t> last(rows.begin(), rows.end());
    // From the last row up, so that the indices still to go keep their rows.
    std::sort(last.begin(), last.end(), std::greater<>());
    last.erase(std::unique(last.begin(), last.end()), last.end());
    bool removed = false;
    for (const std::size_t row : last) {
        removed = m_notebook.removeRow(run, row) || removed;
    }
    return removed && changed();
}

bool NotebookSession::clear() {
    if (m_readOnly || m_notebook.runs().empty()) {
        return false;
    }
    m_notebook.clear();
    return changed();
}

}  // namespace lab::notebook
