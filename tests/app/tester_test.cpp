// The tester through the mouse: the power prompt, the voltage knob, the current-multiplier knob
// and the zero and calibrate knobs, read off the two readouts after the timer's ticks.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "scene/form2_catalogue.h"
#include "tests/app/bench_driver.h"
#include "tester/tester_controls.h"

using namespace lab::form2;
using lab::WindowId;

namespace {

// Somewhere in the middle of the knob close-up, whichever mark it shows.
const QPoint kCloseUp(114, 446);

// Each click at kCloseUp moves the knob one mark: left turns it up, while right and middle turn it
// down, as the multiplier test shows. It stops at marks 1 and 11.
void turnKnob(BenchDriver& d, int presses, Qt::MouseButton button = Qt::LeftButton) {
    for (int i = 0; i < presses; ++i) {
        d.clickAt(WindowId::Form2, kCloseUp, button);
    }
}

// Opens the close-up (at the left-hand calibrate mark) and turns it to `position` (1 to 11).
void setKnob(BenchDriver& d, int position) {
    // Clicking Label15 opens the close-up at mark 1, so position - 1 turns reach the mark;
    // setKnob(d, 9) clicks eight times.
    d.click(Label15);
    turnKnob(d, position - 1);
    ASSERT_EQ(lab::knobPosition(d.scene(WindowId::Form2)), position);
}

// Each press is one step of the pressed knob with the given button.
void pressTimes(BenchDriver& d, int element, int presses, Qt::MouseButton button) {
    for (int i = 0; i < presses; ++i) {
        d.press(element, button);
    }
}

}  // namespace

TEST(PowerPrompt, NoAtStartLeavesTheReadoutsHidden) {
    BenchDriver d;
    // Label11 opens the power prompt, Label16 to Label19, and Label18 answers no and closes all
    // four.
    d.click(Label11);
    for (const int e : {Label16, Label17, Label18, Label19}) {
        EXPECT_TRUE(d.shown(e)) << d.scene(WindowId::Form2).row(e).name;
    }
    d.click(Label18);
    for (const int e : {Label16, Label17, Label18, Label19}) {
        EXPECT_FALSE(d.shown(e)) << d.scene(WindowId::Form2).row(e).name;
    }
    EXPECT_FALSE(d.readoutVisible(Text1));
    EXPECT_FALSE(d.readoutVisible(Text2));
}

TEST(PowerPrompt, YesShowsTheReadoutsAndNoHidesThemKeepingTheValues) {
    BenchDriver d;
    d.click(Label15);  // the knob close-up, at the left-hand calibrate mark
    // The prompt closes at once, but the readouts show only from the next tick; -99.3 is the
    // calibrate reading at mark 1.
    d.switchTester(true);
    EXPECT_FALSE(d.shown(Label16));
    d.tick();
    EXPECT_TRUE(d.readoutVisible(Text1));
    EXPECT_TRUE(d.readoutVisible(Text2));
    EXPECT_EQ(d.readout(Text1), "-99.3");
    EXPECT_EQ(d.readout(Text2), "-1.96");

    d.switchTester(false);
    EXPECT_FALSE(d.readoutVisible(Text1));
    EXPECT_FALSE(d.readoutVisible(Text2));
    // The knobs still work while the tester is off.
    d.press(Label22);
    d.press(Label21);
    EXPECT_TRUE(d.shown(Image14));

    // The presses made while the tester was off show after this tick: one voltage step up gives
    // -1.86 and one calibrate step up gives -99.2, the same as CalibrateOneUp.
    d.tick();
    d.switchTester(true);
    EXPECT_TRUE(d.readoutVisible(Text1));
    EXPECT_EQ(d.readout(Text1), "-99.2");
    EXPECT_EQ(d.readout(Text2), "-1.86");
}

TEST(PowerPrompt, ClicksOnTheOpenPromptOutsideItsButtonsChangeNothing) {
    BenchDriver d;
    d.click(Label11);
    // Label16 and Label19 are parts of the open prompt that are not its buttons, like Label11
    // under it.
    d.click(Label16);
    d.click(Label19);
    d.click(Label11);  // what of the tester's panel the prompt leaves uncovered
    for (const int e : {Label16, Label17, Label18, Label19}) {
        EXPECT_TRUE(d.shown(e));
    }
    EXPECT_FALSE(d.readoutVisible(Text1));
}

