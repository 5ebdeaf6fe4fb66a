#include "tester/routes.h"

#include "scene/form2_catalogue.h"
#include "scene/laboratory.h"
#include "scene/routing.h"
#include "tester/tester_controls.h"

namespace lab {

void addTesterRoutes(RoutingTable& routes) {
    using namespace form2;
    constexpr auto bench = WindowId::Form2;
    constexpr auto click = MouseEvent::Click;
    constexpr auto down = MouseEvent::MouseDown;
    routes.add(bench, Label22, down, Label22_MouseDown);
    routes.add(bench, Label20, down, Label20_MouseDown);
    routes.add(bench, Label21, down, Label21_MouseDown);
    routes.add(bench, Label15, click, onClick<Label15_Click>);
    routes.add(bench, Image14, down, Image14_MouseDown);
    routes.add(bench, Image15, down, Image15_MouseDown);
    routes.add(bench, Image16, down, Image16_MouseDown);
    routes.add(bench, Image17, down, Image17_MouseDown);
    routes.add(bench, Image19, down, Image19_MouseDown);
    routes.add(bench, Image20, down, Image20_MouseDown);
    routes.add(bench, Image21, down, Image21_MouseDown);
    routes.add(bench, Image22, down, Image22_MouseDown);
    routes.add(bench, Image23, down, Image23_MouseDown);
    routes.add(bench, Image24, down, Image24_MouseDown);
    routes.add(bench, Image25, down, Image25_MouseDown);
    routes.add(bench, Label11, click, onClick<Label11_Click>);
    routes.add(bench, Label17, click, onClick<Label17_Click>);
    routes.add(bench, Label18, click, onClick<Label18_Click>);
}

}  // namespace lab
