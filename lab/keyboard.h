// The keyboard and assistive technology in the laboratory: the keyboard focus of each window,
// what each key does, and the actions a part offers. Every key and every action runs what the
// mouse would run, through the same input rule, at a point where the mouse rule gives the pointer
// to the part.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "lab/announcement.h"
#include "lab/parts.h"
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

// Whether Tab stops at the part: at every part but text, and at the step hints panel, which is
// there to be read once it opens.
[[nodiscard]] bool takesTabStop(WindowId window, const Part& part);

// The keyboard focus of each window: the part Tab last moved it to, or the readout the student
// clicked or tabbed into. It goes where the eye goes: a key or an action that opens the power
// prompt, a close-up or the step hints puts the focus into it ("Yes" for the prompt), and when the
// part it went into goes again the focus goes back to the part that opened it.
class Keyboard {
public:
    // The part that has the focus, while it can be reached.
    [[nodiscard]] std::optional<int> focus(const Laboratory& lab, WindowId window) const;
    // Tab and Shift+Tab move the focus through the parts that can be reached; Space and Enter
    // press, Increase and Decrease turn, and Escape closes any window but the bench. While a
    // readout has the focus it keeps every key but Tab and Shift+Tab. False: the key did nothing
    // here.
    bool key(Laboratory& lab, WindowId window, Key key);
    // An action of assistive technology on a part (see act), the focus following as after a key.
    bool act(Laboratory& lab, WindowId window, int part, PartAction action);
    // The toolkit's focus came to the window itself, or (activated) the window came to the front.
    // Until a key of the laboratory's is used in it, a window that comes to the front hands its
    // focus to the first readout showing; otherwise the focus leaves a readout and stays where the
    // keyboard left it. The part that has the focus afterwards.
    std::optional<int> windowFocused(Laboratory& lab, WindowId window, bool activated);
    // The toolkit's focus went into a readout, or back to the window itself (nothing).
    void fieldFocus(WindowId window, std::optional<int> readout);
    // A window was thrown away: its next one starts without focus.
    void forget(WindowId window);

    // What the student is to hear of the keys and actions, in words (lab/announcement), since it
    // was last taken: what a step changed, with the readouts the tick after it writes, together
    // once that tick has come (a screen reader cuts short what it is saying to say the next
    // thing). A step's words take the place of any not yet taken: they are about the bench now.
    [[nodiscard]] std::string takeSpeech();
    [[nodiscard]] bool hasSpeech() const { return m_ticked && !m_speech.empty(); }
    // A tick of the timer has written the readouts.
    void ticked(const Scene& bench);

private:
    void moveFocus(Laboratory& lab, WindowId window, bool forward);
    // From the first key or action on, the announcer follows the bench.
    void listen(const Laboratory& lab);
    // A key that acts on the window rather than on a part: Escape.
    bool keyOnWindow(Laboratory& lab, WindowId window, Key key);
    // The focus lands on a part; a hotspot shows its caption, as under the pointer.
    void arrive(Laboratory& lab, WindowId window, int part);
    // After a press: into what it opened, or back to the opener of what it took away.
    void follow(Laboratory& lab, WindowId window, const std::vector<bool>& showingBefore,
                std::optional<int> pressed);

    std::array<std::optional<int>, kWindowCount> m_focus;
    std::array<std::optional<int>, kWindowCount> m_opener;  // the part that opened the focus's
    std::array<bool, kWindowCount> m_keysUsed{};
    Announcer m_announcer;
    bool m_listening = false;  // the announcer follows the bench from the first key or action on
    std::string m_speech;
    bool m_ticked = false;  // a tick has come since the last step
};

}  // namespace lab
