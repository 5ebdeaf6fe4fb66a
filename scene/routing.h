// Which handler a mouse event on an element reaches.
#pragma once

#include <map>
#include <tuple>

#include "scene/mouse_gestures.h"
#include "scene/windows.h"

namespace lab {

class Laboratory;

// Every handler takes the laboratory and the button code; Click and mouse-move handlers ignore
// the button.
using Handler = void (*)(Laboratory& lab, int button);

// Adapts a handler that takes no button (a Click or mouse-move handler) to the table.
template <void (*F)(Laboratory&)>
void onClick(Laboratory& lab, int /*button*/) {
    F(lab);
}

class RoutingTable {
public:
    void add(WindowId window, int element, MouseEvent event, Handler handler);
    // The handler for an event, or nullptr: events without an entry are ignored.
    [[nodiscard]] Handler find(WindowId window, int element, MouseEvent event) const;

private:
    std::map<std::tuple<WindowId, int, MouseEvent>, Handler> m_routes;
};

}  // namespace lab
