/*
 * Turns keys and assistive-technology actions into the same press and release the mouse would
 * make, and keeps each window's keyboard focus in step with what the bench shows. Every key but
 * Tab and Shift+Tab, and every action, starts the announcer through listen and then runs lab::act,
 * which checks actionsOf and clicks at the part's actionable point. Keyboard::act records which
 * parts were showing before the click, so follow can move the focus into what the click opened, or
 * back to the part that opened what vanished. Focus, opener and keys-used are kept per window slot
 * and cleared by forget. The speech a step produces is handed out only after ticked has run.
 */
#include "lab/keyboard.h"

#include <algorithm>
#include <utility>

#include "lab/laboratory.h"
#include "lab/parts.h"
#include "scene/actionable.h"
#include "scene/form2_catalogue.h"

namespace lab {
namespace {

// partAt indexes without a range check, so part must lie in [0, partCount(window)).
bool isReadout(WindowId window, int part) { return partAt(window, part).role == PartRole::Readout; }

// What a press on the bench can open, and where the focus goes into it: the part that shows, by
// its first element, and the part that takes the focus.
struct Entrance {
    int shows;
    int focusOn;
};
// follow tries these in order and takes the first that has just appeared; only the prompt sends
// the focus to a part other than the one whose appearance is tested.
constexpr Entrance kEntrances[] = {
    {form2::Label16, form2::Label17},  // the power prompt: its question, and "Yes"
    {form2::Image25, form2::Image25},  // the current-multiplier knob's close-up
    {form2::Image11, form2::Image11},  // the dark-box window's close-up
    {form2::Label30, form2::Label30},  // the step hints panel
};

// Returns the lowest index whose first element matches. Nothing when no part starts with the
// element, which makes follow skip that entrance.
std::optional<int> partWith(WindowId window, int element) {
    const auto parts = partsOf(window);
    for (int i = 0; i < partCount(window); ++i) {
        if (parts[static_cast<std::size_t>(i)].elements.front() == element) {
            return i;
        }
    }
    return std::nullopt;
}

// Indexed like partsOf, so follow can compare each part before and after a click.
std::vector<bool> showingParts(const Laboratory& lab, WindowId window) {
    std::vector<bool> showing;
    for (const Part& part : partsOf(window)) {
        showing.push_back(isShowing(lab.scene(window), part));
    }
    return showing;
}

}  // namespace

// Label30 is a Text part, so it takes a stop only through this exception, and only on the bench.
bool takesTabStop(WindowId window, const Part& part) {
    return takesFocus(part.role) ||
           (window == WindowId::Form2 && part.elements.front() == form2::Label30);
}

// Decided by the routes of the element that stands for the part now, not by its role. Only a Click
// route gives {Press}; a MouseDown route gives {Press, Increase, Decrease}, because that handler
// is told which button went down.
std::vector<PartAction> actionsOf(const Laboratory& lab, WindowId window, int part) {
    const auto element = reachableElement(lab.scene(window), partAt(window, part));
    if (!element) {
        return {};
    }
    const RoutingTable& routes = lab.routes();
    const bool down = routes.find(window, *element, MouseEvent::MouseDown) != nullptr;
    const bool click = routes.find(window, *element, MouseEvent::Click) != nullptr;
    std::vector<PartAction> actions;
    if (click || down) {
        actions.push_back(PartAction::Press);
    }
    if (down) {
        actions.push_back(PartAction::Increase);
        actions.push_back(PartAction::Decrease);
    }
    return actions;
}

bool act(Laboratory& lab, WindowId window, int part, PartAction action) {
    const std::vector<PartAction> offered = actionsOf(lab, window, part);
    // An empty offer also covers the part being unreachable, so reachableElement below has a
    // value.
    if (std::find(offered.begin(), offered.end(), action) == offered.end()) {
        return false;
    }
    const Scene& scene = lab.scene(window);
    const Point p = *actionablePoint(scene, *reachableElement(scene, partAt(window, part)));
    // Only Decrease uses the right button, so on a knob Press and Increase send the same click.
    const int button = action == PartAction::Decrease ? kRightButton : kLeftButton;
    // A press and a release at the same point, so the gesture rule raises mouse-down and then
    // Click on one element.
    lab.press(window, p, button);
    lab.release(window, p, button);
    return true;
}

// The stored focus is kept while its part is hidden, so it returns when the part shows again.
std::optional<int> Keyboard::focus(const Laboratory& lab, WindowId window) const {
    const std::optional<int> part = m_focus[slotOf(window)];
    if (part && isShowing(lab.scene(window), partAt(window, *part))) {
        return part;
    }
    return std::nullopt;
}

bool Keyboard::key(Laboratory& lab, WindowId window, Key key) {
    // Tab works even from a readout and does not start the announcer.
    if (key == Key::Tab || key == Key::BackTab) {
        moveFocus(lab, window, key == Key::Tab);
        // Once set, windowFocused stops handing this window's focus to a readout.
        m_keysUsed[slotOf(window)] = true;
        return true;
    }
    const std::optional<int> focused = focus(lab, window);
    // The readout keeps Space, Enter and Escape for its text field; false reports that the key did
    // nothing here.
    if (focused && isReadout(window, *focused)) {
        return false;
    }
    // Started before the click, so the announcer's view of the bench comes from before the change.
    listen(lab);
    // Without a focused part, Space, Enter, Increase and Decrease do nothing and return false.
    const bool used = [&] {
        switch (key) {
            case Key::Space:
            case Key::Enter: return focused && act(lab, window, *focused, PartAction::Press);
            case Key::Increase: return focused && act(lab, window, *focused, PartAction::Increase);
            case Key::Decrease: return focused && act(lab, window, *focused, PartAction::Decrease);
            default: return keyOnWindow(lab, window, key);
        }
    }();
    // A key that did nothing never clears an earlier use.
    m_keysUsed[slotOf(window)] = m_keysUsed[slotOf(window)] || used;
    return used;
}

bool Keyboard::act(Laboratory& lab, WindowId window, int part, PartAction action) {
    listen(lab);
    // Must be taken before the click, or follow could not tell what the click opened.
    const std::vector<bool> before = showingParts(lab, window);
    if (!lab::act(lab, window, part, action)) {
        return false;
    }
    follow(lab, window, before, part);
    // Assignment, not append: a step's words replace any speech not yet taken.
    m_speech = m_announcer.afterStep(lab.bench());
    // Holds the words back until the next tick adds the readouts it writes.
    m_ticked = false;
    return true;
}

void Keyboard::listen(const Laboratory& lab) {
    if (!m_listening) {
        m_announcer.start(lab.bench());
        m_listening = true;
    }
}

// Before the first key or action, ticks add nothing. A step giving "A" and a tick giving "B"
// become "A", the separator, then "B".
void Keyboard::ticked(const Scene& bench) {
    if (!m_listening) {
        return;
    }
    m_ticked = true;
    const std::string sentence = m_announcer.afterTick(bench);
    if (!sentence.empty()) {
        if (!m_speech.empty()) {
            m_speech += kSpeechSeparator;
        }
        m_speech += sentence;
    }
}

// Before a tick, returns empty and keeps the speech. After one, it hands the speech over and
// clears it; m_ticked stays true, so later tick sentences come out at once.
std::string Keyboard::takeSpeech() { return m_ticked ? std::exchange(m_speech, {}) : std::string(); }

bool Keyboard::keyOnWindow(Laboratory& lab, WindowId window, Key key) {
    switch (key) {
        case Key::Escape:
            // Escape never ends the program from the bench; other windows go through closedByUser,
            // which also calls forget here.
            if (window == WindowId::Form2) {
                return false;
            }
            lab.closedByUser(window);
            return true;
        default: return false;
    }
}

void Keyboard::follow(Laboratory& lab, WindowId window, const std::vector<bool>& showingBefore,
                      std::optional<int> pressed) {
    const Scene& scene = lab.scene(window);
    std::optional<int>& focus = m_focus[slotOf(window)];
    std::optional<int>& opener = m_opener[slotOf(window)];
    if (window == WindowId::Form2) {
        for (const Entrance& entrance : kEntrances) {
            const auto shows = partWith(window, entrance.shows);
            const auto into = partWith(window, entrance.focusOn);
            // The entrance applies only when its part has just become reachable and its target is
            // reachable too.
            if (shows && into && !showingBefore[static_cast<std::size_t>(*shows)] &&
                isShowing(scene, partAt(window, *shows)) && isShowing(scene, partAt(window, *into))) {
                opener = pressed;
                focus = into;
                // Skips the return-to-opener step below.
                return;
            }
        }
    }
    // Only one opener is remembered; it is cleared after use, so the return happens once.
    if (focus && !isShowing(scene, partAt(window, *focus)) && opener &&
        isShowing(scene, partAt(window, *opener))) {
        focus = opener;
        opener.reset();
        arrive(lab, window, *focus);
    }
}

void Keyboard::arrive(Laboratory& lab, WindowId window, int part) {
    const Scene& scene = lab.scene(window);
    // Arriving on a hotspot is what the pointer arriving there is: its caption shows.
    const int element = *reachableElement(scene, partAt(window, part));
    // Other kinds of part take the focus without moving the pointer.
    if (scene.row(element).kind == ElementKind::Hotspot) {
        lab.move(window, *actionablePoint(scene, element));
    }
}

std::optional<int> Keyboard::windowFocused(Laboratory& lab, WindowId window, bool activated) {
    // Only on activation and before any key has been used in the window; the first showing readout
    // in Tab order wins.
    if (activated && !m_keysUsed[slotOf(window)]) {
        const Scene& scene = lab.scene(window);
        for (int i = 0; i < partCount(window); ++i) {
            if (isReadout(window, i) && isShowing(scene, partAt(window, i))) {
                m_focus[slotOf(window)] = i;
                return i;
            }
        }
    }
    // Drops the focus only if it sits on a readout.
    fieldFocus(window, std::nullopt);
    return focus(lab, window);
}

void Keyboard::moveFocus(Laboratory& lab, WindowId window, bool forward) {
    const int count = partCount(window);
    std::optional<int>& focus = m_focus[slotOf(window)];
    // From the focused part, or from just before the first (just after the last) part.
    const int from = focus ? *focus : (forward ? -1 : count);
    const int direction = forward ? 1 : -1;
    const Scene& scene = lab.scene(window);
    // At most count steps; if no part qualifies, the focus stays, and an empty window never enters
    // the loop.
    for (int step = 1; step <= count; ++step) {
        // With count 24: forward from 23 gives (24 % 24 + 24) % 24 = 0, and backward from 0 gives
        // (-1 % 24 + 24) % 24 = 23.
        const int at = ((from + step * direction) % count + count) % count;
        const Part& part = partAt(window, at);
        if (!takesTabStop(window, part) || !isShowing(scene, part)) {
            continue;
        }
        focus = at;
        arrive(lab, window, at);
        return;
    }
}

void Keyboard::fieldFocus(WindowId window, std::optional<int> readout) {
    std::optional<int>& focus = m_focus[slotOf(window)];
    if (readout) {
        const auto parts = partsOf(window);
        for (int i = 0; i < partCount(window); ++i) {
            // Only a Readout part whose first element matches takes the focus; otherwise the focus
            // is unchanged.
            if (parts[static_cast<std::size_t>(i)].elements.front() == *readout &&
                isReadout(window, i)) {
                focus = i;
            }
        }
        return;
    }
    if (focus && isReadout(window, *focus)) {
        focus.reset();
    }
}

void Keyboard::forget(WindowId window) {
    m_focus[slotOf(window)].reset();
    m_opener[slotOf(window)].reset();
    // Clearing this lets the readout hand-off apply again to the rebuilt window.
    m_keysUsed[slotOf(window)] = false;
}

}  // namespace lab
