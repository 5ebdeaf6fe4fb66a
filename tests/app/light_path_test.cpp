// The light path through the mouse: the lamp and its cover, the dark-box window's close-up, and
// choosing apertures and filters in the filter box window under its two guards.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "scene/form2_catalogue.h"
#include "scene/small_windows.h"
#include "tests/app/bench_driver.h"

using namespace lab::form2;
using lab::WindowId;
namespace box = lab::form4;

namespace {

const std::vector<int> kFittings{Image5, Image6, Image7, Image8, Image9, Image10, Image11};

std::vector<int> fitted(BenchDriver& d) {
    std::vector<int> shown;
    for (const int e : kFittings) {
        if (d.shown(e)) {
            shown.push_back(e);
        }
    }
    return shown;
}

// Opens the window close-up and takes the cap off (lamp off), which fits the larger aperture.
void uncapWindow(BenchDriver& d) {
    d.click(Label9);
    d.click(Image4);
    ASSERT_TRUE(d.shown(Image5));
    ASSERT_TRUE(d.shown(Image13));
}

// Chooses an item in the filter box window, opened from the bench photograph.
void choose(BenchDriver& d, int hotspot) {
    d.click(Label13);
    ASSERT_TRUE(d.onScreen(WindowId::Form4));
    d.click(WindowId::Form4, hotspot);
}

}  // namespace

TEST(Lamp, SwitchAndCoverGiveTheBeamOnlyTogether) {
    BenchDriver d;
    d.click(Label1);
    EXPECT_TRUE(d.shown(Image2));
    EXPECT_FALSE(d.shown(Shape1)) << "the cover is still on";
    d.click(Label1);
    EXPECT_FALSE(d.shown(Image2));

    d.click(Label5);
    EXPECT_TRUE(d.shown(Image3));
    EXPECT_TRUE(d.shown(Image12));
    EXPECT_FALSE(d.shown(Shape1)) << "the lamp is off";
    d.click(Label1);
    EXPECT_TRUE(d.shown(Shape1));

    d.click(Label1);
    EXPECT_FALSE(d.shown(Image2));
    EXPECT_FALSE(d.shown(Shape1));
    EXPECT_TRUE(d.shown(Image3)) << "the tube stays bare";
    EXPECT_TRUE(d.shown(Image12));
}

TEST(Lamp, TheCoverOnTheTablePutsItBackWithTheLampLeftAlight) {
    BenchDriver d;
    d.click(Label1);
    d.click(Label5);
    ASSERT_TRUE(d.shown(Shape1));
    d.click(Image12);
    EXPECT_FALSE(d.shown(Shape1));
    EXPECT_FALSE(d.shown(Image3));
    EXPECT_FALSE(d.shown(Image12));
    EXPECT_TRUE(d.shown(Image2));
}

TEST(Lamp, TheBareTubeAndThePowerPromptTakeClicksAwayFromTheTubeEnd) {
    BenchDriver d;
    const QPoint tubeEnd = d.pointOn(WindowId::Form2, Label5);
    d.click(Label5);
    ASSERT_TRUE(d.shown(Image3));
    d.click(Image3);  // lies over part of the tube end and has no action
    EXPECT_TRUE(d.shown(Image3));
    d.click(Label5);  // the rest of the tube end puts the cover back
    EXPECT_FALSE(d.shown(Image3));

    d.click(Label11);  // the power prompt covers the tube end
    d.clickAt(WindowId::Form2, tubeEnd);
    EXPECT_FALSE(d.shown(Image3));
}

