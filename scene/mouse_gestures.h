// Turns raw button presses, releases and moves over elements into the events the handlers know:
// Click, mouse-down and mouse-move.
#pragma once

#include <optional>
#include <vector>

namespace lab {

enum class MouseEvent { Click, MouseDown, MouseMove };

// Button codes as handlers receive them.
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;

struct ElementEvent {
    int element = 0;
    MouseEvent event = MouseEvent::MouseMove;
    int button = 0;

    friend bool operator==(const ElementEvent&, const ElementEvent&) = default;
};

class MouseGestures {
public:
    // A press over an element (or over nothing). The second press of a double click raises
    // nothing: neither a mouse-down nor, on its release, a Click.
    std::vector<ElementEvent> press(std::optional<int> element, int button, bool secondOfDouble);
    // A release: Click when the left or right button comes up over the element it went down on.
    std::vector<ElementEvent> release(std::optional<int> element, int button);
    std::vector<ElementEvent> move(std::optional<int> element);

private:
    struct Pressed {
        std::optional<int> element;
        int button = 0;
        bool raisesClick = false;
    };
    std::optional<Pressed> m_pressed;
};

}  // namespace lab
