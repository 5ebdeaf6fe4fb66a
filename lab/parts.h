// The parts of each window that a student can act on or read, as the keyboard and assistive
// technology meet them: one part per control, readout or text, in the order the Tab key visits
// them.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>

#include "scene/element.h"
#include "scene/scene.h"
#include "scene/windows.h"

namespace lab {

enum class PartRole {
    Button,   // does something when clicked
    Knob,     // turned by a press: the left button one way, the right button the other
    Graphic,  // a piece of the photograph that only names itself under the pointer
    Readout,  // one of the tester's two LED readouts, a text field of its own
    Text,     // text to read: the power prompt, the step hints panel, a reminder's lines
};

// What a part's description tells beside its name, read off the bench as it is now.
enum class PartStatus {
    None,
    VoltageReadout,  // the voltage readout's text
    CurrentReadout,  // the current readout's text
    KnobMark,        // the mark the current-multiplier knob points at
    WindowFittings,  // the cap, aperture and filter on the dark box's window
    Lamp,            // whether the lamp is lit
    LampCover,       // whether the lamp's cover is on
};

inline constexpr int kNoElement = -1;

// The elements that make up one part: a single element, or a stack of pictures in one rectangle
// that show the same part in its states (the dark-box window close-up, the knob close-up),
// topmost first. In a stack, the picture that takes the mouse stands for the part.
class PartElements {
public:
    static constexpr std::size_t kMost = 11;

    constexpr PartElements(std::initializer_list<int> elements) {
        for (const int e : elements) {
            m_ids[m_count++] = e;
        }
    }

    [[nodiscard]] constexpr const int* begin() const { return m_ids.data(); }
    [[nodiscard]] constexpr const int* end() const { return m_ids.data() + m_count; }
    [[nodiscard]] constexpr int front() const { return m_ids[0]; }
    [[nodiscard]] constexpr std::size_t size() const { return m_count; }

private:
    std::array<int, kMost> m_ids{};
    std::size_t m_count = 0;
};

struct Part {
    PartRole role = PartRole::Button;
    PartElements elements{};
    std::string_view name{};   // the part's own name; when empty, the text of `namedBy`
    int namedBy = kNoElement;  // the hover caption that names a hotspot, or a caption itself
    PartStatus status = PartStatus::None;
};

// A window's parts in Tab order: by the top edge of their rectangles, then by the left edge,
// except that the voltage readout comes right after the current readout. A part's index in this
// list is how the keyboard and the windows name it.
[[nodiscard]] std::span<const Part> partsOf(WindowId window);
[[nodiscard]] const Part& partAt(WindowId window, int index);
[[nodiscard]] int partCount(WindowId window);

// Tab stops at every part but text.
[[nodiscard]] constexpr bool takesFocus(PartRole role) { return role != PartRole::Text; }
// A window takes the keyboard focus when any of its parts does.
[[nodiscard]] bool takesKeyboardFocus(WindowId window);

// The element that stands for the part now: the first of its elements that the mouse can reach.
[[nodiscard]] std::optional<int> reachableElement(const Scene& scene, const Part& part);
// Whether the part can be reached now.
[[nodiscard]] bool isShowing(const Scene& scene, const Part& part);
// The rectangle the part covers, within the window's client area.
[[nodiscard]] Rect partRect(WindowId window, const Part& part);

}  // namespace lab
