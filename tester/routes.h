#pragma once

namespace lab {
class RoutingTable;
// The tester's entries: voltage, zero and calibrate knobs, the multiplier knob, the prompt.
void addTesterRoutes(RoutingTable& routes);
}  // namespace lab
