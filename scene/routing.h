// Which handler a mouse event on an element reaches.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "scene/mouse_gestures.h"
#include "scene/windows.h"

namespace lab {

// A routed handler, bound to whatever it acts on; it takes the button code, which Click and
// mouse-move handlers ignore.
using Handler = std::function<void(int button)>;

// Binds a handler to its context: one that takes the button (mouse-down) or one that does not
// (Click, mouse-move).
template <class Context>
Handler bind(void (*handler)(Context&, int), Context& context) {
    return [handler, &context](int button) { handler(context, button); };
}
template <class Context>
Handler bind(void (*handler)(Context&), Context& context) {
    return [handler, &context](int /*button*/) { handler(context); };
}

class RoutingTable {
public:
    // One handler per element and event. A second entry for the same element and event, or an
    // entry for an element that cannot take the mouse, is kept out and listed by problems().
    void add(WindowId window, int element, MouseEvent event, Handler handler);
    // The handler for an event, or nullptr: events without an entry are ignored.
    [[nodiscard]] const Handler* find(WindowId window, int element, MouseEvent event) const;

    // Everything wrong with the entries: duplicates, entries without a handler, and entries for
    // elements that do not exist in their window or never take the mouse (shapes and lines).
    [[nodiscard]] std::vector<std::string> problems() const;

private:
    std::map<std::tuple<WindowId, int, MouseEvent>, Handler> m_routes;
    std::vector<std::string> m_problems;
};

}  // namespace lab
