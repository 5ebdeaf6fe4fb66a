// The light path's entries in the routing table: lamp and cover, the dark-box window and its
// close-up, the filter box on the tester and the filter box window's items.
#pragma once

namespace lab {

class RoutingTable;
struct LightPath;

void addLightPathRoutes(RoutingTable& routes, LightPath& light);

}  // namespace lab
