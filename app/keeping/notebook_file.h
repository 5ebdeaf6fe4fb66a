// The lab notebook's file in the user's data folder, its journal of the readings recorded since
// it was last written, and the lock that keeps a second running program from writing them. A file
// that does not read as a notebook is set aside under a new name, never written over; a save that
// fails leaves the file as it was.
#pragma once

#include <QLockFile>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "notebook/records.h"

class NotebookFile {
public:
    static constexpr const char* kFileName = "notebook.txt";
    // Beside the file: the journal, and the temporary file a save writes before it takes the
    // file's place.
    static constexpr const char* kJournalSuffix = ".journal";
    static constexpr const char* kSavingSuffix = ".saving";

    // The file in `folder`, which is made when it does not exist yet.
    explicit NotebookFile(const QString& folder);
    NotebookFile(const NotebookFile&) = delete;
    NotebookFile& operator=(const NotebookFile&) = delete;
    ~NotebookFile();

    struct Opened {
        lab::notebook::Notebook notebook;
        bool readOnly = false;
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

    QString m_folder;
    QString m_path;
    QLockFile m_lock;
    std::uint64_t m_mark = 0;      // what the file on the disk is known by
    int m_journalFd = -1;          // open for appending while the journal follows the notebook
    bool m_journalFollows = false; // the file and the journal together hold the notebook
};
