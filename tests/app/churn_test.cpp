// Windows opened and closed a thousand times each: the program keeps at most one of each, the
// bench and the laboratory do not change, and memory settles (LeakSanitizer watches the same run
// in the sanitizer build, where resident memory means nothing).
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <cstdio>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <unistd.h>

#include "scene/form2_catalogue.h"
#include "scene/small_windows.h"
#include "tests/app/bench_driver.h"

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

long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

struct ChurnCase {
    const char* name;
    WindowId window;
    std::function<void(BenchDriver&)> open;
};
void PrintTo(const ChurnCase& c, std::ostream* os) { *os << c.name; }

class Churn : public testing::TestWithParam<ChurnCase> {};

TEST_P(Churn, AThousandOpeningsAndClosingsLeaveOneWindowAndFlatMemory) {
    const ChurnCase& c = GetParam();
    BenchDriver d;
    long settled = 0;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        c.open(d);
        QPointer<SceneWindow> w = d.window(c.window);
        ASSERT_NE(w, nullptr) << "cycle " << cycle;
        ASSERT_TRUE(w->isVisible()) << "cycle " << cycle;
        w->close();
        // What the event loop does between a student's clicks: the window system's events are
        // handled and the closed window deleted.
        QApplication::processEvents();
        BenchDriver::flushDeletes();
        ASSERT_TRUE(w.isNull()) << "the closed window is thrown away, cycle " << cycle;
        if (cycle + 1 == kSettlingCycles) {
            settled = residentBytes();
        }
    }
    EXPECT_EQ(BenchDriver::windowsShowing(c.window), 0);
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
        ChurnCase{"FilterBox", WindowId::Form4, [](BenchDriver& d) { d.click(Label13); }},
        // The lamp-cover reminder: the capped window's close-up clicked while the lit lamp shines.
        ChurnCase{"LampCoverReminder", WindowId::Form5,
                  [](BenchDriver& d) {
                      if (!d.shown(Image2)) {
                          d.click(Label1);
                          d.click(Label5);
                          d.click(Label9);
                      }
                      d.click(Image4);
                  }},
        // The aperture reminder: a filter chosen with no aperture fitted.
        ChurnCase{"ApertureReminder", WindowId::Form6,
                  [](BenchDriver& d) {
                      d.click(Label13);
                      d.click(WindowId::Form4, box::Label3);
                  }}),
    [](const testing::TestParamInfo<ChurnCase>& p) { return std::string(p.param.name); });

}  // namespace
