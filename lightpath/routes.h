#pragma once

namespace lab {
class RoutingTable;
// The light path's entries: lamp and cover, the dark-box window, the filter box window.
void addLightPathRoutes(RoutingTable& routes);
}  // namespace lab
