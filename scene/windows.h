// The program's four windows and what the core knows of each one's frame.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "scene/element.h"

namespace lab {

enum class WindowId { Form2, Form4, Form5, Form6 };
inline constexpr int kWindowCount = 4;
inline constexpr WindowId kWindows[kWindowCount] = {WindowId::Form2, WindowId::Form4,
                                                    WindowId::Form5, WindowId::Form6};
[[nodiscard]] constexpr int indexOf(WindowId window) { return static_cast<int>(window); }
// The window's place in an array that holds one of something for each window.
[[nodiscard]] constexpr std::size_t slotOf(WindowId window) {
    return static_cast<std::size_t>(indexOf(window));
}

enum class BorderStyle { FixedSingle, FixedToolWindow, Sizable };

enum class StartPosition { CentreScreen, SystemDefault };

// The background colour of a window: a fixed colour, or the system's selection highlight.
enum class WindowBackground { Fixed, SelectionHighlight };

struct WindowSpec {
    std::string_view name;   // the window's own name, "Form2"
    std::string_view title;
    int clientWidth = 0;   // twips
    int clientHeight = 0;  // twips
    BorderStyle border = BorderStyle::FixedSingle;
    StartPosition start = StartPosition::CentreScreen;
    WindowBackground backgroundKind = WindowBackground::Fixed;
    Colour background = 0x00c0c0c0;
    bool ownIcon = false;
    std::span<const ElementSpec> catalogue;
};

[[nodiscard]] const WindowSpec& windowSpec(WindowId id);

}  // namespace lab
