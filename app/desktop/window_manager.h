// What the program tells the window manager and asks of it, before a window is first shown: the
// type of a window, from which it draws the title bar, and the frame it will draw around one
// (title bar and borders), so that a window can be centred with its frame. On X11 only; on other
// platforms the toolkit's defaults stand.
#pragma once

#include <QMargins>
#include <optional>

class QWidget;

// How long the window manager is given to answer: it answers at once, or not at all.
inline constexpr int kFrameRequestWaitMs = 200;

// Asks the window manager what frame it will give the window, in logical pixels: on X11 through
// the EWMH request _NET_REQUEST_FRAME_EXTENTS, which creates the native window but does not show
// it. Nothing where there is no window manager, where it does not offer the request or does not
// answer in time, and on any platform other than X11.
[[nodiscard]] std::optional<QMargins> frameBeforeShow(QWidget* window);

// Gives a window that is not yet created natively the utility type (_NET_WM_WINDOW_TYPE_UTILITY)
// of a tool window, which window managers draw with a narrow title bar, while it stays an
// ordinary top-level window that nothing owns.
void markAsUtilityWindow(QWidget* window);
