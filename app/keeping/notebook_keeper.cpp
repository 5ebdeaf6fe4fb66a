#include "keeping/notebook_keeper.h"

#include <QDateTime>
#include <QDir>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace {

const QString kExported = QStringLiteral("已导出到 %1");
const QString kNotExported = QStringLiteral("无法写入 %1");

}  // namespace

NotebookKeeper::NotebookKeeper(const QString& folder)
    : m_file(folder), m_clock([] { return QDateTime::currentSecsSinceEpoch(); }) {
    NotebookFile::Opened opened = m_file.open();
    m_session = lab::notebook::NotebookSession(std::move(opened.notebook), opened.readOnly);
    m_message = opened.message;
    if (opened.waiting) {
        m_session = lab::notebook::NotebookSession(m_session.notebook(),
                                                   lab::notebook::NotebookSession::Access::Waiting);
        m_followTimer.setInterval(kFollowIntervalMs);
        connect(&m_followTimer, &QTimer::timeout, this, &NotebookKeeper::lookAtFile);
        m_followTimer.start();
    }
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(kSaveDelayMs);
    connect(&m_saveTimer, &QTimer::timeout, this, &NotebookKeeper::flush);
    if (opened.journalReadings > 0) {
        // The readings a stopped program kept in the journal go into the file now.
        m_session.mustWrite();
        flush();
    }
}

NotebookKeeper::~NotebookKeeper() {
    // A last look: the other program may have ended a moment ago.
    if (waiting() && !m_session.keptAside().empty()) {
        lookAtFile();
    }
    flush();
}

void NotebookKeeper::lookAtFile() {
    if (!waiting()) {
        m_followTimer.stop();
        return;
    }
    if (std::optional<NotebookFile::Opened> taken = m_file.takeOver()) {
        m_followTimer.stop();
        m_session.takeOver(std::move(taken->notebook));
        tell(taken->message);
        emit accessChanged();
        emit changed();
        flush();
        return;
    }
    if (std::optional<lab::notebook::Notebook> file = m_file.followed()) {
        m_session.follow(std::move(*file));
        emit changed();
    }
}

bool NotebookKeeper::exportTo(const QString& path) {
    const bool written = NotebookFile::writeCopy(m_session.notebook(), path);
    tell((written ? kExported : kNotExported).arg(QDir::toNativeSeparators(path)));
    return written;
}

std::int64_t NotebookKeeper::now() const { return m_clock(); }

void NotebookKeeper::automaticReading(const lab::notebook::Row& row) {
    recorded(m_session.automaticReading(row), row);
}

void NotebookKeeper::recordByHand(const lab::notebook::Row& row) {
    recorded(m_session.recordByHand(row), row);
}

void NotebookKeeper::setAutoRecord(bool on) { editedBeyondJournal(m_session.setAutoRecord(on)); }

void NotebookKeeper::startRun() {
    // The clock is read only for a run that will be started.
    if (!m_session.readOnly()) {
        editedBeyondJournal(m_session.startRun(now()));
    }
}

void NotebookKeeper::removeRows(std::size_t run, std::span<const std::size_t> rows) {
    editedBeyondJournal(m_session.removeRows(run, rows));
}

void NotebookKeeper::clear() { editedBeyondJournal(m_session.clear()); }

void NotebookKeeper::recorded(bool kept, const lab::notebook::Row& row) {
    if (kept && waiting()) {
        keepAside();
        return;
    }
    if (kept) {
        QString problem;
        // While storing fails the journal takes nothing; the next write that works holds it all.
        if (!troubled() && !m_file.journal(row, &problem) && !problem.isEmpty()) {
            storingProblem(problem);
        }
    }
    m_recordedNow = kept ? m_session.lastRecorded() : std::nullopt;
    edited(kept);
    m_recordedNow.reset();
}

void NotebookKeeper::keepAside() {
    const std::vector<lab::notebook::Row>& keptAside = m_session.keptAside();
    QString problem;
    // With the readings that could not be put on the disk before, should there be any.
    if (m_file.keepAside(std::span(keptAside).subspan(m_keptAsideOnDisk), &problem)) {
        m_keptAsideOnDisk = keptAside.size();
        m_session.keptAsideStored();
        if (!m_writeProblem.isEmpty() && m_message == m_writeProblem) {
            tell(NotebookFile::heldByAnother());
        }
        m_writeProblem.clear();
    } else {
        m_session.storingFailed();
        storingProblem(problem);
    }
    if (keptAside.size() == 1) {
        if (m_writeProblem.isEmpty()) {
            tell(NotebookFile::heldByAnother());
        }
        emit firstReadingKeptAside();
    }
    emit changed();
}

void NotebookKeeper::editedBeyondJournal(bool changedNotebook) {
    if (changedNotebook) {
        m_file.journalFallsBehind();
        emit changed();
        flush();
    }
}

void NotebookKeeper::storingProblem(const QString& problem) {
    const bool first = m_writeProblem.isEmpty();
    m_writeProblem = problem;
    tell(problem);
    if (first) {
        emit storingFailed();
    }
}

void NotebookKeeper::tell(const QString& message) {
    if (m_message != message) {
        m_message = message;
        emit messageChanged();
    }
}

void NotebookKeeper::edited(bool changedNotebook) {
    if (!changedNotebook) {
        return;
    }
    // Started once and not again: a steady stream of readings is still written every few seconds.
    if (!m_saveTimer.isActive()) {
        m_saveTimer.start();
    }
    emit changed();
}

void NotebookKeeper::flush() {
    m_saveTimer.stop();
    // A read-only notebook takes no change, so nothing ever waits to be written.
    if (!m_session.unsaved()) {
        return;
    }
    QString problem;
    if (m_file.write(m_session.notebook(), &problem)) {
        m_session.written();
        if (!m_writeProblem.isEmpty() && m_message == m_writeProblem) {
            tell({});
        }
        m_writeProblem.clear();
    } else {
        m_session.storingFailed();
        storingProblem(problem);
        // Tried again until it works: the student may free the disk at any moment.
        m_saveTimer.start();
    }
}