TEST(WindowCloseUp, OpensCappedUncapsAndClosesEverything) {
    BenchDriver d;
    d.click(Label9);
    EXPECT_TRUE(d.shown(Image4));
    EXPECT_TRUE(d.shown(Line1));
    EXPECT_TRUE(d.shown(Line2));
    EXPECT_TRUE(fitted(d).empty());

    d.click(Image4);
    EXPECT_EQ(fitted(d), std::vector<int>{Image5});
    EXPECT_TRUE(d.shown(Image13));
    EXPECT_TRUE(d.shown(Image4));

    choose(d, box::Label3);  // 365 nm
    EXPECT_EQ(fitted(d), (std::vector<int>{Image5, Image11}));

    d.click(Label9);
    for (const int e : {Image4, Image13, Line1, Line2}) {
        EXPECT_FALSE(d.shown(e)) << d.scene(WindowId::Form2).row(e).name;
    }
    EXPECT_TRUE(fitted(d).empty());
    d.click(Label9);
    EXPECT_TRUE(d.shown(Image4));
    EXPECT_FALSE(d.shown(Image13));
    EXPECT_TRUE(fitted(d).empty());
}

TEST(WindowCloseUp, TheCapOnTheTablePutsItBackAndTakesOutTheFittings) {
    BenchDriver d;
    uncapWindow(d);
    choose(d, box::Label7);  // 436 nm
    d.click(Image13);
    EXPECT_FALSE(d.shown(Image13));
    EXPECT_TRUE(d.shown(Image4));
    EXPECT_TRUE(fitted(d).empty());
}

TEST(WindowCloseUp, TheCapStaysOnWhileTheLitLampIsUncovered) {
    BenchDriver d;
    d.click(Label1);
    d.click(Label5);
    d.click(Label9);
    d.click(Image4);
    EXPECT_TRUE(d.onScreen(WindowId::Form5));
    EXPECT_FALSE(d.shown(Image13));
    EXPECT_TRUE(fitted(d).empty());
}

TEST(WindowCloseUp, TakingOutTheSmallerApertureShowsTheCappedWindowWithTheCapOnTheTable) {
    BenchDriver d;
    uncapWindow(d);
    choose(d, box::Label13);
    ASSERT_EQ(fitted(d), std::vector<int>{Image6});
    d.click(Image6);
    EXPECT_TRUE(fitted(d).empty());
    EXPECT_TRUE(d.shown(Image13));
    EXPECT_TRUE(d.onScreen(WindowId::Form4));
    // The capped window now takes the click again and fits the larger aperture.
    d.click(Image4);
    EXPECT_EQ(fitted(d), std::vector<int>{Image5});
}

// A fitted aperture or filter in the close-up opens the filter box window; all but the larger
// aperture come out as they do.
struct FittingCase {
    const char* name;
    int hotspot;  // in the filter box window
    int picture;  // in the close-up
    std::vector<int> left;  // what stays fitted after the click on the picture
};

void PrintTo(const FittingCase& c, std::ostream* os) { *os << c.name; }

class FittingInCloseUp : public testing::TestWithParam<FittingCase> {};

TEST_P(FittingInCloseUp, ClickOpensTheFilterBox) {
    const FittingCase& c = GetParam();
    BenchDriver d;
    uncapWindow(d);
    if (c.hotspot != box::Label11) {
        choose(d, c.hotspot);
    }
    ASSERT_TRUE(d.shown(c.picture));
    ASSERT_FALSE(d.onScreen(WindowId::Form4));
    d.click(c.picture);
    EXPECT_TRUE(d.onScreen(WindowId::Form4));
    EXPECT_EQ(fitted(d), c.left);
}

INSTANTIATE_TEST_SUITE_P(
    Bench, FittingInCloseUp,
    testing::Values(FittingCase{"LargerAperture", box::Label11, Image5, {Image5}},
                    FittingCase{"SmallerAperture", box::Label13, Image6, {}},
                    FittingCase{"Filter546", box::Label5, Image7, {Image5}},
                    FittingCase{"Filter577", box::Label9, Image8, {Image5}},
                    FittingCase{"Filter436", box::Label7, Image9, {Image5}},
                    FittingCase{"Filter405", box::Label1, Image10, {Image5}},
                    FittingCase{"Filter365", box::Label3, Image11, {Image5}}),
    [](const testing::TestParamInfo<FittingCase>& p) { return std::string(p.param.name); });

// Each item of the filter box, chosen with the lamp covered and the larger aperture fitted.
struct ItemCase {
    const char* name;
    int hotspot;
    std::vector<int> fitted;
};

