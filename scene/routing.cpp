/*
 * RoutingTable keys handlers by window, element and event in an ordered map. add checks each entry
 * against the window's catalogue and records a readable message rather than stopping. find is a
 * plain lookup that returns nullptr when there is no entry.
 */
#include "scene/routing.h"

#include <utility>

#include "scene/element.h"
#include "scene/scene.h"

namespace lab {
namespace {

std::string describe(WindowId window, int element, MouseEvent event) {
    // This array is indexed by the MouseEvent value, so its order must stay Click, MouseDown,
    // MouseMove.
    const char* events[] = {"Click", "mouse-down", "mouse-move"};
    const auto rows = windowSpec(window).catalogue;
    // An element outside the catalogue is named by its number, for example "element 99", since it
    // has no row to take a name from.
    const std::string name = element >= 0 && element < static_cast<int>(rows.size())
                                 ? std::string(rows[static_cast<std::size_t>(element)].name)
                                 : "element " + std::to_string(element);
    return std::string(windowSpec(window).name) + "." + name + " " +
           events[static_cast<int>(event)];
}

}  // namespace

void RoutingTable::add(WindowId window, int element, MouseEvent event, Handler handler) {
    const auto rows = windowSpec(window).catalogue;
    // The range check comes first because the row lookup below depends on it.
    if (element < 0 || element >= static_cast<int>(rows.size())) {
        m_problems.push_back(describe(window, element, event) + ": no such element");
        return;
    }
    if (!takesMouse(rows[static_cast<std::size_t>(element)].kind)) {
        m_problems.push_back(describe(window, element, event) + ": never takes the mouse");
        return;
    }
    if (!handler) {
        m_problems.push_back(describe(window, element, event) + ": no handler");
        return;
    }
    // emplace never overwrites an existing entry, so the first handler for a key stays.
    if (!m_routes.emplace(std::tuple{window, element, event}, std::move(handler)).second) {
        m_problems.push_back(describe(window, element, event) + ": routed twice");
    }
}

const Handler* RoutingTable::find(WindowId window, int element, MouseEvent event) const {
    const auto it = m_routes.find(std::tuple{window, element, event});
    return it == m_routes.end() ? nullptr : &it->second;
}

// Returns a copy of the list.
std::vector<std::string> RoutingTable::problems() const { return m_problems; }

}  // namespace lab
