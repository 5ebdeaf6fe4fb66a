#include "desktop/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "desktop/window_manager.h"

void centreOnScreen(QWidget* window) {
    // Without a window manager (or one that will not say) the frame is the client area itself.
    centreOnScreen(window, frameBeforeShow(window).value_or(QMargins()));
}

void centreOnScreen(QWidget* window, const QMargins& frame) {
    const QScreen* screen =
        window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    QRect outer(QPoint(0, 0), window->size().grownBy(frame));
    outer.moveCenter(screen->availableGeometry().center());
    // Before it is first shown the toolkit places a window by its client area.
    window->setGeometry(QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), window->size()));
}

void bringToFront(QWidget* window) {
    if (window->isMinimized()) {
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    }
    window->show();
    // The offscreen platform has no stacking of windows to change, and is not asked.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        window->raise();
    }
    window->activateWindow();
}

void KeptPlaces::keep(lab::WindowId id, const QWidget* window) {
    if (window->isVisible()) {
        m_places[lab::slotOf(id)] = window->geometry().topLeft();
    }
}

void KeptPlaces::restore(lab::WindowId id, QWidget* window) const {
    if (!window->isVisible() && m_places[lab::slotOf(id)]) {
        window->setGeometry(QRect(*m_places[lab::slotOf(id)], window->size()));
        // Placed on purpose, even where the toolkit believes it still is: the window manager is
        // then told to keep the place rather than choose one.
        if (QWindow* handle = window->windowHandle()) {
            handle->setPosition(*m_places[lab::slotOf(id)]);
        }
    }
}

void KeptPlaces::forget(lab::WindowId id) { m_places[lab::slotOf(id)].reset(); }
