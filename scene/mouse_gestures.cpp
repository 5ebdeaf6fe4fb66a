/*
 * MouseGestures tracks at most one held button. A press records it, and a release turns it into a
 * Click only when the same button comes up over the same element. Mouse-down is reported on the
 * press itself, except for the second press of a double click. Moves pass straight through.
 */
#include "scene/mouse_gestures.h"

namespace lab {

std::vector<ElementEvent> MouseGestures::press(std::optional<int> element, int button,
                                               bool secondOfDouble) {
    // The middle button (4) can raise a mouse-down but never a Click.
    const bool clickButton = button == kLeftButton || button == kRightButton;
    // The held button stays recorded, so its own release can still produce a Click.
    if (m_pressed && m_pressed->button != button) {
        // A second button while one is held: it neither starts a Click nor ends one.
        return element && !secondOfDouble
                   ? std::vector<ElementEvent>{{*element, MouseEvent::MouseDown, button}}
                   : std::vector<ElementEvent>{};
    }
    // A press over nothing records an empty element, so its release can never match one. For
    // example, left down on 5 and up on 5 gives a Click, while up on 6 gives nothing.
    m_pressed = Pressed{element, button, clickButton && !secondOfDouble};
    if (!element || secondOfDouble) {
        return {};
    }
    return {{*element, MouseEvent::MouseDown, button}};
}

std::vector<ElementEvent> MouseGestures::release(std::optional<int> element, int button) {
    // Releasing a button that is not the held one is ignored.
    if (!m_pressed || m_pressed->button != button) {
        return {};
    }
    const Pressed pressed = *m_pressed;
    m_pressed.reset();
    if (pressed.raisesClick && element && pressed.element == element) {
        return {{*element, MouseEvent::Click, button}};
    }
    return {};
}

std::vector<ElementEvent> MouseGestures::move(std::optional<int> element) {
    if (!element) {
        return {};
    }
    // Moves carry button code 0.
    return {{*element, MouseEvent::MouseMove, 0}};
}

}  // namespace lab
