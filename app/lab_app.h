// The running program: the laboratory, its four windows and the 100 ms timer.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <array>
#include <memory>

#include "app/cursors.h"
#include "app/lab_fonts.h"
#include "app/picture_cache.h"
#include "app/scene_painter.h"
#include "app/scene_window.h"
#include "scene/laboratory.h"

class LabApp : public QObject, private lab::LabObserver {
    Q_OBJECT

public:
    static constexpr int kTimerIntervalMs = 100;

    LabApp();
    ~LabApp() override;

    // Creates the bench window, runs its load handler, shows it centred and starts the timer.
    void start();

    [[nodiscard]] lab::Laboratory& laboratory() { return m_lab; }
    [[nodiscard]] PictureCache& pictures() { return m_pictures; }
    [[nodiscard]] ScenePainter& painter() { return m_painter; }
    // The window if it exists (shown or hidden), else null.
    [[nodiscard]] SceneWindow* window(lab::WindowId id) const;
    [[nodiscard]] QTimer* timer() const { return m_timer.data(); }

signals:
    // The bench window was closed and every window is gone: the program ends.
    void finished();

private:
    void elementChanged(lab::WindowId window, int element) override;
    void showWindow(lab::WindowId window) override;
    void hideWindow(lab::WindowId window) override;

    SceneWindow* create(lab::WindowId id);
    void onClosedByUser(lab::WindowId id);
    void endProgram();

    lab::Laboratory m_lab;
    LabFonts m_fonts;
    PictureCache m_pictures;
    LabCursors m_cursors;
    ScenePainter m_painter;
    std::array<QPointer<SceneWindow>, 4> m_windows;
    QPointer<QTimer> m_timer;  // a child of the bench window, gone with it
    bool m_ending = false;
};
