// The bench window: its elements, topmost first.
#pragma once

#include <span>

#include "scene/element.h"

namespace lab::form2 {

// Element ids in stacking order: the id is the stacking position minus one. There is no Image18.
enum Id : int {
    Text2, Text1, Line2, Line1, Label29, Label28, Label27, Label26, Label25, Label24,
    Label23, Label22, Label21, Label20, Label19, Label18, Label17, Label16, Image25, Image24,
    Image23, Image22, Image21, Image20, Image19, Label15, Image17, Image16, Image15, Image14,
    Image13, Image12, Image11, Image10, Image9, Image8, Label14, Label13, Label12, Label11,
    Image7, Label10, Image6, Image5, Label9, Image4, Label8, Label7, Shape1, Label6,
    Image3, Label5, Label4, Label3, Label2, Label1, Image2, Label30, Image1,
    ElementCount
};

[[nodiscard]] std::span<const ElementSpec> catalogue();

}  // namespace lab::form2
