// What a student hears of each window and each of its parts: names, descriptions and the windows'
// roles, in the program's own words.
#pragma once

#include <string>
#include <string_view>

#include "lab/parts.h"
#include "scene/scene.h"
#include "scene/windows.h"

namespace lab {

enum class WindowRole { Window, Alert };

// The reminders are alerts; the bench and the filter box are plain windows.
[[nodiscard]] WindowRole windowRole(WindowId window);
// The bench by its title, the filter box by what it holds, a reminder by its title.
[[nodiscard]] std::string windowLabel(WindowId window);
// A reminder's message: its lines in reading order. Empty for the other windows.
[[nodiscard]] std::string windowMessage(WindowId window);

// A part's name: its own, or the text of the caption that names it.
[[nodiscard]] std::string partName(WindowId window, const Part& part);
// What a part shows now: a knob the reading it changes, the knob close-up the mark it points at,
// the window close-up what is fitted, the lamp switch whether the lamp is lit, the lamp's cover
// whether it is on. Empty for every other part. Read off the bench.
[[nodiscard]] std::string partValue(const Scene& bench, const Part& part);
// What a part says beside its name: its value, and for the zero and calibrate knobs, which turn
// the current, the name of that reading before it ("电流 -0.01"). The voltage knob is named for
// the reading it turns.
[[nodiscard]] std::string partDescription(const Scene& bench, const Part& part);

// A caption's text on one line: runs of spaces and line breaks become one space, and none is
// left at either end.
[[nodiscard]] std::string plainText(std::string_view text);

}  // namespace lab
