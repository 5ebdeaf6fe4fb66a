// A loaded laboratory driven the way the windows drive it: mouse events go to an element chosen by
// the mouse rule at a point in twips, or named directly, and always through the routing table.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "scene/form2_catalogue.h"
#include "lab/lab_observer.h"
#include "lab/laboratory.h"
#include "scene/small_windows.h"

namespace labtest {

inline std::string windowName(lab::WindowId window) {
    switch (window) {
    case lab::WindowId::Form2: return "Form2";
    case lab::WindowId::Form4: return "Form4";
    case lab::WindowId::Form5: return "Form5";
    case lab::WindowId::Form6: return "Form6";
    }
    return "?";
}

// Records what the laboratory asks of the windows, in order.
class RecordingObserver : public lab::LabObserver {
public:
    void showWindow(lab::WindowId window) override { calls.push_back("show " + windowName(window)); }
    void hideWindow(lab::WindowId window) override { calls.push_back("hide " + windowName(window)); }
    void discardWindow(lab::WindowId window) override {
        calls.push_back("discard " + windowName(window));
    }
    void endProgram() override { calls.emplace_back("end"); }
    void elementChanged(lab::WindowId window, int element) override {
        changes.emplace_back(window, element);
    }

    std::vector<std::string> calls;
    std::vector<std::pair<lab::WindowId, int>> changes;
};

// Names of the elements among `ids` that are visible, in the order given.
inline std::vector<std::string> visibleAmong(const lab::Scene& scene, std::initializer_list<int> ids) {
    std::vector<std::string> names;
    for (const int id : ids) {
        if (scene.isVisible(id)) {
            names.emplace_back(scene.row(id).name);
        }
    }
    return names;
}

// Every visible flag of a scene, for "nothing else changed" checks.
inline std::vector<bool> allFlags(const lab::Scene& scene) {
    std::vector<bool> flags;
    for (int i = 0; i < scene.size(); ++i) {
        flags.push_back(scene.isVisible(i));
    }
    return flags;
}

// Names of the elements whose flag differs between two snapshots.
inline std::vector<std::string> changedBetween(const lab::Scene& scene, const std::vector<bool>& before,
                                               const std::vector<bool>& after) {
    std::vector<std::string> names;
    for (int i = 0; i < scene.size(); ++i) {
        if (before[static_cast<std::size_t>(i)] != after[static_cast<std::size_t>(i)]) {
            names.emplace_back(scene.row(i).name);
        }
    }
    return names;
}

// Points in twips where, with the bench at rest, the mouse rule gives the pointer to a part.
namespace at {
inline constexpr lab::Point kWindowCloseUp{5000, 1000};   // Image4 to Image11
inline constexpr lab::Point kKnobCloseUp{1000, 6500};     // Image14 to Image25
inline constexpr lab::Point kWindowCapOnTable{2400, 6300};  // Image13
inline constexpr lab::Point kLampCoverOnTable{8000, 6300};  // Image12
inline constexpr lab::Point kWindowHotspot{3000, 3500};   // Label9
inline constexpr lab::Point kTubeEnd{7300, 3300};         // Label5, clear of the bare tube
inline constexpr lab::Point kLampSwitch{7400, 4500};      // Label1
inline constexpr lab::Point kMultiplierKnob{3500, 4900};  // Label15
inline constexpr lab::Point kWall{2500, 300};             // Image1 alone
}  // namespace at

class Bench : public testing::Test {
protected:
    Bench() { lab.load(); }

    lab::Scene& bench() { return lab.bench(); }
    lab::Scene& box() { return lab.scene(lab::WindowId::Form4); }

    // Events named by element, through the routing table.
    void click(int element, int button = lab::kLeftButton) {
        lab.handle(lab::WindowId::Form2, element, lab::MouseEvent::Click, button);
    }
    void down(int element, int button = lab::kLeftButton) {
        lab.handle(lab::WindowId::Form2, element, lab::MouseEvent::MouseDown, button);
    }
    void move(int element) { lab.handle(lab::WindowId::Form2, element, lab::MouseEvent::MouseMove, 0); }
    void boxClick(int element) {
        lab.handle(lab::WindowId::Form4, element, lab::MouseEvent::Click, lab::kLeftButton);
    }

    // A press and release of a button at a point of the bench, through the laboratory's own
    // input rule, as the window passes them on.
    void clickAt(lab::Point p, int button = lab::kLeftButton) {
        lab.press(lab::WindowId::Form2, p, button);
        lab.release(lab::WindowId::Form2, p, button);
    }
    void moveAt(lab::Point p) { lab.move(lab::WindowId::Form2, p); }
    std::string nameAt(lab::Point p) {
        const std::optional<int> e = bench().elementAt(p);
        return e ? std::string(bench().row(*e).name) : std::string("nothing");
    }

    // The readouts after the next timer tick.
    std::string currentReadout() {
        lab.tick();
        return bench().text(lab::form2::Text1);
    }
    std::string voltageReadout() {
        lab.tick();
        return bench().text(lab::form2::Text2);
    }

    // Student steps used by several groups.
    void openKnobCloseUp() { click(lab::form2::Label15); }
    // Opens the knob close-up and turns it from the left calibrate mark to `position`.
    void turnKnobTo(int position) {
        openKnobCloseUp();
        for (int p = 1; p < position; ++p) {
            clickAt(at::kKnobCloseUp);
        }
    }

    lab::Laboratory lab;
};

}  // namespace labtest
