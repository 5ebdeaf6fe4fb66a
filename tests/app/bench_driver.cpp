/*
 * Drives the laboratory program's real windows for tests, the way a student would. The constructor
 * owns a LabApp, starts it and waits for the bench window to be exposed. `pointOn` turns an
 * element index into a pixel that the scene's own hit test gives to that element. The click, press
 * and move helpers then send Qt mouse events to that pixel. `tick` either advances the manual
 * clock at once or waits for the real timer. The readout helpers read the bench's line edits.
 */
#include "tests/app/bench_driver.h"
#include "tests/app/window_waits.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "scene/form2_catalogue.h"

namespace {

// Takes the deepest child under the pixel so the event reaches the widget a real pointer would
// hit, and falls back to the window itself when no child is there.
QWidget* target(SceneWindow* w, QPoint pixel) {
    QWidget* child = w->childAt(pixel);
    return child != nullptr ? child : w;
}

}  // namespace

// If the bench is not exposed in time, the test fails but the driver is still built.
BenchDriver::BenchDriver(LabApp::Clock clock) : m_app(std::make_unique<LabApp>(clock)) {
    m_app->start();
    EXPECT_TRUE(windowwait::exposed(bench()));
}

BenchDriver::~BenchDriver() = default;

QPoint BenchDriver::pointOn(lab::WindowId id, int element) const {
    const lab::Scene& s = m_app->laboratory().scene(id);
    const lab::Rect r = s.row(element).rect;
    const int step = lab::kTwipsPerPixel;
    // The centre is converted from twips by integer division, so it rounds down. For example, left
    // 1200 and width 600 give a centre x of 1500 / step.
    const QPoint centre((r.left + r.width / 2) / step, (r.top + r.height / 2) / step);
    auto owns = [&](QPoint px) {
        // QTest takes the null point for "the middle of the widget", so it is never used.
        if (px.isNull()) {
            return false;
        }
        // The pixel is scaled back to twips and checked with the scene's own `elementAt`, so parts
        // covered by overlapping elements do not count.
        const lab::Point p{px.x() * step, px.y() * step};
        return s.elementAt(p) == element;
    };
    if (owns(centre)) {
        return centre;
    }
    // Scans rows top to bottom and left to right over every pixel whose twip position lies inside
    // the rectangle, so the first owning pixel found is the top-left-most one.
    for (int y = r.top / step; y * step < r.bottom(); ++y) {
        for (int x = r.left / step; x * step < r.right(); ++x) {
            if (owns(QPoint(x, y))) {
                return {x, y};
            }
        }
    }
    ADD_FAILURE() << "no point of " << s.row(element).name << " takes the mouse";
    // The test has already failed here; the centre is returned only so the caller can go on.
    return centre;
}

void BenchDriver::clickAt(lab::WindowId id, QPoint pixel, Qt::MouseButton button) {
    // The position is mapped from window coordinates into the target widget's own coordinates,
    // because QTest places the event relative to the widget it is given.
    QTest::mouseClick(target(window(id), pixel), button, Qt::NoModifier,
                      target(window(id), pixel)->mapFrom(window(id), pixel));
}

void BenchDriver::click(lab::WindowId id, int element, Qt::MouseButton button) {
    clickAt(id, pointOn(id, element), button);
}

void BenchDriver::doubleClick(lab::WindowId id, int element, Qt::MouseButton button) {
    const QPoint pixel = pointOn(id, element);
    // What a real double click delivers: press, release, double-click, release.
    QTest::mousePress(window(id), button, Qt::NoModifier, pixel);
    QTest::mouseRelease(window(id), button, Qt::NoModifier, pixel);
    // Qt's test API has no double-click event of this shape, so it is built by hand and sent
    // synchronously to the window.
    QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(pixel), window(id)->mapToGlobal(QPointF(pixel)),
                       button, button, Qt::NoModifier);
    QApplication::sendEvent(window(id), &second);
    QTest::mouseRelease(window(id), button, Qt::NoModifier, pixel);
}

void BenchDriver::press(lab::WindowId id, int element, Qt::MouseButton button) {
    const QPoint pixel = pointOn(id, element);
    // Unlike `click`, the events go to the window itself rather than to the child under the pixel.
    QTest::mousePress(window(id), button, Qt::NoModifier, pixel);
    QTest::mouseRelease(window(id), button, Qt::NoModifier, pixel);
}

void BenchDriver::moveTo(lab::WindowId id, QPoint pixel) {
    // No button is held, so this is a hover move.
    QMouseEvent move(QEvent::MouseMove, QPointF(pixel), window(id)->mapToGlobal(QPointF(pixel)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window(id), &move);
}

void BenchDriver::moveOnto(lab::WindowId id, int element) { moveTo(id, pointOn(id, element)); }

void BenchDriver::switchTester(bool on) {
    click(lab::form2::Label11);
    click(on ? lab::form2::Label17 : lab::form2::Label18);
}

void BenchDriver::flushDeletes() {
    // A null receiver delivers every pending deferred deletion now, which `deleteLater` would
    // otherwise leave until the event loop runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int BenchDriver::windowsShowing(lab::WindowId id) {
    // Windows already scheduled for deletion are removed first, so they are not counted.
    flushDeletes();
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const auto* scene = qobject_cast<SceneWindow*>(w);
        count += scene != nullptr && scene->windowId() == id ? 1 : 0;
    }
    return count;
}

void BenchDriver::tick() {
    // With no timer, the manual clock ticks synchronously. Otherwise the driver waits up to 1000
    // ms for the next timeout, failing the test and returning if none comes.
    if (m_app->timer() == nullptr) {
        m_app->tick();
        return;
    }
    QSignalSpy spy(m_app->timer(), &QTimer::timeout);
    ASSERT_TRUE(spy.wait(1000));
}

QString BenchDriver::readout(int element) const {
    QLineEdit* field = bench()->readoutField(element);
    // Gives an empty string when the element has no readout field.
    return field != nullptr ? field->text() : QString();
}

bool BenchDriver::readoutVisible(int element) const {
    QLineEdit* field = bench()->readoutField(element);
    return field != nullptr && field->isVisible();
}
