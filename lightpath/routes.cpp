/*
 * Registers the light path's click handlers in the routing table, one route per element, for the
 * bench window (Form2) and the filter box window (Form4). Each handler is bound to the same
 * LightPath, so all of them act on one bench scene and one window control. Routing by window id
 * keeps apart elements that share a name in both windows.
 */
#include "lightpath/routes.h"

#include "lightpath/light_path.h"
#include "scene/form2_catalogue.h"
#include "scene/routing.h"
#include "scene/small_windows.h"

namespace lab {

void addLightPathRoutes(RoutingTable& routes, LightPath& light) {
    constexpr auto bench = WindowId::Form2;
    constexpr auto box = WindowId::Form4;
    constexpr auto click = MouseEvent::Click;
    // On the bench, Label1 is the lamp switch; under box below, the same name is the 405 nm
    // filter.
    routes.add(bench, form2::Label1, click, bind(Label1_Click, light));
    routes.add(bench, form2::Label5, click, bind(Label5_Click, light));
    routes.add(bench, form2::Image12, click, bind(Image12_Click, light));
    routes.add(bench, form2::Label9, click, bind(Label9_Click, light));
    // Image4 to Image11 and Image13 are the dark-box close-up's cap, pictures and fittings.
    routes.add(bench, form2::Image4, click, bind(Image4_Click, light));
    routes.add(bench, form2::Image5, click, bind(Image5_Click, light));
    routes.add(bench, form2::Image6, click, bind(Image6_Click, light));
    routes.add(bench, form2::Image7, click, bind(Image7_Click, light));
    routes.add(bench, form2::Image8, click, bind(Image8_Click, light));
    routes.add(bench, form2::Image9, click, bind(Image9_Click, light));
    routes.add(bench, form2::Image10, click, bind(Image10_Click, light));
    routes.add(bench, form2::Image11, click, bind(Image11_Click, light));
    routes.add(bench, form2::Image13, click, bind(Image13_Click, light));
    // The bench's Label13 opens the filter box window, while the box's Label13 fits the smaller
    // aperture.
    routes.add(bench, form2::Label13, click, bind(Label13_Click, light));
    // The filter box window's items, each fitting an aperture or a filter through the one shared
    // handler path.
    routes.add(box, form4::Label1, click, bind(form4::Label1_Click, light));
    routes.add(box, form4::Label3, click, bind(form4::Label3_Click, light));
    routes.add(box, form4::Label5, click, bind(form4::Label5_Click, light));
    routes.add(box, form4::Label7, click, bind(form4::Label7_Click, light));
    routes.add(box, form4::Label9, click, bind(form4::Label9_Click, light));
    routes.add(box, form4::Label11, click, bind(form4::Label11_Click, light));
    routes.add(box, form4::Label13, click, bind(form4::Label13_Click, light));
}

}  // namespace lab
