#include "lab/keyboard.h"

#include <algorithm>

#include "lab/laboratory.h"
#include "lab/parts.h"
#include "scene/actionable.h"

namespace lab {
namespace {

bool isReadout(WindowId window, int part) { return partAt(window, part).role == PartRole::Readout; }

}  // namespace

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
    if (std::find(offered.begin(), offered.end(), action) == offered.end()) {
        return false;
    }
    const Scene& scene = lab.scene(window);
    const Point p = *actionablePoint(scene, *reachableElement(scene, partAt(window, part)));
    const int button = action == PartAction::Decrease ? kRightButton : kLeftButton;
    lab.press(window, p, button);
    lab.release(window, p, button);
    return true;
}

std::optional<int> Keyboard::focus(const Laboratory& lab, WindowId window) const {
    const std::optional<int> part = m_focus[slotOf(window)];
    if (part && isShowing(lab.scene(window), partAt(window, *part))) {
        return part;
    }
    return std::nullopt;
}

bool Keyboard::key(Laboratory& lab, WindowId window, Key key) {
    if (key == Key::Tab || key == Key::BackTab) {
        moveFocus(lab, window, key == Key::Tab);
        return true;
    }
    const std::optional<int> focused = focus(lab, window);
    if (focused && isReadout(window, *focused)) {
        return false;
    }
    switch (key) {
        case Key::Space:
        case Key::Enter: return focused && act(lab, window, *focused, PartAction::Press);
        case Key::Increase: return focused && act(lab, window, *focused, PartAction::Increase);
        case Key::Decrease: return focused && act(lab, window, *focused, PartAction::Decrease);
        case Key::Escape:
            if (window == WindowId::Form2) {
                return false;
            }
            lab.closedByUser(window);
            return true;
        case Key::Tab:
        case Key::BackTab: break;
    }
    return false;
}

void Keyboard::moveFocus(Laboratory& lab, WindowId window, bool forward) {
    const int count = partCount(window);
    std::optional<int>& focus = m_focus[slotOf(window)];
    // From the focused part, or from just before the first (just after the last) part.
    const int from = focus ? *focus : (forward ? -1 : count);
    const int direction = forward ? 1 : -1;
    const Scene& scene = lab.scene(window);
    for (int step = 1; step <= count; ++step) {
        const int at = ((from + step * direction) % count + count) % count;
        const Part& part = partAt(window, at);
        if (!takesFocus(part.role) || !isShowing(scene, part)) {
            continue;
        }
        focus = at;
        // Arriving on a hotspot is what the pointer arriving there is: its caption shows.
        const int element = *reachableElement(scene, part);
        if (scene.row(element).kind == ElementKind::Hotspot) {
            lab.move(window, *actionablePoint(scene, element));
        }
        return;
    }
}

void Keyboard::fieldFocus(WindowId window, std::optional<int> readout) {
    std::optional<int>& focus = m_focus[slotOf(window)];
    if (readout) {
        const auto parts = partsOf(window);
        for (int i = 0; i < partCount(window); ++i) {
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

void Keyboard::forget(WindowId window) { m_focus[slotOf(window)].reset(); }

}  // namespace lab
