// Hover captions through real mouse moves, and what the moves repaint: nothing when nothing
// changes, and only the caption's own rectangle when one appears.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPaintEvent>
#include <QTest>
#include <ostream>
#include <string>
#include <vector>

#include "scene/form2_catalogue.h"
#include "scene/small_windows.h"
#include "scene_windows/scene_painter.h"
#include "tests/app/bench_driver.h"
#include "tests/app/window_waits.h"

using namespace lab::form2;
using lab::WindowId;

namespace {

// The captions the tests watch, in the order shownCaptions reports them; a PathCase's expected
// list must follow this order and not the order in which the captions appeared.
const std::vector<int> kHoverCaptions{Label2,  Label4,  Label6,  Label8,  Label10, Label12,
                                      Label14, Label23, Label24, Label25, Label26, Label27};

// A point on the wall behind the bench, where only the photograph takes the pointer.
const QPoint kWall(700, 30);

// Collects the Form2 scene name of every watched caption that is shown now, so an empty result
// means no caption is up and a comparison checks both which captions show and that nothing else
// does.
std::vector<std::string> shownCaptions(BenchDriver& d) {
    std::vector<std::string> names;
    for (const int e : kHoverCaptions) {
        if (d.shown(e)) {
            names.emplace_back(d.scene(WindowId::Form2).row(e).name);
        }
    }
    return names;
}

// Uses the element number directly as an index into the Form2 catalogue, so only Form2 elements
// may be passed here.
std::string nameOf(int element) {
    return std::string(catalogue()[static_cast<std::size_t>(element)].name);
}

// Image1 stands for the wall; it is reached through the fixed point kWall, because moving "onto"
// the photograph could land on a point another element covers.
void moveOnto(BenchDriver& d, int element) {
    if (element == Image1) {
        d.moveTo(WindowId::Form2, kWall);
    } else {
        d.moveOnto(WindowId::Form2, element);
    }
}

// Records the rectangles of the paint events a window receives.
class PaintRecorder : public QObject {
public:
    // Recording starts at construction, so paints that happen before the recorder exists are never
    // counted.
    explicit PaintRecorder(QWidget* w) { w->installEventFilter(this); }
    std::vector<QRect> rects;

protected:
    // The event is only observed: passing it on through the base filter lets the widget still
    // paint.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            rects.push_back(static_cast<QPaintEvent*>(event)->rect());
        }
        return QObject::eventFilter(watched, event);
    }
};

// Runs two passes so that events posted while the first pass runs, such as a repaint scheduled by
// a hover change, are also delivered before a test reads the shown state or paint counts.
void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

}  // namespace

struct HotspotCase {
    int hotspot;
    int caption;
};

void PrintTo(const HotspotCase& c, std::ostream* os) { *os << nameOf(c.hotspot); }

class HotspotCaption : public testing::TestWithParam<HotspotCase> {};

// A caption must appear alone after the wall, stay up when the pointer moves onto its hotspot a
// second time, and go when the pointer returns to the wall.
TEST_P(HotspotCaption, AMoveOverTheHotspotShowsItsCaptionAloneAfterTheWall) {
    BenchDriver d;
    // Scene coordinates are in twips at 15 per pixel, so the wall pixel (700, 30) is checked at
    // (10500, 450) to prove that only the photograph lies under it.
    ASSERT_EQ(d.scene(WindowId::Form2).elementAt({kWall.x() * 15, kWall.y() * 15}), Image1);
    d.moveTo(WindowId::Form2, kWall);
    ASSERT_TRUE(shownCaptions(d).empty());
    moveOnto(d, GetParam().hotspot);
    EXPECT_EQ(shownCaptions(d), std::vector<std::string>{nameOf(GetParam().caption)});
    moveOnto(d, GetParam().hotspot);
    EXPECT_EQ(shownCaptions(d), std::vector<std::string>{nameOf(GetParam().caption)});
    d.moveTo(WindowId::Form2, kWall);
    EXPECT_TRUE(shownCaptions(d).empty());
}

