// A finger or a pen on a window: a tap is a left click, a touch held still presses the right
// button, a touch that moves away first drags with the left button; and what it gives the
// laboratory is what the mouse would.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "lab/touch_press.h"
#include "lab_fixture.h"

namespace {

using lab::PointerStep;
using lab::TouchPress;
using Kind = PointerStep::Kind;
using Steps = std::vector<PointerStep>;

constexpr lab::Point kAt{1000, 2000};
constexpr int kStill = TouchPress::kStillTwips;
constexpr lab::Milliseconds kHold = TouchPress::kHold;

PointerStep press(lab::Point p, int button) { return {Kind::Press, p, button}; }
PointerStep release(lab::Point p, int button) { return {Kind::Release, p, button}; }
PointerStep moveTo(lab::Point p) { return {Kind::Move, p, 0}; }
lab::Point offset(int dx, int dy) { return {kAt.x + dx, kAt.y + dy}; }

// One touch: what happens to it, and every step it gives, in order.
struct Touch {
    enum class Does { Move, Hold, Lift, Cancel };
    Does does;
    lab::Point at{};
    lab::Milliseconds time = 0;
};

struct TouchCase {
    const char* name;
    std::vector<Touch> after;  // what follows the touch going down at kAt at time 0
    Steps steps;               // the steps after the first move to kAt
};

std::ostream& operator<<(std::ostream& os, const TouchCase& c) { return os << c.name; }

class Touches : public testing::TestWithParam<TouchCase> {};

TEST_P(Touches, GiveTheMouseSteps) {
    const TouchCase& c = GetParam();
    TouchPress touch;
    EXPECT_EQ(touch.down(kAt, 0), Steps{moveTo(kAt)});
    Steps steps;
    for (const Touch& t : c.after) {
        Steps more;
        switch (t.does) {
            case Touch::Does::Move: more = touch.moved(t.at, t.time); break;
            case Touch::Does::Hold: more = touch.held(t.time); break;
            case Touch::Does::Lift: more = touch.up(t.at, t.time); break;
            case Touch::Does::Cancel: more = touch.cancel(); break;
        }
        steps.insert(steps.end(), more.begin(), more.end());
    }
    EXPECT_EQ(steps, c.steps);
    EXPECT_FALSE(touch.isDown());
}

using D = Touch::Does;
constexpr int L = lab::kLeftButton;
constexpr int R = lab::kRightButton;

INSTANTIATE_TEST_SUITE_P(
    Cases, Touches,
    testing::Values(
        TouchCase{"TapIsLeftClick", {{D::Lift, kAt, 120}}, {press(kAt, L), release(kAt, L)}},
        // A finger wobbles: within the still distance a tap stays a tap, released where it lifts.
        TouchCase{"TapWithWobble",
                  {{D::Move, offset(kStill, -kStill), 50}, {D::Lift, offset(kStill, 0), 90}},
                  {press(kAt, L), release(offset(kStill, 0), L)}},
        TouchCase{"LiftJustBeforeTheHold", {{D::Lift, kAt, kHold - 1}},
                  {press(kAt, L), release(kAt, L)}},
        TouchCase{"HeldIsRightButton",
                  {{D::Hold, {}, kHold - 1}, {D::Hold, {}, kHold}, {D::Hold, {}, kHold + 100},
                   {D::Lift, kAt, kHold + 300}},
                  {press(kAt, R), release(kAt, R)}},
        // No tick came between: the lift itself finds the touch held long enough.
        TouchCase{"HeldWithoutTick", {{D::Lift, kAt, kHold + 10}}, {press(kAt, R), release(kAt, R)}},
        // The right button goes down where the touch began, then follows it.
        TouchCase{"HeldThenMoved",
                  {{D::Hold, {}, kHold}, {D::Move, offset(600, 0), kHold + 50},
                   {D::Lift, offset(600, 0), kHold + 80}},
                  {press(kAt, R), moveTo(offset(600, 0)), release(offset(600, 0), R)}},
        TouchCase{"MovedAwayDragsLeft",
                  {{D::Move, offset(kStill + 1, 0), 40}, {D::Move, offset(300, 300), 80},
                   {D::Hold, {}, kHold + 100}, {D::Lift, offset(300, 300), kHold + 200}},
                  {press(kAt, L), moveTo(offset(kStill + 1, 0)), moveTo(offset(300, 300)),
                   release(offset(300, 300), L)}},
        TouchCase{"CancelBeforeDecidingDoesNothing", {{D::Cancel, {}, 0}}, {}},
        TouchCase{"CancelReleasesWhereItWas",
                  {{D::Hold, {}, kHold}, {D::Move, offset(200, 0), kHold + 10}, {D::Cancel, {}, 0}},
                  {press(kAt, R), moveTo(offset(200, 0)), release(offset(200, 0), R)}}),
    [](const testing::TestParamInfo<TouchCase>& param) { return std::string(param.param.name); });

// Nothing before the touch goes down, and nothing after it lifted.
TEST(TouchPress, IgnoresMovesWhileUp) {
    TouchPress touch;
    EXPECT_EQ(touch.moved(kAt, 0), Steps{});
    EXPECT_EQ(touch.held(kHold * 2), Steps{});
    EXPECT_EQ(touch.up(kAt, kHold * 2), Steps{});
}

// Through the laboratory: a held finger on the voltage knob turns it down, a tap turns it up, as
// the right and left buttons of the mouse do.
using TouchOnTheBench = labtest::Bench;

TEST_F(TouchOnTheBench, HeldFingerTurnsTheVoltageKnobDown) {
    const lab::Rect knob = bench().row(lab::form2::Label22).rect;
    const lab::Point on{knob.left + knob.width / 2, knob.top + knob.height / 2};
    const int start = lab.values().VoltageCentivolts;
    TouchPress touch;
    lab::play(lab, lab::WindowId::Form2, touch.down(on, 1000));
    lab::play(lab, lab::WindowId::Form2, touch.held(1000 + kHold));
    lab::play(lab, lab::WindowId::Form2, touch.up(on, 1000 + kHold + 50));
    EXPECT_EQ(lab.values().VoltageCentivolts, start - 10);
    lab::play(lab, lab::WindowId::Form2, touch.down(on, 3000));
    lab::play(lab, lab::WindowId::Form2, touch.up(on, 3100));
    EXPECT_EQ(lab.values().VoltageCentivolts, start);
}

}  // namespace
