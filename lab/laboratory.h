// The whole laboratory: the scenes of the four windows, the tester's measurement values, the
// routing of mouse events to handlers, the load handler and the timer tick, and the input rule
// that turns presses, releases, moves and typing in any window into what the handlers know.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "lab/keyboard.h"
#include "lab/lab_observer.h"
#include "lab/recording.h"
#include "lightpath/light_path.h"
#include "scene/mouse_gestures.h"
#include "scene/routing.h"
#include "scene/scene.h"
#include "tester/measurements.h"
#include "tester/tester.h"

namespace lab {

class Laboratory : private WindowControl {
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
    [[nodiscard]] const RoutingTable& routes() const { return m_routes; }

    // The bench window's load handler, run once before the window is first shown.
    void load();
    // One tick of the 100 ms timer.
    void tick();

    // The mouse in a window, at a point of its client area in twips, with the button codes
    // kLeftButton, kRightButton and kMiddleButton. The mouse rule picks the element; a press
    // raises mouse-down, a release over the element the button went down on raises Click (left
    // and right buttons only), and the second press of a double click raises nothing.
    void press(WindowId window, Point p, int button);
    void doubleClick(WindowId window, Point p, int button);
    void release(WindowId window, Point p, int button);
    void move(WindowId window, Point p);
    // The cursor the mouse rule shows at a point.
    [[nodiscard]] CursorShape cursorAt(WindowId window, Point p) const;
    // The window's client area now measures this many twips. The mouse rule takes only points
    // inside it: while a button is held the window still hears of the mouse beyond its edges,
    // where pictures reaching past the client area would otherwise take it. A window starts, and
    // is built afresh, at the size of its frame.
    void resized(WindowId window, int widthTwips, int heightTwips);
    // The student typed into a readout: its text stands until the refresh next writes it.
    void type(WindowId window, int element, std::string text);
    // The user closed a window with its close button: the bench ends the program, any other
    // window is thrown away and comes back from its catalogue.
    void closedByUser(WindowId window);

    // Runs the handler routed for an event on a named element, if there is one.
    void handle(WindowId window, int element, MouseEvent event, int button);

    // The keyboard (lab/keyboard.h), over the parts of each window (lab/parts.h): a key pressed in
    // a window, false when it did nothing there; the part that has the keyboard focus, while it
    // can be reached; and where the toolkit's focus went: into a readout, or back to the window.
    bool key(WindowId window, Key key) { return m_keyboard.key(*this, window, key); }
    [[nodiscard]] std::optional<int> focus(WindowId window) const {
        return m_keyboard.focus(*this, window);
    }
    void fieldFocus(WindowId window, std::optional<int> readout) {
        m_keyboard.fieldFocus(window, readout);
    }
    // An action of assistive technology on a part, and the toolkit's focus coming to a window
    // (see Keyboard).
    bool act(WindowId window, int part, PartAction action) {
        return m_keyboard.act(*this, window, part, action);
    }
    std::optional<int> windowFocused(WindowId window, bool activated) {
        return m_keyboard.windowFocused(*this, window, activated);
    }
    // What the student is to hear of the keys and actions since it was last taken.
    [[nodiscard]] std::string takeSpeech() { return m_keyboard.takeSpeech(); }
    [[nodiscard]] bool hasSpeech() const { return m_keyboard.hasSpeech(); }

    // The lab notebook, once opened: from then on each voltage step's readings go to the sink at
    // the next tick (see Recording). Null stops them.
    void setReadingSink(ReadingSink* sink) { m_recording.setSink(sink); }
    // What the readouts show now, as a row for the notebook (see readingOnShow).
    [[nodiscard]] std::optional<notebook::Row> readingOnShow(std::int64_t time) const {
        return lab::readingOnShow(bench(), time);
    }

private:
    void showWindow(WindowId window) override;
    void hideWindow(WindowId window) override;
    void dispatch(WindowId window, const std::vector<ElementEvent>& events);
    [[nodiscard]] MouseGestures& gestures(WindowId window);
    // The element the mouse rule gives a point, within the window's client area.
    [[nodiscard]] std::optional<int> elementAt(WindowId window, Point p) const;

    std::array<Scene, kWindowCount> m_scenes;
    Measurements m_values;
    Recording m_recording;
    Tester m_tester{bench(), m_values, m_recording};
    LightPath m_light{bench(), *this};
    RoutingTable m_routes;
    std::array<MouseGestures, kWindowCount> m_gestures;
    Keyboard m_keyboard;
    LabObserver* m_observer = nullptr;
    bool m_ended = false;
};

}  // namespace lab
