// A lesson's run: an hour of ticks (36,000) with the tester on, the knob at x10^-7, light on the
// tube and the voltage knob stepped up and down all the while. Resident memory stays flat, and
// what a tick costs (repaints of the bench, allocations) is the same in the lesson's last minutes
// as in its first. The time per tick is printed, as a benchmark, never checked.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <cstdio>
#include <fstream>
#include <unistd.h>

#include "scene/form2_catalogue.h"
#include "scene/small_windows.h"
#include "tests/app/bench_driver.h"
#include "tests/lesson/allocation_counter.h"

namespace {

using namespace lab::form2;
using lab::WindowId;

constexpr int kTicksInAnHour = 36000;
constexpr int kTicksPerStep = 10;          // a voltage step a second
constexpr int kStepsEachWay = 50;          // 0 V to 5 V and back: a period of 1000 ticks
constexpr int kWindow = 2000;              // ticks compared at the start and at the end
constexpr int kWarmUp = 1000;
constexpr long kAllowedGrowthBytes = 512L * 1024L;

long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Counts the paint events of the bench window and of its readouts.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* window) : m_window(window) { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    [[nodiscard]] int count() const { return m_count; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* widget = qobject_cast<QWidget*>(watched);
            m_count += widget != nullptr && widget->window() == m_window ? 1 : 0;
        }
        return false;
    }

private:
    QWidget* m_window;
    int m_count = 0;
};

struct Costs {
    int paints = 0;
    long allocations = 0;
    double milliseconds = 0;
};

TEST(Lesson, AnHourOfTicksCostsTheSameAtTheEndAsAtTheStart) {
    BenchDriver d;
    d.switchTester(true);
    // The knob close-up, turned clockwise from its first mark to x10^-7: each press lands on
    // the picture on show.
    d.click(Label15);
    for (const int shown : {Image14, Image15, Image16, Image17, Image19, Image20, Image21, Image22}) {
        d.press(shown, Qt::LeftButton);
    }
    ASSERT_TRUE(d.shown(Image23));
    d.click(Label13);
    d.click(WindowId::Form4, lab::form4::Label11);  // the larger aperture
    d.click(Label13);
    d.click(WindowId::Form4, lab::form4::Label3);   // the 365 nm filter
    d.click(Label1);                                 // lamp on
    d.click(Label5);                                 // cover off
    ASSERT_TRUE(d.shown(Shape1));
    d.lab().values().VoltageCentivolts = 0;  // above the fine band: steps of 10 both ways

    const PaintCounter paints(d.bench());
    Costs start;
    Costs end;
    long settled = 0;
    for (int tick = 0; tick < kTicksInAnHour; ++tick) {
        Costs* counting = tick >= kWarmUp && tick < kWarmUp + kWindow ? &start
                          : tick >= kTicksInAnHour - kWindow           ? &end
                                                                        : nullptr;
        const int paintsBefore = paints.count();
        const long allocationsBefore = allocationsSoFar();
        QElapsedTimer clock;
        clock.start();
        if (tick % kTicksPerStep == 0) {
            const int step = (tick / kTicksPerStep) % (2 * kStepsEachWay);
            d.press(Label22, step < kStepsEachWay ? Qt::LeftButton : Qt::RightButton);
        }
        d.tick();
        QApplication::processEvents();
        if (counting != nullptr) {
            counting->paints += paints.count() - paintsBefore;
            counting->allocations += allocationsSoFar() - allocationsBefore;
            counting->milliseconds += static_cast<double>(clock.nsecsElapsed()) / 1e6;
        }
        if (tick == kWarmUp) {
            settled = residentBytes();
        }
    }
    const long growth = residentBytes() - settled;
    std::printf("  %d ticks: per tick at the start %.3f ms, %.2f paints, %.1f allocations; at the "
                "end %.3f ms, %.2f paints, %.1f allocations; resident memory %+ld KiB\n",
                kTicksInAnHour, start.milliseconds / kWindow, double(start.paints) / kWindow,
                double(start.allocations) / kWindow, end.milliseconds / kWindow,
                double(end.paints) / kWindow, double(end.allocations) / kWindow, growth / 1024);
    EXPECT_GT(start.paints, 0) << "the readouts' changes are painted";
    EXPECT_EQ(end.paints, start.paints);
    EXPECT_EQ(end.allocations, start.allocations);
    EXPECT_LE(growth, kAllowedGrowthBytes);
}

}  // namespace
