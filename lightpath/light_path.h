// The light path on the bench: the mercury lamp and its cover, the fittings of the dark-box
// window, the filter box window and the two reminders.
#pragma once

#include "scene/scene.h"
#include "scene/window_control.h"

namespace lab {

// What the light path's handlers act on: the bench scene and the other windows.
struct LightPath {
    Scene& bench;
    WindowControl& windows;
};

// Lamp switch, the end of the exit tube, and the cover lying on the table.
void Label1_Click(LightPath& light);
void Label5_Click(LightPath& light);
void Image12_Click(LightPath& light);

// The dark-box window: the hotspot over it, the close-up's pictures and the cap on the table.
void Label9_Click(LightPath& light);
void Image4_Click(LightPath& light);
void Image5_Click(LightPath& light);
void Image6_Click(LightPath& light);
void Image7_Click(LightPath& light);
void Image8_Click(LightPath& light);
void Image9_Click(LightPath& light);
void Image10_Click(LightPath& light);
void Image11_Click(LightPath& light);
void Image13_Click(LightPath& light);

// The filter box on the tester opens the filter box window.
void Label13_Click(LightPath& light);
void openFilterBox(LightPath& light);

// The reminders shown when a step is done in the wrong order.
void showLampCoverReminder(LightPath& light);
void showApertureReminder(LightPath& light);

namespace form4 {
// The filter box window's items: 405, 365, 546, 436 and 577 nm filters, larger and smaller
// aperture.
void Label1_Click(LightPath& light);
void Label3_Click(LightPath& light);
void Label5_Click(LightPath& light);
void Label7_Click(LightPath& light);
void Label9_Click(LightPath& light);
void Label11_Click(LightPath& light);
void Label13_Click(LightPath& light);
}  // namespace form4

}  // namespace lab
