// The bench by keyboard: the keys of the keyboard on a knob, the focus frame, readouts that keep
// their focus and their keys, Escape, and the focus a window hands on when it comes back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <ostream>
#include <string>

#include "desktop/units.h"
#include "lab/accessible_names.h"
#include "lab/parts.h"
#include "scene/form2_catalogue.h"
#include "scene/small_windows.h"
#include "scene_windows/window_keyboard.h"
#include "tests/app/bench_driver.h"
#include "tests/app/window_waits.h"

using namespace lab::form2;
using lab::WindowId;

namespace {

// A key as the keyboard gives it: to whichever widget of the window has the focus.
void key(BenchDriver& d, WindowId id, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // A window with no focus widget gets the key itself.
    QWidget* w = d.window(id);
    QWidget* target = w->focusWidget() != nullptr ? w->focusWidget() : w;
    QTest::keyClick(target, k, modifiers);
}

// Returns the name of the part the lab model holds as focused in that window, or "nothing" when no
// part has the focus.
std::string focused(BenchDriver& d, WindowId id) {
    const auto part = d.lab().focus(id);
    return part ? lab::partName(id, lab::partAt(id, *part)) : "nothing";
}

void tabTo(BenchDriver& d, WindowId id, const std::string& name) {
    // partCount + 1 Tabs are enough to go once around the whole chain from any starting part; a
    // failed ASSERT here leaves only this helper, and the calling test then goes on.
    for (int i = 0; i <= lab::partCount(id) && focused(d, id) != name; ++i) {
        key(d, id, Qt::Key_Tab);
    }
    ASSERT_EQ(focused(d, id), name);
}

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // For example, 10 is one step of 0.1 V up, and 0 means the key must leave the knob alone.
    int step;  // hundredths of a volt
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyOnTheVoltageKnob : public testing::TestWithParam<KeyCase> {};

}  // namespace

// The tester is switched on first, and only the change in the voltage is checked, so the starting
// voltage does not matter.
TEST_P(KeyOnTheVoltageKnob, TurnsItAsTheMouseButtonsDo) {
    BenchDriver d;
    d.switchTester(true);
    tabTo(d, WindowId::Form2, "电压调节");
    const int before = d.lab().values().VoltageCentivolts;
    key(d, WindowId::Form2, GetParam().key, GetParam().modifiers);
    EXPECT_EQ(d.lab().values().VoltageCentivolts - before, GetParam().step);
}

// Space, Return and keypad Enter press the knob and raise it one step, as Right does, while
// Control+Right and a plain letter must change nothing.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyOnTheVoltageKnob,
    testing::Values(KeyCase{"Right", Qt::Key_Right, Qt::NoModifier, 10},
                    KeyCase{"Up", Qt::Key_Up, Qt::NoModifier, 10},
                    KeyCase{"Plus", Qt::Key_Plus, Qt::ShiftModifier, 10},
                    KeyCase{"Equals", Qt::Key_Equal, Qt::NoModifier, 10},
                    KeyCase{"KeypadPlus", Qt::Key_Plus, Qt::KeypadModifier, 10},
                    KeyCase{"SpacePresses", Qt::Key_Space, Qt::NoModifier, 10},
                    KeyCase{"ReturnPresses", Qt::Key_Return, Qt::NoModifier, 10},
                    KeyCase{"KeypadEnterPresses", Qt::Key_Enter, Qt::KeypadModifier, 10},
                    KeyCase{"Left", Qt::Key_Left, Qt::NoModifier, -10},
                    KeyCase{"Down", Qt::Key_Down, Qt::NoModifier, -10},
                    KeyCase{"Minus", Qt::Key_Minus, Qt::NoModifier, -10},
                    KeyCase{"KeypadMinus", Qt::Key_Minus, Qt::KeypadModifier, -10},
                    KeyCase{"ControlRight", Qt::Key_Right, Qt::ControlModifier, 0},
                    KeyCase{"ALetter", Qt::Key_A, Qt::NoModifier, 0}),
    [](const testing::TestParamInfo<KeyCase>& p) { return std::string(p.param.name); });

TEST(FocusFrame, ShowsOnceAKeyIsUsedAndGoesAtTheNextMousePress) {
    BenchDriver d;
    SceneWindow* bench = d.bench();
    const QColor highlight = bench->palette().color(QPalette::Active, QPalette::Highlight);
    const QRect button = pixelBounds(d.scene(WindowId::Form2).row(Label29).rect);
    const QPoint edge(button.left(), button.center().y());
    // A frame is taken to be shown when the pixel on the left edge of the step-hints button has
    // the palette's active highlight colour.
    const auto frameAt = [&] { return bench->grab().toImage().pixelColor(edge) == highlight; };

    // Two mouse clicks on the button must leave no frame behind.
    d.click(Label29);
    d.click(Label29);
    EXPECT_FALSE(bench->keyboard().frame().has_value());
    EXPECT_FALSE(frameAt());

    key(d, WindowId::Form2, Qt::Key_Tab);
    ASSERT_EQ(focused(d, WindowId::Form2), "步骤提示");
    EXPECT_EQ(bench->keyboard().frame(), button);
    EXPECT_TRUE(frameAt());

    d.clickAt(WindowId::Form2, QPoint(160, 20));  // the wall: a press that does nothing
    EXPECT_FALSE(bench->keyboard().frame().has_value());
    EXPECT_FALSE(frameAt());
    EXPECT_EQ(focused(d, WindowId::Form2), "步骤提示") << "the focus stays where it was";
}

