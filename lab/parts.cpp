/*
 * Holds the constant part tables of the four windows and the queries over them. Each table's order
 * is the Tab order, and its indices are the part numbers used by the keyboard and the windows. A
 * part is reached through the first of its elements that the scene reports as actionable, which
 * lets a stack of pictures stand for one part. partRect measures a part by its first element's
 * catalogue rectangle, clipped to the window's client size.
 */
#include "lab/parts.h"

#include <algorithm>

#include "scene/actionable.h"
#include "scene/fittings.h"
#include "scene/form2_catalogue.h"
#include "scene/small_windows.h"

namespace lab {
namespace {

using R = PartRole;
using S = PartStatus;

namespace b = form2;
// Order matters: windowFocused takes the first showing readout by index, so Text1 is chosen before
// Text2. Stacks list the topmost picture first, so reachableElement finds it first.
constexpr Part kBench[] = {
    {.role = R::Button, .elements = {b::Label29}, .namedBy = b::Label29},
    {.role = R::Button,
     .elements = {b::Image11, b::Image10, b::Image9, b::Image8, b::Image7, b::Image6, b::Image5,
                  b::Image4},
     .name = "窗口特写",
     .status = S::WindowFittings},
    {.role = R::Text, .elements = {b::Label30}, .namedBy = b::Label30},
    {.role = R::Text, .elements = {b::Label16}, .namedBy = b::Label16},
    {.role = R::Graphic, .elements = {b::Label3}, .namedBy = b::Label4},
    {.role = R::Text, .elements = {b::Label19}, .namedBy = b::Label19},
    {.role = R::Button, .elements = {b::Label9}, .namedBy = b::Label10},
    {.role = R::Button, .elements = {b::Label5}, .namedBy = b::Label6, .status = S::LampCover},
    {.role = R::Graphic, .elements = {b::Label7}, .namedBy = b::Label8},
    {.role = R::Button, .elements = {b::Label17}, .namedBy = b::Label17},
    {.role = R::Button, .elements = {b::Label18}, .namedBy = b::Label18},
    {.role = R::Button, .elements = {b::Label13}, .namedBy = b::Label14},
    {.role = R::Button, .elements = {b::Label1}, .namedBy = b::Label2, .status = S::Lamp},
    {.role = R::Button, .elements = {b::Label11}, .namedBy = b::Label12},
    {.role = R::Button, .elements = {b::Label15}, .namedBy = b::Label26},
    {.role = R::Knob, .elements = {b::Label20}, .namedBy = b::Label23, .status = S::CurrentReadout},
    {.role = R::Knob, .elements = {b::Label22}, .namedBy = b::Label25, .status = S::VoltageReadout},
    {.role = R::Readout, .elements = {b::Text1}, .name = "电流"},
    {.role = R::Readout, .elements = {b::Text2}, .name = "电压"},
    {.role = R::Knob, .elements = {b::Label21}, .namedBy = b::Label24, .status = S::CurrentReadout},
    {.role = R::Graphic, .elements = {b::Label28}, .namedBy = b::Label27},
    {.role = R::Knob,
     .elements = {b::Image25, b::Image24, b::Image23, b::Image22, b::Image21, b::Image20,
                  b::Image19, b::Image17, b::Image16, b::Image15, b::Image14},
     .name = "电流倍率旋钮",
     .status = S::KnobMark},
    {.role = R::Button, .elements = {b::Image13}, .name = "桌上的窗口盖"},
    {.role = R::Button, .elements = {b::Image12}, .name = "桌上的光罩"},
};

// A fitting in the filter box window, named as it is.
constexpr Part inTheBox(const Fitting& fitting) {
    // The box item is the only element, and the fitting's own name is the part's name.
    return {.role = R::Button, .elements = {fitting.boxItem}, .name = fitting.name};
}

constexpr Part kFilterBox[] = {
    inTheBox(kFilter577),
    inTheBox(kSmallerAperture),
    inTheBox(kFilter405),
    inTheBox(kFilter546),
    inTheBox(kFilter365),
    inTheBox(kFilter436),
    inTheBox(kLargerAperture),
};

// All three parts are Text, so takesKeyboardFocus is false here and Tab finds no stop.
constexpr Part kLampCoverReminder[] = {
    {.role = R::Text, .elements = {form5::Label2}, .namedBy = form5::Label2},
    {.role = R::Text, .elements = {form5::Label1}, .namedBy = form5::Label1},
    {.role = R::Text, .elements = {form5::Label15}, .namedBy = form5::Label15},
};

// The same layout as the other reminder: Text only, so Tab finds no stop.
constexpr Part kApertureReminder[] = {
    {.role = R::Text, .elements = {form6::Label2}, .namedBy = form6::Label2},
    {.role = R::Text, .elements = {form6::Label1}, .namedBy = form6::Label1},
    {.role = R::Text, .elements = {form6::Label15}, .namedBy = form6::Label15},
};

}  // namespace

std::span<const Part> partsOf(WindowId window) {
    switch (window) {
        case WindowId::Form2: return kBench;
        case WindowId::Form4: return kFilterBox;
        case WindowId::Form5: return kLampCoverReminder;
        case WindowId::Form6: return kApertureReminder;
    }
    // Reached only for a value outside the enum; the empty span gives a count of 0.
    return {};
}

// The index must lie in [0, partCount(window)); no check is made.
const Part& partAt(WindowId window, int index) {
    return partsOf(window)[static_cast<std::size_t>(index)];
}

int partCount(WindowId window) { return static_cast<int>(partsOf(window).size()); }

bool takesKeyboardFocus(WindowId window) {
    const auto parts = partsOf(window);
    return std::any_of(parts.begin(), parts.end(),
                       [](const Part& p) { return takesFocus(p.role); });
}

// The element order decides: in a stack, the first actionable picture stands for the part.
std::optional<int> reachableElement(const Scene& scene, const Part& part) {
    for (const int e : part.elements) {
        if (isActionable(scene, e)) {
            return e;
        }
    }
    return std::nullopt;
}

bool isShowing(const Scene& scene, const Part& part) {
    return reachableElement(scene, part).has_value();
}

Rect partRect(WindowId window, const Part& part) {
    const WindowSpec& frame = windowSpec(window);
    // The first element's rectangle stands for the whole part, including a stack.
    const Rect r = frame.catalogue[static_cast<std::size_t>(part.elements.front())].rect;
    // Clipping: left 100 with width 500 and clientWidth 400 gives width 300. A rectangle starting
    // past 400 gets width 0 through max.
    const int right = std::min(r.right(), frame.clientWidth);
    const int bottom = std::min(r.bottom(), frame.clientHeight);
    return {r.left, r.top, std::max(0, right - r.left), std::max(0, bottom - r.top)};
}

}  // namespace lab
