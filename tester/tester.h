// What the tester's handlers act on: the bench scene (its knob pictures, readouts and power
// prompt, and the light-path pictures the phototube model reads) and the measurement values; and
// whom they tell of a voltage step.
#pragma once

#include "scene/scene.h"
#include "tester/measurements.h"

namespace lab {

// Hears what the tester's handlers did that the scene and the values do not show by themselves.
class TesterListener {
public:
    // The voltage knob took one step, either way.
    virtual void voltageStepped() = 0;

protected:
    ~TesterListener() = default;
};

struct Tester {
    Scene& bench;
    Measurements& values;
    TesterListener& listener;
};

}  // namespace lab
