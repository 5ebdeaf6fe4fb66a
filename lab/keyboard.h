// The keyboard and assistive technology in the laboratory: the keyboard focus of each window,
// what each key does, and the actions a part offers. Every key and every action runs what the
// mouse would run, through the same input rule, at a point where the mouse rule gives the pointer
// to the part.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "scene/windows.h"

namespace lab {

class Laboratory;

// The keys the laboratory knows, whichever keys of the keyboard give them.
enum class Key { Tab, BackTab, Space, Enter, Increase, Decrease, Escape };

// What a part can be asked to do: Press is a click of the left button; Increase and Decrease are
// presses of the left and of the right button on a knob.
enum class PartAction { Press, Increase, Decrease };

// The actions a part offers now: Press where a click or a press of the button reaches a handler,
// Increase and Decrease where a mouse-down handler tells the buttons apart. None while the part
// cannot be reached.
[[nodiscard]] std::vector<PartAction> actionsOf(const Laboratory& lab, WindowId window, int part);
// Does what the mouse does for the action: a press and a release of the button at the part's
// reachable point, through the laboratory's input rule. False when the part does not offer it.
bool act(Laboratory& lab, WindowId window, int part, PartAction action);

// The keyboard focus of each window: the part Tab last moved it to, or the readout the student
// clicked or tabbed into.
class Keyboard {
public:
    // The part that has the focus, while it can be reached.
    [[nodiscard]] std::optional<int> focus(const Laboratory& lab, WindowId window) const;
    // Tab and Shift+Tab move the focus through the parts that can be reached; Space and Enter
    // press, Increase and Decrease turn, and Escape closes any window but the bench. While a
    // readout has the focus it keeps every key but Tab and Shift+Tab. False: the key did nothing
    // here.
    bool key(Laboratory& lab, WindowId window, Key key);
    // The toolkit's focus went into a readout, or back to the window itself (nothing).
    void fieldFocus(WindowId window, std::optional<int> readout);
    // A window was thrown away: its next one starts without focus.
    void forget(WindowId window);

private:
    void moveFocus(Laboratory& lab, WindowId window, bool forward);

    std::array<std::optional<int>, kWindowCount> m_focus;
};

}  // namespace lab
