// Drives the real windows the way a student does: mouse events at pixel positions.
#pragma once

#include <QLineEdit>
#include <QString>
#include <memory>

#include "app/lab_app.h"

class BenchDriver {
public:
    BenchDriver();
    ~BenchDriver();

    LabApp& app() { return *m_app; }
    lab::Laboratory& lab() { return m_app->laboratory(); }
    lab::Scene& scene(lab::WindowId id) { return lab().scene(id); }
    SceneWindow* window(lab::WindowId id) const { return m_app->window(id); }
    SceneWindow* bench() const { return window(lab::WindowId::Form2); }

    // A pixel position (logical pixels) where the mouse rule gives the element the pointer:
    // searched over the element's rectangle, the centre first. Fails the test if none exists.
    QPoint pointOn(lab::WindowId id, int element) const;

    void click(lab::WindowId id, int element, Qt::MouseButton button = Qt::LeftButton);
    void clickAt(lab::WindowId id, QPoint pixel, Qt::MouseButton button = Qt::LeftButton);
    void doubleClick(lab::WindowId id, int element, Qt::MouseButton button = Qt::LeftButton);
    void press(lab::WindowId id, int element, Qt::MouseButton button = Qt::LeftButton);
    void moveTo(lab::WindowId id, QPoint pixel);
    void moveOnto(lab::WindowId id, int element);

    // Bench shortcuts.
    void click(int element, Qt::MouseButton button = Qt::LeftButton) {
        click(lab::WindowId::Form2, element, button);
    }
    void press(int element, Qt::MouseButton button = Qt::LeftButton) {
        press(lab::WindowId::Form2, element, button);
    }

    // Waits for the next tick of the bench's 100 ms timer.
    void waitForTick();
    // The text a readout field shows.
    QString readout(int element) const;
    bool readoutVisible(int element) const;

private:
    std::unique_ptr<LabApp> m_app;
};
