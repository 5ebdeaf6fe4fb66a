/*
 * NotebookDesk wraps one NotebookSession and a changed flag. Every edit goes through edited, which
 * raises the flag only when the session reports a change; takeChanged reads the flag and clears
 * it. As a ReadingSink it also receives automatic readings and supplies the clock.
 */
#include "notebook_desk.h"

#include <ctime>
#include <utility>
#include <variant>

#include "notebook/file_format.h"

namespace labweb {

// Wall-clock seconds from std::time, used to stamp a new run.
std::int64_t NotebookDesk::now() const { return static_cast<std::int64_t>(std::time(nullptr)); }

void NotebookDesk::automaticReading(const lab::notebook::Row& row) {
    edited(m_session.automaticReading(row));
}

std::string NotebookDesk::load(std::string_view fileText, bool readOnly) {
    lab::notebook::ReadResult read = lab::notebook::parseNotebook(fileText);
    // On a parse error the message is returned and m_session stays as it was.
    if (auto* error = std::get_if<lab::notebook::ReadError>(&read)) {
        return error->message;
    }
    m_session = lab::notebook::NotebookSession(
        std::move(std::get<lab::notebook::Notebook>(read)), readOnly);
    // A successful load always counts as a change, because the whole session was replaced.
    m_changed = true;
    return {};
}

bool NotebookDesk::takeChanged() { return std::exchange(m_changed, false); }

void NotebookDesk::recordByHand(const lab::notebook::Row& row) {
    edited(m_session.recordByHand(row));
}

void NotebookDesk::setAutoRecord(bool on) { edited(m_session.setAutoRecord(on)); }

// A read-only session starts no run, and nothing is marked changed.
void NotebookDesk::startRun() {
    if (!m_session.readOnly()) {
        edited(m_session.startRun(now()));
    }
}

void NotebookDesk::removeRows(std::size_t run, std::span<const std::size_t> rows) {
    edited(m_session.removeRows(run, rows));
}

void NotebookDesk::clear() { edited(m_session.clear()); }

void NotebookDesk::edited(bool changedNotebook) {
    if (changedNotebook) {
        m_changed = true;
    }
}

}  // namespace labweb
