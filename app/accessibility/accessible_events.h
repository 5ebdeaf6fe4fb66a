// Tells assistive technology what changed among a window's parts: a part shown or hidden, a new
// description (a reading, a knob's mark, what is fitted), the keyboard focus on a part. Changes
// are gathered until the event loop comes round again, so that a handler's steps are told as the
// one change a student sees. The readout fields tell their own changes.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <optional>
#include <string>
#include <vector>

#include "lab/laboratory.h"

class QAccessibleInterface;
class QWidget;

class AccessibleEvents : public QObject {
    Q_OBJECT

public:
    // How long words wait for a window to come to the front. A window the student's key put away
    // or closed hands the front to the window under it, and a window the key opened takes the
    // front; the window manager activates either a moment later: what the step did is said after
    // the screen reader has named that window and its focused part, not before. A program left at
    // the back is not kept silent longer.
    static constexpr int kWaitForFrontMs = 400;

    // Tells of the parts of `window`, which shows the laboratory's window `id`.
    AccessibleEvents(QWidget& window, lab::WindowId id, lab::Laboratory& lab);

    // Something in the window changed; it is told once the event loop comes round.
    void changed();
    // The window came to the front: the focused part is told again, with what it shows now.
    void focusAgain();
    // The window was closed and is to be shown again as new: nothing of it has been told.
    void forget();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Seen {
        bool showing = false;
        std::string description;
        bool operator==(const Seen&) const = default;
    };

    void tell();
    [[nodiscard]] std::vector<Seen> look() const;

    void say(QAccessibleInterface* window);
    // Whether words are to wait for a window of the program to come to the front.
    [[nodiscard]] bool waitForFront();
    // Whether this window was shown a moment ago and has not yet told, at the front, its focused
    // part.
    [[nodiscard]] bool comingToFront() const;
    // Whether any window of the program is coming to the front.
    [[nodiscard]] static bool windowComingToFront();

    QWidget& m_window;
    lab::Laboratory& m_lab;
    lab::WindowId m_id;
    std::vector<Seen> m_seen;   // what was last told, by part; empty: nothing told yet
    std::optional<int> m_focus;
    bool m_pending = false;
    // Since when no window of the program has been at the front with words to say; invalid while
    // one is.
    QElapsedTimer m_withoutFront;
    // Since this window was shown, until it has told its focus at the front; invalid otherwise.
    QElapsedTimer m_shownAt;
};
