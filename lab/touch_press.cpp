/*
 * Turns a touch's down, moves, waiting and lift into mouse steps through three states: Up,
 * Deciding (down, no button chosen) and Pressed (a button is down). Each call returns the steps
 * its change produces, and play feeds them to the laboratory in order. held has to be called as
 * time passes; moved and up call it first, so a touch past kHold becomes a right press before
 * anything else happens.
 */
#include "lab/touch_press.h"

#include <cstdlib>

#include "lab/laboratory.h"
#include "scene/mouse_gestures.h"

namespace lab {

using Kind = PointerStep::Kind;

// Each axis is checked alone, so a touch kStillTwips + 1 twips off in x only has moved away.
bool TouchPress::movedAway(Point p) const {
    return std::abs(p.x - m_start.x) > kStillTwips || std::abs(p.y - m_start.y) > kStillTwips;
}

std::vector<PointerStep> TouchPress::down(Point p, Milliseconds at) {
    // A new touch first releases whatever the previous one still holds.
    std::vector<PointerStep> steps = cancel();
    m_state = State::Deciding;
    m_start = p;
    m_last = p;
    m_since = at;
    steps.push_back({Kind::Move, p, 0});
    return steps;
}

std::vector<PointerStep> TouchPress::moved(Point p, Milliseconds at) {
    std::vector<PointerStep> steps;
    if (m_state == State::Up) {
        return steps;
    }
    if (m_state == State::Deciding) {
        // The hold is checked before the move, so a touch held past kHold that then moves drags
        // with the right button.
        steps = held(at);
        if (m_state == State::Deciding && movedAway(p)) {
            m_state = State::Pressed;
            m_button = kLeftButton;
            // The press lands where the touch began; the Move that follows brings the pointer to
            // the new point.
            steps.push_back({Kind::Press, m_start, kLeftButton});
        }
    }
    m_last = p;
    if (m_state == State::Pressed) {
        steps.push_back({Kind::Move, p, 0});
    }
    return steps;
}

std::vector<PointerStep> TouchPress::held(Milliseconds at) {
    // Fires once: with down at 1000 ms, held at 1499 gives nothing and at 1500 gives the right
    // press, and after that the state is Pressed.
    if (m_state != State::Deciding || at - m_since < kHold) {
        return {};
    }
    m_state = State::Pressed;
    m_button = kRightButton;
    return {{Kind::Press, m_start, kRightButton}};
}

std::vector<PointerStep> TouchPress::up(Point p, Milliseconds at) {
    std::vector<PointerStep> steps = held(at);
    if (m_state == State::Deciding) {
        // A tap: the left button goes down where the touch began and comes up where it lifted.
        steps.push_back({Kind::Press, m_start, kLeftButton});
        steps.push_back({Kind::Release, p, kLeftButton});
    } else if (m_state == State::Pressed) {
        // Releases the button that was pressed, at the point where the touch lifted.
        steps.push_back({Kind::Release, p, m_button});
    }
    m_state = State::Up;
    return steps;
}

std::vector<PointerStep> TouchPress::cancel() {
    std::vector<PointerStep> steps;
    if (m_state == State::Pressed) {
        // cancel has no point of its own, so the release uses the last point seen.
        steps.push_back({Kind::Release, m_last, m_button});
    }
    m_state = State::Up;
    return steps;
}

void play(Laboratory& lab, WindowId window, const std::vector<PointerStep>& steps) {
    for (const PointerStep& step : steps) {
        switch (step.kind) {
            case Kind::Press: lab.press(window, step.at, step.button); break;
            case Kind::Release: lab.release(window, step.at, step.button); break;
            case Kind::Move: lab.move(window, step.at); break;
        }
    }
}

}  // namespace lab