TEST(VoltageKnob, StepsThroughTheFineBandAsTheVoltageReadoutShows) {
    BenchDriver d;
    d.switchTester(true);
    struct Step {
        int presses;
        Qt::MouseButton button;
        const char* voltage;
    };
    // Up from the start through the fine band and out of it, then back down into it.
    const std::vector<Step> steps{
        {1, Qt::LeftButton, "-1.86"},   {1, Qt::LeftButton, "-1.76"},
        {1, Qt::LeftButton, "-1.73"},   {1, Qt::LeftButton, "-1.7"},
        {39, Qt::LeftButton, "-0.53"},  {1, Qt::LeftButton, "-0.5"},
        {1, Qt::LeftButton, "-0.4"},    {4, Qt::LeftButton, "0"},
        {1, Qt::LeftButton, "0.1"},     {1, Qt::RightButton, "0"},
        {5, Qt::RightButton, "-0.5"},   {1, Qt::RightButton, "-0.6"},
        {1, Qt::MiddleButton, "-0.62"}, {1, Qt::RightButton, "-0.64"},
    };
    // Going up, the steps are 0.1 outside the fine band and 0.03 inside it: -1.76 to -1.73, and 39
    // presses from -1.7 to -0.53. Going down from -0.6, a middle or right press takes 0.02.
    for (const Step& s : steps) {
        pressTimes(d, Label22, s.presses, s.button);
        // The readout changes only on a tick, so each group of presses is followed by one.
        d.tick();
        ASSERT_EQ(d.readout(Text2), s.voltage);
    }
}

TEST(VoltageKnob, OneStepFromTheStartGivesTheDarkCurrentAtTheFirstDecade) {
    BenchDriver d;
    setKnob(d, 3);  // x10^-1
    d.switchTester(true);
    // At mark 3, one voltage step up gives -1.86 and a dark current of -6.8E-08; two steps down
    // give -2.06 and -2.38E-07.
    d.press(Label22);
    d.tick();
    EXPECT_EQ(d.readout(Text1), "-6.8E-08");
    EXPECT_EQ(d.readout(Text2), "-1.86");
    d.press(Label22, Qt::RightButton);
    d.press(Label22, Qt::RightButton);
    d.tick();
    EXPECT_EQ(d.readout(Text1), "-2.38E-07");
    EXPECT_EQ(d.readout(Text2), "-2.06");
}

TEST(MultiplierKnob, ShowsTheReadingOfEachOfItsElevenMarks) {
    BenchDriver d;
    d.switchTester(true);
    d.click(Label15);
    // Left-hand calibrate and zero, x10^-1 to x10^-7, right-hand zero and calibrate, with the
    // values the tester starts with.
    const std::vector<std::string> readings{"-99.3",    "0.04",    "-1.7E-07", "-1.7E-06",
                                            "-1.7E-05", "-0.00017", "-0.0017", "-0.017",
                                            "-0.17",    "0.04",    "-99.3"};
    // Marks 1 and 11 read the calibrate value, marks 2 and 10 the zero value, and marks 3 to 9 the
    // same current a decade apart, from -1.7E-07 to -0.17.
    for (int position = 1; position <= 11; ++position) {
        if (position > 1) {
            turnKnob(d, 1);
        }
        ASSERT_EQ(lab::knobPosition(d.scene(WindowId::Form2)), position);
        EXPECT_TRUE(d.shown(Image14)) << "the close-up's base picture stays under every mark";
        d.tick();
        EXPECT_EQ(d.readout(Text1).toStdString(), readings[static_cast<std::size_t>(position - 1)])
            << "mark " << position;
    }
    // Three more turns past mark 11 leave it there, because the knob stops rather than wrapping.
    turnKnob(d, 3);
    EXPECT_EQ(lab::knobPosition(d.scene(WindowId::Form2)), 11);

    for (int position = 10; position >= 1; --position) {
        // Right and middle turn down alike, and they alternate here.
        turnKnob(d, 1, position % 2 == 0 ? Qt::RightButton : Qt::MiddleButton);
        ASSERT_EQ(lab::knobPosition(d.scene(WindowId::Form2)), position);
    }
    d.tick();
    EXPECT_EQ(d.readout(Text1), "-99.3");
    // Likewise, two down turns at mark 1 leave it at mark 1, with every mark overlay below hidden.
    turnKnob(d, 2, Qt::RightButton);
    EXPECT_EQ(lab::knobPosition(d.scene(WindowId::Form2)), 1);
    for (const int e : {Image15, Image16, Image17, Image19, Image20, Image21, Image22, Image23,
                        Image24, Image25}) {
        EXPECT_FALSE(d.shown(e)) << d.scene(WindowId::Form2).row(e).name;
    }
}

