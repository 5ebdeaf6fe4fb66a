// What a student hears of each window and part: names in the program's own words, roles, and the
// descriptions that follow the bench as it changes.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "lab/accessible_names.h"
#include "lab/parts.h"
#include "lab_fixture.h"

namespace {

using namespace lab::form2;
using lab::MouseEvent;
using lab::PartRole;
using lab::WindowId;
using labtest::Bench;

using Named = std::vector<std::pair<std::string, PartRole>>;

// Collects each part of the window as its spoken name paired with its role, in the order partsOf
// gives them. A whole window can then be compared with one vector. A window with no parts yields
// an empty vector.
Named namesOf(WindowId window) {
    Named named;
    for (const lab::Part& part : lab::partsOf(window)) {
        named.emplace_back(lab::partName(window, part), part.role);
    }
    return named;
}

// The expected list fixes both the words and the order of the bench's parts. Hotspots are named by
// their caption, and text parts by their own text. The hints entry is matched as one whole string,
// so a change to how the hints text is flattened shows up here.
TEST(Names, TheBenchNamesEveryPartByItsCaptionOrItsOwnText) {
    const std::string hints =
        "1.打开汞灯的电源开关 2.打开微电流测试仪的开关 3.调零(注：先拨至调零档) "
        "4.校准(注：先拨至校准档) 5.观察暗电流(先拨至10-7) 6.装上光阑和365型滤色片, "
        "用“电压调节”旋钮将电 压缓慢升高， 并记录电 压及对应的电流数据。 7.依次装上405、"
        "436,546和 577型滤色片，重复步骤 (6)，测出其伏安特性。 8.改变光阑,重复上述步骤.";
    using R = PartRole;
    // Vectors compare element by element, so this fails if partsOf reorders the parts, even when
    // every name and role is right.
    EXPECT_EQ(namesOf(WindowId::Form2),
              (Named{{"步骤提示", R::Button},
                     {"窗口特写", R::Button},
                     {hints, R::Text},
                     {"测试仪的电源开关在它的后面。现在打开吗？", R::Text},
                     {"汞灯", R::Graphic},
                     {"注 意", R::Text},
                     {"窗口", R::Button},
                     {"光罩", R::Button},
                     {"光电管暗盒", R::Graphic},
                     {"Yes", R::Button},
                     {"No", R::Button},
                     {"装有滤波片的盒子", R::Button},
                     {"汞灯开关", R::Button},
                     {"普朗克常数测试仪", R::Button},
                     {"电流倍率", R::Button},
                     {"调零", R::Knob},
                     {"电压调节", R::Knob},
                     {"电流", R::Readout},
                     {"电压", R::Readout},
                     {"校准", R::Knob},
                     {"电压量程", R::Graphic},
                     {"电流倍率旋钮", R::Knob},
                     {"桌上的窗口盖", R::Button},
                     {"桌上的光罩", R::Button}}));
}

// The filter box items are named by the wavelength they pass or the aperture size they are. All
// seven are buttons, listed in partsOf order.
TEST(Names, TheFilterBoxNamesEachItemByWhatItFits) {
    using R = PartRole;
    EXPECT_EQ(namesOf(WindowId::Form4),
              (Named{{"577 nm", R::Button},
                     {"小光阑", R::Button},
                     {"405 nm", R::Button},
                     {"546 nm", R::Button},
                     {"365 nm", R::Button},
                     {"436 nm", R::Button},
                     {"大光阑", R::Button}}));
}

// One row per window: name becomes the test's suffix, and message is empty for the two windows
// that are not alerts.
struct WindowCase {
    const char* name;
    WindowId window;
    lab::WindowRole role;
    std::string title;
    std::string message;
};
// googletest calls this to print the parameter in failure output, so a failing row is shown by its
// name alone rather than as raw bytes.
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class WindowNames : public testing::TestWithParam<WindowCase> {};

// Besides role, title and message, this checks that keyboard focus is taken exactly when the role
// is Window. The two alert windows, Form5 and Form6, must therefore not take focus.
TEST_P(WindowNames, RoleNameAndMessage) {
    const WindowCase& c = GetParam();
    EXPECT_EQ(lab::windowRole(c.window), c.role);
    EXPECT_EQ(lab::windowLabel(c.window), c.title);
    EXPECT_EQ(lab::windowMessage(c.window), c.message);
    EXPECT_EQ(lab::takesKeyboardFocus(c.window), c.role == lab::WindowRole::Window);
}

// The last argument names each instance after WindowCase::name, e.g.
// Windows/WindowNames.RoleNameAndMessage/LampCoverReminder.
INSTANTIATE_TEST_SUITE_P(
    Windows, WindowNames,
    testing::Values(
        WindowCase{"Bench", WindowId::Form2, lab::WindowRole::Window, "光电效应实验 制作人：Mirelda",
                   ""},
        WindowCase{"FilterBox", WindowId::Form4, lab::WindowRole::Window, "装有滤波片的盒子", ""},
        WindowCase{"LampCoverReminder", WindowId::Form5, lab::WindowRole::Alert, "提醒您",
                   "对不起！您的操作有错误！请罩上汞灯光源的窗口罩！"},
        WindowCase{"ApertureReminder", WindowId::Form6, lab::WindowRole::Alert, "提醒您",
                   "对不起！您的操作有错误！请装上光阑"}),
    [](const testing::TestParamInfo<WindowCase>& p) { return std::string(p.param.name); });

// plainText trims both ends and turns each run of spaces, carriage returns and line feeds into one
// space. In "步骤。\r\n 8.改变" the three characters \r, \n and space become a single space. Input of
// spaces only becomes "".
TEST(Names, PlainTextKeepsOneSpaceForEachRunOfSpacesAndLineBreaks) {
    EXPECT_EQ(lab::plainText("  注    意 "), "注 意");
    EXPECT_EQ(lab::plainText("步骤。\r\n 8.改变"), "步骤。 8.改变");
    EXPECT_EQ(lab::plainText("   "), "");
}

// ---------------------------------------------------------------------------------------------
// Descriptions: what a part shows now.

struct DescriptionCase {
    // Used as the instance suffix and in failure output.
    const char* name;
    // Drives the laboratory into the state under test before the tick.
    std::function<void(lab::Laboratory&)> setUp;
    // The part's spoken name, looked up among the bench's parts.
    const char* part;
    // The expected full description; an empty string means the part says nothing beyond its name.
    std::string description;
};
// Prints only the case name, as with WindowCase.
void PrintTo(const DescriptionCase& c, std::ostream* os) { *os << c.name; }

// Bench supplies the laboratory `lab` and its scene through bench(); the parameter supplies the
// case.
class Description : public Bench, public testing::WithParamInterface<DescriptionCase> {};

// Runs the case's setup and one tick, finds the part by its spoken name, then checks the
// description and its relation to the part's value.
TEST_P(Description, FollowsTheBench) {
    GetParam().setUp(lab);
    // The readouts are written at a tick, so without this the voltage and current cases would see
    // no readings.
    lab.tick();
    for (const lab::Part& part : lab::partsOf(WindowId::Form2)) {
        // The first part whose name matches is taken; a duplicated name would only ever test the
        // earlier part.
        if (lab::partName(WindowId::Form2, part) == GetParam().part) {
            const std::string description = lab::partDescription(bench(), part);
            EXPECT_EQ(description, GetParam().description);
            // The value is what the description ends with: the reading, the mark, the state.
            const std::string value = lab::partValue(bench(), part);
            // A description "电流 -99.3" passes with value "-99.3", or with a value equal to the
            // whole description. It fails with value "", because then one is empty and the other
            // is not.
            EXPECT_TRUE(description.ends_with(value) && (value.empty() == description.empty()))
                << value;
            // Returning here leaves the failure below for the case where no part carries the name.
            return;
        }
    }
    // Without this, a renamed part would let the test pass having checked nothing.
    ADD_FAILURE() << "no part named " << GetParam().part;
}

// Left-button click on a bench element.
void click(lab::Laboratory& lab, int element) {
    lab.handle(WindowId::Form2, element, MouseEvent::Click, lab::kLeftButton);
}
// Mouse-down on a bench element; the button defaults to left, and the voltage case passes the
// right button.
void down(lab::Laboratory& lab, int element, int button = lab::kLeftButton) {
    lab.handle(WindowId::Form2, element, MouseEvent::MouseDown, button);
}
// Label17 is hidden at start, since it is not in the start-state list. So Label11 must first raise
// the power prompt before its Yes, Label17, can switch the tester on.
void testerOn(lab::Laboratory& lab) {
    click(lab, Label11);
    click(lab, Label17);
}
// Opens the knob close-up and turns it from the left-hand calibrate mark to `position`.
void knobTo(lab::Laboratory& lab, int position) {
    // Clicking Label15 opens the close-up with the knob at position 1, the calibrate mark, as the
    // KnobCloseUpAtTheLeftCalibrateMark case checks.
    click(lab, Label15);
    // Position p is drawn by pictures[p - 1]; there is no Image18, so position 5 is Image19 and
    // position 11 is Image25.
    const int pictures[] = {Image14, Image15, Image16, Image17, Image19, Image20,
                            Image21, Image22, Image23, Image24, Image25};
    // Each press on the current position's picture moves the knob one mark right. knobTo(lab, 9)
    // presses Image14 through Image23, eight presses, going from 1 to 9. knobTo(lab, 1) presses
    // nothing. Positions run from 1 to 11, the size of pictures.
    for (int p = 1; p < position; ++p) {
        down(lab, pictures[p - 1]);
    }
}
// Left-button click on an item of the filter box window.
void boxClick(lab::Laboratory& lab, int item) {
    lab.handle(WindowId::Form4, item, MouseEvent::Click, lab::kLeftButton);
}

// Each row's setUp runs on a fresh fixture, so the states do not carry over from one case to the
// next.
INSTANTIATE_TEST_SUITE_P(
    Parts, Description,
    testing::Values(
        DescriptionCase{"VoltageKnobWithTheTesterOff", [](lab::Laboratory&) {}, "电压调节", ""},
        DescriptionCase{"VoltageKnob",
                        [](lab::Laboratory& lab) {
                            testerOn(lab);
                            // The right button steps the voltage down by 0.10, from the -1.96
                            // shown once the tester is on to the expected -2.06.
                            down(lab, Label22, lab::kRightButton);
                        },
                        "电压调节", "-2.06"},
        DescriptionCase{"ZeroKnobAtTheZeroMark",
                        [](lab::Laboratory& lab) {
                            testerOn(lab);
                            // Position 2 is the zero mark, one turn right of calibrate.
                            knobTo(lab, 2);
                        },
                        "调零", "电流 0.04"},
        DescriptionCase{"CalibrateKnobAtTheCalibrateMark",
                        [](lab::Laboratory& lab) {
                            testerOn(lab);
                            // Position 1, the calibrate mark, is where the close-up opens, so no
                            // press is made.
                            knobTo(lab, 1);
                        },
                        "校准", "电流 -99.3"},
        DescriptionCase{"ZeroKnobWithTheTesterOff", [](lab::Laboratory&) {}, "调零", ""},
        DescriptionCase{"KnobCloseUpAtTheLeftCalibrateMark", [](lab::Laboratory& lab) { knobTo(lab, 1); },
                        "电流倍率旋钮", "校准"},
        DescriptionCase{"KnobCloseUpAtTenToTheMinusSeven",
                        [](lab::Laboratory& lab) { knobTo(lab, 9); }, "电流倍率旋钮", "×10^-7"},
        DescriptionCase{"KnobCloseUpAtTheRightZeroMark", [](lab::Laboratory& lab) { knobTo(lab, 10); },
                        "电流倍率旋钮", "零点"},
        DescriptionCase{"WindowCapped", [](lab::Laboratory& lab) { click(lab, Label9); },
                        "窗口特写", "盖着窗口盖"},
        DescriptionCase{"WindowUncapped",
                        [](lab::Laboratory& lab) {
                            // Label9 shows the window close-up with its cap on, as the
                            // WindowCapped case expects.
                            click(lab, Label9);
                            // Clicking the capped window takes the cap off, leaving the large
                            // aperture.
                            click(lab, Image4);
                        },
                        "窗口特写", "装有大光阑"},
        DescriptionCase{"SmallerApertureAndAFilter",
                        [](lab::Laboratory& lab) {
                            // With the cap on, the two filter box clicks give the small aperture
                            // and the 436 nm filter, per the expected description. The description
                            // names the aperture first, then the filter.
                            click(lab, Label9);
                            boxClick(lab, lab::form4::Label13);
                            boxClick(lab, lab::form4::Label7);
                        },
                        "窗口特写", "装有小光阑和 436 nm 滤色片"},
        DescriptionCase{"LampOff", [](lab::Laboratory&) {}, "汞灯开关", "汞灯已关闭"},
        DescriptionCase{"LampOn", [](lab::Laboratory& lab) { click(lab, Label1); }, "汞灯开关",
                        "汞灯已打开"},
        DescriptionCase{"CoverOn", [](lab::Laboratory&) {}, "光罩", "光罩已罩上"},
        DescriptionCase{"CoverOff", [](lab::Laboratory& lab) { click(lab, Label5); }, "光罩",
                        "光罩已取下"},
        DescriptionCase{"TheStepHintsButton", [](lab::Laboratory&) {}, "步骤提示", ""}),
    [](const testing::TestParamInfo<DescriptionCase>& p) { return std::string(p.param.name); });

}  // namespace
