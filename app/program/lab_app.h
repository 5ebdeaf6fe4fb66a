// The running program: the laboratory, its four windows and the 100 ms timer.
#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <array>
#include <memory>
#include <optional>

#include "desktop/lab_fonts.h"
#include "desktop/window_placement.h"
#include "lab/laboratory.h"
#include "scene_windows/cursors.h"
#include "scene_windows/picture_cache.h"
#include "scene_windows/scene_painter.h"
#include "scene_windows/scene_window.h"

class NotebookDesk;

class LabApp : public QObject, private lab::LabObserver {
    Q_OBJECT

public:
    static constexpr int kTimerIntervalMs = 100;
    // How long after a window is put away its picture is handed to the X server: after the
    // screen beneath it is painted again, and before the student reaches for it again.
    static constexpr int kKeepPictureAfterMs = 200;

    // What drives the laboratory's tick: the real 100 ms timer, or the caller (tests), which
    // advances it with tick().
    enum class Clock { Timer, Manual };

    explicit LabApp(Clock clock = Clock::Timer);
    ~LabApp() override;

    // Creates the bench window, runs its load handler, shows it centred and starts the timer.
    void start();
    // One tick of the laboratory, as the timer gives it.
    void tick() { m_lab.tick(); }

    [[nodiscard]] lab::Laboratory& laboratory() { return m_lab; }
    [[nodiscard]] PictureCache& pictures() { return m_pictures; }
    [[nodiscard]] ScenePainter& painter() { return m_painter; }
    // The window while it is open, shown or put away, else null (also once the student closed it).
    [[nodiscard]] SceneWindow* window(lab::WindowId id) const;
    [[nodiscard]] QTimer* timer() const { return m_timer.data(); }

    // Opens the lab notebook's window, or brings it to the front (Ctrl+L in any window). The
    // first time, the notebook is read from the user's data folder and the bench starts writing
    // into it.
    void openNotebook();
    // The same at start (--notebook), the window beside the bench.
    void openNotebookBesideBench();
    // The notebook once opened, else null.
    [[nodiscard]] NotebookDesk* notebook() const { return m_notebook.get(); }

signals:
    // The bench window was closed and every window is gone: the program ends.
    void finished();

protected:
    // Closing the bench while readings are on the disk nowhere asks first (mayEnd).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the program may end: once more the notebook is written; if readings are still on
    // the disk nowhere, the student is asked whether to end anyway, export the notebook to a
    // file of their choosing first, or go on.
    bool mayEnd();

    void elementChanged(lab::WindowId window, int element) override;
    void showWindow(lab::WindowId window) override;
    void hideWindow(lab::WindowId window) override;
    void discardWindow(lab::WindowId window) override;
    void endProgram() override;

    SceneWindow* create(lab::WindowId id);
    // A while after a window is put away or closed, when the student has moved on, hands the X
    // server its picture for the next showing (SceneWindow::keepPictureWithServer), and lets the
    // pictures painted for it go again.
    void keepPictureLater(lab::WindowId id);

    lab::Laboratory m_lab;
    PictureCache m_pictures;
    LabFonts m_fonts;
    LabCursors m_cursors;
    ScenePainter m_painter;
    std::array<QPointer<SceneWindow>, lab::kWindowCount> m_windows;
    // Windows the student closed, kept hidden to be shown again as new: a window made afresh at
    // each opening would cost the window system's buffers anew each time. Not every one is kept
    // (discardWindow).
    std::array<QPointer<SceneWindow>, lab::kWindowCount> m_closed;
    KeptPlaces m_keptPlaces;  // where windows that were put away come back
    // The frame the window manager gives each centred window, asked for when it is first shown.
    std::array<std::optional<QMargins>, lab::kWindowCount> m_frames;
    Clock m_clock;
    QPointer<QTimer> m_timer;  // a child of the bench window, gone with it
    std::unique_ptr<NotebookDesk> m_notebook;  // made when first opened
};
