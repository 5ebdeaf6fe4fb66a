// The bench window's catalogue, its start state, the mouse rule and the cursors.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "lab_fixture.h"

namespace {

using namespace lab::form2;
using lab::CursorShape;
using lab::ElementKind;
using lab::Point;
using labtest::Bench;

// The names in catalogue order, which is the stacking order, topmost first.
std::vector<std::string> catalogueNames() {
    std::vector<std::string> names;
    for (const lab::ElementSpec& e : lab::form2::catalogue()) {
        names.emplace_back(e.name);
    }
    return names;
}

// ---------------------------------------------------------------------------------------------
// The catalogue as data.

TEST(BenchCatalogue, ListsTheFiftyNineElementsTopmostFirst) {
    // The stacking order of the bench window, position 1 first.
    const std::vector<std::string> expected = {
        "Text2",   "Text1",   "Line2",   "Line1",   "Label29", "Label28", "Label27", "Label26",
        "Label25", "Label24", "Label23", "Label22", "Label21", "Label20", "Label19", "Label18",
        "Label17", "Label16", "Image25", "Image24", "Image23", "Image22", "Image21", "Image20",
        "Image19", "Label15", "Image17", "Image16", "Image15", "Image14", "Image13", "Image12",
        "Image11", "Image10", "Image9",  "Image8",  "Label14", "Label13", "Label12", "Label11",
        "Image7",  "Label10", "Image6",  "Image5",  "Label9",  "Image4",  "Label8",  "Label7",
        "Shape1",  "Label6",  "Image3",  "Label5",  "Label4",  "Label3",  "Label2",  "Label1",
        "Image2",  "Label30", "Image1"};
    // Guards the literal list itself, so an entry dropped from it cannot pass unnoticed.
    ASSERT_EQ(expected.size(), 59U);
    EXPECT_EQ(catalogueNames(), expected);
    // Also checks the count directly, so the failure says the count is wrong rather than showing
    // only a differing list.
    EXPECT_EQ(lab::form2::catalogue().size(), 59U);
}

// The numbering of the knob pictures skips Image18, which is why position 5 of the knob is
// Image19.
TEST(BenchCatalogue, NamesAreUniqueAndThereIsNoImage18) {
    const std::vector<std::string> names = catalogueNames();
    const std::set<std::string> unique(names.begin(), names.end());
    // The set drops duplicates, so equal sizes mean every name occurs once.
    EXPECT_EQ(unique.size(), names.size());
    EXPECT_EQ(unique.count("Image18"), 0U);
}

// Each element's expected kind follows from its name. Hotspots are listed by name, Text1 and Text2
// are readouts, Line1 and Line2 lines, Shape1 a shape, names starting "Image" pictures, and any
// other element a caption.
TEST(BenchCatalogue, KindsFollowTheElementsRoles) {
    const std::set<std::string> hotspots = {"Label1",  "Label3",  "Label5",  "Label7",
                                            "Label9",  "Label11", "Label13", "Label15",
                                            "Label20", "Label21", "Label22", "Label28"};
    for (const lab::ElementSpec& e : lab::form2::catalogue()) {
        const std::string name(e.name);
        SCOPED_TRACE(name);
        if (hotspots.count(name) != 0) {
            EXPECT_EQ(e.kind, ElementKind::Hotspot);
            // Hotspots carry no text of their own; they only take the mouse.
            EXPECT_TRUE(e.text.empty());
        } else if (name == "Text1" || name == "Text2") {
            EXPECT_EQ(e.kind, ElementKind::Readout);
        } else if (name == "Line1" || name == "Line2") {
            EXPECT_EQ(e.kind, ElementKind::Line);
        } else if (name == "Shape1") {
            EXPECT_EQ(e.kind, ElementKind::Shape);
        } else if (name.rfind("Image", 0) == 0) {
            EXPECT_EQ(e.kind, ElementKind::Picture);
        } else {
            // Everything not matched above, such as Label2 or Label30, must be a caption.
            EXPECT_EQ(e.kind, ElementKind::Caption);
        }
    }
}

// A newly built Laboratory gives the start state. Every one of the 59 rows is checked both ways:
// the 16 listed names must be visible, and every other element hidden.
TEST(BenchCatalogue, StartStateShowsOnlyThePhotographTheStepHintsButtonAndTwoCaptions) {
    // Right after start: the photograph, "步骤提示", "装有滤波片的盒子" and "窗口"; the hotspots are
    // there but draw nothing. Everything else is hidden.
    const std::set<std::string> shown = {"Image1",  "Label29", "Label14", "Label10",
                                         "Label1",  "Label3",  "Label5",  "Label7",
                                         "Label9",  "Label11", "Label13", "Label15",
                                         "Label20", "Label21", "Label22", "Label28"};
    lab::Laboratory fresh;
    for (int i = 0; i < fresh.bench().size(); ++i) {
        const std::string name(fresh.bench().row(i).name);
        // Streams the element's name so a failure says which element is wrong.
        EXPECT_EQ(fresh.bench().isVisible(i), shown.count(name) != 0) << name;
    }
    EXPECT_EQ(fresh.bench().row(Label29).text, "步骤提示");
    EXPECT_EQ(fresh.bench().row(Label14).text, "装有滤波片的盒子");
    EXPECT_EQ(fresh.bench().row(Label10).text, "窗口");
}

// ---------------------------------------------------------------------------------------------
// Notifications: a repaint only for a real change.

class RecordingListener : public lab::SceneListener {
public:
    // Records each notification in order, so a test can count them and see which element and
    // window were reported.
    void elementChanged(lab::WindowId window, int element) override {
        changes.emplace_back(window, element);
    }
    std::vector<std::pair<lab::WindowId, int>> changes;
};

// The Scene is built straight from the catalogue with no Laboratory, so only the scene's own
// notification rule is under test.
TEST(SceneNotification, SettingAFlagToItsValueTellsNobodyAndAChangeTellsOnce) {
    lab::Scene scene(lab::WindowId::Form2, lab::form2::catalogue());
    RecordingListener listener;
    scene.setListener(&listener);

    // Setting a flag to its current value, or showing an element already shown or hiding one
    // already hidden, must send no notification.
    scene.setVisible(Image1, true);   // shown already
    scene.setVisible(Label30, false);  // hidden already
    scene.show(Label10);
    scene.hide(Image14);
    EXPECT_TRUE(listener.changes.empty());

    // A real change notifies once, carrying the window and the element index. The index is
    // compared as int because the element constant is an enum.
    scene.setVisible(Label30, true);
    ASSERT_EQ(listener.changes.size(), 1U);
    EXPECT_EQ(listener.changes[0].first, lab::WindowId::Form2);
    EXPECT_EQ(listener.changes[0].second, static_cast<int>(Label30));

    // Changing it back is a real change too, giving a second notification.
    scene.setVisible(Label30, false);
    EXPECT_EQ(listener.changes.size(), 2U);
}

TEST_F(Bench, MovingWithinAHotspotOrOverThePhotographRepaintsOnlyRealChanges) {
    // The fixture's observer sees the repaints that mouse moves cause through the laboratory.
    labtest::RecordingObserver observer;
    lab.setObserver(&observer);

    // Label9's caption "窗口" is already shown at start, so entering its hotspot changes nothing.
    move(Label9);  // "窗口" is shown from the start
    EXPECT_TRUE(observer.changes.empty());

    // Exactly two repaints: the two captions shown at start are hidden. The repeated moves find
    // them hidden already, so they add nothing.
    move(Image1);  // hides "窗口" and "装有滤波片的盒子", the only two shown
    EXPECT_EQ(observer.changes.size(), 2U);
    move(Image1);
    move(Image1);
    EXPECT_EQ(observer.changes.size(), 2U);
}

// ---------------------------------------------------------------------------------------------
// The mouse rule: the topmost visible element under the pointer, shapes and lines excepted.

struct PointCase {
    // Used as the instance suffix.
    const char* name;
    // Shows elements directly on the scene, bypassing events.
    std::function<void(lab::Scene&)> setup;
    // A point in the client area, in twips.
    Point point;
    // Catalogue name of the element expected to take the point.
    const char* takes;
};
void PrintTo(const PointCase& c, std::ostream* os) { *os << c.name; }

class MouseRule : public Bench, public testing::WithParamInterface<PointCase> {};

// nameAt applies the mouse rule to the scene after setup. The expected name is a const char*, so
// EXPECT_EQ compares it against the std::string nameAt gives.
TEST_P(MouseRule, GivesThePointToTheTopmostVisibleElement) {
    GetParam().setup(bench());
    EXPECT_EQ(nameAt(GetParam().point), GetParam().takes);
}

// The ids are copied into a vector and captured by value. An initializer_list's backing array ends
// with the full-expression, while the lambda lives on in the test parameters.
auto with(std::initializer_list<int> ids) {
    const std::vector<int> list(ids);
    return [list](lab::Scene& s) {
        for (const int id : list) {
            s.show(id);
        }
    };
}
// Leaves the scene in its start state.
const auto atStart = [](lab::Scene&) {};
constexpr Point kLabel15Strip{3300, 5200};  // where Label15 overlaps the knob close-up

// Strip cases follow the catalogue order. Image25 to Image19 lie above Label15, and Image17 to
// Image14 below it. So Label15 takes the strip at positions 1 to 4, and the position's picture
// takes it at 5 to 11. The caption rows show rectangles are half-open: Label26 takes y 4694, while
// at 4695 the point falls to Label15.
INSTANTIATE_TEST_SUITE_P(
    Bench, MouseRule,
    testing::Values(
        // The light beam and the leader lines never take the mouse.
        PointCase{"BeamOverWindowHotspot", with({Shape1}), {3245, 3200}, "Label9"},
        PointCase{"BeamOverTubeEnd", with({Shape1}), {7300, 3200}, "Label5"},
        PointCase{"BeamOverPhotograph", with({Shape1}), {5000, 3300}, "Image1"},
        PointCase{"LeaderLinesMeetOnWindowHotspot", with({Line1, Line2}), {3120, 3000}, "Label9"},
        PointCase{"LeaderLineOverPhotograph", with({Line1, Line2}), {3420, 2700}, "Image1"},
        PointCase{"LeaderLineStartsOnCloseUp", with({Image4, Line1, Line2}), {3720, 1200},
                  "Image4"},
        // Several window close-ups: the topmost takes the point.
        PointCase{"ApertureOverCappedWindow", with({Image4, Image5}), {5000, 1000}, "Image5"},
        PointCase{"SmallerApertureOverCappedWindow", with({Image4, Image6}), {5000, 1000},
                  "Image6"},
        PointCase{"FilterOverAperture", with({Image4, Image5, Image9}), {5000, 1000}, "Image9"},
        PointCase{"FilterOverFilter", with({Image5, Image7, Image11}), {5000, 1000}, "Image11"},
        PointCase{"FittingWithoutCappedWindow", with({Image8}), {5000, 1000}, "Image8"},
        PointCase{"WindowCloseUpClosed", atStart, {5000, 1000}, "Image1"},
        // Knob close-ups.
        PointCase{"KnobPositionOverBase", with({Image14, Image23}), {1000, 6500}, "Image23"},
        PointCase{"KnobBaseAlone", with({Image14}), {1000, 6500}, "Image14"},
        PointCase{"KnobCloseUpCoversWindowCap", with({Image13, Image14}), {2400, 6300},
                  "Image14"},
        PointCase{"WindowCapOnTable", with({Image13}), {2400, 6300}, "Image13"},
        // Label15's strip over the knob close-up: Label15 lies between Image19 and Image17.
        PointCase{"StripAtPosition1", with({Image14}), kLabel15Strip, "Label15"},
        PointCase{"StripAtPosition2", with({Image14, Image15}), kLabel15Strip, "Label15"},
        PointCase{"StripAtPosition3", with({Image14, Image16}), kLabel15Strip, "Label15"},
        PointCase{"StripAtPosition4", with({Image14, Image17}), kLabel15Strip, "Label15"},
        PointCase{"StripAtPosition5", with({Image14, Image19}), kLabel15Strip, "Image19"},
        PointCase{"StripAtPosition6", with({Image14, Image20}), kLabel15Strip, "Image20"},
        PointCase{"StripAtPosition7", with({Image14, Image21}), kLabel15Strip, "Image21"},
        PointCase{"StripAtPosition8", with({Image14, Image22}), kLabel15Strip, "Image22"},
        PointCase{"StripAtPosition9", with({Image14, Image23}), kLabel15Strip, "Image23"},
        PointCase{"StripAtPosition10", with({Image14, Image24}), kLabel15Strip, "Image24"},
        PointCase{"StripAtPosition11", with({Image14, Image25}), kLabel15Strip, "Image25"},
        PointCase{"StripCornerIncluded", with({Image14}), {3120, 5160}, "Label15"},
        PointCase{"BelowStripIsCloseUp", with({Image14}), {3300, 5300}, "Image14"},
        PointCase{"StripWithCloseUpClosed", atStart, kLabel15Strip, "Label15"},
        // Hover captions over their hotspots.
        PointCase{"MultiplierCaptionOverKnobTop", with({Label26}), {3400, 4600}, "Label26"},
        PointCase{"MultiplierCaptionBottomRow", with({Label26}), {3400, 4694}, "Label26"},
        PointCase{"KnobBelowMultiplierCaption", with({Label26}), {3400, 4695}, "Label15"},
        PointCase{"KnobTopWithoutCaption", atStart, {3400, 4600}, "Label15"},
        PointCase{"SwitchCaptionStrip", with({Label2}), {7100, 4325}, "Label2"},
        PointCase{"SwitchBelowCaptionStrip", with({Label2}), {7100, 4335}, "Label1"},
        PointCase{"VoltageCaptionStrip", with({Label25}), {6700, 4565}, "Label25"},
        PointCase{"CalibrateCaptionStrip", with({Label24}), {5300, 5285}, "Label24"},
        PointCase{"ZeroCaptionStrip", with({Label23}), {5300, 4565}, "Label23"},
        PointCase{"BoxCaptionStrip", atStart, {5000, 4085}, "Label14"},
        PointCase{"BoxBelowCaptionStrip", atStart, {5000, 4095}, "Label13"},
        // Knob hotspots lie above the tester hotspot.
        PointCase{"MultiplierKnobOverTester", atStart, {3500, 4900}, "Label15"},
        PointCase{"VoltageKnobOverTester", atStart, {6700, 4600}, "Label22"},
        PointCase{"ZeroKnobOverTester", atStart, {5300, 4700}, "Label20"},
        PointCase{"CalibrateKnobOverTester", atStart, {5300, 5100}, "Label21"},
        PointCase{"RangeButtonOverTester", atStart, {6700, 5000}, "Label28"},
        PointCase{"TesterPanel", atStart, {4500, 5400}, "Label11"},
        PointCase{"ReadoutOverTester", with({Text1, Text2}), {4500, 4800}, "Text1"},
        // Hidden elements take nothing.
        PointCase{"HiddenPromptLeavesTubeEnd", atStart, {7300, 3300}, "Label5"},
        PointCase{"PromptCoversTubeEnd", with({Label16}), {7300, 3300}, "Label16"},
        PointCase{"HiddenPanelLeavesPhotograph", atStart, {1000, 1000}, "Image1"},
        PointCase{"PanelShown", with({Label30}), {1000, 1000}, "Label30"},
        PointCase{"DarkBoxAbovePanel", with({Label30}), {2200, 3200}, "Label7"},
        PointCase{"DarkBoxCaptionAbovePanel", with({Label30, Label8}), {2100, 2600}, "Label8"},
        PointCase{"BareTubeOverTubeEnd", with({Image3}), {7500, 3300}, "Image3"},
        PointCase{"HiddenReadoutsLeaveTester", atStart, {4500, 4800}, "Label11"}),
    [](const testing::TestParamInfo<PointCase>& param) { return std::string(param.param.name); });

// ---------------------------------------------------------------------------------------------
// Cursors: those of the element that takes the point.

struct CursorCase {
    // Used as the instance suffix.
    const char* name;
    // Shows elements directly on the scene before the cursor is asked for.
    std::function<void(lab::Scene&)> setup;
    // A point in the client area, in twips.
    Point point;
    // The cursor expected at that point.
    CursorShape cursor;
};
void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.name; }