void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.name; }

class FilterBoxItem : public testing::TestWithParam<ItemCase> {};

TEST_P(FilterBoxItem, FitsTheItemAndPutsTheBoxAway) {
    const ItemCase& c = GetParam();
    BenchDriver d;
    uncapWindow(d);
    choose(d, box::Label9);  // 577 nm first, so that every choice replaces something
    ASSERT_EQ(fitted(d), (std::vector<int>{Image5, Image8}));
    choose(d, c.hotspot);
    EXPECT_EQ(fitted(d), c.fitted);
    ASSERT_NE(d.window(WindowId::Form4), nullptr);
    EXPECT_FALSE(d.window(WindowId::Form4)->isVisible()) << "hidden, kept for the next opening";
    EXPECT_FALSE(d.onScreen(WindowId::Form5));
    EXPECT_FALSE(d.onScreen(WindowId::Form6));
}

INSTANTIATE_TEST_SUITE_P(
    FilterBox, FilterBoxItem,
    testing::Values(ItemCase{"LargerAperture", box::Label11, {Image5}},
                    ItemCase{"SmallerAperture", box::Label13, {Image6}},
                    ItemCase{"Filter365", box::Label3, {Image5, Image11}},
                    ItemCase{"Filter405", box::Label1, {Image5, Image10}},
                    ItemCase{"Filter436", box::Label7, {Image5, Image9}},
                    ItemCase{"Filter546", box::Label5, {Image5, Image7}},
                    ItemCase{"Filter577", box::Label9, {Image5, Image8}}),
    [](const testing::TestParamInfo<ItemCase>& p) { return std::string(p.param.name); });

TEST(FilterBox, OpensFromTheBoxOnTheTesterWithTheCloseUpClosed) {
    BenchDriver d;
    choose(d, box::Label11);
    EXPECT_EQ(fitted(d), std::vector<int>{Image5});
    EXPECT_FALSE(d.shown(Image4)) << "the aperture shows without the close-up";
    EXPECT_FALSE(d.shown(Line1));
}

TEST(FilterBox, WithTheLampUncoveredEveryItemRaisesTheLampCoverReminder) {
    const std::vector<int> items{box::Label1, box::Label3, box::Label5, box::Label7,
                                 box::Label9, box::Label11, box::Label13};
    for (const int item : items) {
        BenchDriver d;
        uncapWindow(d);
        d.click(Label5);  // cover off, lamp off
        d.click(Label13);
        d.click(WindowId::Form4, item);
        EXPECT_TRUE(d.onScreen(WindowId::Form5)) << d.scene(WindowId::Form4).row(item).name;
        EXPECT_FALSE(d.onScreen(WindowId::Form4));
        EXPECT_EQ(fitted(d), std::vector<int>{Image5});
    }
}

TEST(FilterBox, AFilterWithoutAnApertureRaisesTheApertureReminderAndLeavesTheBoxOpen) {
    BenchDriver d;
    choose(d, box::Label5);
    EXPECT_TRUE(d.onScreen(WindowId::Form6));
    EXPECT_TRUE(d.onScreen(WindowId::Form4));
    EXPECT_TRUE(fitted(d).empty());
    d.click(WindowId::Form4, box::Label13);
    EXPECT_EQ(fitted(d), std::vector<int>{Image6});
    EXPECT_FALSE(d.onScreen(WindowId::Form4));
}

TEST(FilterBox, CaptionsAndThePhotographTakeClicksAndDoNothing) {
    BenchDriver d;
    d.click(Label13);
    for (const int e : {box::Label14, box::Label12, box::Label10, box::Label2, box::Image1}) {
        d.click(WindowId::Form4, e);
    }
    EXPECT_TRUE(d.onScreen(WindowId::Form4));
    EXPECT_TRUE(fitted(d).empty());
    EXPECT_FALSE(d.onScreen(WindowId::Form5));
    EXPECT_FALSE(d.onScreen(WindowId::Form6));
}
