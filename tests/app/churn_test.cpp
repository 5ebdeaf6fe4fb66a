// Windows opened and closed a thousand times each: the program keeps one of each, hidden once
// closed and shown again at the next opening, the bench stays, and memory settles (LeakSanitizer
// watches the same run in the sanitizer build, where resident memory means nothing).
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>

#include "notes/notebook_desk.h"
#include "notes/notebook_window.h"
#include "scene/form2_catalogue.h"
#include "scene/small_windows.h"
#include "tests/app/bench_driver.h"
#include "tests/app/data_home.h"
#include "tests/app/resident_memory.h"
#include "tests/app/window_waits.h"

using namespace lab::form2;
using lab::WindowId;
namespace box = lab::form4;

namespace {

constexpr int kCycles = 1000;
constexpr int kSettlingCycles = 10;
constexpr long kAllowedGrowthBytes = 1024L * 1024L;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryMeansSomething = false;
#else
constexpr bool kMemoryMeansSomething = true;
#endif

struct ChurnCase {
    const char* name;
    // Opens the window as the student does; the window opened.
    std::function<QWidget*(BenchDriver&)> open;
};
void PrintTo(const ChurnCase& c, std::ostream* os) { *os << c.name; }

class Churn : public testing::TestWithParam<ChurnCase> {};

// The top-level windows of the same class as `w` (for a scene window, showing the same scene).
int topLevelsLike(const QWidget* w) {
    const auto* scene = qobject_cast<const SceneWindow*>(w);
    if (scene != nullptr) {
        return BenchDriver::windowsShowing(scene->windowId());
    }
    int count = 0;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        count += other->metaObject() == w->metaObject() ? 1 : 0;
    }
    return count;
}

TEST_P(Churn, AThousandOpeningsAndClosingsLeaveOneWindowAndFlatMemory) {
    const ChurnCase& c = GetParam();
    const ScopedDataHome home;
    BenchDriver d;
    long settled = 0;
    const QWidget* kept = nullptr;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        QPointer<QWidget> w = c.open(d);
        ASSERT_NE(w, nullptr) << "cycle " << cycle;
        ASSERT_TRUE(w->isVisible()) << "cycle " << cycle;
        ASSERT_EQ(topLevelsLike(w), 1) << "one window of its kind, cycle " << cycle;
        // Closed, a window is kept hidden for the next opening rather than made anew each time.
        ASSERT_TRUE(kept == nullptr || kept == w) << "the kept window is shown again, cycle " << cycle;
        kept = w;
        w->close();
        // What the event loop does between a student's clicks: the window system's events are
        // handled and the closed window deleted.
        QApplication::processEvents();
        BenchDriver::flushDeletes();
        ASSERT_FALSE(w.isNull() || w->isVisible()) << "the closed window is kept hidden, cycle " << cycle;
        if (cycle + 1 == kSettlingCycles) {
            settled = residentBytes();
        }
    }
    EXPECT_TRUE(d.bench()->isVisible());
    const long growth = residentBytes() - settled;
    std::printf("  %s: %d windows opened and closed, resident memory %+ld KiB after cycle %d\n",
                c.name, kCycles, growth / 1024, kSettlingCycles);
    if (kMemoryMeansSomething) {
        EXPECT_LE(growth, kAllowedGrowthBytes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    SecondaryWindows, Churn,
    testing::Values(
        ChurnCase{"FilterBox",
                  [](BenchDriver& d) -> QWidget* {
                      d.click(Label13);
                      return d.window(WindowId::Form4);
                  }},
        // The lamp-cover reminder: the capped window's close-up clicked while the lit lamp shines.
        ChurnCase{"LampCoverReminder",
                  [](BenchDriver& d) -> QWidget* {
                      if (!d.shown(Image2)) {
                          d.click(Label1);
                          d.click(Label5);
                          d.click(Label9);
                      }
                      d.click(Image4);
                      return d.window(WindowId::Form5);
                  }},
        // The aperture reminder: a filter chosen with no aperture fitted.
        ChurnCase{"ApertureReminder",
                  [](BenchDriver& d) -> QWidget* {
                      d.click(Label13);
                      d.click(WindowId::Form4, box::Label3);
                      return d.window(WindowId::Form6);
                  }},
        // The lab notebook: Ctrl+L in the bench. Its file is read the first time only.
        ChurnCase{"Notebook",
                  [](BenchDriver& d) -> QWidget* {
                      if (!windowwait::inFront(d.bench())) {
                          return nullptr;
                      }
                      QTest::keyClick(d.bench(), Qt::Key_L, Qt::ControlModifier);
                      return d.app().notebook() != nullptr ? &d.app().notebook()->window() : nullptr;
                  }}),
    [](const testing::TestParamInfo<ChurnCase>& p) { return std::string(p.param.name); });

}  // namespace
