// The laboratory's input rule: presses, releases, double clicks and moves in a window become the
// Click, mouse-down and mouse-move events the handlers know; typing, closing windows; and the
// routing table that joins events to handlers.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "lab_fixture.h"
#include "scene/actionable.h"

namespace {

using namespace lab::form2;
using lab::ElementEvent;
using lab::MouseEvent;
using lab::WindowId;
using labtest::Bench;

// ---------------------------------------------------------------------------------------------
// Press to Click, as a table of gesture sequences over two elements A and B (or over nothing).

constexpr int kA = 7;
// kA and kB are plain element numbers handed straight to MouseGestures. No scene is involved in
// these cases.
constexpr int kB = 9;

// SecondOfDouble calls press with its last argument true, marking the second press of a double
// click. Press calls it with false.
enum class Step { Press, SecondOfDouble, Release };
struct Gesture {
    Step step;
    // nullopt stands for a press or release over no element.
    std::optional<int> element;
    int button;
};

struct GestureCase {
    const char* name;
    std::vector<Gesture> gestures;
    // Every event the steps return, joined in the order the steps ran.
    std::vector<ElementEvent> raised;
};
void PrintTo(const GestureCase& c, std::ostream* os) { *os << c.name; }

class PressToClick : public testing::TestWithParam<GestureCase> {};

TEST_P(PressToClick, RaisesExactlyTheseEvents) {
    // A single MouseGestures object serves the whole sequence, so held buttons carry over from one
    // step to the next.
    lab::MouseGestures gestures;
    std::vector<ElementEvent> raised;
    for (const Gesture& g : GetParam().gestures) {
        std::vector<ElementEvent> events;
        switch (g.step) {
            case Step::Press: events = gestures.press(g.element, g.button, false); break;
            case Step::SecondOfDouble: events = gestures.press(g.element, g.button, true); break;
            case Step::Release: events = gestures.release(g.element, g.button); break;
        }
        raised.insert(raised.end(), events.begin(), events.end());
    }
    EXPECT_EQ(raised, GetParam().raised);
}

constexpr int L = lab::kLeftButton;
constexpr int R = lab::kRightButton;
constexpr int M = lab::kMiddleButton;
constexpr auto Down = MouseEvent::MouseDown;
constexpr auto Click = MouseEvent::Click;

// Traced cases show the rule. A second button pressed while one is held yields only its MouseDown,
// and the first button's release still ends in a Click. Releasing a button that is not held
// neither raises an event nor cancels the pending click. The second press and release of a double
// click add nothing, so the whole double click gives one MouseDown and one Click.
INSTANTIATE_TEST_SUITE_P(
    Gestures, PressToClick,
    testing::Values(
        GestureCase{"LeftPressAndReleaseOnOneElement",
                    {{Step::Press, kA, L}, {Step::Release, kA, L}},
                    {{kA, Down, L}, {kA, Click, L}}},
        GestureCase{"RightPressAndReleaseOnOneElement",
                    {{Step::Press, kA, R}, {Step::Release, kA, R}},
                    {{kA, Down, R}, {kA, Click, R}}},
        GestureCase{"MiddleButtonGivesMouseDownOnly",
                    {{Step::Press, kA, M}, {Step::Release, kA, M}},
                    {{kA, Down, M}}},
        GestureCase{"ReleaseOverAnotherElementGivesNoClick",
                    {{Step::Press, kA, L}, {Step::Release, kB, L}},
                    {{kA, Down, L}}},
        GestureCase{"ReleaseOverNothingGivesNoClick",
                    {{Step::Press, kA, R}, {Step::Release, std::nullopt, R}},
                    {{kA, Down, R}}},
        GestureCase{"PressOverNothingGivesNothing",
                    {{Step::Press, std::nullopt, L}, {Step::Release, kA, L}},
                    {}},
        GestureCase{"DoubleClickCountsAsOneMouseDownAndOneClick",
                    {{Step::Press, kA, L}, {Step::Release, kA, L},
                     {Step::SecondOfDouble, kA, L}, {Step::Release, kA, L}},
                    {{kA, Down, L}, {kA, Click, L}}},
        GestureCase{"SecondButtonWhileOneIsHeldGivesMouseDownOnly",
                    {{Step::Press, kA, L}, {Step::Press, kA, R}, {Step::Release, kA, R},
                     {Step::Release, kA, L}},
                    {{kA, Down, L}, {kA, Down, R}, {kA, Click, L}}},
        GestureCase{"ReleaseOfAButtonNeverPressedGivesNothing",
                    {{Step::Release, kA, L}, {Step::Release, kA, R}},
                    {}},
        GestureCase{"ReleaseOfTheOtherButtonDoesNotEndTheClick",
                    {{Step::Press, kA, L}, {Step::Release, kA, R}, {Step::Release, kA, L}},
                    {{kA, Down, L}, {kA, Click, L}}}));

// ---------------------------------------------------------------------------------------------
// The same rule through the laboratory's own entry, at points of the bench.

constexpr lab::Point kStepHintsButton{700, 200};  // Label29
// Both points are in Form2 coordinates. The nameAt assertions below confirm that they hit Label29
// and Label22.
constexpr lab::Point kVoltageKnob{6700, 4600};    // Label22

TEST_F(Bench, ARightClickRunsTheClickHandlerAndADoubleClickRunsItOnce) {
    ASSERT_EQ(nameAt(kStepHintsButton), "Label29");
    // A right click through the laboratory's own press and release opens the panel.
    clickAt(kStepHintsButton, lab::kRightButton);
    EXPECT_TRUE(bench().isVisible(Label30));

    // The left click closes the panel. The double click that follows toggles nothing, so the panel
    // stays hidden.
    lab.press(WindowId::Form2, kStepHintsButton, lab::kLeftButton);
    lab.release(WindowId::Form2, kStepHintsButton, lab::kLeftButton);
    lab.doubleClick(WindowId::Form2, kStepHintsButton, lab::kLeftButton);
    lab.release(WindowId::Form2, kStepHintsButton, lab::kLeftButton);
    EXPECT_FALSE(bench().isVisible(Label30)) << "a double click toggles the panel once";
}

TEST_F(Bench, MouseDownHandlersGetTheButtonCodeOfThePress) {
    ASSERT_EQ(nameAt(kVoltageKnob), "Label22");
    // After the left click the voltage reads start + 10. The middle and right clicks together
    // bring it to start − 10, which shows the MouseDown handler receives the press's button code.
    const int start = lab.values().VoltageCentivolts;
    clickAt(kVoltageKnob, lab::kLeftButton);
    EXPECT_EQ(lab.values().VoltageCentivolts, start + 10);
    clickAt(kVoltageKnob, lab::kMiddleButton);
    clickAt(kVoltageKnob, lab::kRightButton);
    EXPECT_EQ(lab.values().VoltageCentivolts, start - 10);
}

TEST_F(Bench, AClickEndsOnlyWhereItBegan) {
    lab.press(WindowId::Form2, kStepHintsButton, lab::kLeftButton);
    // The release lands on the wall point and not on Label29, so no Click is raised and the panel
    // stays closed.
    lab.release(WindowId::Form2, labtest::at::kWall, lab::kLeftButton);
    EXPECT_FALSE(bench().isVisible(Label30));
}

TEST_F(Bench, EachWindowKeepsItsOwnButtonState) {
    // A press held in the filter box does not turn a release on the bench into a Click there.
    lab.press(WindowId::Form4, lab::Point{100, 100}, lab::kLeftButton);
    // The left button is held only in Form4. A left release in Form2 finds no press there and
    // raises nothing.
    lab.release(WindowId::Form2, kStepHintsButton, lab::kLeftButton);
    EXPECT_FALSE(bench().isVisible(Label30));
}

// ---------------------------------------------------------------------------------------------
// The client area. While a button is held a window still hears of the mouse beyond its edges;
// the mouse rule takes no point there, though a picture may reach past the edge.

constexpr lab::Point kPastTheBenchsRightEdge{11000, 300};  // the photograph reaches 11175
// Form4 points in twips. kSmallerAperture lies inside Form4.Label13, which spans 4800 to 6375
// across. After the box is narrowed to 5500, only 5000 stays inside the client area and 6000 falls
// beyond it.
constexpr lab::Point kSmallerAperture{5000, 2800};          // Form4.Label13, 4800 to 6375 across
constexpr lab::Point kRestOfTheSmallerAperture{6000, 2800};
constexpr lab::Point k405Filter{8500, 2800};                // Form4.Label1

TEST_F(Bench, PastTheRightEdgeTheMouseMeetsNothing) {
    // The photograph's rectangle contains this point, yet nameAt reports nothing because hit
    // testing stops at the client edge.
    ASSERT_TRUE(bench().row(Image1).rect.contains(kPastTheBenchsRightEdge));
    EXPECT_EQ(nameAt(kPastTheBenchsRightEdge), "nothing");
    moveAt(labtest::at::kLampSwitch);
    ASSERT_TRUE(bench().isVisible(Label2));
    // A button held from the wall point keeps the window hearing the mouse past its edge. Neither
    // the move nor the release out there counts as over Image1, so Label2 stays shown.
    lab.press(WindowId::Form2, labtest::at::kWall, lab::kLeftButton);
    moveAt(kPastTheBenchsRightEdge);
    lab.release(WindowId::Form2, kPastTheBenchsRightEdge, lab::kLeftButton);
    EXPECT_TRUE(bench().isVisible(Label2)) << "the photograph past the edge hid the caption";
}

TEST_F(Bench, TheFilterBoxsMouseRuleEndsAtItsCurrentEdge) {
    click(Label13);  // the box opens
    // Before the resize, both points are hit by their elements.
    ASSERT_EQ(box().elementAt(kRestOfTheSmallerAperture), lab::form4::Label13);
    ASSERT_EQ(box().elementAt(k405Filter), lab::form4::Label1);
    EXPECT_EQ(lab.cursorAt(WindowId::Form4, k405Filter), lab::CursorShape::LeftHand);

    // The new width of 5500 leaves the 405 filter at 8500 outside the client area.
    lab.resized(WindowId::Form4, 5500, 6765);  // narrowed by the student
    EXPECT_EQ(lab.cursorAt(WindowId::Form4, k405Filter), lab::CursorShape::Arrow);
    // What lies beyond the edge cannot be reached by keyboard either.
    EXPECT_FALSE(lab::isActionable(box(), lab::form4::Label1));
    EXPECT_TRUE(lab::isActionable(box(), lab::form4::Label13));
    lab.press(WindowId::Form4, kSmallerAperture, lab::kLeftButton);
    // The press at 5000 and the release at 6000 fall on the same element. The release is beyond
    // the new edge, though, so no Click is raised.
    lab.release(WindowId::Form4, kRestOfTheSmallerAperture, lab::kLeftButton);
    EXPECT_FALSE(bench().isVisible(Image6)) << "a release beyond the edge is no Click";
    lab.press(WindowId::Form4, kSmallerAperture, lab::kLeftButton);
    lab.release(WindowId::Form4, kSmallerAperture, lab::kLeftButton);
    EXPECT_TRUE(bench().isVisible(Image6));

    // Closed and built afresh, the box has its frame's size again.
    lab.closedByUser(WindowId::Form4);
    // Closing discards the resized box. The next Form4 is built at its frame's width, and the
    // filter is reachable again.
    EXPECT_EQ(lab.cursorAt(WindowId::Form4, k405Filter), lab::CursorShape::LeftHand);
}

// ---------------------------------------------------------------------------------------------
// Typing and closing windows.

TEST_F(Bench, TypedTextReachesOnlyAReadout) {
    // Typing into the readout Text2 replaces its text. The next tick's refresh writes the computed
    // reading back over it.
    lab.type(WindowId::Form2, Text2, "12345");
    EXPECT_EQ(bench().text(Text2), "12345");
    lab.tick();
    EXPECT_EQ(bench().text(Text2), "-1.96") << "the refresh overwrites it";

    const std::string caption(bench().text(Label29));
    // Typing onto a label is ignored, and its caption is unchanged.
    lab.type(WindowId::Form2, Label29, "typed");
    EXPECT_EQ(bench().text(Label29), caption);
}

TEST_F(Bench, ClosingASecondaryWindowDiscardsItAndClosingTheBenchEndsTheProgram) {
    // The observer records the window calls in order. Only show Form4, discard Form4 and end are
    // expected, so closing Form5 after the bench adds no call.
    labtest::RecordingObserver observer;
    lab.setObserver(&observer);
    click(Label13);  // the filter box opens
    lab.press(WindowId::Form4, lab::Point{5000, 2000}, lab::kLeftButton);
    lab.closedByUser(WindowId::Form4);
    // The closed box held a press: its next window starts with none.
    lab.release(WindowId::Form4, lab::Point{5000, 2000}, lab::kLeftButton);
    EXPECT_FALSE(bench().isVisible(Image6)) << "no Click reaches a window built afresh";

    lab.closedByUser(WindowId::Form2);
    lab.closedByUser(WindowId::Form5);  // windows closing as the program ends
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"show Form4", "discard Form4", "end"}));
    lab.setObserver(nullptr);
}

