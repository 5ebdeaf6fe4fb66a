/*
 * Steps the bench voltage once per press and then recomputes the photocurrent from the new voltage
 * and the light on the tube. Each step is then told to the listener.
 */
#include "scene/mouse_gestures.h"
#include "tester/tester.h"
#include "tester/photocurrent.h"
#include "tester/tester_controls.h"

namespace lab {
namespace {

// Between these two voltages (both excluded) the knob moves in fine steps.
constexpr int kFineBandLow = -180;
constexpr int kFineBandHigh = -50;
constexpr int kFineUp = 3;
constexpr int kFineDown = 2;
constexpr int kCoarse = 10;

}  // namespace

void Label22_MouseDown(Tester& tester, int button) {
    Measurements& v = tester.values;
    const int before = v.VoltageCentivolts;
    // The band is judged on the voltage before the step. From -50 a left press gives -40 and a
    // right press -60; from -60 they give -57 and -62.
    const bool fine = before > kFineBandLow && before < kFineBandHigh;
    if (button == kLeftButton) {
        v.VoltageCentivolts = before + (fine ? kFineUp : kCoarse);
    } else {
        v.VoltageCentivolts = before - (fine ? kFineDown : kCoarse);
    }
    v.PhotoCurrent = photoCurrent(v.VoltageCentivolts, lightOnTube(tester.bench), v.PhotoCurrent);
    tester.listener.voltageStepped();
}

}  // namespace lab
