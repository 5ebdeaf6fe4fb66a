#pragma once

namespace lab {
class RoutingTable;
// The bench's own entries: hover captions and the step hints button.
void addSceneRoutes(RoutingTable& routes);
}  // namespace lab
