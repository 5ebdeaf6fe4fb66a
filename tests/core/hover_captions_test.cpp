// Hover captions that name the parts of the bench, and the step hints button and panel.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "lab_fixture.h"

namespace {

using namespace lab::form2;
using labtest::Bench;
using Names = std::vector<std::string>;

// The twelve caption labels a hotspot can reveal. shownCaptions walks them in this order, so every
// expected name list built from it follows this order too: Label12 comes before Label25, and
// Label25 before Label26.
const std::vector<int> kHoverCaptions = {Label2,  Label4,  Label6,  Label8,  Label10, Label12,
                                         Label14, Label23, Label24, Label25, Label26, Label27};

// Returns the names of the captions visible now, in kHoverCaptions order rather than the order
// they appeared. Other visible elements, such as the step hints panel Label30, can never show up
// in the result.
Names shownCaptions(const lab::Scene& s) {
    Names names;
    for (const int c : kHoverCaptions) {
        if (s.isVisible(c)) {
            names.emplace_back(s.row(c).name);
        }
    }
    return names;
}

// One hotspot, the caption it should reveal, and that caption's expected text. The name field
// becomes the test's suffix through the instantiation's name lambda.
struct HoverCase {
    const char* name;
    int hotspot;
    int caption;
    const char* text;
};
// Gives gtest a readable name to print for a failing case instead of the struct's bytes.
void PrintTo(const HoverCase& c, std::ostream* os) { *os << c.name; }

class Hover : public Bench, public testing::WithParamInterface<HoverCase> {};

TEST_P(Hover, MoveOverTheHotspotShowsItsCaptionAndNothingElse) {
    // The move over Image1 hides the two captions visible at load, so the comparison below starts
    // from no caption shown.
    move(Image1);  // bare photograph: no caption shown
    const std::vector<bool> before = labtest::allFlags(bench());

    move(GetParam().hotspot);
    // changedBetween compares every visibility flag, so expecting exactly one name shows that the
    // move revealed this caption and changed nothing else.
    EXPECT_EQ(labtest::changedBetween(bench(), before, labtest::allFlags(bench())),
              Names{std::string(bench().row(GetParam().caption).name)});
    EXPECT_EQ(bench().row(GetParam().caption).text, GetParam().text);

    // A repeat move over the same hotspot must leave its caption visible, not toggle it off.
    move(GetParam().hotspot);  // again: stays shown
    EXPECT_TRUE(bench().isVisible(GetParam().caption));
}

// Hotspots and captions do not always pair by neighbouring numbers. Label15 shows Label26, Label28
// shows Label27, and Label20 to Label22 show Label23 to Label25.
INSTANTIATE_TEST_SUITE_P(
    TwelveHotspots, Hover,
    testing::Values(HoverCase{"LampSwitch", Label1, Label2, "汞灯开关"},
                    HoverCase{"LampHousing", Label3, Label4, "汞灯"},
                    HoverCase{"TubeEnd", Label5, Label6, "光罩"},
                    HoverCase{"DarkBox", Label7, Label8, "光电管暗盒"},
                    HoverCase{"Window", Label9, Label10, "窗口"},
                    HoverCase{"Tester", Label11, Label12, "普朗克常数测试仪"},
                    HoverCase{"FilterBox", Label13, Label14, "装有滤波片的盒子"},
                    HoverCase{"MultiplierKnob", Label15, Label26, "电流倍率"},
                    HoverCase{"ZeroKnob", Label20, Label23, "调零"},
                    HoverCase{"CalibrateKnob", Label21, Label24, "校准"},
                    HoverCase{"VoltageKnob", Label22, Label25, "电压调节"},
                    HoverCase{"RangeButton", Label28, Label27, "电压量程"}),
    [](const testing::TestParamInfo<HoverCase>& param) { return std::string(param.param.name); });

TEST_F(Bench, TheTwoCaptionsShownAtStartGoAtTheFirstMoveOverThePhotograph) {
    // At load only Label10 and Label14 are shown, and moving to the wall point is enough to hide
    // both.
    EXPECT_EQ(shownCaptions(bench()), (Names{"Label10", "Label14"}));
    moveAt(labtest::at::kWall);
    EXPECT_TRUE(shownCaptions(bench()).empty());
}

TEST_F(Bench, ThePhotographHidesAllTwelveCaptionsAndNothingElse) {
    // Visits all twelve hotspots so that every caption is shown and the photograph has each one to
    // hide.
    for (const int hotspot : {Label1, Label3, Label5, Label7, Label9, Label11, Label13, Label15,
                              Label20, Label21, Label22, Label28}) {
        move(hotspot);
    }
    ASSERT_EQ(shownCaptions(bench()).size(), 12U);
    // Opens the hints panel before taking the snapshot. The expected change list below leaves out
    // Label30, which proves the photograph does not hide it.
    click(Label29);  // the step hints panel is no hover caption
    const std::vector<bool> before = labtest::allFlags(bench());

    move(Image1);
    // Exactly the twelve caption names are expected to change, and no other element.
    EXPECT_EQ(labtest::changedBetween(bench(), before, labtest::allFlags(bench())),
              (Names{"Label27", "Label26", "Label25", "Label24", "Label23", "Label14", "Label12",
                     "Label10", "Label8", "Label6", "Label4", "Label2"}));
}

// Sequences of moves by element: captions gather until the pointer reaches bare photograph.
struct SequenceCase {
    // The elements moved over, in order, after the opening move over Image1.
    const char* name;
    std::vector<int> moves;
    // The captions expected visible at the end, in kHoverCaptions order.
    Names shown;
};
void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

class HoverSequence : public Bench, public testing::WithParamInterface<SequenceCase> {};

TEST_P(HoverSequence, LeavesTheseCaptionsShown) {
    move(Image1);
    for (const int e : GetParam().moves) {
        move(e);
    }
    EXPECT_EQ(shownCaptions(bench()), GetParam().shown);
}

// In AcrossTheTester, Label11 is visited twice but Label12 is listed once and stays shown. In
// HotspotThenKnobCloseUp, moving onto Image14 keeps Label26, and only the following Image1 clears
// it. In PicturesAndPanelsHideNothing, Label10 survives sixteen moves.
INSTANTIATE_TEST_SUITE_P(
    Moves, HoverSequence,
    testing::Values(
        SequenceCase{"DarkBoxThenWindow", {Label7, Label9}, {"Label8", "Label10"}},
        SequenceCase{"FilterBoxThenTester", {Label13, Label11}, {"Label12", "Label14"}},
        SequenceCase{"AcrossTheTester",
                     {Label15, Label11, Label11, Label22},
                     {"Label12", "Label25", "Label26"}},
        SequenceCase{"HotspotThenKnobCloseUp", {Label15, Image14}, {"Label26"}},
        SequenceCase{"HotspotCloseUpThenPhotograph", {Label15, Image14, Image1}, {}},
        SequenceCase{"ShownCaptionHidesNothing", {Label15, Label26}, {"Label26"}},
        SequenceCase{"PicturesAndPanelsHideNothing",
                     {Label9, Image4, Image5, Image11, Image12, Image13, Image2, Image3, Text1,
                      Text2, Label16, Label17, Label18, Label19, Label29, Label30},
                     {"Label10"}}),
    [](const testing::TestParamInfo<SequenceCase>& param) { return std::string(param.param.name); });

TEST_F(Bench, TheFilterBoxHotspotFor405ChangesNothingVisible) {
    // Snapshots the filter box's flags with Label2 already visible. The mouse move over
    // Form4.Label1, sent straight to handle with button 0, must leave every flag as it was.
    const std::vector<bool> before = labtest::allFlags(box());
    ASSERT_TRUE(box().isVisible(lab::form4::Label2));
    lab.handle(lab::WindowId::Form4, lab::form4::Label1, lab::MouseEvent::MouseMove, 0);
    EXPECT_EQ(labtest::allFlags(box()), before);
}

// ---------------------------------------------------------------------------------------------
// Step hints.

TEST_F(Bench, StepHintsButtonTogglesThePanel) {
    EXPECT_FALSE(bench().isVisible(Label30));
    // A left click on Label29 opens the panel, and a right click closes it again.
    click(Label29);
    EXPECT_TRUE(bench().isVisible(Label30));
    click(Label29, lab::kRightButton);
    EXPECT_FALSE(bench().isVisible(Label30));
    // This click goes through the mouse rule at a point rather than an element, and it toggles the
    // panel back on.
    clickAt({1000, 200});
    EXPECT_TRUE(bench().isVisible(Label30));
}

TEST_F(Bench, StepHintsButtonTakesNoMouseDown) {
    // Only a Click toggles the panel. A mouse-down on its own leaves it hidden.
    down(Label29, lab::kLeftButton);
    EXPECT_FALSE(bench().isVisible(Label30));
}

TEST_F(Bench, ThePanelIgnoresClicksAndEveryOtherHandlerLeavesItAlone) {
    // Opens the panel, then clicks, moves and presses on other parts. Each is expected to leave
    // Label30 visible.
    click(Label29);
    click(Label30);
    move(Label30);
    move(Image1);
    click(Label11);
    click(Label17);
    click(Label15);
    click(Label1);
    click(Label5);
    click(Label9);
    down(Label22);
    EXPECT_TRUE(bench().isVisible(Label30));
}

}  // namespace
