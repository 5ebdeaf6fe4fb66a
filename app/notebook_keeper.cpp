/*
 * Holds the notebook in memory and writes it back through NotebookFile. Each edit does nothing
 * while read-only and calls edited only when something changed. edited marks the notebook unsaved
 * and starts the single-shot save timer, whose timeout calls flush. The destructor also flushes,
 * and after a failed write the next edit's timer tries again.
 */
#include "app/notebook_keeper.h"

#include <QDateTime>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

NotebookKeeper::NotebookKeeper(const QString& folder)
    : m_file(folder), m_clock([] { return QDateTime::currentSecsSinceEpoch(); }) {
    NotebookFile::Opened opened = m_file.open();
    m_notebook = std::move(opened.notebook);
    m_readOnly = opened.readOnly;
    m_message = opened.message;
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(kSaveDelayMs);
    connect(&m_saveTimer, &QTimer::timeout, this, &NotebookKeeper::flush);
}

NotebookKeeper::~NotebookKeeper() { flush(); }

std::int64_t NotebookKeeper::now() const { return m_clock(); }

void NotebookKeeper::automaticReading(const lab::notebook::Row& row) {
    // Automatic readings are also dropped while automatic recording is off; readings taken by hand
    // are not.
    if (m_readOnly || !m_notebook.autoRecord()) {
        return;
    }
    if (m_notebook.record(row)) {
        edited();
    }
}

void NotebookKeeper::recordByHand(const lab::notebook::Row& row) {
    if (!m_readOnly && m_notebook.record(row)) {
        edited();
    }
}

void NotebookKeeper::setAutoRecord(bool on) {
    if (!m_readOnly && m_notebook.autoRecord() != on) {
        m_notebook.setAutoRecord(on);
        edited();
    }
}

void NotebookKeeper::startRun() {
    if (!m_readOnly) {
        m_notebook.startRun(now());
        edited();
    }
}

void NotebookKeeper::removeRows(std::size_t run, std::span<const std::size_t> rows) {
    if (m_readOnly) {
        return;
    }
    // For example, rows {1, 3, 1} become 3, 1. Removing row 1 first would shift the old row 3 to
    // index 2, and the duplicate 1 would remove a second row.
    std::vector<std::size_t> last(rows.begin(), rows.end());
    // From the last row up, so that the indices still to go keep their rows.
    std::sort(last.begin(), last.end(), std::greater<>());
    last.erase(std::unique(last.begin(), last.end()), last.end());
    bool removed = false;
    for (const std::size_t row : last) {
        // edited runs if any single removal reports success.
        removed = m_notebook.removeRow(run, row) || removed;
    }
    if (removed) {
        edited();
    }
}

void NotebookKeeper::clear() {
    // An empty notebook is not cleared, so clearing twice writes nothing.
    if (!m_readOnly && !m_notebook.runs().empty()) {
        m_notebook.clear();
        edited();
    }
}

void NotebookKeeper::tell(const QString& message) {
    if (m_message != message) {
        m_message = message;
        emit messageChanged();
    }
}

void NotebookKeeper::edited() {
    m_unsaved = true;
    // Started once and not again: a steady stream of readings is still written every few seconds.
    if (!m_saveTimer.isActive()) {
        m_saveTimer.start();
    }
    emit changed();
}

void NotebookKeeper::flush() {
    // Stopping the timer first means that a flush called directly also cancels the pending one.
    m_saveTimer.stop();
    if (!m_unsaved || m_readOnly) {
        return;
    }
    QString problem;
    if (m_file.write(m_notebook, &problem)) {
        m_unsaved = false;
        // The message is cleared only while it still shows the write problem, so a newer message
        // stays.
        if (!m_writeProblem.isEmpty() && m_message == m_writeProblem) {
            tell({});
        }
        m_writeProblem.clear();
    } else {
        // m_unsaved stays true, so a later flush writes again.
        m_writeProblem = problem;
        tell(problem);
    }
}