TEST(MultiplierKnob, ClosedCloseUpFreezesTheCurrentReadoutAndReopensAtTheLeftCalibrateMark) {
    BenchDriver d;
    setKnob(d, 9);  // x10^-7
    d.switchTester(true);
    d.tick();
    EXPECT_EQ(d.readout(Text1), "-0.17");

    // Closing the close-up leaves no mark, and the current readout keeps -0.17 while the voltage
    // still moves to -1.86.
    d.click(Label15);
    EXPECT_EQ(lab::knobPosition(d.scene(WindowId::Form2)), std::nullopt);
    d.press(Label22);
    d.tick();
    EXPECT_EQ(d.readout(Text1), "-0.17");
    EXPECT_EQ(d.readout(Text2), "-1.86");

    // Reopening starts again at mark 1, so the next tick reads the calibrate value.
    d.click(Label15);
    EXPECT_EQ(lab::knobPosition(d.scene(WindowId::Form2)), 1);
    d.tick();
    EXPECT_EQ(d.readout(Text1), "-99.3");
}

// The zero and calibrate knobs, read at the knob mark that shows them.
using Presses = std::vector<std::pair<int, Qt::MouseButton>>;

// One zero or calibrate case: presses on Label20 or Label21 are made before the knob is set and
// the tester switched on, then Text1 is read at knobPosition.
struct KnobCase {
    const char* name;
    int knobPosition;
    Presses presses;  // made before the tester is on
    const char* reading;
};

// gtest prints a case by its name in failure messages.
void PrintTo(const KnobCase& c, std::ostream* os) { *os << c.name; }

class ZeroAndCalibrate : public testing::TestWithParam<KnobCase> {};

TEST_P(ZeroAndCalibrate, ReadingAtItsMark) {
    const KnobCase& c = GetParam();
    BenchDriver d;
    for (const auto& [element, button] : c.presses) {
        d.press(element, button);
    }
    setKnob(d, c.knobPosition);
    d.switchTester(true);
    d.tick();
    EXPECT_EQ(d.readout(Text1), c.reading);
}

namespace {

// Returns n copies of the same press.
Presses times(int n, int element, Qt::MouseButton button) {
    return Presses(static_cast<std::size_t>(n), {element, button});
}

// Joins two press lists, with a's presses first.
Presses operator+(Presses a, const Presses& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

// Zero steps by 0.01 from 0.04, so four down show .00 and a fifth shows -0.01. Calibrate steps by
// 0.1 from -99.3 and reaches -100 after seven down. A knob set at the other kind's mark reads that
// mark's start value, whatever was pressed. The case names become the test names.
INSTANTIATE_TEST_SUITE_P(
    Tester, ZeroAndCalibrate,
    testing::Values(
        KnobCase{"ZeroAtStart", 2, {}, "0.04"},
        KnobCase{"ZeroAfterFourDown", 2, times(4, Label20, Qt::RightButton), ".00"},
        KnobCase{"ZeroAfterFiveDown", 2, times(5, Label20, Qt::RightButton), "-0.01"},
        KnobCase{"ZeroUpFromDotZero", 2,
                 times(4, Label20, Qt::RightButton) + times(1, Label20, Qt::LeftButton), "0.01"},
        KnobCase{"ZeroMiddleButtonStepsDown", 2, times(4, Label20, Qt::MiddleButton), ".00"},
        KnobCase{"ZeroAtTheRightHandMark", 10, times(4, Label20, Qt::RightButton), ".00"},
        KnobCase{"ZeroHiddenAtTheCalibrateMark", 1, times(4, Label20, Qt::RightButton), "-99.3"},
        KnobCase{"CalibrateAtStart", 1, {}, "-99.3"},
        KnobCase{"CalibrateAfterSevenDown", 1, times(7, Label21, Qt::RightButton), "-100"},
        KnobCase{"CalibrateOneUp", 1, times(1, Label21, Qt::LeftButton), "-99.2"},
        KnobCase{"CalibrateThreeUp", 1, times(3, Label21, Qt::LeftButton), "-99"},
        KnobCase{"CalibrateMiddleButtonStepsDown", 11, times(7, Label21, Qt::MiddleButton),
                 "-100"},
        KnobCase{"CalibrateHiddenAtAZeroMark", 10, times(7, Label21, Qt::RightButton), "0.04"}),
    [](const testing::TestParamInfo<KnobCase>& p) { return std::string(p.param.name); });
