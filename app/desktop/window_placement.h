// Where the windows appear on the desktop. The bench and the reminders are centred, frame and
// all, on the available area of their screen; the filter box first appears where the system
// puts a new window, and when it was only put away (hidden) it comes back where it was. Showing a
// window brings it to the front and gives it the keyboard, undoing a minimise.
#pragma once

#include <QPoint>
#include <array>
#include <optional>

#include "scene/windows.h"

class QWidget;
class QMargins;

// Centres a window that is not yet shown, with the frame its window manager will give it.
void centreOnScreen(QWidget* window);
// The same with the frame already known (the window manager's answer from an earlier showing).
void centreOnScreen(QWidget* window, const QMargins& frame);

// Shows a window, or brings it back from the task bar (a maximised window stays maximised),
// raises it and makes it the active window.
void bringToFront(QWidget* window);

// The places of windows that were put away, by window.
class KeptPlaces {
public:
    // The window is about to be hidden: its place (the client area's top left) is kept.
    void keep(lab::WindowId id, const QWidget* window);
    // The window is about to be shown again: it goes back to its kept place, if any.
    void restore(lab::WindowId id, QWidget* window) const;
    // The window was closed: the next one starts where the system puts it.
    void forget(lab::WindowId id);

private:
    std::array<std::optional<QPoint>, lab::kWindowCount> m_places;
};
