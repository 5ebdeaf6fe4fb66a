// The filter box window and the two reminder windows: their elements, topmost first.
#pragma once

#include <span>

#include "scene/element.h"

namespace lab::form4 {
enum Id : int {
    Label14, Label13, Label12, Label11, Label10, Label9, Label8, Label7, Label6, Label5,
    Label4, Label3, Label2, Label1, Image1,
    ElementCount
};
[[nodiscard]] std::span<const ElementSpec> catalogue();
}  // namespace lab::form4

namespace lab::form5 {
enum Id : int { Label2, Label1, Label15, ElementCount };
[[nodiscard]] std::span<const ElementSpec> catalogue();
}  // namespace lab::form5

namespace lab::form6 {
enum Id : int { Label15, Label1, Label2, ElementCount };
[[nodiscard]] std::span<const ElementSpec> catalogue();
}  // namespace lab::form6
