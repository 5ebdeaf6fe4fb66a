/*
 * Gives a bench knob's position as a number for sliders. The three readout knobs report endless
 * values taken from the measurements, and the multiplier knob reports its mark between fixed
 * stops.
 */
#include "lab/knob_value.h"

#include "lab/laboratory.h"
#include "scene/form2_catalogue.h"
#include "tester/knob_marks.h"
#include "tester/tester_controls.h"

namespace lab {
namespace {

// Converts hundredths to units: 250 centivolts gives 2.5 V.
constexpr double kHundredth = 0.01;

// Equal stops, so hasStops is false.
KnobValue endless(double now) { return {now, now, now}; }

}  // namespace

std::optional<KnobValue> knobValue(const Laboratory& lab, WindowId window, const Part& part) {
    if (window != WindowId::Form2 || part.role != PartRole::Knob ||
        !isShowing(lab.bench(), part)) {
        return std::nullopt;
    }
    const Measurements& v = lab.values();
    switch (part.elements.front()) {
        case form2::Label22: return endless(v.VoltageCentivolts * kHundredth);
        case form2::Label20: return endless(v.ZeroDrift * kHundredth);
        case form2::Label21: return endless(v.CalibrationReading);
        default: break;
    }
    // Only the multiplier knob reaches here; when knobPosition finds no mark, the result is
    // nothing.
    if (const auto mark = knobPosition(lab.bench())) {
        return KnobValue{static_cast<double>(*mark), kFirstKnobPosition, kLastKnobPosition};
    }
    return std::nullopt;
}

}  // namespace lab
