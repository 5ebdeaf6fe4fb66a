// What the keyboard and assistive technology can reach: an element that is visible and, at some
// point of its rectangle inside the client area, the topmost that takes the mouse.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "lab_fixture.h"
#include "scene/actionable.h"

namespace {

using namespace lab::form2;
using lab::MouseEvent;
using lab::WindowId;
using labtest::Bench;
using Names = std::vector<std::string>;

// Every catalogue number is a multiple of 5 twips, so a grid of 5 twips meets every piece that
// the edges of the elements cut out.
constexpr int kGrid = 5;

void clickOn(lab::Laboratory& lab, int element) {
    lab.handle(WindowId::Form2, element, MouseEvent::Click, lab::kLeftButton);
}
void downOn(lab::Laboratory& lab, int element) {
    lab.handle(WindowId::Form2, element, MouseEvent::MouseDown, lab::kLeftButton);
}

struct ReachCase {
    const char* name;
    std::function<void(lab::Laboratory&)> setUp;
    Names covered;  // visible elements that take the mouse and still cannot be reached
};
void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }

class Reach : public Bench, public testing::WithParamInterface<ReachCase> {
protected:
    // Whether the mouse rule gives the pointer to the element anywhere in the client area.
    bool reachedAnywhere(int element) {
        const lab::WindowSpec& frame = lab::windowSpec(WindowId::Form2);
        const lab::Rect r = bench().row(element).rect;
        for (int y = r.top; y < r.bottom() && y < frame.clientHeight; y += kGrid) {
            for (int x = r.left; x < r.right() && x < frame.clientWidth; x += kGrid) {
                if (bench().elementAt({x, y}) == element) {
                    return true;
                }
            }
        }
        return false;
    }
};

TEST_P(Reach, APointIsGivenExactlyWhereTheMouseRuleReachesTheElement) {
    GetParam().setUp(lab);
    const lab::WindowSpec& frame = lab::windowSpec(WindowId::Form2);
    Names covered;
    for (int e = 0; e < bench().size(); ++e) {
        const std::optional<lab::Point> p = lab::actionablePoint(bench(), e);
        EXPECT_EQ(p.has_value(), lab::isActionable(bench(), e));
        if (p) {
            EXPECT_EQ(bench().elementAt(*p), e) << bench().row(e).name;
            EXPECT_TRUE((lab::Rect{0, 0, frame.clientWidth, frame.clientHeight}.contains(*p)))
                << bench().row(e).name << " is reached outside the client area";
            continue;
        }
        if (bench().isVisible(e) && lab::takesMouse(bench().row(e).kind)) {
            EXPECT_FALSE(reachedAnywhere(e)) << bench().row(e).name;
            covered.emplace_back(bench().row(e).name);
        }
    }
    EXPECT_EQ(covered, GetParam().covered);
}

INSTANTIATE_TEST_SUITE_P(
    BenchStates, Reach,
    testing::Values(
        ReachCase{"AtRest", [](lab::Laboratory&) {}, {}},
        ReachCase{"EveryCaptionShown",
                  [](lab::Laboratory& lab) {
                      for (const int hotspot : {Label1, Label3, Label5, Label7, Label9, Label11,
                                                Label13, Label15, Label20, Label21, Label22,
                                                Label28}) {
                          lab.handle(WindowId::Form2, hotspot, MouseEvent::MouseMove, 0);
                      }
                      clickOn(lab, Label29);
                  },
                  {}},
        // The power prompt lies over the whole of the lamp cover's hotspot, and of the two
        // captions shown at start.
        ReachCase{"PowerPromptOpen", [](lab::Laboratory& lab) { clickOn(lab, Label11); },
                  {"Label14", "Label10", "Label5"}},
        // The knob close-up lies over the cap on the table; it reaches below the client area.
        ReachCase{"KnobCloseUpOverTheCap",
                  [](lab::Laboratory& lab) {
                      clickOn(lab, Label9);
                      clickOn(lab, Image4);
                      clickOn(lab, Label15);
                  },
                  {"Image13", "Image4"}},
        ReachCase{"KnobTurnedToTheFifthMark",
                  [](lab::Laboratory& lab) {
                      clickOn(lab, Label15);
                      for (const int picture : {Image14, Image15, Image16, Image17}) {
                          downOn(lab, picture);
                      }
                  },
                  {"Image14"}},
        ReachCase{"FilterFittedOverTheAperture",
                  [](lab::Laboratory& lab) {
                      clickOn(lab, Label9);
                      clickOn(lab, Image4);
                      lab.handle(WindowId::Form4, lab::form4::Label3, MouseEvent::Click,
                                 lab::kLeftButton);
                  },
                  {"Image5", "Image4"}}),
    [](const testing::TestParamInfo<ReachCase>& p) { return std::string(p.param.name); });

TEST_F(Bench, HiddenElementsShapesAndLinesAreNeverReached) {
    clickOn(lab, Label1);
    clickOn(lab, Label5);  // the beam runs
    clickOn(lab, Label9);  // the leader lines show
    ASSERT_TRUE(bench().isVisible(Shape1));
    for (const int e : {Shape1, Line1, Line2, Label30, Image25, Text1}) {
        EXPECT_FALSE(lab::isActionable(bench(), e)) << bench().row(e).name;
    }
}

TEST_F(Bench, AHotspotHalfUnderItsCaptionIsReachedBelowTheCaption) {
    lab.handle(WindowId::Form2, Label15, MouseEvent::MouseMove, 0);  // "电流倍率" over its top
    ASSERT_TRUE(bench().isVisible(Label26));
    const std::optional<lab::Point> p = lab::actionablePoint(bench(), Label15);
    ASSERT_TRUE(p.has_value());
    EXPECT_GE(p->y, bench().row(Label26).rect.bottom());
}

}  // namespace
