/*
 * Adds every tester handler to the routing table under the bench window (Form2), keyed by control
 * and mouse event. Each entry is bound to the one shared Tester, so every handler acts on the same
 * scene, values and listener. Mouse-down routes go to handlers that also take the pressed button,
 * which decides the step's direction. Click routes go to handlers that take only the tester.
 */
#include "tester/routes.h"

#include "scene/form2_catalogue.h"
#include "tester/tester.h"
#include "scene/routing.h"
#include "tester/tester_controls.h"

namespace lab {

void addTesterRoutes(RoutingTable& routes, Tester& tester) {
    using namespace form2;
    constexpr auto bench = WindowId::Form2;
    constexpr auto click = MouseEvent::Click;
    constexpr auto down = MouseEvent::MouseDown;
    // The voltage, zero and calibrate knobs listen for mouse-down rather than click, because the
    // button pressed chooses up or down.
    routes.add(bench, Label22, down, bind(Label22_MouseDown, tester));
    routes.add(bench, Label20, down, bind(Label20_MouseDown, tester));
    routes.add(bench, Label21, down, bind(Label21_MouseDown, tester));
    // This hotspot opens and closes the current-multiplier close-up; the eleven knob pictures
    // below take presses on it.
    routes.add(bench, Label15, click, bind(Label15_Click, tester));
    routes.add(bench, Image14, down, bind(Image14_MouseDown, tester));
    routes.add(bench, Image15, down, bind(Image15_MouseDown, tester));
    routes.add(bench, Image16, down, bind(Image16_MouseDown, tester));
    routes.add(bench, Image17, down, bind(Image17_MouseDown, tester));
    routes.add(bench, Image19, down, bind(Image19_MouseDown, tester));
    routes.add(bench, Image20, down, bind(Image20_MouseDown, tester));
    routes.add(bench, Image21, down, bind(Image21_MouseDown, tester));
    routes.add(bench, Image22, down, bind(Image22_MouseDown, tester));
    routes.add(bench, Image23, down, bind(Image23_MouseDown, tester));
    routes.add(bench, Image24, down, bind(Image24_MouseDown, tester));
    routes.add(bench, Image25, down, bind(Image25_MouseDown, tester));
    // Power prompt: Label11 opens it, Label17 is Yes and Label18 is No.
    routes.add(bench, Label11, click, bind(Label11_Click, tester));
    routes.add(bench, Label17, click, bind(Label17_Click, tester));
    routes.add(bench, Label18, click, bind(Label18_Click, tester));
}

}  // namespace lab
