// What the tester's handlers act on: the bench scene (its knob pictures, readouts and power
// prompt, and the light-path pictures the phototube model reads) and the measurement values.
#pragma once

#include "scene/scene.h"
#include "tester/measurements.h"

namespace lab {

struct Tester {
    Scene& bench;
    Measurements& values;
};

}  // namespace lab
