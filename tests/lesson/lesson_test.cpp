// A lesson's run: an hour of ticks (36,000) with the tester on, the knob at x10^-7, light on the
// tube, the voltage knob stepped up and down all the while and the lab notebook open, writing down
// every step. Resident memory stays flat, the notebook keeps one reading per voltage, and what a
// tick costs (repaints, allocations, bytes written) is the same in the lesson's last minutes as in
// its first. The time per tick is printed, as a benchmark, never checked.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTest>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <variant>

#include "keeping/notebook_keeper.h"
#include "notebook/file_format.h"
#include "notes/notebook_desk.h"
#include "scene/form2_catalogue.h"
#include "scene/small_windows.h"
#include "tests/app/bench_driver.h"
#include "tests/app/data_home.h"
#include "tests/app/resident_memory.h"
#include "tests/lesson/allocation_counter.h"

namespace {

using namespace lab::form2;
using lab::WindowId;

constexpr int kTicksInAnHour = 36000;
constexpr int kTicksPerStep = 10;          // a voltage step a second
constexpr int kStepsEachWay = 50;          // 0 V to 5 V and back: a period of 1000 ticks
constexpr int kWindow = 2000;              // ticks compared at the start and at the end
// The first sweep adds the notebook's rows, its last one just before tick 1000, and the window
// lays itself out again a tick later: the counted stretch starts a whole sweep after that.
constexpr int kWarmUp = 2000;
constexpr long kAllowedGrowthBytes = 512L * 1024L;
// Some of the toolkit's own work runs on the wall clock rather than on the lesson's (its caches
// tidied, a list's delayed layout, the event loop's wake-ups), so a little of it falls in one
// counted stretch or the other by chance, more on a loaded machine: a hundredth of each count is
// allowed for it. Work that grows with the lesson's length differs by far more than that.
constexpr long kWallClockShare = 100;

// The count at the end is the count at the start, give or take the wall clock's share.
testing::AssertionResult sameWork(const char* what, long start, long end) {
    const long allowed = start / kWallClockShare;
    if (end >= start - allowed && end <= start + allowed) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << what << ": " << start << " in the stretch at the start, "
                                       << end << " in the one at the end (±" << allowed
                                       << " allowed)";
}
constexpr int kTickMs = 100;
// The notebook writes a change this many ticks after it was made, as its save timer does.
constexpr int kTicksPerSave = NotebookKeeper::kSaveDelayMs / kTickMs;
constexpr std::int64_t kLessonStart = 1'800'000'000;  // seconds since 1970, when the lesson begins
// 0 V to 5 V in steps of 0.1 V: the voltages the notebook keeps a reading for.
constexpr std::size_t kVoltagesVisited = kStepsEachWay + 1;

// What the process has written so far through write calls (the notebook's file, and the event
// loop's own wake-ups): bytes, and calls.
struct Written {
    long bytes = 0;
    long calls = 0;
};
Written writtenSoFar() {
    std::ifstream io("/proc/self/io");
    Written w;
    std::string key;
    long value = 0;
    while (io >> key >> value) {
        if (key == "wchar:") {
            w.bytes = value;
        } else if (key == "syscw:") {
            w.calls = value;
        }
    }
    return w;
}

// Counts the paint events of one window and of the widgets in it.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(const QWidget* window) : m_window(window) { qApp->installEventFilter(this); }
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
    const QWidget* m_window;
    int m_count = 0;
};

struct Costs {
    int benchPaints = 0;
    int notebookPaints = 0;
    long allocations = 0;
    Written written;
    double milliseconds = 0;
};

double perTick(long count) { return static_cast<double>(count) / kWindow; }

