/*
 * Registers the bench's hover-caption handlers: moves over its twelve hotspots and over Image1, a
 * move over the filter box window's Label1, and a Click on Label29. Each handler is bound to its
 * scene by reference, so the scenes must outlive the table.
 */
#include "scene/routes.h"

#include "scene/bench_captions.h"
#include "scene/form2_catalogue.h"
#include "scene/routing.h"
#include "scene/small_windows.h"

namespace lab {

void addCaptionRoutes(RoutingTable& routes, Scene& bench, Scene& filterBox) {
    constexpr auto form2 = WindowId::Form2;
    constexpr auto move = MouseEvent::MouseMove;
    // Image1 is the bottom row, so elementAt hands it the move only where no element above it
    // takes the mouse.
    routes.add(form2, form2::Image1, move, bind(Image1_MouseMove, bench));
    routes.add(form2, form2::Label1, move, bind(Label1_MouseMove, bench));
    routes.add(form2, form2::Label3, move, bind(Label3_MouseMove, bench));
    routes.add(form2, form2::Label5, move, bind(Label5_MouseMove, bench));
    routes.add(form2, form2::Label7, move, bind(Label7_MouseMove, bench));
    routes.add(form2, form2::Label9, move, bind(Label9_MouseMove, bench));
    routes.add(form2, form2::Label11, move, bind(Label11_MouseMove, bench));
    routes.add(form2, form2::Label13, move, bind(Label13_MouseMove, bench));
    routes.add(form2, form2::Label15, move, bind(Label15_MouseMove, bench));
    routes.add(form2, form2::Label20, move, bind(Label20_MouseMove, bench));
    routes.add(form2, form2::Label21, move, bind(Label21_MouseMove, bench));
    routes.add(form2, form2::Label22, move, bind(Label22_MouseMove, bench));
    routes.add(form2, form2::Label28, move, bind(Label28_MouseMove, bench));
    // This route is bound to the filter box scene, not the bench.
    routes.add(WindowId::Form4, form4::Label1, move, bind(form4::Label1_MouseMove, filterBox));
    // Label29 answers a Click rather than a move, toggling the hints panel.
    routes.add(form2, form2::Label29, MouseEvent::Click, bind(Label29_Click, bench));
}

}  // namespace lab
