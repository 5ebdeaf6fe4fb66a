// The light path on the bench: the mercury lamp and its cover, the fittings of the dark-box
// window, the filter box window and the two reminders.
#pragma once

namespace lab {

class Laboratory;

// Lamp switch, the end of the exit tube, and the cover lying on the table.
void Label1_Click(Laboratory& lab);
void Label5_Click(Laboratory& lab);
void Image12_Click(Laboratory& lab);

// The dark-box window: the hotspot over it, the close-up's pictures and the cap on the table.
void Label9_Click(Laboratory& lab);
void Image4_Click(Laboratory& lab);
void Image5_Click(Laboratory& lab);
void Image6_Click(Laboratory& lab);
void Image7_Click(Laboratory& lab);
void Image8_Click(Laboratory& lab);
void Image9_Click(Laboratory& lab);
void Image10_Click(Laboratory& lab);
void Image11_Click(Laboratory& lab);
void Image13_Click(Laboratory& lab);

// The filter box on the tester opens the filter box window.
void Label13_Click(Laboratory& lab);
void openFilterBox(Laboratory& lab);

// The reminders shown when a step is done in the wrong order.
void showLampCoverReminder(Laboratory& lab);
void showApertureReminder(Laboratory& lab);

namespace form4 {
// The filter box window's items: 405, 365, 546, 436 and 577 nm filters, larger and smaller
// aperture.
void Label1_Click(Laboratory& lab);
void Label3_Click(Laboratory& lab);
void Label5_Click(Laboratory& lab);
void Label7_Click(Laboratory& lab);
void Label9_Click(Laboratory& lab);
void Label11_Click(Laboratory& lab);
void Label13_Click(Laboratory& lab);
}  // namespace form4

}  // namespace lab
