// Where each knob of the bench stands, as a number: the voltage knob in volts, the zero and
// calibrate knobs in the readout's own unit, the current-multiplier knob by its mark, 1 (the left
// calibrate mark) to 11 (the right one). Assistive technology shows the knobs as sliders.
#pragma once

#include <optional>

#include "lab/parts.h"

namespace lab {

class Laboratory;

struct KnobValue {
    double now = 0;
    // The knob's stops. A knob that turns on without end has none: both are where it stands.
    double least = 0;
    double most = 0;
    [[nodiscard]] bool hasStops() const { return least < most; }
};

// Nothing for a part that is no knob, or a knob that cannot be reached now.
[[nodiscard]] std::optional<KnobValue> knobValue(const Laboratory& lab, WindowId window,
                                                 const Part& part);

}  // namespace lab