// ---------------------------------------------------------------------------------------------
// The routing table.

TEST(Routing, TheLaboratoryRoutesEveryEventOnceToAnElementThatTakesTheMouse) {
    // A freshly built Laboratory's own table must report no problem at all.
    const lab::Laboratory lab;
    EXPECT_EQ(lab.routes().problems(), std::vector<std::string>{});
}

TEST(Routing, ReportsDuplicateAndDanglingEntries) {
    lab::RoutingTable routes;
    // count increments calls, so invoking the found handler can be observed.
    int calls = 0;
    const lab::Handler count = [&calls](int) { ++calls; };
    routes.add(WindowId::Form2, Label29, MouseEvent::Click, count);
    // The second identical entry is reported as routed twice, and it is reported only once.
    routes.add(WindowId::Form2, Label29, MouseEvent::Click, count);
    routes.add(WindowId::Form2, Shape1, MouseEvent::Click, count);
    // ElementCount is one past Form4's last element, so this entry is reported as "no such
    // element".
    routes.add(WindowId::Form4, lab::form4::ElementCount, MouseEvent::Click, count);
    // A default-constructed Handler is reported as "no handler".
    routes.add(WindowId::Form2, Label28, MouseEvent::Click, lab::Handler{});
    // The problems are listed in the order the entries were added.
    EXPECT_EQ(routes.problems(),
              (std::vector<std::string>{"Form2.Label29 Click: routed twice",
                                        "Form2.Shape1 Click: never takes the mouse",
                                        "Form4.element 15 Click: no such element",
                                        "Form2.Label28 Click: no handler"}));
    ASSERT_NE(routes.find(WindowId::Form2, Label29, MouseEvent::Click), nullptr);
    (*routes.find(WindowId::Form2, Label29, MouseEvent::Click))(lab::kLeftButton);
    EXPECT_EQ(calls, 1);
    // Shape1 never takes the mouse, so find does not return its entry.
    EXPECT_EQ(routes.find(WindowId::Form2, Shape1, MouseEvent::Click), nullptr);
}

}  // namespace