// Not every caption directly follows its hotspot: Label15 shows Label26 and Label28 shows Label27.
INSTANTIATE_TEST_SUITE_P(
    Bench, HotspotCaption,
    testing::Values(HotspotCase{Label1, Label2}, HotspotCase{Label3, Label4},
                    HotspotCase{Label5, Label6}, HotspotCase{Label7, Label8},
                    HotspotCase{Label9, Label10}, HotspotCase{Label11, Label12},
                    HotspotCase{Label13, Label14}, HotspotCase{Label15, Label26},
                    HotspotCase{Label20, Label23}, HotspotCase{Label21, Label24},
                    HotspotCase{Label22, Label25}, HotspotCase{Label28, Label27}),
    [](const testing::TestParamInfo<HotspotCase>& p) { return nameOf(p.param.hotspot); });

struct PathCase {
    const char* name;
    std::vector<int> path;  // elements the pointer moves onto, in turn; Image1 is the wall
    std::vector<std::string> shown;  // in the order of kHoverCaptions
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class HoverPath : public testing::TestWithParam<PathCase> {};

// The path starts on a freshly opened bench, so a path that never touches the wall keeps the start
// captions Label10 and Label14.
TEST_P(HoverPath, LeavesTheseCaptionsShown) {
    BenchDriver d;
    for (const int e : GetParam().path) {
        moveOnto(d, e);
    }
    EXPECT_EQ(shownCaptions(d), GetParam().shown);
}

// These cases show that moving from one hotspot to another adds its caption without hiding earlier
// ones: the knob-to-knob path ends with Label12, Label25 and Label26 all up, and only the wall
// clears them.
INSTANTIATE_TEST_SUITE_P(
    Bench, HoverPath,
    testing::Values(
        PathCase{"AtStart", {}, {"Label10", "Label14"}},
        PathCase{"WallHidesTheStartCaptions", {Image1}, {}},
        PathCase{"DarkBoxThenItsWindow", {Image1, Label7, Label9}, {"Label8", "Label10"}},
        PathCase{"FilterBoxThenTester", {Image1, Label13, Label11}, {"Label12", "Label14"}},
        PathCase{"AcrossTheTesterFromKnobToKnob",
                 {Image1, Label15, Label11, Label22},
                 {"Label12", "Label25", "Label26"}},
        PathCase{"EveryHotspotThenTheWall",
                 {Label1, Label3, Label5, Label7, Label9, Label11, Label13, Label15, Label20,
                  Label21, Label22, Label28, Image1},
                 {}}),
    [](const testing::TestParamInfo<PathCase>& p) { return std::string(p.param.name); });

// Clicking Label29 opens the Label30 panel; hovering the panel and its button must leave the two
// start captions as they were.
TEST(HoverCaptions, TheStepHintsPanelHidesNothing) {
    BenchDriver d;
    d.click(Label29);
    ASSERT_TRUE(d.shown(Label30));
    d.moveOnto(WindowId::Form2, Label30);
    d.moveOnto(WindowId::Form2, Label29);
    EXPECT_EQ(shownCaptions(d), (std::vector<std::string>{"Label10", "Label14"}));
}

// Clicking the knob hotspot opens the close-up Image14, and moving from the knob onto the close-up
// keeps Label26 up until the pointer reaches the wall.
TEST(HoverCaptions, TheKnobCloseUpKeepsACaptionUntilTheWall) {
    BenchDriver d;
    d.click(Label15);
    ASSERT_TRUE(d.shown(Image14));
    d.moveTo(WindowId::Form2, kWall);
    d.moveOnto(WindowId::Form2, Label15);
    d.moveOnto(WindowId::Form2, Image14);
    EXPECT_EQ(shownCaptions(d), std::vector<std::string>{"Label26"});
    d.moveTo(WindowId::Form2, kWall);
    EXPECT_TRUE(shownCaptions(d).empty());
}

TEST(HoverCaptions, TheMultiplierCaptionMakesTheTopOfTheKnobHotspotDead) {
    BenchDriver d;
    d.moveOnto(WindowId::Form2, Label15);
    ASSERT_TRUE(d.shown(Label26));
    // x from 3120 to 3855 and y from 4560 to 4695 twips: the knob hotspot under the caption.
    const QPoint strip(215, 305);
    // (215, 305) pixels is (3225, 4575) twips, inside the strip given above, so the caption
    // Label26 is what lies there once it shows.
    ASSERT_EQ(d.scene(WindowId::Form2).elementAt({strip.x() * 15, strip.y() * 15}), Label26);
    d.moveTo(WindowId::Form2, strip);
    d.clickAt(WindowId::Form2, strip);
    // A click on the strip lands on the caption, so neither the close-up nor the tester's caption
    // Label12 appears.
    EXPECT_FALSE(d.shown(Image14)) << "the close-up stays closed";
    EXPECT_FALSE(d.shown(Label12));
}

TEST(NoFlicker, MovesThatChangeNothingPaintNothing) {
    BenchDriver d;
    // Settling first lets the startup paints finish, so atStart is a stable baseline.
    settle();
    const int atStart = d.bench()->paintCount();
    d.moveTo(WindowId::Form2, kWall);  // hides the two start captions
    settle();
    const int afterWall = d.bench()->paintCount();
    ASSERT_GT(afterWall, atStart) << "hiding the captions repaints";

    // Both points are expected to lie on the bare photograph, so no caption changes and no repaint
    // may follow.
    d.moveTo(WindowId::Form2, kWall + QPoint(5, 3));
    d.moveTo(WindowId::Form2, QPoint(20, 200));
    settle();
    EXPECT_EQ(d.bench()->paintCount(), afterWall) << "across the bare photograph";

    d.moveOnto(WindowId::Form2, Label13);
    settle();
    const int captionShown = d.bench()->paintCount();
    const QPoint inBox = d.pointOn(WindowId::Form2, Label13);
    // Each offset is taken from the same point in the box, not added up, so the pointer stays
    // within a few pixels of it.
    for (const QPoint step : {QPoint(1, 0), QPoint(2, 1), QPoint(-3, 2), QPoint(4, 0)}) {
        d.moveTo(WindowId::Form2, inBox + step);
    }
    settle();
    EXPECT_EQ(d.bench()->paintCount(), captionShown) << "within the filter box hotspot";
}

TEST(NoFlicker, ACaptionThatAppearsRepaintsOnlyItsRectangle) {
    BenchDriver d;
    d.moveTo(WindowId::Form2, kWall);
    settle();
    // The recorder is installed only after the wall move has settled, so it captures only the
    // paints caused by showing Label2.
    PaintRecorder recorder(d.bench());
    d.moveOnto(WindowId::Form2, Label1);
    settle();
    ASSERT_TRUE(d.shown(Label2));
    ASSERT_FALSE(recorder.rects.empty());
    // "汞灯开关" lies at (7080, 4080), 855 by 255 twips: 472, 272, 57 by 17 pixels. Antialiased
    // edges may reach a pixel or two beyond it.
    const QRect caption(472, 272, 57, 17);
    // Each painted rectangle must fit within the caption's rectangle widened by 2 pixels on each
    // side, and their union must cover the whole caption.
    QRect painted;
    for (const QRect& r : recorder.rects) {
        EXPECT_TRUE(caption.adjusted(-2, -2, 2, 2).contains(r)) << r.x() << "," << r.y() << " "
                                                                << r.width() << "x" << r.height();
        painted |= r;
    }
    EXPECT_TRUE(painted.contains(caption));
}

TEST(NoFlicker, TheFilterBoxHotspotForThe405FilterRepaintsNothing) {
    BenchDriver d;
    d.click(Label13);
    SceneWindow* box = d.window(WindowId::Form4);
    ASSERT_NE(box, nullptr);
    // Waiting until the filter box is exposed and then settling keeps its first paints out of the
    // baseline count.
    ASSERT_TRUE(windowwait::exposed(box));
    settle();
    const int before = box->paintCount();
    d.moveOnto(WindowId::Form4, lab::form4::Label1);
    d.moveTo(WindowId::Form4, d.pointOn(WindowId::Form4, lab::form4::Label1) + QPoint(3, 3));
    settle();
    EXPECT_EQ(box->paintCount(), before);
    EXPECT_TRUE(d.shown(WindowId::Form4, lab::form4::Label2));
}
