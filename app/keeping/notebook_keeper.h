// The lab notebook while the program runs: read from its file when first opened, written back a
// little after each change and at the end, and the place where the bench's readings go. Each
// reading goes into the journal beside the file the moment it is recorded; every other edit is
// written at once. When storing fails, the readings stay in memory and the write is tried again
// every few seconds until it works. Which
// edits count is the session's rule (lab::notebook::NotebookSession); the keeper does the file's
// work and the timing.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <functional>
#include <span>

#include "keeping/notebook_file.h"
#include "lab/recording.h"
#include "notebook/records.h"
#include "notebook/session.h"

class NotebookKeeper : public QObject, public lab::ReadingSink {
    Q_OBJECT

public:
    // A change is written at most this long after it was made; the changes in between go with it.
    static constexpr int kSaveDelayMs = 2000;
    // While another program holds the file: how often this one looks whether it is free or
    // changed.
    static constexpr int kFollowIntervalMs = 1000;

    // Opens the notebook's file in `folder` (see NotebookFile::open).
    explicit NotebookKeeper(const QString& folder);
    // Writes what is not written yet.
    ~NotebookKeeper() override;

    [[nodiscard]] const lab::notebook::Notebook& notebook() const { return m_session.notebook(); }
    // Held by another program, or not writable without losing a file: no edit but a reading
    // changes anything.
    [[nodiscard]] bool readOnly() const { return m_session.readOnly(); }
    // Not writable without losing a file: not even a reading is taken.
    [[nodiscard]] bool takesNoReading() const { return m_session.takesNoReading(); }
    // Another program holds the file: the readings taken here are kept aside (in memory and in a
    // journal of this program's own) and shown, and go into the file once it is free, which is
    // looked at every kFollowIntervalMs; meanwhile the notebook follows the file.
    [[nodiscard]] bool waiting() const {
        return m_session.access() == lab::notebook::NotebookSession::Access::Waiting;
    }
    // Readings that are on the disk nowhere: storing them failed the last time it was tried.
    [[nodiscard]] bool readingsAtRisk() const { return m_session.readingsAtRisk(); }
    // Writes the notebook as shown into a file of the student's choosing; false when it could
    // not, which the student is told.
    bool exportTo(const QString& path);
    // Whether the latest attempt to store a change failed.
    [[nodiscard]] bool troubled() const { return !m_writeProblem.isEmpty(); }
    // The latest thing the student should know about the notebook, in one line; or empty.
    [[nodiscard]] QString message() const { return m_message; }
    [[nodiscard]] QString path() const { return m_file.path(); }
    // Whether a change waits to be written.
    [[nodiscard]] bool unsaved() const { return m_session.unsaved(); }

    // The student's edits; none of them does anything while the notebook is read-only.
    // A reading taken by hand: added to the latest run, whatever its kind.
    void recordByHand(const lab::notebook::Row& row);
    void setAutoRecord(bool on);
    // "新实验": a new, empty run from now on.
    void startRun();
    // Deletes rows of one run, given by their indices in it.
    void removeRows(std::size_t run, std::span<const std::size_t> rows);
    // Empties the notebook of every run.
    void clear();
    // Tells the student something about the notebook (see message()).
    void tell(const QString& message);

    // Writes the notebook now if a change waits.
    void flush();

    // While changed() tells of a reading kept: where it went in the latest run. None for any
    // other change.
    [[nodiscard]] std::optional<lab::notebook::Recorded> recordedNow() const { return m_recordedNow; }

    // The clock readings are stamped with; the system clock unless a test gives its own.
    void setClock(std::function<std::int64_t()> clock) { m_clock = std::move(clock); }

    [[nodiscard]] std::int64_t now() const override;
    // Kept while automatic recording is on and the notebook is not read-only.
    void automaticReading(const lab::notebook::Row& row) override;

signals:
    // The notebook's runs, rows or setting changed.
    void changed();
    // message() changed.
    void messageChanged();
    // Storing failed after it had worked: the student should hear of it where they look.
    void storingFailed();
    // The first reading taken here could not go into the notebook: another program holds it.
    void firstReadingKeptAside();
    // The file became this program's: every edit goes in from now on.
    void accessChanged();

private:
    // Follows an edit: when it changed the notebook, a write is due and the window is told.
    void edited(bool changedNotebook);
    // Follows an edit other than a reading: written at once, since the journal holds readings
    // only.
    void editedBeyondJournal(bool changedNotebook);
    // Follows a reading: into the journal, when it was kept.
    void recorded(bool kept, const lab::notebook::Row& row);
    // A change could not be stored, for this reason.
    void storingProblem(const QString& problem);
    // While waiting: takes the file when it is free, else follows it.
    void lookAtFile();
    // While waiting: the readings kept aside that are not on the disk yet go into this program's
    // own journal; the first one is told.
    void keepAside();

    NotebookFile m_file;
    lab::notebook::NotebookSession m_session;
    QString m_message;
    QString m_writeProblem;  // why the last write failed, until one succeeds
    QTimer m_saveTimer;
    QTimer m_followTimer;  // runs while waiting
    std::size_t m_keptAsideOnDisk = 0;  // the first readings kept aside that are in the journal
    std::function<std::int64_t()> m_clock;
    std::optional<lab::notebook::Recorded> m_recordedNow;
};
