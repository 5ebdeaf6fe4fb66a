// The zero and calibrate knobs, read off the current readout at the matching knob mark.
#include <gtest/gtest.h>

#include <string>

#include "lab_fixture.h"

namespace {

using namespace lab::form2;
using labtest::Bench;

// Each test in this fixture starts with the knob turned to mark 2, and presses() sends the same
// button to Label20 count times, so every click is one separate step.
class ZeroKnob : public Bench {
protected:
    ZeroKnob() { turnKnobTo(2); }  // the left zero mark
    void presses(int count, int button) {
        for (int i = 0; i < count; ++i) {
            down(Label20, button);
        }
    }
};

// The first reading is 0.04 and each right click takes off a hundredth. Four clicks reach zero,
// which reads ".00" with no leading digit, and a fifth goes below zero to "-0.01".
TEST_F(ZeroKnob, FourRightClicksBringTheReadingToZero) {
    EXPECT_EQ(currentReadout(), "0.04");
    presses(4, lab::kRightButton);
    EXPECT_EQ(currentReadout(), ".00");
    presses(1, lab::kRightButton);
    EXPECT_EQ(currentReadout(), "-0.01");
}

// ZeroDrift is checked as well as the text. One left click after zero reads "0.01" and stores 1,
// so the drift is kept in whole hundredths.
TEST_F(ZeroKnob, ALeftClickFromZeroReadsOneHundredth) {
    presses(4, lab::kRightButton);
    presses(1, lab::kLeftButton);
    EXPECT_EQ(currentReadout(), "0.01");
    EXPECT_EQ(lab.values().ZeroDrift, 1);
}

// The middle button steps the same way as the right one, so four presses from 0.04 also reach
// ".00".
TEST_F(ZeroKnob, TheMiddleButtonStepsDown) {
    presses(4, lab::kMiddleButton);
    EXPECT_EQ(currentReadout(), ".00");
}

// This fixture opens the knob close-up instead of turning the knob, and its presses go to Label21.
class CalibrateKnob : public Bench {
protected:
    CalibrateKnob() { openKnobCloseUp(); }  // the left calibrate mark
    void presses(int count, int button) {
        for (int i = 0; i < count; ++i) {
            down(Label21, button);
        }
    }
};

// Seven tenths taken off -99.3 build up floating-point error to -99.99999999999996, and the
// readout rounds that to "-100".
TEST_F(CalibrateKnob, SevenRightClicksReadMinus100ThoughTheValueIsNotQuite) {
    EXPECT_EQ(currentReadout(), "-99.3");
    presses(7, lab::kRightButton);
    EXPECT_EQ(currentReadout(), "-100");
    EXPECT_EQ(lab.values().CalibrationReading, -99.99999999999996);
}

// A left click adds a tenth, from -99.3 to -99.2. Two more reach -99, which shows without a
// trailing ".0".
TEST_F(CalibrateKnob, LeftClicksStepUpByATenth) {
    presses(1, lab::kLeftButton);
    EXPECT_EQ(currentReadout(), "-99.2");
    presses(2, lab::kLeftButton);
    EXPECT_EQ(currentReadout(), "-99");
}

// 993 tenths added to -99.3 should be zero, but the error built up over the steps leaves a tiny
// value. The readout shows it in exponent form instead of rounding it away.
TEST_F(CalibrateKnob, TheRoundingErrorOf993StepsShowsInsteadOfZero) {
    presses(993, lab::kLeftButton);
    EXPECT_NE(lab.values().CalibrationReading, 0.0);
    EXPECT_EQ(currentReadout(), "-1.36171629527837E-12");
}

TEST_F(CalibrateKnob, TheMiddleButtonStepsDown) {
    presses(1, lab::kMiddleButton);
    EXPECT_EQ(currentReadout(), "-99.4");
}

// The plain Bench fixture keeps the knob off both marks. The clicks still change the stored values
// while the readout keeps its load text. Moving to the matching mark then shows the results: four
// right clicks from 0.04 read ".00", and one left click from -99.3 reads "-99.2".
TEST_F(Bench, ZeroAndCalibrateWorkWithTheKnobElsewhereAndTheTesterOff) {
    // Close-up closed, tester off.
    for (int i = 0; i < 4; ++i) {
        down(Label20, lab::kRightButton);
    }
    down(Label21, lab::kLeftButton);
    EXPECT_EQ(currentReadout(), "-0.01");  // frozen at its load text

    turnKnobTo(10);  // the right zero mark
    EXPECT_EQ(currentReadout(), ".00");
    clickAt(labtest::at::kKnobCloseUp);  // the right calibrate mark
    EXPECT_EQ(currentReadout(), "-99.2");
}

}  // namespace
