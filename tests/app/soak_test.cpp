// Random input through the real windows: Qt mouse events with every button at random pixels of
// every window on screen, double clicks, typing into the readouts, windows closed by the user, the
// lab notebook opened with Ctrl+L and closed again, and ticks. The windows must keep at most one of
// each kind, the bench must stay, and the readout fields must always show the laboratory's texts.
//
//   LAB_SOAK_SEED=<n> LAB_APP_SOAK_EVENTS=<n> app_tests --gtest_filter='WindowSoak.*'
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "notes/notebook_desk.h"
#include "notes/notebook_window.h"
#include "scene/form2_catalogue.h"
#include "tests/app/bench_driver.h"
#include "tests/app/data_home.h"
#include "tests/app/window_waits.h"

namespace {

using lab::WindowId;

// Used when LAB_SOAK_SEED or LAB_APP_SOAK_EVENTS is unset or empty; putting the seed from a
// failure's trace back into LAB_SOAK_SEED replays the same run.
constexpr std::uint32_t kDefaultSeed = 20261213;
constexpr long kDefaultEvents = 3000;

// Parses the variable as a base-10 number with strtol. Text that is not a number gives 0, so
// LAB_APP_SOAK_EVENTS=abc runs no events. Only an unset or empty variable falls back.
long fromEnvironment(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

// Lists only the visible SceneWindow top-levels, so a window that was closed but not yet deleted
// is never picked as a target.
std::vector<SceneWindow*> windowsOnScreen() {
    std::vector<SceneWindow*> shown;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* scene = qobject_cast<SceneWindow*>(w); scene != nullptr && scene->isVisible()) {
            shown.push_back(scene);
        }
    }
    return shown;
}

// Counts every NotebookWindow top-level, visible or not, so a closed notebook keeps counting until
// its deletion is flushed.
int notebookWindows() {
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        count += qobject_cast<NotebookWindow*>(w) != nullptr ? 1 : 0;
    }
    return count;
}

TEST(WindowSoak, RandomQtEventsKeepTheWindowsRight) {
    const auto seed = static_cast<std::uint32_t>(fromEnvironment("LAB_SOAK_SEED", kDefaultSeed));
    const long count = fromEnvironment("LAB_APP_SOAK_EVENTS", kDefaultEvents);
    std::mt19937 random(seed);
    const auto between = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    // Left is listed twice, so between(0, 3) picks left half the time and right or middle a
    // quarter each.
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::RightButton,
                                       Qt::MiddleButton};

    const ScopedDataHome home;
    BenchDriver d;
    long closed = 0;
    long notebookOpenings = 0;
    for (long i = 0; i < count; ++i) {
        // Every failure reports the seed and the event index, which is enough to replay the run up
        // to that event.
        SCOPED_TRACE("seed " + std::to_string(seed) + ", event " + std::to_string(i));
        const std::vector<SceneWindow*> shown = windowsOnScreen();
        ASSERT_FALSE(shown.empty());
        SceneWindow* w = shown[static_cast<std::size_t>(between(0, static_cast<int>(shown.size()) - 1))];
        // Half the clicks aimed at a part that is showing, as a student aims; the rest anywhere.
        QPoint at(between(0, w->width() - 1), between(0, w->height() - 1));
        const lab::Scene& scene = d.scene(w->windowId());
        const int aimed = between(0, scene.size() - 1);
        const lab::Rect r = scene.row(aimed).rect;
        // Rects are in twips, and a random twip inside the part is divided by kTwipsPerPixel to
        // give the pixel. Parts narrower or shorter than one pixel are skipped, which also keeps
        // r.right() - 1 at or above r.left for the distribution.
        if (between(0, 1) == 0 && scene.isVisible(aimed) && lab::takesMouse(scene.row(aimed).kind) &&
            r.width >= lab::kTwipsPerPixel && r.height >= lab::kTwipsPerPixel) {
            at = QPoint(between(r.left, r.right() - 1) / lab::kTwipsPerPixel,
                        between(r.top, r.bottom() - 1) / lab::kTwipsPerPixel);
        }
        const Qt::MouseButton button = buttons[between(0, 3)];
        // The roll splits into bands out of 100: 35 move, 40 click, 5 double click, 5 press, 3
        // release, 3 typing, 2 close, 1 Ctrl+L, 2 notebook close, and the rest ticks. A branch
        // whose condition fails falls into the next band: a refused close becomes Ctrl+L, and a
        // notebook close with no notebook showing becomes a tick.
        const int roll = between(0, 99);
        if (roll < 35) {
            QMouseEvent move(QEvent::MouseMove, QPointF(at), w->mapToGlobal(QPointF(at)),
                             Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(w, &move);
        } else if (roll < 75) {
            QTest::mouseClick(w, button, Qt::NoModifier, at);
        } else if (roll < 80) {
            QTest::mouseDClick(w, button, Qt::NoModifier, at);
        } else if (roll < 85) {
            // Presses and releases also come alone, so the windows see presses with no release and
            // releases with no press.
            QTest::mousePress(w, button, Qt::NoModifier, at);
        } else if (roll < 88) {
            QTest::mouseRelease(w, button, Qt::NoModifier, at);
        } else if (roll < 91) {
            // Picks Text1 or the element one after it and types a number from -99 to 99, only into
            // a field that is showing.
            if (QLineEdit* field = d.bench()->readoutField(lab::form2::Text1 + between(0, 1));
                field != nullptr && field->isVisible()) {
                QTest::keyClicks(field, QString::number(between(-99, 99)));
            }
        } else if (roll < 93 && shown.size() > 1 && w != d.bench()) {
            w->close();
            ++closed;
        } else if (roll < 94) {
            // Ctrl+L in the window in front: the notebook opens, or comes to the front.
            ASSERT_TRUE(windowwait::inFront(w));
            QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
            ASSERT_NE(d.app().notebook(), nullptr);
            ASSERT_TRUE(d.app().notebook()->window().isVisible());
            ++notebookOpenings;
        } else if (roll < 96 && d.app().notebook() != nullptr &&
                   d.app().notebook()->window().isVisible()) {
            d.app().notebook()->window().close();
            ++closed;
        } else {
            // After a tick the readouts must show the scene's texts again, whatever digits were
            // typed into them.
            d.tick();
            for (const int readout : {lab::form2::Text1, lab::form2::Text2}) {
                ASSERT_EQ(d.readout(readout).toStdString(), d.scene(WindowId::Form2).text(readout));
            }
        }
        QApplication::processEvents();
        // Pending events and deferred deletions run before the checks, so the counts see this
        // step's closes and openings.
        BenchDriver::flushDeletes();
        ASSERT_TRUE(d.bench() != nullptr && d.bench()->isVisible());
        for (const WindowId id : lab::kWindows) {
            ASSERT_LE(BenchDriver::windowsShowing(id), 1);
        }
        ASSERT_EQ(notebookWindows(), d.app().notebook() != nullptr ? 1 : 0);
    }
    std::printf("  %ld events through the windows, %ld windows closed, the notebook opened %ld "
                "times, seed %u\n",
                count, closed, notebookOpenings, seed);
}

}  // namespace
