// The keyboard over the parts of each window: the order Tab visits them in each state of the
// bench, and what each key does, which is always what the mouse does there.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lab/accessible_names.h"
#include "lab/keyboard.h"
#include "lab/parts.h"
#include "lab_fixture.h"

namespace {

using namespace lab::form2;
using lab::Key;
using lab::MouseEvent;
using lab::WindowId;
using labtest::Bench;
using Names = std::vector<std::string>;

void clickOn(lab::Laboratory& lab, int element) {
    lab.handle(WindowId::Form2, element, MouseEvent::Click, lab::kLeftButton);
}
void downOn(lab::Laboratory& lab, int element) {
    lab.handle(WindowId::Form2, element, MouseEvent::MouseDown, lab::kLeftButton);
}
void switchTesterOn(lab::Laboratory& lab) {
    clickOn(lab, Label11);
    clickOn(lab, Label17);
}

std::string focusName(const lab::Laboratory& lab, WindowId window) {
    const std::optional<int> part = lab.focus(window);
    return part ? lab::partName(window, lab::partAt(window, *part)) : "nothing";
}

// Tabs until the named part has the focus; fails the test when it never comes.
void tabTo(lab::Laboratory& lab, WindowId window, std::string_view name) {
    for (int i = 0; i <= lab::partCount(window); ++i) {
        if (focusName(lab, window) == name) {
            return;
        }
        lab.key(window, Key::Tab);
    }
    ADD_FAILURE() << "Tab never reaches " << name;
}

std::string hintsPanel();

// ---------------------------------------------------------------------------------------------
// The order of Tab, in states of the bench and in the other windows.

struct OrderCase {
    const char* name;
    WindowId window;
    std::function<void(lab::Laboratory&)> setUp;
    Names order;
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class FocusOrder : public Bench, public testing::WithParamInterface<OrderCase> {};

TEST_P(FocusOrder, TabVisitsTheReachablePartsInTurnAndShiftTabGoesBack) {
    const OrderCase& c = GetParam();
    c.setUp(lab);
    ASSERT_EQ(focusName(lab, c.window), "nothing");
    Names forward;
    for (std::size_t i = 0; i <= c.order.size(); ++i) {
        EXPECT_TRUE(lab.key(c.window, Key::Tab));
        forward.push_back(focusName(lab, c.window));
    }
    Names expected = c.order;
    expected.push_back(c.order.empty() ? "nothing" : c.order.front());  // round again
    EXPECT_EQ(forward, expected);

    Names backward;
    for (std::size_t i = 0; i < c.order.size(); ++i) {
        lab.key(c.window, Key::BackTab);
        backward.push_back(focusName(lab, c.window));
    }
    EXPECT_EQ(backward, Names(c.order.rbegin(), c.order.rend()));

    // Shift+Tab from no focus starts at the last part.
    lab::Laboratory fresh;
    fresh.load();
    c.setUp(fresh);
    EXPECT_TRUE(fresh.key(c.window, Key::BackTab));
    EXPECT_EQ(focusName(fresh, c.window), c.order.empty() ? "nothing" : c.order.back());
}

const Names kTesterOff = {"步骤提示", "汞灯", "窗口", "光罩", "光电管暗盒", "装有滤波片的盒子",
                          "汞灯开关", "普朗克常数测试仪", "电流倍率", "调零", "电压调节",
                          "校准", "电压量程"};

INSTANTIATE_TEST_SUITE_P(
    States, FocusOrder,
    testing::Values(
        OrderCase{"TesterOff", WindowId::Form2, [](lab::Laboratory&) {}, kTesterOff},
        OrderCase{"TesterOn", WindowId::Form2, switchTesterOn,
                  {"步骤提示", "汞灯", "窗口", "光罩", "光电管暗盒", "装有滤波片的盒子",
                   "汞灯开关", "普朗克常数测试仪", "电流倍率", "调零", "电压调节", "电流",
                   "电压", "校准", "电压量程"}},
        // The prompt covers the lamp cover's hotspot and brings its two buttons.
        OrderCase{"PowerPromptOpen", WindowId::Form2,
                  [](lab::Laboratory& lab) { clickOn(lab, Label11); },
                  {"步骤提示", "汞灯", "窗口", "光电管暗盒", "Yes", "No", "装有滤波片的盒子",
                   "汞灯开关", "普朗克常数测试仪", "电流倍率", "调零", "电压调节", "校准",
                   "电压量程"}},
        // The knob close-up covers the window cap lying on the table.
        OrderCase{"BothCloseUpsOpen", WindowId::Form2,
                  [](lab::Laboratory& lab) {
                      clickOn(lab, Label9);
                      clickOn(lab, Image4);
                      clickOn(lab, Label15);
                  },
                  {"步骤提示", "窗口特写", "汞灯", "窗口", "光罩", "光电管暗盒",
                   "装有滤波片的盒子", "汞灯开关", "普朗克常数测试仪", "电流倍率", "调零",
                   "电压调节", "校准", "电压量程", "电流倍率旋钮"}},
        OrderCase{"CapAndCoverOnTheTable", WindowId::Form2,
                  [](lab::Laboratory& lab) {
                      clickOn(lab, Label9);
                      clickOn(lab, Image4);
                      clickOn(lab, Label5);
                  },
                  {"步骤提示", "窗口特写", "汞灯", "窗口", "光罩", "光电管暗盒",
                   "装有滤波片的盒子", "汞灯开关", "普朗克常数测试仪", "电流倍率", "调零",
                   "电压调节", "校准", "电压量程", "桌上的窗口盖", "桌上的光罩"}},
        // Once open, the step hints panel is read with Tab like any part.
        OrderCase{"StepHintsOpen", WindowId::Form2,
                  [](lab::Laboratory& lab) { clickOn(lab, Label29); },
                  {"步骤提示", hintsPanel(), "汞灯", "窗口", "光罩", "光电管暗盒",
                   "装有滤波片的盒子", "汞灯开关", "普朗克常数测试仪", "电流倍率", "调零",
                   "电压调节", "校准", "电压量程"}},
        OrderCase{"FilterBox", WindowId::Form4, [](lab::Laboratory& lab) { clickOn(lab, Label13); },
                  {"577 nm", "小光阑", "405 nm", "546 nm", "365 nm", "436 nm", "大光阑"}},
        // The box made so small by the student that only its first part, or only its last,
        // is left inside.
        OrderCase{"FilterBoxDownToItsFirstPart", WindowId::Form4,
                  [](lab::Laboratory& lab) {
                      clickOn(lab, Label13);
                      lab.resized(WindowId::Form4, 4600, 4000);
                  },
                  {"577 nm"}},
        OrderCase{"FilterBoxDownToItsLastPart", WindowId::Form4,
                  [](lab::Laboratory& lab) {
                      clickOn(lab, Label13);
                      lab.resized(WindowId::Form4, 2300, 6765);
                  },
                  {"大光阑"}},
        // A reminder only has lines to read.
        OrderCase{"Reminder", WindowId::Form5, [](lab::Laboratory&) {}, {}}),
    [](const testing::TestParamInfo<OrderCase>& p) { return std::string(p.param.name); });

TEST(Parts, FollowTheirRectanglesTopEdgeFirstWithTheVoltageReadoutRightAfterTheCurrentOne) {
    for (const WindowId window : lab::kWindows) {
        const auto parts = lab::partsOf(window);
        std::vector<std::pair<int, int>> places;  // top edge, left edge
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (window == WindowId::Form2 && parts[i].elements.front() == Text2) {
                ASSERT_GT(i, 0U);
                EXPECT_EQ(parts[i - 1].elements.front(), Text1);
                places.push_back(places.back());  // it stands in the current readout's place
                continue;
            }
            const lab::Rect r = lab::partRect(window, parts[i]);
            places.emplace_back(r.top, r.left);
        }
        EXPECT_TRUE(std::is_sorted(places.begin(), places.end())) << lab::windowLabel(window);
    }
}

// The rectangle a part covers, which the focus frame and the parts' extents for assistive
// technology are drawn from: the catalogue's rectangle cut off at the window's right and bottom
// edges. Near the right edge of the bench, beyond its client height, the lamp housing keeps its
// width; the knob close-up reaches past the bench's bottom edge.
struct PartRectCase {
    const char* name;
    WindowId window;
    const char* part;
    lab::Rect rect;
};
void PrintTo(const PartRectCase& c, std::ostream* os) { *os << c.name; }

class PartRect : public testing::TestWithParam<PartRectCase> {};

TEST_P(PartRect, IsTheCataloguesRectangleWithinTheClientArea) {
    const PartRectCase& c = GetParam();
    for (const lab::Part& part : lab::partsOf(c.window)) {
        if (lab::partName(c.window, part) == c.part) {
            const lab::Rect r = lab::partRect(c.window, part);
            EXPECT_EQ((std::vector<int>{r.left, r.top, r.width, r.height}),
                      (std::vector<int>{c.rect.left, c.rect.top, c.rect.width, c.rect.height}));
            return;
        }
    }
    ADD_FAILURE() << "no part named " << c.part;
}

INSTANTIATE_TEST_SUITE_P(
    NearTheEdges, PartRect,
    testing::Values(
        // {0, 5160, 3435, 3075} in a client area 8175 twips high.
        PartRectCase{"KnobCloseUpCutAtTheBottom", WindowId::Form2, "电流倍率旋钮",
                     {0, 5160, 3435, 3015}},
        PartRectCase{"LampHousingAtTheRight", WindowId::Form2, "汞灯", {8160, 2400, 855, 1455}},
        PartRectCase{"CoverOnTheTableAtTheBottomRight", WindowId::Form2, "桌上的光罩",
                     {7800, 6120, 495, 495}},
        PartRectCase{"FilterAtTheBoxsRight", WindowId::Form4, "405 nm", {7800, 2040, 1815, 1695}},
        PartRectCase{"ReminderLineWiderThanTheWindowIsHigh", WindowId::Form5,
                     "请罩上汞灯光源的窗口罩！", {480, 1200, 3015, 495}}),
    [](const testing::TestParamInfo<PartRectCase>& p) { return std::string(p.param.name); });

TEST(Parts, LieWithinTheirWindowsClientArea) {
    for (const WindowId window : lab::kWindows) {
        const lab::WindowSpec& frame = lab::windowSpec(window);
        for (const lab::Part& part : lab::partsOf(window)) {
            const lab::Rect r = lab::partRect(window, part);
            EXPECT_GT(r.width, 0) << lab::partName(window, part);
            EXPECT_GT(r.height, 0) << lab::partName(window, part);
            EXPECT_LE(r.right(), frame.clientWidth) << lab::partName(window, part);
            EXPECT_LE(r.bottom(), frame.clientHeight) << lab::partName(window, part);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Each key does what a click of one button does on the focused part, or nothing at all.

// Everything a key or a click could change.
struct Snapshot {
    std::vector<bool> flags;
    std::vector<std::string> texts;
    int zeroDrift = 0;
    double calibration = 0;
    double current = 0;
    int voltage = 0;
    std::vector<std::string> calls;

    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(const lab::Laboratory& lab, const labtest::RecordingObserver& observer) {
    Snapshot s;
    for (const WindowId window : lab::kWindows) {
        const lab::Scene& scene = lab.scene(window);
        for (int i = 0; i < scene.size(); ++i) {
            s.flags.push_back(scene.isVisible(i));
            s.texts.push_back(scene.text(i));
        }
    }
    s.zeroDrift = lab.values().ZeroDrift;
    s.calibration = lab.values().CalibrationReading;
    s.current = lab.values().PhotoCurrent;
    s.voltage = lab.values().VoltageCentivolts;
    s.calls = observer.calls;
    return s;
}

// A point where the mouse rule gives the pointer to one of the part's elements, found by looking
// on a grid of 5 twips, which every catalogue number is a multiple of.
constexpr int kGrid = 5;
lab::Point mousePointOn(const lab::Scene& scene, const lab::Part& part) {
    const lab::Rect r = scene.row(part.elements.front()).rect;
    for (int y = r.top; y < r.bottom(); y += kGrid) {
        for (int x = r.left; x < r.right(); x += kGrid) {
            const std::optional<int> e = scene.elementAt({x, y});
            for (const int member : part.elements) {
                if (e == member) {
                    return {x, y};
                }
            }
        }
    }
    ADD_FAILURE() << "the mouse cannot reach the part";
    return {};
}

struct KeyCase {
    const char* name;
    std::function<void(lab::Laboratory&)> setUp;
    WindowId window;
    const char* part;
    Key key;
    std::optional<int> button;  // the button whose click the key is; nothing: the key does nothing
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyOnPart : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyOnPart, DoesWhatAClickOfTheSameButtonDoes) {
    const KeyCase& c = GetParam();
    lab::Laboratory byKey;
    lab::Laboratory byMouse;
    labtest::RecordingObserver keyCalls;
    labtest::RecordingObserver mouseCalls;
    byKey.setObserver(&keyCalls);
    byMouse.setObserver(&mouseCalls);
    for (auto* lab : {&byKey, &byMouse}) {
        lab->load();
        c.setUp(*lab);
        tabTo(*lab, c.window, c.part);
    }
    const Snapshot before = snapshot(byKey, keyCalls);
    ASSERT_TRUE(before == snapshot(byMouse, mouseCalls));

    const bool did = byKey.key(c.window, c.key);
    if (c.button) {
        const lab::Part& part = lab::partAt(c.window, *byMouse.focus(c.window));
        const lab::Point p = mousePointOn(byMouse.scene(c.window), part);
        byMouse.press(c.window, p, *c.button);
        byMouse.release(c.window, p, *c.button);
        EXPECT_TRUE(did);
        EXPECT_FALSE(snapshot(byKey, keyCalls) == before) << "the key changed nothing";
        EXPECT_TRUE(snapshot(byKey, keyCalls) == snapshot(byMouse, mouseCalls));
    } else {
        EXPECT_FALSE(did);
        EXPECT_TRUE(snapshot(byKey, keyCalls) == before);
    }
    byKey.setObserver(nullptr);
    byMouse.setObserver(nullptr);
}

constexpr int kLeft = lab::kLeftButton;
constexpr int kRight = lab::kRightButton;
const auto kAtRest = [](lab::Laboratory&) {};
const auto kKnobAtTheZeroMark = [](lab::Laboratory& lab) {
    switchTesterOn(lab);
    clickOn(lab, Label15);
    downOn(lab, Image14);
};

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyOnPart,
    testing::Values(
        KeyCase{"SpaceOnTheStepHints", kAtRest, WindowId::Form2, "步骤提示", Key::Space, kLeft},
        KeyCase{"EnterOnTheTester", kAtRest, WindowId::Form2, "普朗克常数测试仪", Key::Enter,
                kLeft},
        KeyCase{"SpaceOnYes", [](lab::Laboratory& lab) { clickOn(lab, Label11); },
                WindowId::Form2, "Yes", Key::Space, kLeft},
        KeyCase{"SpaceOnTheFilterBox", kAtRest, WindowId::Form2, "装有滤波片的盒子", Key::Space,
                kLeft},
        KeyCase{"EnterOnTheCappedWindow", [](lab::Laboratory& lab) { clickOn(lab, Label9); },
                WindowId::Form2, "窗口特写", Key::Enter, kLeft},
        KeyCase{"IncreaseTheVoltage", switchTesterOn, WindowId::Form2, "电压调节", Key::Increase,
                kLeft},
        KeyCase{"DecreaseTheVoltage", switchTesterOn, WindowId::Form2, "电压调节", Key::Decrease,
                kRight},
        KeyCase{"SpaceOnTheVoltageKnob", switchTesterOn, WindowId::Form2, "电压调节", Key::Space,
                kLeft},
        KeyCase{"IncreaseTheZero", switchTesterOn, WindowId::Form2, "调零", Key::Increase, kLeft},
        KeyCase{"DecreaseTheCalibration", switchTesterOn, WindowId::Form2, "校准", Key::Decrease,
                kRight},
        KeyCase{"TurnTheCloseUpOn", kKnobAtTheZeroMark, WindowId::Form2, "电流倍率旋钮",
                Key::Increase, kLeft},
        KeyCase{"TurnTheCloseUpBack", kKnobAtTheZeroMark, WindowId::Form2, "电流倍率旋钮",
                Key::Decrease, kRight},
        KeyCase{"FilterWithoutAnAperture", [](lab::Laboratory& lab) { clickOn(lab, Label13); },
                WindowId::Form4, "365 nm", Key::Space, kLeft},
        // A right click would show the step hints; Decrease only turns knobs.
        KeyCase{"DecreaseOnAButton", kAtRest, WindowId::Form2, "步骤提示", Key::Decrease,
                std::nullopt},
        KeyCase{"IncreaseOnAButton", kAtRest, WindowId::Form2, "汞灯开关", Key::Increase,
                std::nullopt},
        KeyCase{"SpaceOnThePhotograph", kAtRest, WindowId::Form2, "汞灯", Key::Space,
                std::nullopt},
        KeyCase{"EscapeOnTheBench", kAtRest, WindowId::Form2, "步骤提示", Key::Escape,
                std::nullopt}),
    [](const testing::TestParamInfo<KeyCase>& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------------------------------------
// Focus and the windows: hover captions, parts that go away, readouts, closing.

TEST_F(Bench, TabbingOntoAHotspotShowsItsCaptionAsThePointerDoesAndLeavesItShown) {
    moveAt(labtest::at::kWall);  // no caption shown
    lab.key(WindowId::Form2, Key::Tab);  // the step hints button names nothing
    EXPECT_EQ(labtest::visibleAmong(bench(), {Label4, Label10}), Names{});
    lab.key(WindowId::Form2, Key::Tab);
    ASSERT_EQ(focusName(lab, WindowId::Form2), "汞灯");
    EXPECT_EQ(labtest::visibleAmong(bench(), {Label4, Label10}), Names{"Label4"});
    lab.key(WindowId::Form2, Key::Tab);
    EXPECT_EQ(labtest::visibleAmong(bench(), {Label4, Label10}), (Names{"Label4", "Label10"}));
    moveAt(labtest::at::kWall);
    EXPECT_EQ(labtest::visibleAmong(bench(), {Label4, Label10}), Names{});
}

TEST_F(Bench, WhenTheFocusedPartGoesTabGoesOnFromWhereItWas) {
    clickOn(lab, Label11);
    tabTo(lab, WindowId::Form2, "Yes");
    EXPECT_TRUE(lab.key(WindowId::Form2, Key::Space));
    EXPECT_TRUE(bench().isVisible(Text1));
    EXPECT_EQ(focusName(lab, WindowId::Form2), "nothing") << "the prompt has gone";
    lab.key(WindowId::Form2, Key::Tab);
    EXPECT_EQ(focusName(lab, WindowId::Form2), "装有滤波片的盒子");
}

TEST_F(Bench, AFocusedReadoutKeepsEveryKeyButTab) {
    switchTesterOn(lab);
    lab.fieldFocus(WindowId::Form2, Text2);
    ASSERT_EQ(focusName(lab, WindowId::Form2), "电压");
    const int voltage = lab.values().VoltageCentivolts;
    for (const Key key : {Key::Space, Key::Enter, Key::Increase, Key::Decrease, Key::Escape}) {
        EXPECT_FALSE(lab.key(WindowId::Form2, key));
    }
    EXPECT_EQ(lab.values().VoltageCentivolts, voltage);

    lab.key(WindowId::Form2, Key::Tab);
    EXPECT_EQ(focusName(lab, WindowId::Form2), "校准");
    lab.fieldFocus(WindowId::Form2, Text1);
    lab.key(WindowId::Form2, Key::Tab);
    EXPECT_EQ(focusName(lab, WindowId::Form2), "电压");
    lab.key(WindowId::Form2, Key::BackTab);
    lab.key(WindowId::Form2, Key::BackTab);
    EXPECT_EQ(focusName(lab, WindowId::Form2), "电压调节");

    // The toolkit's focus going back to the window takes it out of a readout, and out of
    // nothing else.
    lab.key(WindowId::Form2, Key::Tab);
    lab.fieldFocus(WindowId::Form2, std::nullopt);
    EXPECT_EQ(focusName(lab, WindowId::Form2), "nothing");
    tabTo(lab, WindowId::Form2, "校准");
    lab.fieldFocus(WindowId::Form2, std::nullopt);
    EXPECT_EQ(focusName(lab, WindowId::Form2), "校准");
}

TEST_F(Bench, EscapeClosesTheFilterBoxAndTheRemindersAsTheirCloseButtonsDo) {
    labtest::RecordingObserver observer;
    lab.setObserver(&observer);
    clickOn(lab, Label13);
    tabTo(lab, WindowId::Form4, "405 nm");
    EXPECT_TRUE(lab.key(WindowId::Form4, Key::Escape));
    EXPECT_TRUE(lab.key(WindowId::Form5, Key::Escape));
    EXPECT_FALSE(lab.key(WindowId::Form2, Key::Escape));
    EXPECT_EQ(observer.calls, (Names{"show Form4", "discard Form4", "discard Form5"}));

    clickOn(lab, Label13);  // a box built afresh starts without focus
    EXPECT_EQ(focusName(lab, WindowId::Form4), "nothing");
    lab.key(WindowId::Form4, Key::Tab);
    EXPECT_EQ(focusName(lab, WindowId::Form4), "577 nm");
    lab.setObserver(nullptr);
}

// ---------------------------------------------------------------------------------------------
// The focus goes where the eye goes: into what a press opens, back to its opener when it goes.

// The step hints panel is named by its whole text.
std::string hintsPanel() {
    for (const lab::Part& part : lab::partsOf(WindowId::Form2)) {
        if (part.elements.front() == Label30) {
            return lab::partName(WindowId::Form2, part);
        }
    }
    return "no hints panel";
}

struct Press {
    Key key;
    std::string focusAfter;
};

struct FollowCase {
    const char* name;
    std::function<void(lab::Laboratory&)> setUp;
    const char* start;  // the part Tab brings the focus to first
    std::vector<Press> presses;
};
void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }

class FocusFollows : public Bench, public testing::WithParamInterface<FollowCase> {};

TEST_P(FocusFollows, WhatThePressOpensAndComesBackWhenItGoes) {
    const FollowCase& c = GetParam();
    c.setUp(lab);
    tabTo(lab, WindowId::Form2, c.start);
    Names seen;
    Names expected;
    for (const Press& press : c.presses) {
        EXPECT_TRUE(lab.key(WindowId::Form2, press.key));
        seen.push_back(focusName(lab, WindowId::Form2));
        expected.push_back(press.focusAfter);
    }
    EXPECT_EQ(seen, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, FocusFollows,
    testing::Values(
        FollowCase{"YesSwitchesTheTesterOn", kAtRest, "普朗克常数测试仪",
                   {{Key::Space, "Yes"}, {Key::Space, "普朗克常数测试仪"}}},
        FollowCase{"NoLeavesItOff", kAtRest, "普朗克常数测试仪",
                   {{Key::Enter, "Yes"}, {Key::Tab, "No"}, {Key::Space, "普朗克常数测试仪"},
                    {Key::Space, "Yes"}}},
        // The knob close-up takes the keys at once, and keeps the focus while it turns.
        FollowCase{"KnobCloseUp", switchTesterOn, "电流倍率",
                   {{Key::Space, "电流倍率旋钮"}, {Key::Increase, "电流倍率旋钮"},
                    {Key::Decrease, "电流倍率旋钮"}}},
        FollowCase{"WindowCloseUpAndItsCap", kAtRest, "窗口",
                   {{Key::Enter, "窗口特写"}, {Key::Space, "窗口特写"}}},
        // Closed from its opener, a close-up leaves the focus there.
        FollowCase{"KnobCloseUpClosedAgain", [](lab::Laboratory& lab) { clickOn(lab, Label15); },
                   "电流倍率", {{Key::Space, "电流倍率"}, {Key::Space, "电流倍率旋钮"}}},
        FollowCase{"StepHintsReadAndClosed", kAtRest, "步骤提示",
                   {{Key::Space, hintsPanel()}, {Key::Tab, "汞灯"}, {Key::BackTab, hintsPanel()},
                    {Key::BackTab, "步骤提示"}, {Key::Space, "步骤提示"}, {Key::Tab, "汞灯"}}},
        // A key that opens nothing leaves the focus where it is.
        FollowCase{"LampSwitch", kAtRest, "汞灯开关", {{Key::Space, "汞灯开关"}}}),
    [](const testing::TestParamInfo<FollowCase>& p) { return std::string(p.param.name); });

// An action of assistive technology moves the focus as the key does.
TEST_F(Bench, AnActionOnTheTesterPutsTheFocusOnYesAndYesBringsItBack) {
    const auto parts = lab::partsOf(WindowId::Form2);
    const auto tester = std::find_if(parts.begin(), parts.end(), [](const lab::Part& p) {
        return lab::partName(WindowId::Form2, p) == "普朗克常数测试仪";
    });
    ASSERT_NE(tester, parts.end());
    ASSERT_TRUE(lab.act(WindowId::Form2, static_cast<int>(tester - parts.begin()),
                        lab::PartAction::Press));
    EXPECT_EQ(focusName(lab, WindowId::Form2), "Yes");
    ASSERT_TRUE(lab.act(WindowId::Form2, *lab.focus(WindowId::Form2), lab::PartAction::Press));
    EXPECT_EQ(focusName(lab, WindowId::Form2), "普朗克常数测试仪");
    EXPECT_TRUE(bench().isVisible(Text1));
}

// What a key changed is there to be said once, in the words of lab/announcement, after the tick
// that follows it, together with the readouts that tick writes: said apart, the second would cut
// the first short.
TEST_F(Bench, AKeySaysWhatItChangedOnceWithTheReadingsAfterTheTick) {
    tabTo(lab, WindowId::Form2, "普朗克常数测试仪");
    lab.key(WindowId::Form2, Key::Space);
    EXPECT_FALSE(lab.hasSpeech());
    EXPECT_EQ(lab.takeSpeech(), "");
    lab.tick();
    EXPECT_TRUE(lab.hasSpeech());
    EXPECT_EQ(lab.takeSpeech(), "注    意，测试仪的电源开关在它的后面。现在打开吗？");
    EXPECT_EQ(lab.takeSpeech(), "");
    lab.key(WindowId::Form2, Key::Space);  // Yes
    lab.tick();
    EXPECT_EQ(lab.takeSpeech(), "电流 -0.01，电压 -1.96");
    // The knob close-up opens at the calibrate mark, and the current readout follows.
    tabTo(lab, WindowId::Form2, "电流倍率");
    lab.key(WindowId::Form2, Key::Space);
    EXPECT_EQ(lab.takeSpeech(), "") << "said before the tick";
    lab.tick();
    lab.tick();
    EXPECT_EQ(lab.takeSpeech(), "电流倍率旋钮 校准，电流 -99.3，电压 -1.96");
    // Two steps before a tick: the words of the last.
    lab.key(WindowId::Form2, Key::Increase);
    lab.key(WindowId::Form2, Key::Increase);
    lab.tick();
    EXPECT_EQ(lab.takeSpeech(), "电流倍率旋钮 ×10^-1，电流 -1.7E-07，电压 -1.96");
    // Tab names the part it comes to: nothing to say of the bench.
    lab.key(WindowId::Form2, Key::Tab);
    lab.tick();
    EXPECT_EQ(lab.takeSpeech(), "");
}

// A window coming to the front hands its focus to the first readout until a key is used in it;
// from then on the focus stays where the keyboard left it.
TEST_F(Bench, TheWindowComingToTheFrontGoesToTheReadoutUntilAKeyIsUsed) {
    switchTesterOn(lab);
    const std::optional<int> handed = lab.windowFocused(WindowId::Form2, true);
    EXPECT_EQ(handed, lab.focus(WindowId::Form2));
    EXPECT_EQ(focusName(lab, WindowId::Form2), "电流");
    lab.windowFocused(WindowId::Form2, false);  // the toolkit's focus back on the window itself
    EXPECT_EQ(focusName(lab, WindowId::Form2), "nothing");
    tabTo(lab, WindowId::Form2, "电压调节");
    lab.windowFocused(WindowId::Form2, true);
    EXPECT_EQ(focusName(lab, WindowId::Form2), "电压调节");
    // The filter box has no readout, and a box built afresh starts anew.
    clickOn(lab, Label13);
    EXPECT_EQ(lab.windowFocused(WindowId::Form4, true), std::nullopt);
}

// ---------------------------------------------------------------------------------------------
// What each part offers to assistive technology.

struct OfferCase {
    const char* name;
    const char* part;
    std::vector<lab::PartAction> actions;
};
void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

class Offers : public Bench, public testing::WithParamInterface<OfferCase> {};

TEST_P(Offers, WhatAClickOrAPressOfEachButtonWouldReach) {
    switchTesterOn(lab);
    clickOn(lab, Label15);  // the knob close-up
    clickOn(lab, Label11);  // the prompt again, over the lamp cover's hotspot
    const auto parts = lab::partsOf(WindowId::Form2);
    for (int i = 0; i < lab::partCount(WindowId::Form2); ++i) {
        if (lab::partName(WindowId::Form2, parts[static_cast<std::size_t>(i)]) == GetParam().part) {
            EXPECT_EQ(lab::actionsOf(lab, WindowId::Form2, i), GetParam().actions);
            return;
        }
    }
    ADD_FAILURE() << "no part named " << GetParam().part;
}

using A = lab::PartAction;
INSTANTIATE_TEST_SUITE_P(
    BenchParts, Offers,
    testing::Values(
        OfferCase{"VoltageKnob", "电压调节", {A::Press, A::Increase, A::Decrease}},
        OfferCase{"KnobCloseUp", "电流倍率旋钮", {A::Press, A::Increase, A::Decrease}},
        OfferCase{"StepHintsButton", "步骤提示", {A::Press}},
        OfferCase{"PromptButton", "No", {A::Press}},
        OfferCase{"LampHousing", "汞灯", {}},
        OfferCase{"Readout", "电流", {}},
        OfferCase{"CoverUnderThePrompt", "光罩", {}},
        OfferCase{"ClosedWindowCloseUp", "窗口特写", {}}),
    [](const testing::TestParamInfo<OfferCase>& p) { return std::string(p.param.name); });

}  // namespace
