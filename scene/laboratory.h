// The whole laboratory: the scenes of the four windows, the tester's measurement values, the
// routing of mouse events to handlers, and the load and timer handlers of the bench window.
#pragma once

#include <array>

#include "scene/lab_observer.h"
#include "scene/mouse_gestures.h"
#include "scene/routing.h"
#include "scene/scene.h"
#include "tester/measurements.h"

namespace lab {

class Laboratory {
public:
    Laboratory();
    Laboratory(const Laboratory&) = delete;
    Laboratory& operator=(const Laboratory&) = delete;

    void setObserver(LabObserver* observer);

    [[nodiscard]] Scene& scene(WindowId window);
    [[nodiscard]] const Scene& scene(WindowId window) const;
    [[nodiscard]] Scene& bench() { return scene(WindowId::Form2); }
    [[nodiscard]] const Scene& bench() const { return scene(WindowId::Form2); }
    [[nodiscard]] Measurements& values() { return m_values; }
    [[nodiscard]] const Measurements& values() const { return m_values; }

    // The bench window's load handler, run once before the window is first shown.
    void load();
    // One tick of the 100 ms timer.
    void tick();
    // A mouse event that the mouse rule gave to an element of a window.
    void handle(WindowId window, int element, MouseEvent event, int button);

    // Used by handlers: show or hide a secondary window.
    void showWindow(WindowId window);
    void hideWindow(WindowId window);
    // The user closed a secondary window: its next show starts from its catalogue.
    void windowClosedByUser(WindowId window);

private:
    std::array<Scene, 4> m_scenes;
    Measurements m_values;
    RoutingTable m_routes;
    LabObserver* m_observer = nullptr;
};

}  // namespace lab
