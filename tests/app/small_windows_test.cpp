// The filter box window and the two reminders as windows: their frames and colours, one of each
// at most, where they come back, what closing them does, and the end of the program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

#include "scene/form2_catalogue.h"
#include "scene_windows/window_keyboard.h"
#include "scene/small_windows.h"
#include "tests/app/bench_driver.h"
#include "tests/app/window_waits.h"

using namespace lab::form2;
using lab::WindowId;
namespace box = lab::form4;

namespace {

void openFilterBox(BenchDriver& d) { d.click(Label13); }

// The lamp-cover reminder from the capped window: lamp lit, cover off.
void raiseLampCoverReminder(BenchDriver& d) {
    if (!d.shown(Image2)) {
        d.click(Label1);
    }
    if (!d.shown(Image3)) {
        d.click(Label5);
    }
    if (!d.shown(Image4)) {
        d.click(Label9);
    }
    d.click(Image4);
}

// The aperture reminder: a filter chosen with the lamp covered and no aperture fitted.
void raiseApertureReminder(BenchDriver& d) {
    openFilterBox(d);
    d.click(WindowId::Form4, box::Label3);
}

bool centred(QWidget* w) {
    const QRect screen = w->screen()->availableGeometry();
    const QRect frame = w->frameGeometry();
    const QRect client = w->geometry();
    // The frame is known only once the window is on screen, so allow for its thickness.
    const int thickness = std::max({client.left() - frame.left(), client.top() - frame.top(),
                                    frame.right() - client.right(),
                                    frame.bottom() - client.bottom()});
    const QPoint offset = client.center() - screen.center();
    return std::abs(offset.x()) <= thickness + 1 && std::abs(offset.y()) <= thickness + 1;
}

struct FrameCase {
    const char* name;
    WindowId id;
    std::function<void(BenchDriver&)> open;
    QString title;
    QSize client;
    bool resizable;
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class SecondaryWindowFrame : public testing::TestWithParam<FrameCase> {};

}  // namespace

TEST_P(SecondaryWindowFrame, TitleSizeAndBorder) {
    const FrameCase& c = GetParam();
    BenchDriver d;
    c.open(d);
    SceneWindow* w = d.window(c.id);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), c.title);
    EXPECT_EQ(w->size(), c.client);
    EXPECT_EQ(w->minimumSize() != w->maximumSize(), c.resizable);
    if (!c.resizable) {
        EXPECT_EQ(w->minimumSize(), c.client);
    }
    const Qt::WindowFlags flags = w->windowFlags();
    EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), c.resizable);
    EXPECT_EQ(flags.testFlag(Qt::WindowMaximizeButtonHint), c.resizable);
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    // Every one an ordinary top-level window: a tool window would be made the bench's dependant.
    EXPECT_EQ(w->windowType(), Qt::Window);
    EXPECT_EQ(w->parentWidget(), nullptr) << "an independent window without an owner";
    EXPECT_TRUE(d.bench()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Windows, SecondaryWindowFrame,
    testing::Values(
        FrameCase{"FilterBox", WindowId::Form4, openFilterBox, QStringLiteral("Form4"),
                  QSize(712, 451), true},
        FrameCase{"LampCoverReminder", WindowId::Form5, raiseLampCoverReminder,
                  QStringLiteral("提醒您"), QSize(255, 125), false},
        FrameCase{"ApertureReminder", WindowId::Form6, raiseApertureReminder,
                  QStringLiteral("提醒您"), QSize(239, 137), false}),
    [](const testing::TestParamInfo<FrameCase>& p) { return std::string(p.param.name); });

TEST(Reminders, BackgroundsAreTheHighlightColourAndNavy) {
    BenchDriver d;
    raiseApertureReminder(d);
    raiseLampCoverReminder(d);
    ASSERT_TRUE(d.onScreen(WindowId::Form5));
    ASSERT_TRUE(d.onScreen(WindowId::Form6));
    // A corner of each that no caption covers.
    const QImage lampCover = d.window(WindowId::Form5)->grab().toImage();
    EXPECT_EQ(lampCover.pixelColor(3, 3).rgb(),
              QApplication::palette().color(QPalette::Active, QPalette::Highlight).rgb());
    const QImage aperture = d.window(WindowId::Form6)->grab().toImage();
    EXPECT_EQ(aperture.pixelColor(3, 3).rgb(), QColor(0x00, 0x00, 0x80).rgb());
}

TEST(Reminders, BothOpenTogetherAndNeverTwice) {
    BenchDriver d;
    raiseApertureReminder(d);
    ASSERT_TRUE(d.onScreen(WindowId::Form4));
    d.click(WindowId::Form4, box::Label5);  // another filter, still no aperture
    EXPECT_EQ(BenchDriver::windowsShowing(WindowId::Form6), 1);

    d.click(Label5);                          // the lamp cover comes off
    d.click(WindowId::Form4, box::Label7);    // and the box now answers with the other reminder
    EXPECT_TRUE(d.onScreen(WindowId::Form5));
    EXPECT_TRUE(d.onScreen(WindowId::Form6));
    EXPECT_FALSE(d.onScreen(WindowId::Form4));

    d.click(Label1);
    d.click(Label9);
    d.click(Image4);  // the capped window with the lit lamp uncovered
    EXPECT_EQ(BenchDriver::windowsShowing(WindowId::Form5), 1);
    EXPECT_EQ(BenchDriver::windowsShowing(WindowId::Form6), 1);
    EXPECT_EQ(BenchDriver::windowsShowing(WindowId::Form4), 1);
}

