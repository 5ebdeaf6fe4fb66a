// The lab notebook's file in the user's data folder, and the lock that keeps a second running
// program from writing it. A file that does not read as a notebook is set aside under a new name,
// never written over.
#pragma once

#include <QLockFile>
#include <QString>

#include "notebook/records.h"

class NotebookFile {
public:
    static constexpr const char* kFileName = "notebook.txt";

    // The file in `folder`, which is made when it does not exist yet.
    explicit NotebookFile(const QString& folder);
    NotebookFile(const NotebookFile&) = delete;
    NotebookFile& operator=(const NotebookFile&) = delete;

    struct Opened {
        lab::notebook::Notebook notebook;
        bool readOnly = false;
        QString message;  // one line for the student; empty when all went well
    };
    // Takes the lock and reads the notebook: an empty one when there is no file yet. Held by
    // another program, the file is only read (read-only). A file that is too large, damaged,
    // foreign or newer is set aside and the notebook starts empty; if it cannot be moved, the
    // notebook is read-only so that nothing writes over it.
    [[nodiscard]] Opened open();

    // Writes the whole notebook through a temporary file that replaces the old one only once it
    // is complete. False, with the reason in one line, when it could not be written.
    bool write(const lab::notebook::Notebook& notebook, QString* problem);

    [[nodiscard]] QString path() const { return m_path; }

private:
    // Moves the file to a name of its own; the new name, or empty when it could not be moved.
    [[nodiscard]] QString setAside();

    QString m_folder;
    QString m_path;
    QLockFile m_lock;
};
