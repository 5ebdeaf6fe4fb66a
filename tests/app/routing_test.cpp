// Mouse buttons on the bench as the handlers see them: right clicks, the middle button, double
// clicks and clicks on parts of the bench that have no action.
#include <gtest/gtest.h>

#include <vector>

#include "scene/form2_catalogue.h"
#include "scene/small_windows.h"
#include "tests/app/bench_driver.h"

using namespace lab::form2;
using lab::WindowId;

namespace {

// Everything a click could change: every visibility flag of every window, the readouts' texts
// and the four measurement values.
struct Snapshot {
    std::vector<bool> visible;
    std::vector<std::string> readouts;
    int zeroDrift = 0;
    double calibration = 0;
    double current = 0;
    int voltage = 0;
    std::vector<bool> windows;

    bool operator==(const Snapshot&) const = default;
};

// Reads all four scenes whether or not their windows are open, so the length of `visible` is the
// same in every snapshot and two snapshots compare flag by flag.
Snapshot snapshot(BenchDriver& d) {
    Snapshot s;
    for (const WindowId id : {WindowId::Form2, WindowId::Form4, WindowId::Form5, WindowId::Form6}) {
        const lab::Scene& scene = d.scene(id);
        for (int i = 0; i < scene.size(); ++i) {
            s.visible.push_back(scene.isVisible(i));
        }
        // False both for a window never created and for one created but hidden; the comparison
        // cannot tell these apart.
        s.windows.push_back(d.window(id) != nullptr && d.window(id)->isVisible());
    }
    s.readouts = {d.scene(WindowId::Form2).text(Text1), d.scene(WindowId::Form2).text(Text2)};
    const lab::Measurements& v = d.lab().values();
    s.zeroDrift = v.ZeroDrift;
    s.calibration = v.CalibrationReading;
    s.current = v.PhotoCurrent;
    s.voltage = v.VoltageCentivolts;
    return s;
}

}  // namespace

TEST(MouseButtons, RightClickOnTheStepHintsButtonTogglesThePanelLikeALeftClick) {
    BenchDriver d;
    // Right, left, right: this order shows the panel, hides it and shows it again, so each right
    // click toggles the panel rather than only showing it.
    d.click(Label29, Qt::RightButton);
    EXPECT_TRUE(d.shown(Label30));
    d.click(Label29, Qt::LeftButton);
    EXPECT_FALSE(d.shown(Label30));
    d.click(Label29, Qt::RightButton);
    EXPECT_TRUE(d.shown(Label30));
}

TEST(MouseButtons, MiddleButtonRaisesNoClick) {
    BenchDriver d;
    // Each middle click is aimed at a different handler: the hints panel, the knob close-up and
    // the filter box window. None of them reacts.
    d.click(Label29, Qt::MiddleButton);
    EXPECT_FALSE(d.shown(Label30));
    d.click(Label15, Qt::MiddleButton);
    EXPECT_FALSE(d.shown(Image14));
    d.click(Label13, Qt::MiddleButton);
    EXPECT_EQ(d.window(WindowId::Form4), nullptr);
}

TEST(MouseButtons, RightAndMiddlePressesOnTheVoltageKnobStepDown) {
    BenchDriver d;
    // Worked numbers: the voltage starts at -196 centivolts and each step is 10. The right press
    // gives -206, the middle press -216, and the left press goes back up to -206.
    d.press(Label22, Qt::RightButton);
    EXPECT_EQ(d.lab().values().VoltageCentivolts, -206);
    d.press(Label22, Qt::MiddleButton);
    EXPECT_EQ(d.lab().values().VoltageCentivolts, -216);
    d.press(Label22, Qt::LeftButton);
    EXPECT_EQ(d.lab().values().VoltageCentivolts, -206);
}

TEST(MouseButtons, RightClickOnTheTesterOpensThePowerPromptAndRightClickOnYesSwitchesItOn) {
    BenchDriver d;
    d.click(Label11, Qt::RightButton);
    EXPECT_TRUE(d.shown(Label16));
    d.click(Label17, Qt::RightButton);
    EXPECT_FALSE(d.shown(Label16));
    EXPECT_TRUE(d.readoutVisible(Text1));
    EXPECT_TRUE(d.readoutVisible(Text2));
}

TEST(MouseButtons, DoubleClickOnTheStepHintsButtonTogglesThePanelOnce) {
    BenchDriver d;
    // If the events of a double click counted as two toggles, the panel would end hidden after the
    // first double click; instead it is shown.
    d.doubleClick(WindowId::Form2, Label29);
    EXPECT_TRUE(d.shown(Label30));
    d.doubleClick(WindowId::Form2, Label29);
    EXPECT_FALSE(d.shown(Label30));
}

TEST(MouseButtons, DoubleClickOnTheVoltageKnobStepsOnce) {
    BenchDriver d;
    // -196 + 10 = -186 for the left double click, then the right button brings it back to -196:
    // one step each, not two.
    d.doubleClick(WindowId::Form2, Label22);
    EXPECT_EQ(d.lab().values().VoltageCentivolts, -186);
    d.doubleClick(WindowId::Form2, Label22, Qt::RightButton);
    EXPECT_EQ(d.lab().values().VoltageCentivolts, -196);
}

TEST(MouseButtons, DoubleClickOnTheKnobCloseUpTurnsItOneMark) {
    BenchDriver d;
    d.click(Label15);
    ASSERT_TRUE(d.shown(Image14));
    // Image15 shown and Image16 not means the knob moved exactly one mark.
    d.doubleClick(WindowId::Form2, Image14);
    EXPECT_TRUE(d.shown(Image15));
    EXPECT_FALSE(d.shown(Image16));
}

// Parts of the bench that only name themselves: pressing any button on them changes nothing.
class InertElement : public testing::TestWithParam<int> {};

TEST_P(InertElement, ClicksOfEveryButtonChangeNothing) {
    BenchDriver d;
    // The pointer gets there the way a student's does, naming the part on the way in.
    d.moveOnto(WindowId::Form2, GetParam());
    // Lets whatever the pointer's arrival triggers settle first, so the baseline already includes
    // the naming and only the clicks could make the snapshots differ.
    d.tick();
    const Snapshot before = snapshot(d);
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        d.click(GetParam(), button);
        d.doubleClick(WindowId::Form2, GetParam(), button);
    }
    // A further tick so effects the clicks leave for later are also caught before comparing.
    d.tick();
    EXPECT_TRUE(snapshot(d) == before);
}

INSTANTIATE_TEST_SUITE_P(Bench, InertElement,
                         testing::Values(Label28, Label3, Label7, Label14, Image1),
                         [](const testing::TestParamInfo<int>& p) {
                             // Each parameter is used as an index into the bench catalogue, and
                             // the name found there becomes the test's name.
                             return std::string(lab::form2::catalogue()[static_cast<std::size_t>(
                                                                            p.param)]
                                                    .name);
                         });