TEST(Reminders, ShownAgainStaysTheSameWindowWhereItWasMoved) {
    BenchDriver d;
    raiseLampCoverReminder(d);
    QPointer<SceneWindow> first = d.window(WindowId::Form5);
    ASSERT_NE(first, nullptr);
    first->move(20, 30);
    const QPoint moved = first->pos();
    raiseLampCoverReminder(d);
    EXPECT_EQ(d.window(WindowId::Form5), first.data());
    EXPECT_EQ(first->pos(), moved);
    EXPECT_EQ(BenchDriver::windowsShowing(WindowId::Form5), 1);
}

TEST(Reminders, ClosedByTheUserReopensAfreshAndCentred) {
    BenchDriver d;
    raiseApertureReminder(d);
    QPointer<SceneWindow> first = d.window(WindowId::Form6);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(centred(first));
    first->move(10, 10);
    const lab::Measurements before = d.lab().values();

    first->close();
    BenchDriver::flushDeletes();
    EXPECT_EQ(d.window(WindowId::Form6), nullptr) << "closed, not put away";
    EXPECT_TRUE(first.isNull() || !first->isVisible());
    EXPECT_TRUE(d.bench()->isVisible());
    EXPECT_TRUE(d.onScreen(WindowId::Form4)) << "the filter box stays open";
    EXPECT_EQ(d.lab().values().VoltageCentivolts, before.VoltageCentivolts);

    d.click(WindowId::Form4, box::Label3);
    SceneWindow* second = d.window(WindowId::Form6);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(centred(second));
    EXPECT_EQ(BenchDriver::windowsShowing(WindowId::Form6), 1);
}

TEST(FilterBoxWindow, HiddenAndShownAgainComesBackWhereItWas) {
    BenchDriver d;
    openFilterBox(d);
    QPointer<SceneWindow> first = d.window(WindowId::Form4);
    ASSERT_NE(first, nullptr);
    first->move(50, 60);
    const QPoint moved = first->pos();
    d.click(WindowId::Form4, box::Label11);  // the larger aperture: the box is put away
    ASSERT_FALSE(first->isVisible());

    d.click(Image5);  // the fitted aperture opens the box again
    EXPECT_EQ(d.window(WindowId::Form4), first.data());
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->pos(), moved);

    openFilterBox(d);  // opening it while open keeps the one window
    EXPECT_EQ(d.window(WindowId::Form4), first.data());
    EXPECT_EQ(BenchDriver::windowsShowing(WindowId::Form4), 1);
}

// The box sent to the task bar, then asked for again from the bench: it comes back as it was
// before, maximised or not, and is the active window.
struct MinimisedCase {
    const char* name;
    Qt::WindowStates before;
};
void PrintTo(const MinimisedCase& c, std::ostream* os) { *os << c.name; }

class MinimisedFilterBox : public testing::TestWithParam<MinimisedCase> {};

TEST_P(MinimisedFilterBox, ComesBackAsItWasBeforeAndActive) {
    BenchDriver d;
    openFilterBox(d);
    SceneWindow* box = d.window(WindowId::Form4);
    ASSERT_NE(box, nullptr);
    box->setWindowState(GetParam().before);
    box->setWindowState(box->windowState() | Qt::WindowMinimized);
    QCoreApplication::processEvents();
    ASSERT_TRUE(box->isMinimized());

    openFilterBox(d);
    EXPECT_EQ(d.window(WindowId::Form4), box);
    EXPECT_EQ(box->windowState() & ~Qt::WindowActive, GetParam().before);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(windowwait::becomesActive(box));
}

INSTANTIATE_TEST_SUITE_P(
    States, MinimisedFilterBox,
    testing::Values(MinimisedCase{"Normal", Qt::WindowNoState},
                    MinimisedCase{"Maximised", Qt::WindowMaximized}),
    [](const testing::TestParamInfo<MinimisedCase>& p) { return std::string(p.param.name); });

// The mouse rule ends at the box's current right edge: pressed on the smaller aperture and
// released beyond the edge of a narrowed box, over the rest of the same hotspot, fits nothing.
TEST(FilterBoxWindow, AReleaseBeyondTheEdgeOfTheResizedBoxIsNoClick) {
    BenchDriver d;
    openFilterBox(d);
    SceneWindow* box = d.window(WindowId::Form4);
    ASSERT_NE(box, nullptr);
    const QPoint hotspot = d.pointOn(WindowId::Form4, box::Label13);
    box->resize(hotspot.x() + 5, box->height());
    const QPoint beyond(hotspot.x() + 20, hotspot.y());
    ASSERT_TRUE(d.scene(WindowId::Form4).row(box::Label13).rect.contains(
        {beyond.x() * lab::kTwipsPerPixel, beyond.y() * lab::kTwipsPerPixel}));
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, hotspot);
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, beyond);
    EXPECT_FALSE(d.shown(Image6)) << "no aperture fitted";
    EXPECT_TRUE(d.onScreen(WindowId::Form4));

    d.click(WindowId::Form4, box::Label13);  // a whole click inside still fits it
    EXPECT_TRUE(d.shown(Image6));
}

