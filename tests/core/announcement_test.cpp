// What a student hears after each step: said once, when it shows, and nothing for what did not
// change. The readouts are said after the tick that writes them, as the student reads them.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "lab/announcement.h"
#include "lab_fixture.h"

namespace {

using namespace lab::form2;
using labtest::Bench;
using Step = std::function<void(lab::Laboratory&)>;

void clickOn(lab::Laboratory& lab, int element) {
    lab.handle(lab::WindowId::Form2, element, lab::MouseEvent::Click, lab::kLeftButton);
}
void downOn(lab::Laboratory& lab, int element, int button) {
    lab.handle(lab::WindowId::Form2, element, lab::MouseEvent::MouseDown, button);
}
void testerOn(lab::Laboratory& lab) {
    clickOn(lab, Label11);
    clickOn(lab, Label17);
    lab.tick();
}

struct HeardCase {
    const char* name;
    Step before;             // what the bench went through first, unheard
    Step step;               // the key or press
    std::string atOnce;      // heard right after it
    std::string afterTick;   // heard after the tick that follows
};

std::ostream& operator<<(std::ostream& os, const HeardCase& c) { return os << c.name; }

class Heard : public Bench, public testing::WithParamInterface<HeardCase> {};

TEST_P(Heard, OnceWhenItShows) {
    const HeardCase& c = GetParam();
    c.before(lab);
    lab::Announcer announcer;
    announcer.start(bench());
    c.step(lab);
    EXPECT_EQ(announcer.afterStep(bench()), c.atOnce);
    lab.tick();
    EXPECT_EQ(announcer.afterTick(bench()), c.afterTick);
    // Said once: the ticks that follow say nothing more.
    lab.tick();
    EXPECT_EQ(announcer.afterTick(bench()), "");
}

const Step kNothing = [](lab::Laboratory&) {};

INSTANTIATE_TEST_SUITE_P(
    Steps, Heard,
    testing::Values(
        HeardCase{"LampSwitchedOn", kNothing, [](auto& l) { clickOn(l, Label1); }, "汞灯已打开", ""},
        HeardCase{"LampSwitchedOff", [](auto& l) { clickOn(l, Label1); },
                  [](auto& l) { clickOn(l, Label1); }, "汞灯已关闭", ""},
        HeardCase{"CoverTakenOff", kNothing, [](auto& l) { clickOn(l, Label5); }, "光罩已取下", ""},
        HeardCase{"PowerPromptAsks", kNothing, [](auto& l) { clickOn(l, Label11); },
                  "注    意，测试仪的电源开关在它的后面。现在打开吗？", ""},
        // Yes closes the prompt and switches the readouts on: they are read out with the tick.
        HeardCase{"TesterSwitchedOn", [](auto& l) { clickOn(l, Label11); },
                  [](auto& l) { clickOn(l, Label17); }, "", "电流 -0.01，电压 -1.96"},
        HeardCase{"VoltageStepUp", testerOn, [](auto& l) { downOn(l, Label22, lab::kLeftButton); },
                  "", "电流 -0.01，电压 -1.86"},
        HeardCase{"VoltageStepDown", testerOn,
                  [](auto& l) { downOn(l, Label22, lab::kRightButton); }, "", "电流 -0.01，电压 -2.06"},
        // With the tester off the readouts show nothing, and nothing is said of them.
        HeardCase{"VoltageStepTesterOff", kNothing,
                  [](auto& l) { downOn(l, Label22, lab::kLeftButton); }, "", ""},
        HeardCase{"KnobCloseUpOpens", kNothing, [](auto& l) { clickOn(l, Label15); },
                  "电流倍率旋钮 校准", ""},
        HeardCase{"KnobTurnsOneMark", [](auto& l) { clickOn(l, Label15); },
                  [](auto& l) { downOn(l, Image14, lab::kLeftButton); }, "电流倍率旋钮 零点", ""},
        // Closing the close-up hides the knob: nothing new to hear of it.
        HeardCase{"KnobCloseUpCloses", [](auto& l) { clickOn(l, Label15); },
                  [](auto& l) { clickOn(l, Label15); }, "", ""},
        HeardCase{"NothingChanges", kNothing, [](auto& l) { clickOn(l, Label29); }, "", ""}),
    [](const testing::TestParamInfo<HeardCase>& param) { return std::string(param.param.name); });

// Several changes of one step are said together, in one sentence.
TEST(ChangesBetween, SaysEveryChangeInOneSentence) {
    lab::BenchView before;
    before.lamp = "汞灯已关闭";
    before.cover = "光罩已罩上";
    lab::BenchView after = before;
    after.lamp = "汞灯已打开";
    after.cover = "光罩已取下";
    after.current = "1.5";
    after.voltage = "-0.5";
    EXPECT_EQ(lab::changesBetween(before, after), "汞灯已打开，光罩已取下，电流 1.5，电压 -0.5");
    EXPECT_EQ(lab::changesBetween(after, after), "");
}

// A readout the student typed into is written over at the next tick: with no step before it,
// that tick says nothing.
TEST_F(Bench, TickWithoutStepSaysNothing) {
    testerOn(lab);
    lab::Announcer announcer;
    announcer.start(bench());
    lab.type(lab::WindowId::Form2, Text2, "12");
    lab.tick();
    EXPECT_EQ(announcer.afterTick(bench()), "");
}

// Two steps before the tick: the readouts are said once, with the values of the last.
TEST_F(Bench, TwoStepsBeforeTheTickSayTheLastReadings) {
    testerOn(lab);
    lab::Announcer announcer;
    announcer.start(bench());
    downOn(lab, Label22, lab::kLeftButton);
    EXPECT_EQ(announcer.afterStep(bench()), "");
    downOn(lab, Label22, lab::kLeftButton);
    EXPECT_EQ(announcer.afterStep(bench()), "");
    lab.tick();
    EXPECT_EQ(announcer.afterTick(bench()), "电流 -0.01，电压 -1.76");
}

}  // namespace
