// The lab notebook's file in the user's data folder, its journal of the readings recorded since
// it was last written, and the lock that keeps a second running program from writing them. A file
// that does not read as a notebook is set aside under a new name, never written over; a save that
// fails leaves the file as it was.
#pragma once

#include <QLockFile>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "notebook/records.h"

class NotebookFile {
public:
    static constexpr const char* kFileName = "notebook.txt";
    // Beside the file: the journal, and the temporary file a save writes before it takes the
    // file's place.
    static constexpr const char* kJournalSuffix = ".journal";
    static constexpr const char* kSavingSuffix = ".saving";
    // A second program's own journal while it waits for the file: ".waiting-<its pid>".
    static constexpr const char* kWaitingSuffix = ".waiting-";

    // The file in `folder`, which is made when it does not exist yet.
    explicit NotebookFile(const QString& folder);
    NotebookFile(const NotebookFile&) = delete;
    NotebookFile& operator=(const NotebookFile&) = delete;
    ~NotebookFile();

    struct Opened {
        lab::notebook::Notebook notebook;
        bool readOnly = false;
        // Another program holds the file: it is shown as that program left it, and the readings
        // taken here are kept aside (keepAside) until the lock is this program's (takeOver).
        bool waiting = false;
        QString message;  // one line for the student; empty when all went well
        // Readings of the journal folded into the notebook: the file does not hold them yet.
        std::size_t journalReadings = 0;
    };
    // Takes the lock and reads the notebook: an empty one when there is no file yet. Held by
    // another program, the file is only read (read-only). A file that is too large, damaged,
    // foreign or newer is set aside and the notebook starts empty; if it cannot be moved, the
    // notebook is read-only so that nothing writes over it. The journal's readings that follow
    // the file are folded into the notebook, also a read-only one (they are shown, not written).
    [[nodiscard]] Opened open();

    // While waiting: takes the lock when the other program has let it go (ended, or killed), and
    // reads the notebook as open() does, the readings of waiting programs that have ended folded
    // in; nothing while the other program still holds it.
    [[nodiscard]] std::optional<Opened> takeOver();
    // While waiting: the file and the other program's journal when either changed since they were
    // last read; nothing when neither did or the file does not read.
    [[nodiscard]] std::optional<lab::notebook::Notebook> followed();
    // While waiting: appends readings to this program's own journal (made with the first one)
    // and puts them on the disk. False, with the reason, when it could not: then none of them
    // is in it.
    bool keepAside(std::span<const lab::notebook::Row> rows, QString* problem);
    // What the student is told while another program holds the file.
    [[nodiscard]] static QString heldByAnother();
    // Writes the notebook to a file of the student's choosing, as carefully as its own file.
    static bool writeCopy(const lab::notebook::Notebook& notebook, const QString& path);

    // Writes the whole notebook through a temporary file that replaces the old one only once all
    // of it is on the disk, then begins a new journal. False, with the reason in one line, when
    // it could not be written: the old file stays as it was.
    bool write(const lab::notebook::Notebook& notebook, QString* problem);

    // Appends a reading just recorded to the journal and puts it on the disk. False, with the
    // reason, when it could not; from then on nothing is appended until the next write().
    bool journal(const lab::notebook::Row& row, QString* problem);
    // The notebook changed otherwise than by a reading: the journal no longer follows it until
    // the next write().
    void journalFallsBehind() { m_journalFollows = false; }

    [[nodiscard]] QString path() const { return m_path; }

private:
    // Moves the file to a name of its own; the new name, or empty when it could not be moved.
    [[nodiscard]] QString setAside();
    // Reads the journal beside the file into the notebook; how many readings it took. Where the
    // notebook is writable and the journal holds no reading, the journal begins again.
    std::size_t foldJournal(lab::notebook::Notebook& notebook, bool writable);
    // Empties the journal and heads it with the file's mark; false when that failed.
    bool beginJournal();
    void closeJournal();
    // Reads the file into `opened`, once the lock is this program's or known to be another's.
    void read(Opened& opened);
    // Folds the journals of waiting programs that have ended into the notebook; how many
    // readings they held. They go once the file holding them is written.
    std::size_t foldEndedWaiting(lab::notebook::Notebook& notebook);
    // The file's and the journal's size and time of change, to see whether they changed.
    [[nodiscard]] QString stateOnDisk() const;

    QString m_folder;
    QString m_path;
    QLockFile m_lock;
    std::uint64_t m_mark = 0;      // what the file on the disk is known by
    int m_journalFd = -1;          // open for appending while the journal follows the notebook
    bool m_journalFollows = false; // the file and the journal together hold the notebook
    QString m_followedState;       // while waiting: stateOnDisk() when last read
    int m_waitingFd = -1;          // this program's own journal while it waits, locked
    QString m_waitingPath;
    // Journals of waiting programs (this one's included) folded in, each held locked, removed
    // once a write holds their readings.
    std::vector<std::pair<QString, int>> m_foldedWaiting;
};
