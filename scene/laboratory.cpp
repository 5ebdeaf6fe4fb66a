/*
 * Laboratory owns one Scene per window, each built over that window's catalogue, and fills a
 * single routing table when it is constructed. Load and timer ticks go straight to their handlers,
 * and mouse events are dispatched by looking them up in the table. Requests to show or hide a
 * window are passed on to the observer, which also receives every scene's element changes once
 * setObserver has been called.
 */
#include "scene/laboratory.h"

#include "lightpath/routes.h"
#include "scene/form2_catalogue.h"
#include "scene/routes.h"
#include "scene/small_windows.h"
#include "tester/readouts.h"
#include "tester/routes.h"

namespace lab {
namespace {

// m_scenes is indexed by the WindowId value, so the constructor must list the scenes in the enum's
// order.
constexpr std::size_t index(WindowId window) { return static_cast<std::size_t>(window); }

}  // namespace

Laboratory::Laboratory()
    : m_scenes{Scene(WindowId::Form2, form2::catalogue()),
               Scene(WindowId::Form4, form4::catalogue()),
               Scene(WindowId::Form5, form5::catalogue()),
               Scene(WindowId::Form6, form6::catalogue())} {
    // All three adders fill the same table. If two of them route the same element and event, the
    // first handler stays and the second is recorded by problems().
    addSceneRoutes(m_routes);
    addTesterRoutes(m_routes);
    addLightPathRoutes(m_routes);
}

void Laboratory::setObserver(LabObserver* observer) {
    // The same pointer becomes each scene's listener; passing nullptr detaches both the window
    // requests and the element changes.
    m_observer = observer;
    for (Scene& s : m_scenes) {
        s.setListener(observer);
    }
}

Scene& Laboratory::scene(WindowId window) { return m_scenes[index(window)]; }
const Scene& Laboratory::scene(WindowId window) const { return m_scenes[index(window)]; }

void Laboratory::load() { Form_Load(*this); }

void Laboratory::tick() { Timer1_Timer(*this); }

// An event with no entry in the table is dropped without any effect.
void Laboratory::handle(WindowId window, int element, MouseEvent event, int button) {
    if (const Handler handler = m_routes.find(window, element, event)) {
        handler(*this, button);
    }
}

void Laboratory::showWindow(WindowId window) {
    // Before an observer is set, requests to show or hide a window are silently ignored.
    if (m_observer != nullptr) {
        m_observer->showWindow(window);
    }
}

void Laboratory::hideWindow(WindowId window) {
    if (m_observer != nullptr) {
        m_observer->hideWindow(window);
    }
}

void Laboratory::windowClosedByUser(WindowId window) {
    // The bench keeps its state when closed; any other window goes back to its catalogue's
    // visibility and text.
    if (window != WindowId::Form2) {
        scene(window).reset();
    }
}

}  // namespace lab
