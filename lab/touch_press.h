// A finger or a pen on a window: it has no second button, yet the knobs turn down only with the
// right one. A short tap is a click of the left button; a touch held still for a while presses
// the right button where it went down; a touch that moves away first presses the left button and
// drags. The front end passes each touch on with the time it happened; the answer is the mouse's
// presses, releases and moves, for the laboratory's own input rule.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "scene/element.h"
#include "scene/windows.h"

namespace lab {

class Laboratory;

struct PointerStep {
    enum class Kind { Press, Release, Move };
    Kind kind = Kind::Move;
    Point at{};
    int button = 0;

    friend bool operator==(const PointerStep& a, const PointerStep& b) {
        return a.kind == b.kind && a.at.x == b.at.x && a.at.y == b.at.y && a.button == b.button;
    }
};

using Milliseconds = std::int64_t;

class TouchPress {
public:
    // Held this long without moving away, a touch is the right button.
    static constexpr Milliseconds kHold = 500;
    // A touch that stays within this distance of where it went down has not moved away: four
    // pixels, in twips.
    static constexpr int kStillTwips = 4 * kTwipsPerPixel;

    // The finger or pen went down: the pointer comes to the point, no button yet.
    std::vector<PointerStep> down(Point p, Milliseconds at);
    // It moved while down.
    std::vector<PointerStep> moved(Point p, Milliseconds at);
    // Time passes with the touch down and still: once held long enough, the right button goes
    // down at the point where the touch began.
    std::vector<PointerStep> held(Milliseconds at);
    // It lifted: a tap clicks the left button, a held touch releases what it pressed.
    std::vector<PointerStep> up(Point p, Milliseconds at);
    // The touch was taken away by the system: whatever it pressed is released where it was.
    std::vector<PointerStep> cancel();

    [[nodiscard]] bool isDown() const { return m_state != State::Up; }

private:
    enum class State { Up, Deciding, Pressed };

    [[nodiscard]] bool movedAway(Point p) const;

    State m_state = State::Up;
    Point m_start{};
    Point m_last{};
    Milliseconds m_since = 0;
    int m_button = 0;
};

// Plays the steps into the laboratory, as the window would pass the mouse on.
void play(Laboratory& lab, WindowId window, const std::vector<PointerStep>& steps);

}  // namespace lab
