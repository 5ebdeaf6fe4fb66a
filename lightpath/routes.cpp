#include "lightpath/routes.h"

#include "lightpath/light_path.h"
#include "scene/form2_catalogue.h"
#include "scene/laboratory.h"
#include "scene/routing.h"
#include "scene/small_windows.h"

namespace lab {

void addLightPathRoutes(RoutingTable& routes) {
    constexpr auto bench = WindowId::Form2;
    constexpr auto box = WindowId::Form4;
    constexpr auto click = MouseEvent::Click;
    routes.add(bench, form2::Label1, click, onClick<Label1_Click>);
    routes.add(bench, form2::Label5, click, onClick<Label5_Click>);
    routes.add(bench, form2::Image12, click, onClick<Image12_Click>);
    routes.add(bench, form2::Label9, click, onClick<Label9_Click>);
    routes.add(bench, form2::Image4, click, onClick<Image4_Click>);
    routes.add(bench, form2::Image5, click, onClick<Image5_Click>);
    routes.add(bench, form2::Image6, click, onClick<Image6_Click>);
    routes.add(bench, form2::Image7, click, onClick<Image7_Click>);
    routes.add(bench, form2::Image8, click, onClick<Image8_Click>);
    routes.add(bench, form2::Image9, click, onClick<Image9_Click>);
    routes.add(bench, form2::Image10, click, onClick<Image10_Click>);
    routes.add(bench, form2::Image11, click, onClick<Image11_Click>);
    routes.add(bench, form2::Image13, click, onClick<Image13_Click>);
    routes.add(bench, form2::Label13, click, onClick<Label13_Click>);
    routes.add(box, form4::Label1, click, onClick<form4::Label1_Click>);
    routes.add(box, form4::Label3, click, onClick<form4::Label3_Click>);
    routes.add(box, form4::Label5, click, onClick<form4::Label5_Click>);
    routes.add(box, form4::Label7, click, onClick<form4::Label7_Click>);
    routes.add(box, form4::Label9, click, onClick<form4::Label9_Click>);
    routes.add(box, form4::Label11, click, onClick<form4::Label11_Click>);
    routes.add(box, form4::Label13, click, onClick<form4::Label13_Click>);
}

}  // namespace lab