TEST(Lesson, AnHourOfTicksCostsTheSameAtTheEndAsAtTheStart) {
    const ScopedDataHome home;  // the notebook's file goes here; outlives the program's windows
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

    // The notebook opened as the student does, with Ctrl+L; the readings stamped with the
    // lesson's own clock, a second every ten ticks.
    d.bench()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.bench()));
    QTest::keyClick(d.bench(), Qt::Key_L, Qt::ControlModifier);
    ASSERT_NE(d.app().notebook(), nullptr);
    NotebookKeeper& keeper = d.app().notebook()->keeper();
    ASSERT_TRUE(keeper.notebook().autoRecord());
    int tick = 0;
    keeper.setClock([&tick] { return kLessonStart + tick / (1000 / kTickMs); });

    const PaintCounter benchPaints(d.bench());
    const PaintCounter notebookPaints(&d.app().notebook()->window());
    Costs start;
    Costs end;
    long settled = 0;
    std::size_t readingsAtStart = 0;
    for (tick = 0; tick < kTicksInAnHour; ++tick) {
        Costs* counting = tick >= kWarmUp && tick < kWarmUp + kWindow ? &start
                          : tick >= kTicksInAnHour - kWindow           ? &end
                                                                        : nullptr;
        const int benchBefore = benchPaints.count();
        const int notebookBefore = notebookPaints.count();
        const long allocationsBefore = allocationsSoFar();
        const Written writtenBefore = writtenSoFar();
        QElapsedTimer clock;
        clock.start();
        if (tick % kTicksPerStep == 0) {
            const int step = (tick / kTicksPerStep) % (2 * kStepsEachWay);
            d.press(Label22, step < kStepsEachWay ? Qt::LeftButton : Qt::RightButton);
        }
        d.tick();
        // The notebook's save timer, on the lesson's clock rather than the wall's.
        if (tick % kTicksPerSave == kTicksPerSave - 1) {
            keeper.flush();
        }
        QApplication::processEvents();
        if (counting != nullptr) {
            const Written writtenAfter = writtenSoFar();
            counting->benchPaints += benchPaints.count() - benchBefore;
            counting->notebookPaints += notebookPaints.count() - notebookBefore;
            counting->allocations += allocationsSoFar() - allocationsBefore;
            counting->written.bytes += writtenAfter.bytes - writtenBefore.bytes;
            counting->written.calls += writtenAfter.calls - writtenBefore.calls;
            counting->milliseconds += static_cast<double>(clock.nsecsElapsed()) / 1e6;
        }
        if (tick == kWarmUp) {
            settled = residentBytes();
            readingsAtStart = keeper.notebook().runs().back().rows.size();
        }
    }
    const long growth = residentBytes() - settled;
    std::printf("  %d ticks, per tick at the start | at the end:\n"
                "    %.3f | %.3f ms\n"
                "    %.3f | %.3f paints of the bench, %.3f | %.3f of the notebook\n"
                "    %.1f | %.1f allocations\n"
                "    %.1f | %.1f bytes written in %.3f | %.3f write calls\n"
                "  resident memory %+ld KiB; the notebook holds %zu readings\n",
                kTicksInAnHour, start.milliseconds / kWindow, end.milliseconds / kWindow,
                perTick(start.benchPaints), perTick(end.benchPaints), perTick(start.notebookPaints),
                perTick(end.notebookPaints), perTick(start.allocations), perTick(end.allocations),
                perTick(start.written.bytes), perTick(end.written.bytes),
                perTick(start.written.calls), perTick(end.written.calls), growth / 1024,
                keeper.notebook().runs().back().rows.size());
    EXPECT_GT(start.benchPaints, 0) << "the readouts' changes are painted";
    EXPECT_GT(start.written.bytes, 0) << "the readings are written to the notebook's file";
    EXPECT_TRUE(sameWork("paints of the bench", start.benchPaints, end.benchPaints));
    EXPECT_TRUE(sameWork("paints of the notebook", start.notebookPaints, end.notebookPaints));
    EXPECT_TRUE(sameWork("allocations", start.allocations, end.allocations));
    EXPECT_TRUE(sameWork("bytes written", start.written.bytes, end.written.bytes));
    EXPECT_TRUE(sameWork("write calls", start.written.calls, end.written.calls));
    EXPECT_LE(growth, kAllowedGrowthBytes);

    // One reading per voltage, the latest of each, from the first sweep on; and the file holds
    // exactly what the notebook does.
    ASSERT_EQ(keeper.notebook().runs().size(), 1U);
    EXPECT_EQ(readingsAtStart, kVoltagesVisited);
    EXPECT_EQ(keeper.notebook().runs().back().rows.size(), kVoltagesVisited);
    keeper.flush();
    QFile file(keeper.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const lab::notebook::ReadResult read =
        lab::notebook::parseNotebook(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    ASSERT_TRUE(std::holds_alternative<lab::notebook::Notebook>(read));
    EXPECT_EQ(std::get<lab::notebook::Notebook>(read), keeper.notebook());
}

}  // namespace
