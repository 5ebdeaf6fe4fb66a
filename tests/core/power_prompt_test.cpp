// The tester's power prompt: the tester panel opens it, "Yes" shows the readouts, "No" hides them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "lab_fixture.h"
#include "tester/tester_controls.h"

namespace {

using namespace lab::form2;
using labtest::Bench;

// clicks are the element ids clicked in order on a fresh bench. promptShown expects all four
// prompt labels visible, and readoutsShown expects both readouts visible.
struct PromptCase {
    const char* name;
    std::vector<int> clicks;
    bool promptShown;
    bool readoutsShown;
};
void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.name; }

class PowerPrompt : public Bench, public testing::WithParamInterface<PromptCase> {};

TEST_P(PowerPrompt, YesAndNoSwitchTheReadouts) {
    for (const int element : GetParam().clicks) {
        click(element);
    }
    // The expected names follow the same order as the ids passed to visibleAmong below.
    const std::vector<std::string> prompt = {"Label19", "Label18", "Label17", "Label16"};
    const std::vector<std::string> readouts = {"Text2", "Text1"};
    EXPECT_EQ(labtest::visibleAmong(bench(), {Label19, Label18, Label17, Label16}),
              GetParam().promptShown ? prompt : std::vector<std::string>{});
    EXPECT_EQ(labtest::visibleAmong(bench(), {Text2, Text1}),
              GetParam().readoutsShown ? readouts : std::vector<std::string>{});
}

// Label11 reopens the prompt even while the readouts are on, and Label18 then turns them off.
// Label16 and Label19 are part of the prompt but change nothing when clicked.
INSTANTIATE_TEST_SUITE_P(
    Sequences, PowerPrompt,
    testing::Values(PromptCase{"AtStart", {}, false, false},
                    PromptCase{"TesterOpensPrompt", {Label11}, true, false},
                    PromptCase{"YesSwitchesOn", {Label11, Label17}, false, true},
                    PromptCase{"NoAtStartStaysOff", {Label11, Label18}, false, false},
                    PromptCase{"PromptAgainWhileOn", {Label11, Label17, Label11}, true, true},
                    PromptCase{"NoAfterYes", {Label11, Label17, Label11, Label18}, false, false},
                    PromptCase{"YesTwice", {Label11, Label17, Label11, Label17}, false, true},
                    PromptCase{"TesterTwice", {Label11, Label11}, true, false},
                    PromptCase{"PanelAndHeadingDoNothing", {Label11, Label16, Label19}, true,
                               false}),
    [](const testing::TestParamInfo<PromptCase>& param) { return std::string(param.param.name); });

// "No" only hides the readouts. Drift and voltage presses still change the values, so a later
// "Yes" shows 0.05 (drift 4 raised to 5 hundredths) and -1.86 (-196 plus 10 centivolts).
TEST_F(Bench, NoKeepsTheValuesAndTheKnobAndALaterYesShowsCurrentReadings) {
    turnKnobTo(2);  // left zero mark
    click(Label11);
    click(Label17);
    EXPECT_EQ(currentReadout(), "0.04");

    click(Label11);
    click(Label18);
    down(Label20, lab::kLeftButton);  // zero drift 5, while off
    down(Label22, lab::kLeftButton);  // -186
    // The tick refreshes the hidden readouts before the knob position is checked.
    lab.tick();
    EXPECT_EQ(lab::knobPosition(bench()), 2);

    click(Label11);
    click(Label17);
    EXPECT_EQ(bench().text(Text1), "0.05");
    EXPECT_EQ(bench().text(Text2), "-1.86");
}

// The points are the tester's knobs. Clicking them first and the shown current readout afterwards
// must leave every prompt label hidden.
TEST_F(Bench, KnobsOnTheTesterDoNotOpenThePrompt) {
    for (const lab::Point knob : {lab::Point{3500, 4900}, lab::Point{5300, 4700},
                                  lab::Point{5300, 5100}, lab::Point{6700, 4600},
                                  lab::Point{6700, 5000}}) {
        clickAt(knob);
    }
    click(Label11);
    click(Label17);
    clickAt({4500, 4800});  // the current readout, shown now
    EXPECT_TRUE(labtest::visibleAmong(bench(), {Label16, Label17, Label18, Label19}).empty());
}

// While the prompt is open, a click on the tube end shows neither Image3 nor Image12.
TEST_F(Bench, ThePromptPanelMakesTheTubeEndDead) {
    click(Label11);
    clickAt(labtest::at::kTubeEnd);
    EXPECT_FALSE(bench().isVisible(Image3));
    EXPECT_FALSE(bench().isVisible(Image12));
}

}  // namespace