class Cursors : public Bench, public testing::WithParamInterface<CursorCase> {};

// The cursor comes from the element that the mouse rule gives the point to. Where a close-up is
// hidden, the element beneath it decides.
TEST_P(Cursors, AreThoseOfTheElementUnderThePointer) {
    GetParam().setup(bench());
    EXPECT_EQ(lab.cursorAt(lab::WindowId::Form2, GetParam().point), GetParam().cursor);
}

// The shared point on the window close-up, used by every window close-up case below.
constexpr Point kWindowCloseUp = labtest::at::kWindowCloseUp;

// Each cursor case repeats a point used by a MouseRule case, so both the element taking the point
// and its cursor are fixed. Over the window close-up, the 405 nm filter picture, Image10, gives an
// arrow, while the other close-up pictures give the up-left hand.
INSTANTIATE_TEST_SUITE_P(
    Bench, Cursors,
    testing::Values(
        CursorCase{"ArrowOver405Filter", with({Image4, Image5, Image10}), kWindowCloseUp,
                   CursorShape::Arrow},
        CursorCase{"UpLeftOverCappedWindow", with({Image4}), kWindowCloseUp,
                   CursorShape::UpLeftHand},
        CursorCase{"UpLeftOverLargerAperture", with({Image5}), kWindowCloseUp,
                   CursorShape::UpLeftHand},
        CursorCase{"UpLeftOverSmallerAperture", with({Image6}), kWindowCloseUp,
                   CursorShape::UpLeftHand},
        CursorCase{"UpLeftOver546Filter", with({Image7}), kWindowCloseUp, CursorShape::UpLeftHand},
        CursorCase{"UpLeftOver577Filter", with({Image8}), kWindowCloseUp, CursorShape::UpLeftHand},
        CursorCase{"UpLeftOver436Filter", with({Image9}), kWindowCloseUp, CursorShape::UpLeftHand},
        CursorCase{"UpLeftOver365Filter", with({Image11}), kWindowCloseUp,
                   CursorShape::UpLeftHand},
        CursorCase{"UpLeftOverKnobCloseUp", with({Image14}), {1000, 6500},
                   CursorShape::UpLeftHand},
        CursorCase{"UpLeftOverKnobPosition", with({Image14, Image21}), {1000, 6500},
                   CursorShape::UpLeftHand},
        CursorCase{"LeftHandOverWindowCap", with({Image13}), {2400, 6300}, CursorShape::LeftHand},
        CursorCase{"LeftHandOverLampCover", with({Image12}), {8000, 6300}, CursorShape::LeftHand},
        CursorCase{"ArrowOverBareTube", with({Image3}), {7500, 3300}, CursorShape::Arrow},
        CursorCase{"ArrowOverGlowingVents", with({Image2}), {8500, 4300}, CursorShape::Arrow},
        CursorCase{"UpLeftOverLampSwitch", atStart, {7400, 4500}, CursorShape::UpLeftHand},
        CursorCase{"UpRightOverTubeEnd", atStart, {7300, 3300}, CursorShape::UpRightHand},
        CursorCase{"ArrowOverLampHousing", atStart, {8500, 3000}, CursorShape::Arrow},
        CursorCase{"ArrowOverDarkBox", atStart, {2400, 4000}, CursorShape::Arrow},
        CursorCase{"LeftHandOverWindowHotspot", atStart, {3000, 3500}, CursorShape::LeftHand},
        CursorCase{"UpHandOverTester", atStart, {4500, 5400}, CursorShape::UpHand},
        CursorCase{"LeftHandOverFilterBox", atStart, {5000, 4300}, CursorShape::LeftHand},
        CursorCase{"UpLeftOverMultiplierKnob", atStart, {3500, 4900}, CursorShape::UpLeftHand},
        CursorCase{"LeftHandOverZeroKnob", atStart, {5300, 4700}, CursorShape::LeftHand},
        CursorCase{"LeftHandOverCalibrateKnob", atStart, {5300, 5100}, CursorShape::LeftHand},
        CursorCase{"LeftHandOverVoltageKnob", atStart, {6700, 4600}, CursorShape::LeftHand},
        CursorCase{"UpHandOverRangeButton", atStart, {6700, 5000}, CursorShape::UpHand},
        CursorCase{"UpHandOverStepHintsButton", atStart, {1000, 200}, CursorShape::UpHand},
        CursorCase{"UpHandOverYes", with({Label16, Label17}), {4600, 3900}, CursorShape::UpHand},
        CursorCase{"UpHandOverNo", with({Label16, Label18}), {6400, 3900}, CursorShape::UpHand},
        CursorCase{"ArrowOverPromptPanel", with({Label16}), {3500, 2500}, CursorShape::Arrow},
        CursorCase{"ArrowOverStepHintsPanel", with({Label30}), {1000, 1000}, CursorShape::Arrow},
        CursorCase{"ArrowOverMultiplierCaption", with({Label26}), {3400, 4600},
                   CursorShape::Arrow},
        CursorCase{"ArrowOverPhotograph", atStart, labtest::at::kWall, CursorShape::Arrow},
        CursorCase{"HiddenCloseUpSetsNoCursor", atStart, kWindowCloseUp, CursorShape::Arrow},
        CursorCase{"HiddenKnobCloseUpSetsNoCursor", atStart, {1000, 6500}, CursorShape::Arrow}),
    [](const testing::TestParamInfo<CursorCase>& param) { return std::string(param.param.name); });

}  // namespace
