// The tester's entries in the routing table: voltage, zero and calibrate knobs, the multiplier
// knob and its close-up, and the power prompt.
#pragma once

namespace lab {

class RoutingTable;
struct Tester;

void addTesterRoutes(RoutingTable& routes, Tester& tester);

}  // namespace lab
