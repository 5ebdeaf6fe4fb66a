// The engine's own entries in the routing table: the hover captions of the bench and of the
// filter box window, and the step hints button.
#pragma once

namespace lab {

class RoutingTable;
class Scene;

void addCaptionRoutes(RoutingTable& routes, Scene& bench, Scene& filterBox);

}  // namespace lab