// The box closed by the student, after one opening or after it was put away and came back to
// its place: a new box each time, whatever was done to the last one.
struct ClosedBoxCase {
    const char* name;
    bool putAwayFirst;  // the smaller aperture fitted from the box, and the box opened again
};
void PrintTo(const ClosedBoxCase& c, std::ostream* os) { *os << c.name; }

class ClosedFilterBox : public testing::TestWithParam<ClosedBoxCase> {};

TEST_P(ClosedFilterBox, ComesBackAsNewAndLeavesTheBenchAsItWas) {
    BenchDriver d(LabApp::Clock::Timer);
    openFilterBox(d);
    if (GetParam().putAwayFirst) {
        d.click(WindowId::Form4, box::Label13);
        openFilterBox(d);
    }
    QPointer<SceneWindow> first = d.window(WindowId::Form4);
    ASSERT_NE(first, nullptr);
    const QSize size = first->size();
    // Its last showing: narrowed, the keyboard used in it, and maximised.
    first->resize(size.width() / 2, size.height());
    QTest::keyClick(first, Qt::Key_Tab);
    ASSERT_TRUE(first->keyboard().frame().has_value());
    first->setWindowState(Qt::WindowMaximized);

    QSignalSpy finished(&d.app(), &LabApp::finished);
    first->close();
    BenchDriver::flushDeletes();
    EXPECT_EQ(d.window(WindowId::Form4), nullptr) << "closed, not put away";
    EXPECT_TRUE(first.isNull() || !first->isVisible());
    EXPECT_EQ(finished.count(), 0);
    EXPECT_TRUE(d.bench()->isVisible());
    EXPECT_EQ(d.shown(Image6), GetParam().putAwayFirst) << "the aperture stays as it was";
    EXPECT_TRUE(d.app().timer()->isActive());

    openFilterBox(d);
    SceneWindow* second = d.window(WindowId::Form4);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(BenchDriver::windowsShowing(WindowId::Form4), 1);
    // Nothing of the last showing: its first size and state, in the laboratory too, and no
    // focus frame.
    EXPECT_EQ(second->size(), size);
    EXPECT_EQ(second->windowState() & ~Qt::WindowActive, Qt::WindowNoState);
    EXPECT_EQ(d.scene(WindowId::Form4).clientArea().width, size.width() * lab::kTwipsPerPixel);
    EXPECT_FALSE(second->keyboard().frame().has_value());
    // The new window works like the first: a filter chosen is fitted, or without an aperture
    // brings the reminder.
    d.click(WindowId::Form4, box::Label3);
    if (GetParam().putAwayFirst) {
        EXPECT_TRUE(d.shown(Image11));
        EXPECT_FALSE(second->isVisible());
    } else {
        EXPECT_TRUE(d.onScreen(WindowId::Form6));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Showings, ClosedFilterBox,
    testing::Values(ClosedBoxCase{"AfterItsFirstOpening", false},
                    ClosedBoxCase{"AfterComingBackToItsPlace", true}),
    [](const testing::TestParamInfo<ClosedBoxCase>& p) { return std::string(p.param.name); });

TEST(ProgramEnd, ClosingTheBenchClosesEveryWindowHiddenOrShown) {
    BenchDriver d(LabApp::Clock::Timer);
    openFilterBox(d);
    d.click(Label5);                         // lamp cover off
    d.click(WindowId::Form4, box::Label3);   // the lamp-cover reminder, the box put away
    d.click(Label5);                         // cover back on
    raiseApertureReminder(d);                // and the aperture reminder
    d.click(WindowId::Form4, box::Label11);  // the box put away again
    ASSERT_TRUE(d.onScreen(WindowId::Form5));
    ASSERT_TRUE(d.onScreen(WindowId::Form6));
    ASSERT_NE(d.window(WindowId::Form4), nullptr);
    ASSERT_FALSE(d.window(WindowId::Form4)->isVisible());

    QPointer<QTimer> timer = d.app().timer();
    QSignalSpy finished(&d.app(), &LabApp::finished);
    d.bench()->close();
    EXPECT_EQ(finished.count(), 1);
    for (const WindowId id : {WindowId::Form2, WindowId::Form4, WindowId::Form5, WindowId::Form6}) {
        EXPECT_EQ(BenchDriver::windowsShowing(id), 0) << static_cast<int>(id);
        EXPECT_EQ(d.window(id), nullptr) << static_cast<int>(id);
    }
    EXPECT_TRUE(timer.isNull() || !timer->isActive());
}
