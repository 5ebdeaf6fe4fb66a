// The current-multiplier knob: its close-up opens on the tester hotspot and turns one mark per
// press on the picture being shown.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "lab_fixture.h"
#include "tester/tester_controls.h"

namespace {

using namespace lab::form2;
using labtest::Bench;

// The knob pictures by position 1 to 11.
constexpr std::array<int, 11> kPositionPicture = {Image14, Image15, Image16, Image17,
                                                  Image19, Image20, Image21, Image22,
                                                  Image23, Image24, Image25};

std::vector<std::string> knobPictures(const lab::Scene& s) {
    return labtest::visibleAmong(s, {Image14, Image15, Image16, Image17, Image19, Image20,
                                     Image21, Image22, Image23, Image24, Image25});
}

struct TurnCase {
    int position;  // the position pressed
    int button;
    std::vector<std::string> after;  // knob pictures visible afterwards
};
void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << "position " << c.position << " button " << c.button;
}

class KnobTurn : public Bench, public testing::WithParamInterface<TurnCase> {};

TEST_P(KnobTurn, OnePressOnTheShownPictureTurnsOneMark) {
    const TurnCase& c = GetParam();
    turnKnobTo(c.position);
    const int shown = kPositionPicture[static_cast<std::size_t>(c.position - 1)];
    ASSERT_EQ(bench().elementAt(labtest::at::kKnobCloseUp), std::optional<int>(shown));

    clickAt(labtest::at::kKnobCloseUp, c.button);
    EXPECT_EQ(knobPictures(bench()), c.after);
}

std::vector<TurnCase> turningTable() {
    // Pictures visible after a left press and after any other press, position by position.
    const std::vector<std::array<std::vector<std::string>, 2>> rows = {
        {{{"Image14", "Image15"}, {"Image14"}}},
        {{{"Image14", "Image16"}, {"Image14"}}},
        {{{"Image14", "Image17"}, {"Image14", "Image15"}}},
        {{{"Image14", "Image19"}, {"Image14", "Image16"}}},
        {{{"Image14", "Image20"}, {"Image14", "Image17"}}},
        {{{"Image14", "Image21"}, {"Image14", "Image19"}}},
        {{{"Image14", "Image22"}, {"Image14", "Image20"}}},
        {{{"Image14", "Image23"}, {"Image14", "Image21"}}},
        {{{"Image14", "Image24"}, {"Image14", "Image22"}}},
        {{{"Image14", "Image25"}, {"Image14", "Image23"}}},
        {{{"Image14", "Image25"}, {"Image14", "Image24"}}},
    };
    std::vector<TurnCase> cases;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int position = static_cast<int>(i) + 1;
        cases.push_back({position, lab::kLeftButton, rows[i][0]});
        cases.push_back({position, lab::kRightButton, rows[i][1]});
        cases.push_back({position, lab::kMiddleButton, rows[i][1]});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(TurningTable, KnobTurn, testing::ValuesIn(turningTable()),
                         [](const testing::TestParamInfo<TurnCase>& param) {
                             const char* button = param.param.button == lab::kLeftButton ? "Left"
                                                  : param.param.button == lab::kRightButton
                                                      ? "Right"
                                                      : "Middle";
                             return "Position" + std::to_string(param.param.position) + button;
                         });

TEST_F(Bench, KnobHotspotOpensAtTheLeftCalibrateMarkClosesAndReopensThere) {
    EXPECT_EQ(lab::knobPosition(bench()), std::nullopt);

    click(Label15);
    EXPECT_EQ(knobPictures(bench()), std::vector<std::string>{"Image14"});
    EXPECT_EQ(lab::knobPosition(bench()), 1);

    for (int i = 0; i < 8; ++i) {
        clickAt(labtest::at::kKnobCloseUp);
    }
    EXPECT_EQ(lab::knobPosition(bench()), 9);  // ×10^-7

    click(Label15, lab::kRightButton);  // a right click is a Click too
    EXPECT_TRUE(knobPictures(bench()).empty());
    EXPECT_EQ(lab::knobPosition(bench()), std::nullopt);

    click(Label15);
    EXPECT_EQ(knobPictures(bench()), std::vector<std::string>{"Image14"});
}

TEST_F(Bench, KnobHotspotTakesNoMouseDown) {
    down(Label15, lab::kLeftButton);
    down(Label15, lab::kRightButton);
    EXPECT_TRUE(knobPictures(bench()).empty());
}

// A click on the knob in the photograph closes the close-up from every position, leaving no knob
// picture on show, and it reopens at the left calibrate mark.
class KnobClose : public Bench, public testing::WithParamInterface<int> {};

TEST_P(KnobClose, LeavesNoKnobPictureAndReopensAtTheFirstMark) {
    turnKnobTo(GetParam());
    ASSERT_EQ(lab::knobPosition(bench()), GetParam());
    click(Label15);
    EXPECT_TRUE(knobPictures(bench()).empty());
    click(Label15);
    EXPECT_EQ(knobPictures(bench()), std::vector<std::string>{"Image14"});
}

INSTANTIATE_TEST_SUITE_P(Positions, KnobClose, testing::Range(1, 12),
                         [](const testing::TestParamInfo<int>& param) {
                             return "Position" + std::to_string(param.param);
                         });

// Where the hotspot overlaps the close-up's upper right corner, a click closes the close-up at
// positions 1 to 4 and turns the knob at positions 5 to 11.
class KnobStrip : public Bench, public testing::WithParamInterface<int> {};

TEST_P(KnobStrip, ClosesOrTurnsByPosition) {
    const int position = GetParam();
    turnKnobTo(position);
    clickAt({3300, 5200});
    if (position <= 4) {
        EXPECT_TRUE(knobPictures(bench()).empty());
    } else {
        EXPECT_EQ(lab::knobPosition(bench()), position < 11 ? position + 1 : 11);
        EXPECT_TRUE(bench().isVisible(Image14));
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, KnobStrip, testing::Range(1, 12),
                         [](const testing::TestParamInfo<int>& param) {
                             return "Position" + std::to_string(param.param);
                         });

TEST_F(Bench, KnobWorksWithTheTesterOff) {
    turnKnobTo(4);  // ×10^-2, readouts hidden
    ASSERT_FALSE(bench().isVisible(Text1));
    click(Label11);
    click(Label17);
    EXPECT_EQ(currentReadout(), "-1.7E-06");
}

}  // namespace
