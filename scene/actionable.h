// Where a part of a window can be reached at all: the keyboard and assistive technology act on an
// element only where a click of the mouse could.
#pragma once

#include <optional>

#include "scene/element.h"
#include "scene/scene.h"

namespace lab {

// A point of the window's client area at which the mouse rule gives the pointer to the element:
// the middle of its rectangle when nothing above covers it there, else the middle of the
// uncovered piece nearest to it. Nothing when the element is hidden, never takes the mouse, lies
// outside the client area or is wholly covered by the elements above it.
[[nodiscard]] std::optional<Point> actionablePoint(const Scene& scene, int element);

// Visible and, at some point of its rectangle, the topmost element that takes the mouse.
[[nodiscard]] bool isActionable(const Scene& scene, int element);

}  // namespace lab
