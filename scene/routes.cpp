#include "scene/routes.h"

#include "scene/bench_captions.h"
#include "scene/form2_catalogue.h"
#include "scene/routing.h"
#include "scene/small_windows.h"

namespace lab {

void addSceneRoutes(RoutingTable& routes) {
    constexpr auto bench = WindowId::Form2;
    constexpr auto move = MouseEvent::MouseMove;
    routes.add(bench, form2::Image1, move, onClick<Image1_MouseMove>);
    routes.add(bench, form2::Label1, move, onClick<Label1_MouseMove>);
    routes.add(bench, form2::Label3, move, onClick<Label3_MouseMove>);
    routes.add(bench, form2::Label5, move, onClick<Label5_MouseMove>);
    routes.add(bench, form2::Label7, move, onClick<Label7_MouseMove>);
    routes.add(bench, form2::Label9, move, onClick<Label9_MouseMove>);
    routes.add(bench, form2::Label11, move, onClick<Label11_MouseMove>);
    routes.add(bench, form2::Label13, move, onClick<Label13_MouseMove>);
    routes.add(bench, form2::Label15, move, onClick<Label15_MouseMove>);
    routes.add(bench, form2::Label20, move, onClick<Label20_MouseMove>);
    routes.add(bench, form2::Label21, move, onClick<Label21_MouseMove>);
    routes.add(bench, form2::Label22, move, onClick<Label22_MouseMove>);
    routes.add(bench, form2::Label28, move, onClick<Label28_MouseMove>);
    routes.add(WindowId::Form4, form4::Label1, move, onClick<form4::Label1_MouseMove>);
    routes.add(bench, form2::Label29, MouseEvent::Click, onClick<Label29_Click>);
}

}  // namespace lab