// Clicks and presses across the bench and the filter box, with no key used, must leave both
// windows with no frame and no focused part.
TEST(FocusFrame, NeverShowsInAMouseOnlyRun) {
    BenchDriver d;
    d.switchTester(true);
    d.click(Label15);
    d.press(Image14);
    d.click(Label9);
    d.click(Image4);
    d.click(Label13);
    d.click(WindowId::Form4, lab::form4::Label3);
    d.tick();
    for (const WindowId id : {WindowId::Form2, WindowId::Form4}) {
        EXPECT_FALSE(d.window(id)->keyboard().frame().has_value());
        EXPECT_EQ(focused(d, id), "nothing");
    }
}

TEST(KeyboardFocus, AReadoutTheStudentClickedIntoKeepsTheFocusAndItsKeysUntilTab) {
    BenchDriver d;
    d.switchTester(true);
    QLineEdit* current = d.bench()->readoutField(Text1);
    // Once the current readout has focus, keys go to the line edit: Up and Escape leave the
    // voltage unchanged, and Space types a space instead of pressing the step-hints button, whose
    // panel stays open.
    QTest::mouseClick(current, Qt::LeftButton);
    ASSERT_TRUE(current->hasFocus());
    d.click(Label29);  // a click on the bench leaves the focus in the readout
    EXPECT_TRUE(current->hasFocus());
    EXPECT_EQ(focused(d, WindowId::Form2), "电流");

    const int voltage = d.lab().values().VoltageCentivolts;
    key(d, WindowId::Form2, Qt::Key_Up);
    key(d, WindowId::Form2, Qt::Key_Escape);
    key(d, WindowId::Form2, Qt::Key_Space);
    EXPECT_EQ(d.lab().values().VoltageCentivolts, voltage);
    EXPECT_TRUE(d.shown(Label30)) << "Space is typed, not pressed";
    EXPECT_TRUE(current->text().contains(' '));

    // The readouts sit in the Tab chain between bench parts: Tab goes from Text1 to Text2 and then
    // to "校准", which hands the focus back to the bench widget, and Backtab returns to Text2.
    key(d, WindowId::Form2, Qt::Key_Tab);
    EXPECT_TRUE(d.bench()->readoutField(Text2)->hasFocus());
    key(d, WindowId::Form2, Qt::Key_Tab);
    EXPECT_EQ(focused(d, WindowId::Form2), "校准");
    EXPECT_EQ(QApplication::focusWidget(), d.bench());
    key(d, WindowId::Form2, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(d.bench()->readoutField(Text2)->hasFocus());
}

TEST(KeyboardFocus, EscapeClosesTheFilterBoxAndTheRemindersButNeverTheBench) {
    BenchDriver d;
    d.click(Label13);
    d.click(WindowId::Form4, lab::form4::Label3);  // the aperture reminder
    ASSERT_TRUE(d.onScreen(WindowId::Form6));
    key(d, WindowId::Form6, Qt::Key_Escape);
    EXPECT_FALSE(d.onScreen(WindowId::Form6));
    key(d, WindowId::Form4, Qt::Key_Escape);
    EXPECT_FALSE(d.onScreen(WindowId::Form4));
    // Closed, not put away.
    EXPECT_EQ(d.window(WindowId::Form4), nullptr);
    EXPECT_EQ(d.window(WindowId::Form6), nullptr);
    key(d, WindowId::Form2, Qt::Key_Escape);
    EXPECT_TRUE(d.onScreen(WindowId::Form2));
}

TEST(KeyboardFocus, TheBenchComingBackHandsTheFocusToTheCurrentReadoutUntilTheKeyboardIsUsed) {
    BenchDriver d;
    d.switchTester(true);
    // An ASSERT failure inside this lambda returns only from the lambda.
    const auto roundTripToTheBox = [&d] {
        d.click(Label13);
        ASSERT_TRUE(windowwait::inFront(d.window(WindowId::Form4)));
        d.click(WindowId::Form4, lab::form4::Label11);  // an aperture: the box goes
        ASSERT_TRUE(windowwait::inFront(d.bench()));
    };
    // As it always did with the mouse alone.
    roundTripToTheBox();
    // Before any Tab, the returning bench gives the focus to the current readout Text1.
    EXPECT_EQ(QApplication::focusWidget(), d.bench()->readoutField(Text1));

    tabTo(d, WindowId::Form2, "汞灯开关");
    roundTripToTheBox();
    // After a Tab, the bench keeps the focus itself and restores the part that had it.
    EXPECT_EQ(QApplication::focusWidget(), d.bench());
    EXPECT_EQ(focused(d, WindowId::Form2), "汞灯开关");
}
