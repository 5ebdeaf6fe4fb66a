#include "scene/mouse_gestures.h"
#include "tester/tester.h"
#include "tester/tester_controls.h"

namespace lab {
namespace {

constexpr int kZeroStep = 1;
// Added and taken away unrounded, so that its rounding error accumulates as on the real knob's
// display.
constexpr double kCalibrationStep = 0.1;

}  // namespace

void Label20_MouseDown(Tester& tester, int button) {
    tester.values.ZeroDrift += button == kLeftButton ? kZeroStep : -kZeroStep;
}

void Label21_MouseDown(Tester& tester, int button) {
    double& reading = tester.values.CalibrationReading;
    if (button == kLeftButton) {
        reading = reading + kCalibrationStep;
    } else {
        reading = reading - kCalibrationStep;
    }
}

}  // namespace lab
