// The light path: the lamp and its cover, the fittings of the dark-box window and the filter box
// window with its two guards.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "lab_fixture.h"

namespace {

using namespace lab::form2;
using labtest::Bench;
using labtest::RecordingObserver;
namespace at = labtest::at;
using Names = std::vector<std::string>;

// ---------------------------------------------------------------------------------------------
// Lamp switch and lamp cover.

Names lampPictures(const lab::Scene& s) {
    // visibleAmong keeps the order of this list, so each expected list in the lamp table must name
    // its pictures in the order Image2, Image3, Image12, Shape1.
    return labtest::visibleAmong(s, {Image2, Image3, Image12, Shape1});
}

// Checked after every click: the bare tube (Image3) and the cover on the table (Image12) show
// together, and the beam (Shape1) shows exactly when Image2 and Image3 both do; lit but covered
// gives Image2 alone and no beam.
void expectLampInvariants(const lab::Scene& s) {
    EXPECT_EQ(s.isVisible(Image3), s.isVisible(Image12)) << "bare tube and cover on the table";
    EXPECT_EQ(s.isVisible(Shape1), s.isVisible(Image2) && s.isVisible(Image3)) << "beam";
}

// A lamp case starts from the bench at rest, optionally lights the lamp and takes the cover off,
// then clicks at one point; `after` is the expected visible set in lampPictures order.
struct LampCase {
    const char* name;
    bool lampLit;
    bool coverOff;
    lab::Point click;
    Names after;
};
// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const LampCase& c, std::ostream* os) { *os << c.name; }

class Lamp : public Bench, public testing::WithParamInterface<LampCase> {};

TEST_P(Lamp, ClickGivesThePicturesOfTheNewState) {
    const LampCase& c = GetParam();
    // The starting state is reached with real clicks through the mouse rule, so each set-up point
    // must land on its part in the state the earlier steps leave.
    if (c.lampLit) {
        clickAt(at::kLampSwitch);
    }
    if (c.coverOff) {
        clickAt(at::kTubeEnd);
    }
    clickAt(c.click);
    EXPECT_EQ(lampPictures(bench()), c.after);
    expectLampInvariants(bench());
}

// The name generator turns each case's name into the test name, so names must stay unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Clicks, Lamp,
    testing::Values(
        LampCase{"SwitchOffLitCovered", true, false, at::kLampSwitch, {}},
        LampCase{"SwitchOffLitUncovered", true, true, at::kLampSwitch, {"Image3", "Image12"}},
        LampCase{"SwitchOnCovered", false, false, at::kLampSwitch, {"Image2"}},
        LampCase{"SwitchOnUncovered", false, true, at::kLampSwitch,
                 {"Image2", "Image3", "Image12", "Shape1"}},
        LampCase{"CoverOffUnlit", false, false, at::kTubeEnd, {"Image3", "Image12"}},
        LampCase{"CoverOffLit", true, false, at::kTubeEnd,
                 {"Image2", "Image3", "Image12", "Shape1"}},
        LampCase{"CoverBackAtTubeLit", true, true, at::kTubeEnd, {"Image2"}},
        LampCase{"CoverBackAtTubeUnlit", false, true, at::kTubeEnd, {}},
        LampCase{"CoverBackFromTableLit", true, true, at::kLampCoverOnTable, {"Image2"}},
        LampCase{"CoverBackFromTableUnlit", false, true, at::kLampCoverOnTable, {}},
        LampCase{"CoverOnTableHiddenTakesNoClick", true, false, at::kLampCoverOnTable,
                 {"Image2"}},
        // The bare tube lies over part of the tube-end hotspot and has no handler.
        LampCase{"BareTubeIsDead", true, true, {7500, 3300},
                 {"Image2", "Image3", "Image12", "Shape1"}}),
    [](const testing::TestParamInfo<LampCase>& param) { return std::string(param.param.name); });

