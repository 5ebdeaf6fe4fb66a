// Waiting for a window of the program to be on screen or in front, in a way that holds on a
// loaded machine and under the sanitizers. A window system takes its time; the only limit is a
// deadline long enough that reaching it means the window never came.
#pragma once

#include <QDeadlineTimer>
#include <QTest>
#include <QWidget>

namespace windowwait {

// How long a window may take to come: a minute, far beyond any start-up under load.
inline constexpr int kPatienceMs = 60'000;
// How long one request to bring a window in front is given before it is made again.
inline constexpr int kAskAgainMs = 1'000;

// The window is exposed: the window system shows it.
[[nodiscard]] inline bool exposed(QWidget* window) {
    return QTest::qWaitForWindowExposed(window, kPatienceMs);
}

// The window becomes the active one by itself (the program brought it in front).
[[nodiscard]] inline bool becomesActive(QWidget* window) {
    return QTest::qWaitForWindowActive(window, kPatienceMs);
}

// The window is brought in front, as the student does with a click on it, and becomes the active
// one. It is exposed first: an X server without a window manager drops a request to focus a
// window it has not mapped yet. The request is made again while it has not taken: a window
// shown just before takes the focus when the server maps it, after a request for this one.
[[nodiscard]] inline bool inFront(QWidget* window) {
    if (!exposed(window)) {
        return false;
    }
    const QDeadlineTimer deadline(kPatienceMs);
    while (!deadline.hasExpired()) {
        window->activateWindow();
        if (QTest::qWaitForWindowActive(window, kAskAgainMs)) {
            return true;
        }
    }
    return false;
}

}  // namespace windowwait
