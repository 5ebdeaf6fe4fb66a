// Drives the real windows the way a student does: mouse events at pixel positions.
#pragma once

#include <QLineEdit>
#include <QString>
#include <memory>

#include "program/lab_app.h"

class BenchDriver {
public:
    // Tests drive the laboratory's tick themselves unless they ask for the real 100 ms timer.
    explicit BenchDriver(LabApp::Clock clock = LabApp::Clock::Manual);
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

    // Whether an element of a window's scene is shown (the bench's by default).
    bool shown(lab::WindowId id, int element) { return scene(id).isVisible(element); }
    bool shown(int element) { return shown(lab::WindowId::Form2, element); }
    // Whether the window exists and is on the screen (not merely kept hidden).
    bool onScreen(lab::WindowId id) const { return window(id) != nullptr && window(id)->isVisible(); }
    // Switches the tester on or off through its power prompt: the front panel, then "Yes" or "No".
    void switchTester(bool on);

    // The next tick: given at once on the test clock, waited for on the real timer.
    void tick();
    // The text a readout field shows.
    QString readout(int element) const;
    bool readoutVisible(int element) const;

    // Runs the deletions of windows thrown away so far, as the event loop would.
    static void flushDeletes();
    // The top-level windows that show a given scene, after pending deletions have run.
    static int windowsShowing(lab::WindowId id);

private:
    std::unique_ptr<LabApp> m_app;
};
