// The lab notebook once the student has opened it: the notebook with its file, which the bench
// writes into from then on, and its window, which stays (hidden when closed) until the program
// ends.
#pragma once

#include <QIcon>
#include <QString>
#include <memory>

#include "desktop/lab_fonts.h"
#include "keeping/notebook_keeper.h"
#include "lab/laboratory.h"
#include "notes/notebook_window.h"

class NotebookDesk {
public:
    // Reads the notebook from its file in `folder` and makes its window, not yet shown. The
    // window's texts fall back on the bundled Chinese face where the desktop's font has none.
    NotebookDesk(lab::Laboratory& lab, const QString& folder, const LabFonts& fonts,
                 const QIcon& icon);
    // The bench stops writing; the notebook is written if a change waits.
    ~NotebookDesk();
    NotebookDesk(const NotebookDesk&) = delete;
    NotebookDesk& operator=(const NotebookDesk&) = delete;

    // Shows the window, or brings it to the front.
    void show();
    // Puts the window beside the bench, moving the bench when the two fit side by side.
    void placeBeside(QWidget& bench);
    // The program ends: the window goes and the notebook is written.
    void putAway();

    [[nodiscard]] NotebookKeeper& keeper() { return m_keeper; }
    [[nodiscard]] NotebookWindow& window() { return *m_window; }

private:
    lab::Laboratory& m_lab;
    NotebookKeeper m_keeper;
    std::unique_ptr<NotebookWindow> m_window;
};