// Runs all 3^5 = 243 sequences of five clicks; each code is read as five base-3 digits, lowest
// first, to pick the target.
TEST_F(Bench, LampInvariantsHoldThroughEverySequenceOfLampClicks) {
    const lab::Point targets[] = {at::kLampSwitch, at::kTubeEnd, at::kLampCoverOnTable};
    // Every sequence of five clicks on the switch, the tube end and the cover on the table.
    for (int code = 0; code < 243; ++code) {
        // A fresh laboratory per sequence, so no state carries from one sequence into the next.
        lab::Laboratory fresh;
        fresh.load();
        int rest = code;
        // Example: code 7 gives digits 1, 2, 0, 0, 0, that is the tube end, the cover on the
        // table, then the switch three times.
        for (int step = 0; step < 5; ++step, rest /= 3) {
            const lab::Point p = targets[rest % 3];
            // The element is looked up in the current state, since what lies under a point changes
            // with the clicks; where nothing lies there, the click is skipped.
            if (const auto e = fresh.bench().elementAt(p)) {
                fresh.handle(lab::WindowId::Form2, *e, lab::MouseEvent::Click, lab::kLeftButton);
            }
            // Labels any failure below with the sequence and step so the failing path can be
            // replayed.
            SCOPED_TRACE("sequence " + std::to_string(code) + " step " + std::to_string(step));
            expectLampInvariants(fresh.bench());
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The dark-box window fittings, as (state before, click, pictures after, windows asked for).

Names windowPictures(const lab::Scene& s) {
    // Order fixed as for the lamp pictures; the fitting table's expected lists follow it.
    return labtest::visibleAmong(s, {Image4, Image5, Image6, Image7, Image8, Image9, Image10,
                                     Image11, Image13, Line1, Line2});
}

// At most one aperture (Image5, Image6) and at most one filter (Image7 to Image11) show, and the
// cap on the table (Image13) never shows without Image4.
void expectFittingInvariants(const lab::Scene& s) {
    int apertures = 0;
    for (const int e : {Image5, Image6}) {
        apertures += s.isVisible(e) ? 1 : 0;
    }
    int filters = 0;
    for (const int e : {Image7, Image8, Image9, Image10, Image11}) {
        filters += s.isVisible(e) ? 1 : 0;
    }
    EXPECT_LE(apertures, 1);
    EXPECT_LE(filters, 1);
    EXPECT_TRUE(!s.isVisible(Image13) || s.isVisible(Image4)) << "cap on the table, close-up shut";
}

// Bench has already loaded the laboratory before this body attaches the recorder, which lives as
// long as the fixture.
class Fittings : public Bench {
protected:
    Fittings() { lab.setObserver(&observer); }
    void openCloseUp() { clickAt(at::kWindowHotspot); }
    void takeCapOff() { clickAt(at::kWindowCloseUp); }
    RecordingObserver observer;
};

// Declared ahead because FittingCase's set-up function takes a FittingClick, which itself needs
// FittingCase as its parameter type.
class FittingClick;

// `before` builds the state with clicks, `click` is the point under test, `after` the pictures
// expected and `calls` the window requests that click alone should cause.
struct FittingCase {
    const char* name;
    std::function<void(FittingClick&)> before;
    lab::Point click;
    Names after;
    Names calls;
};
void PrintTo(const FittingCase& c, std::ostream* os) { *os << c.name; }

// The steps are public so the table's lambdas, which are not members, can drive the protected
// fixture helpers.
class FittingClick : public Fittings, public testing::WithParamInterface<FittingCase> {
public:
    // Steps the cases are built from.
    void open() { openCloseUp(); }
    // capOff and closeUpClick click the same point; the two names only say what that click is
    // expected to do in the case that uses it.
    void capOff() { takeCapOff(); }
    void lampOn() { clickAt(at::kLampSwitch); }
    void coverOff() { clickAt(at::kTubeEnd); }
    void fit(int boxHotspot) { boxClick(boxHotspot); }
    void closeUpClick() { clickAt(at::kWindowCloseUp); }
};

// The recorder is cleared after the set-up, so only requests caused by the click under test are
// compared.
TEST_P(FittingClick, ChangesThePicturesAsTheTableSays) {
    const FittingCase& c = GetParam();
    c.before(*this);
    observer.calls.clear();
    clickAt(c.click);
    EXPECT_EQ(windowPictures(bench()), c.after);
    EXPECT_EQ(observer.calls, c.calls);
    expectFittingInvariants(bench());
}

// No set-up steps: the click under test acts on the bench at rest.
const auto atStart = [](FittingClick&) {};

INSTANTIATE_TEST_SUITE_P(
    Table, FittingClick,
    testing::Values(
        FittingCase{"HotspotOpensCappedWindow", atStart, at::kWindowHotspot,
                    {"Image4", "Line1", "Line2"}, {}},
        FittingCase{"HotspotClosesCappedWindow", [](FittingClick& f) { f.open(); },
                    at::kWindowHotspot, {}, {}},
        FittingCase{"CapComesOffLampOff", [](FittingClick& f) { f.open(); },
                    at::kWindowCloseUp, {"Image4", "Image5", "Image13", "Line1", "Line2"}, {}},
        FittingCase{"CapComesOffLitButCovered",
                    [](FittingClick& f) {
                        // Lamp lit but the cover still on, so the cap comes off as with the lamp
                        // off.
                        f.lampOn();
                        f.open();
                    },
                    at::kWindowCloseUp, {"Image4", "Image5", "Image13", "Line1", "Line2"}, {}},
        FittingCase{"CapComesOffUncoveredButUnlit",
                    [](FittingClick& f) {
                        // Cover off but the lamp unlit, again the cap comes off normally.
                        f.coverOff();
                        f.open();
                    },
                    at::kWindowCloseUp, {"Image4", "Image5", "Image13", "Line1", "Line2"}, {}},
        FittingCase{"CapStaysOnBeforeTheOpenLamp",
                    [](FittingClick& f) {
                        // Lit and uncovered: the cap stays on and the reminder window Form5 is
                        // asked for instead.
                        f.lampOn();
                        f.coverOff();
                        f.open();
                    },
                    at::kWindowCloseUp, {"Image4", "Line1", "Line2"}, {"show Form5"}},
        FittingCase{"LargerApertureOpensTheBox",
                    [](FittingClick& f) {
                        // Taking the cap off leaves the larger aperture (Image5) fitted, as the
                        // CapComesOff rows show.
                        f.open();
                        f.capOff();
                    },
                    at::kWindowCloseUp, {"Image4", "Image5", "Image13", "Line1", "Line2"},
                    {"show Form4"}},
        FittingCase{"SmallerApertureComesOutUncoveringTheCappedWindow",
                    [](FittingClick& f) {
                        f.open();
                        f.capOff();
                        // Label13 swaps Image5 for the smaller aperture Image6; the click under
                        // test then takes Image6 out.
                        f.fit(lab::form4::Label13);
                    },
                    at::kWindowCloseUp, {"Image4", "Image13", "Line1", "Line2"}, {"show Form4"}},
        FittingCase{"CappedWindowAfterSmallerApertureGivesLarger",
                    [](FittingClick& f) {
                        f.open();
                        f.capOff();
                        f.fit(lab::form4::Label13);
                        // This extra close-up click removes Image6, so the click under test sees
                        // the bare window and fits the larger aperture.
                        f.closeUpClick();
                    },
                    at::kWindowCloseUp, {"Image4", "Image5", "Image13", "Line1", "Line2"}, {}},
        FittingCase{"FilterComesOutUncoveringTheAperture",
                    [](FittingClick& f) {
                        f.open();
                        f.capOff();
                        // Label3 fits the 365 filter (Image11) over the larger aperture; the click
                        // then removes only the filter.
                        f.fit(lab::form4::Label3);
                    },
                    at::kWindowCloseUp, {"Image4", "Image5", "Image13", "Line1", "Line2"},
                    {"show Form4"}},
        FittingCase{"405FilterComesOut",
                    [](FittingClick& f) {
                        f.open();
                        f.capOff();
                        f.fit(lab::form4::Label13);
                        // Smaller aperture then the 405 filter (Image10); clicking removes the
                        // filter and Image6 stays.
                        f.fit(lab::form4::Label1);
                    },
                    at::kWindowCloseUp, {"Image4", "Image6", "Image13", "Line1", "Line2"},
                    {"show Form4"}},
        FittingCase{"CapBackFromTheTable",
                    [](FittingClick& f) {
                        f.open();
                        f.capOff();
                        // Label5 fits the 546 filter; putting the cap back from the table then
                        // takes out both aperture and filter.
                        f.fit(lab::form4::Label5);
                    },
                    at::kWindowCapOnTable, {"Image4", "Line1", "Line2"}, {}},
        FittingCase{"ClosingTakesEverythingOut",
                    [](FittingClick& f) {
                        f.open();
                        f.capOff();
                        // With Image5 and Image8 fitted, the hotspot click closes the close-up and
                        // hides every fitting as well.
                        f.fit(lab::form4::Label9);
                    },
                    at::kWindowHotspot, {}, {}},
        FittingCase{"FittedWithCloseUpClosedShowsWithoutLines",
                    [](FittingClick& f) { f.fit(lab::form4::Label11); },
                    at::kWall, {"Image5"}, {}},
        FittingCase{"OpeningPutsCappedWindowBeneathAFitting",
                    [](FittingClick& f) { f.fit(lab::form4::Label11); },
                    at::kWindowHotspot, {"Image4", "Image5", "Line1", "Line2"}, {}},
        FittingCase{"NextHotspotClickClosesEverything",
                    [](FittingClick& f) {
                        // Fitted with the close-up shut shows Image5 alone; opening adds Image4
                        // and the lines beneath it, and the next hotspot click clears them all.
                        f.fit(lab::form4::Label11);
                        f.open();
                    },
                    at::kWindowHotspot, {}, {}}),
    [](const testing::TestParamInfo<FittingCase>& param) { return std::string(param.param.name); });

// A filter fitted before closing does not return on reopening; only Image4 and the lines show.
TEST_F(Fittings, ReopeningAfterClosingShowsOnlyTheCappedWindow) {
    openCloseUp();
    takeCapOff();
    boxClick(lab::form4::Label3);
    openCloseUp();  // closes
    openCloseUp();  // opens again
    EXPECT_EQ(windowPictures(bench()), (Names{"Image4", "Line1", "Line2"}));
}

// Six bench points plus seven box items give 13 actions, so 13^3 = 2197 fresh laboratories are
// run.
TEST_F(Fittings, InvariantsHoldThroughEverySequenceOfThreeSteps) {
    // Clicks on the bench (window hotspot, close-up, cap on the table, lamp switch, tube end,
    // cover on the table) and on the seven items of the filter box.
    std::vector<std::function<void(lab::Laboratory&)>> actions;
    // Each bench point is resolved to an element when the action runs, not when it is built, since
    // the part under a point depends on the state.
    for (const lab::Point p : {at::kWindowHotspot, at::kWindowCloseUp, at::kWindowCapOnTable,
                               at::kLampSwitch, at::kTubeEnd, at::kLampCoverOnTable}) {
        actions.emplace_back([p](lab::Laboratory& l) {
            if (const auto e = l.bench().elementAt(p)) {
                l.handle(lab::WindowId::Form2, *e, lab::MouseEvent::Click, lab::kLeftButton);
            }
        });
    }
    // Box items are sent by element id straight to Form4, whether or not that window was asked to
    // show.
    for (const int item : {lab::form4::Label1, lab::form4::Label3, lab::form4::Label5,
                           lab::form4::Label7, lab::form4::Label9, lab::form4::Label11,
                           lab::form4::Label13}) {
        actions.emplace_back([item](lab::Laboratory& l) {
            l.handle(lab::WindowId::Form4, item, lab::MouseEvent::Click, lab::kLeftButton);
        });
    }
    const std::size_t n = actions.size();
    for (std::size_t a = 0; a < n; ++a) {
        for (std::size_t b = 0; b < n; ++b) {
            for (std::size_t c = 0; c < n; ++c) {
                lab::Laboratory fresh;
                fresh.load();
                // Both sets of invariants are checked after each of the three steps, not only at
                // the end.
                for (const std::size_t i : {a, b, c}) {
                    actions[i](fresh);
                    SCOPED_TRACE("steps " + std::to_string(a) + "," + std::to_string(b) + "," +
                                 std::to_string(c));
                    expectFittingInvariants(fresh.bench());
                    expectLampInvariants(fresh.bench());
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The filter box window: the lamp-cover guard, the aperture guard and the seven items.

struct ItemCase {
    const char* name;
    // Element id in the Form4 scene; bench ids go in `fits`.
    int hotspot;    // in the filter box window
    bool isFilter;
    // Bench picture that becomes visible once this item is fitted, e.g. Label1 fits the 405 filter
    // Image10.
    int fits;       // bench picture that it fits
};
void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.name; }

class FilterBoxItem : public Fittings, public testing::WithParamInterface<ItemCase> {};

// Two apertures and five filters; each row ties a box hotspot to its bench picture.
const auto kItems = testing::Values(ItemCase{"LargerAperture", lab::form4::Label11, false, Image5},
                                    ItemCase{"SmallerAperture", lab::form4::Label13, false, Image6},
                                    ItemCase{"Filter365", lab::form4::Label3, true, Image11},
                                    ItemCase{"Filter405", lab::form4::Label1, true, Image10},
                                    ItemCase{"Filter436", lab::form4::Label7, true, Image9},
                                    ItemCase{"Filter546", lab::form4::Label5, true, Image7},
                                    ItemCase{"Filter577", lab::form4::Label9, true, Image8});

// Set-up leaves Image5 and Image10 fitted with the cover off and the lamp unlit; any item then
// only brings Form5 and hides the box, and the pictures stay as they were.
TEST_P(FilterBoxItem, WithTheLampCoverOffShowsTheReminderThenHidesTheBox) {
    openCloseUp();
    takeCapOff();                  // larger aperture fitted
    boxClick(lab::form4::Label1);  // and the 405 filter
    clickAt(at::kTubeEnd);         // cover off, lamp unlit
    const Names before = windowPictures(bench());
    observer.calls.clear();

    boxClick(GetParam().hotspot);
    EXPECT_EQ(observer.calls, (Names{"show Form5", "hide Form4"}));
    EXPECT_EQ(windowPictures(bench()), before);
}

// At rest the cover is on and no aperture is fitted: a filter only asks for Form6 and fits
// nothing, while an aperture fits at once, without Image4 or the lines since the close-up is shut.
TEST_P(FilterBoxItem, WithTheCoverOnAndNoApertureOnlyAperturesFit) {
    boxClick(GetParam().hotspot);
    if (GetParam().isFilter) {
        EXPECT_EQ(observer.calls, (Names{"show Form6"}));  // the box stays open
        EXPECT_TRUE(windowPictures(bench()).empty());
    } else {
        EXPECT_EQ(observer.calls, (Names{"hide Form4"}));
        EXPECT_EQ(windowPictures(bench()), Names{std::string(bench().row(GetParam().fits).name)});
    }
}

// Set-up always fits a filter other than the one under test, so a filter click is a real
// replacement; e.g. Filter436 starts from Image6 and Image8 and ends with Image6 and Image9.
TEST_P(FilterBoxItem, ReplacesTheFittingsAsTheTableSays) {
    // The smaller aperture with the 577 filter, except when fitting the 577 filter itself: then
    // the larger aperture with the 546 filter.
    const bool is577 = GetParam().hotspot == lab::form4::Label9;
    boxClick(is577 ? lab::form4::Label11 : lab::form4::Label13);
    boxClick(is577 ? lab::form4::Label5 : lab::form4::Label9);
    observer.calls.clear();

    boxClick(GetParam().hotspot);
    EXPECT_EQ(observer.calls, (Names{"hide Form4"}));
    Names expected;
    if (GetParam().isFilter) {
        // The aperture stays; the new filter replaces the old one.
        expected = {is577 ? "Image5" : "Image6", std::string(bench().row(GetParam().fits).name)};
    } else {
        // An aperture takes out the other aperture and every filter.
        expected = {std::string(bench().row(GetParam().fits).name)};
    }
    Names after = windowPictures(bench());
    // Both lists are sorted as strings so the check does not depend on picture order; "Image10"
    // sorts before "Image6" on both sides alike.
    std::sort(after.begin(), after.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(after, expected);
}

// Whatever was fitted, the cap brought back from the table removes the aperture and any filter,
// leaving Image4 and the lines.
TEST_P(FilterBoxItem, TheCapPutBackFromTheTableCoversIt) {
    openCloseUp();
    takeCapOff();  // the larger aperture comes with the cap off
    boxClick(GetParam().hotspot);
    // Stops the case early if the item did not fit, since the cap check would then prove nothing.
    ASSERT_TRUE(bench().isVisible(GetParam().fits));

    clickAt(at::kWindowCapOnTable);
    EXPECT_EQ(windowPictures(bench()), (Names{"Image4", "Line1", "Line2"}));
}

INSTANTIATE_TEST_SUITE_P(SevenItems, FilterBoxItem, kItems,
                         [](const testing::TestParamInfo<ItemCase>& param) {
                             return std::string(param.param.name);
                         });

// The first 436 click has no aperture, so only Form6 shows and the box stays; after the smaller
// aperture fits, the same click fits Image9, each fitting hiding Form4.
TEST_F(Fittings, ApertureReminderThenApertureThenFilter) {
    boxClick(lab::form4::Label7);   // 436 without an aperture
    boxClick(lab::form4::Label13);  // smaller aperture
    boxClick(lab::form4::Label7);   // now the 436 filter
    EXPECT_EQ(observer.calls, (Names{"show Form6", "hide Form4", "hide Form4"}));
    EXPECT_EQ(windowPictures(bench()), (Names{"Image6", "Image9"}));
}

// With no aperture and the cover off, the cover reminder Form5 is given and the box is hidden, not
// the aperture reminder.
TEST_F(Fittings, BothRemindersCanBeAskedForInTurn) {
    boxClick(lab::form4::Label3);  // no aperture: aperture reminder, box stays
    clickAt(at::kTubeEnd);         // cover off
    boxClick(lab::form4::Label3);  // lamp-cover reminder, box hidden
    EXPECT_EQ(observer.calls, (Names{"show Form6", "show Form5", "hide Form4"}));
}

// Each click on the box lying on the bench asks for Form4 again, with no check that it is already
// shown, and fits nothing.
TEST_F(Fittings, TheFilterBoxOnTheBenchOpensTheWindowEachTime) {
    clickAt({5000, 4300});  // Label13, the box lying on the tester
    clickAt({5000, 4300});
    EXPECT_EQ(observer.calls, (Names{"show Form4", "show Form4"}));
    EXPECT_TRUE(windowPictures(bench()).empty());
}

TEST_F(Fittings, CaptionsAndThePhotographInTheBoxDoNothing) {
    // "光阑" over the smaller aperture, "光阑" over the larger one, "577" over its filter, and the
    // photograph between the items.
    for (const lab::Point p : {lab::Point{5500, 1800}, lab::Point{1200, 4500},
                               lab::Point{3500, 1700}, lab::Point{500, 500}}) {
        // Each point must land on some element of the box window before it is clicked.
        const auto e = box().elementAt(p);
        ASSERT_TRUE(e.has_value());
        lab.handle(lab::WindowId::Form4, *e, lab::MouseEvent::Click, lab::kLeftButton);
    }
    // Confirms the points used above are the captions, so the empty checks below are about the
    // captions and not about blank space.
    EXPECT_EQ(box().elementAt({5500, 1800}), std::optional<int>(lab::form4::Label14));
    EXPECT_EQ(box().elementAt({1200, 4500}), std::optional<int>(lab::form4::Label12));
    EXPECT_EQ(box().elementAt({3500, 1700}), std::optional<int>(lab::form4::Label10));
    EXPECT_TRUE(observer.calls.empty());
    EXPECT_TRUE(windowPictures(bench()).empty());
}

// The guards look only at the cover and the aperture, so with the lamp lit, the cap on and the
// close-up shut, both items still fit.
TEST_F(Fittings, TheGuardsLookAtNeitherTheLampNorTheCap) {
    clickAt(at::kLampSwitch);       // lamp lit, cover on
    boxClick(lab::form4::Label11);  // fits with the close-up shut and the cap on
    boxClick(lab::form4::Label3);
    EXPECT_EQ(observer.calls, (Names{"hide Form4", "hide Form4"}));
    EXPECT_EQ(windowPictures(bench()), (Names{"Image5", "Image11"}));
}

}  // namespace
