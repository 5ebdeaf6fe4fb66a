#include "scene/routing.h"

#include <cassert>

namespace lab {

void RoutingTable::add(WindowId window, int element, MouseEvent event, Handler handler) {
    const bool inserted = m_routes.emplace(std::tuple{window, element, event}, handler).second;
    assert(inserted && "one handler per element and event");
    (void)inserted;
}

Handler RoutingTable::find(WindowId window, int element, MouseEvent event) const {
    const auto it = m_routes.find(std::tuple{window, element, event});
    return it == m_routes.end() ? nullptr : it->second;
}

}  // namespace lab
