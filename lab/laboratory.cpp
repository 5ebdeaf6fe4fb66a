/*
 * Owns the four window scenes and routes each mouse gesture through that window's MouseGestures
 * into the routed handlers. tick runs the tester's timer handler first, then lets the recording
 * and the keyboard read the readouts it wrote. Closing a secondary window resets its scene,
 * gestures and keyboard state before the observer discards it. Closing the bench sets m_ended, so
 * any later close does nothing.
 */
#include "lab/laboratory.h"

#include <utility>

#include "lightpath/routes.h"
#include "scene/routes.h"
#include "tester/readouts.h"
#include "tester/routes.h"

namespace lab {

Laboratory::Laboratory()
    : m_scenes{Scene(WindowId::Form2, windowSpec(WindowId::Form2).catalogue),
               Scene(WindowId::Form4, windowSpec(WindowId::Form4).catalogue),
               Scene(WindowId::Form5, windowSpec(WindowId::Form5).catalogue),
               Scene(WindowId::Form6, windowSpec(WindowId::Form6).catalogue)} {
    // Runs in the body, after every member has been built, including the tester and the light path
    // these routes call into.
    addCaptionRoutes(m_routes, bench(), scene(WindowId::Form4));
    addTesterRoutes(m_routes, m_tester);
    addLightPathRoutes(m_routes, m_light);
}

// All scenes report to one observer; the observer calls below check it for null.
void Laboratory::setObserver(LabObserver* observer) {
    m_observer = observer;
    for (Scene& s : m_scenes) {
        s.setListener(observer);
    }
}

Scene& Laboratory::scene(WindowId window) { return m_scenes[slotOf(window)]; }
const Scene& Laboratory::scene(WindowId window) const { return m_scenes[slotOf(window)]; }
MouseGestures& Laboratory::gestures(WindowId window) { return m_gestures[slotOf(window)]; }

void Laboratory::load() { Form_Load(m_tester); }

// The tester writes the readouts first, so the recording and the keyboard see this tick's values.
void Laboratory::tick() {
    Timer1_Timer(m_tester);
    m_recording.afterTick(bench());
    m_keyboard.ticked(bench());
}

void Laboratory::press(WindowId window, Point p, int button) {
    dispatch(window, gestures(window).press(elementAt(window, p), button, false));
}

// The true flag marks the second press of a double click, which the header says raises nothing.
void Laboratory::doubleClick(WindowId window, Point p, int button) {
    dispatch(window, gestures(window).press(elementAt(window, p), button, true));
}

void Laboratory::release(WindowId window, Point p, int button) {
    dispatch(window, gestures(window).release(elementAt(window, p), button));
}

void Laboratory::move(WindowId window, Point p) {
    dispatch(window, gestures(window).move(elementAt(window, p)));
}

CursorShape Laboratory::cursorAt(WindowId window, Point p) const {
    const std::optional<int> element = elementAt(window, p);
    // A point over no element shows the arrow.
    return element ? scene(window).row(*element).cursor : CursorShape::Arrow;
}

void Laboratory::resized(WindowId window, int widthTwips, int heightTwips) {
    scene(window).setClientArea({0, 0, widthTwips, heightTwips});
}

std::optional<int> Laboratory::elementAt(WindowId window, Point p) const {
    return scene(window).elementAt(p);
}

void Laboratory::type(WindowId window, int element, std::string text) {
    Scene& s = scene(window);
    // Ignores element numbers that are out of range or not a readout.
    if (element >= 0 && element < s.size() && s.row(element).kind == ElementKind::Readout) {
        s.setText(element, std::move(text));
    }
}

void Laboratory::closedByUser(WindowId window) {
    // After the bench has closed, every close is ignored, so endProgram runs only once.
    if (m_ended) {
        return;
    }
    if (window == WindowId::Form2) {
        m_ended = true;
        if (m_observer != nullptr) {
            m_observer->endProgram();
        }
        return;
    }
    // The scene, the gestures and the keyboard are reset before discardWindow, so a rebuilt window
    // starts clean.
    scene(window).reset();
    gestures(window) = MouseGestures{};
    m_keyboard.forget(window);
    if (m_observer != nullptr) {
        m_observer->discardWindow(window);
    }
}

void Laboratory::handle(WindowId window, int element, MouseEvent event, int button) {
    // An event with no route is dropped.
    if (const Handler* handler = m_routes.find(window, element, event)) {
        (*handler)(button);
    }
}

void Laboratory::dispatch(WindowId window, const std::vector<ElementEvent>& events) {
    // Handlers run in the order the gesture rule lists the events.
    for (const ElementEvent& e : events) {
        handle(window, e.element, e.event, e.button);
    }
}

// Window requests from the light path reach the windows only once an observer is set.
void Laboratory::showWindow(WindowId window) {
    if (m_observer != nullptr) {
        m_observer->showWindow(window);
    }
}

void Laboratory::hideWindow(WindowId window) {
    if (m_observer != nullptr) {
        m_observer->hideWindow(window);
    }
}

}  // namespace lab
