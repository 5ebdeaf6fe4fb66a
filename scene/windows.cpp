#include "scene/windows.h"

#include "scene/form2_catalogue.h"
#include "scene/small_windows.h"

namespace lab {
namespace {

WindowSpec benchWindow() {
    WindowSpec w;
    w.id = WindowId::Form2;
    w.title = "        光电效应实验                               制作人：Mirelda ";
    w.clientWidth = 10965;
    w.clientHeight = 8175;
    w.border = BorderStyle::FixedSingle;
    w.start = StartPosition::CentreScreen;
    w.ownIcon = true;
    w.catalogue = form2::catalogue();
    return w;
}

WindowSpec filterBoxWindow() {
    WindowSpec w;
    w.id = WindowId::Form4;
    w.title = "Form4";
    w.clientWidth = 10680;
    w.clientHeight = 6765;
    w.border = BorderStyle::Sizable;
    w.minimiseButton = true;
    w.maximiseButton = true;
    w.start = StartPosition::SystemDefault;
    w.catalogue = form4::catalogue();
    return w;
}

WindowSpec lampCoverReminder() {
    WindowSpec w;
    w.id = WindowId::Form5;
    w.title = "提醒您";
    w.clientWidth = 3825;
    w.clientHeight = 1875;
    w.border = BorderStyle::FixedSingle;
    w.start = StartPosition::CentreScreen;
    w.backgroundKind = WindowBackground::SelectionHighlight;
    w.catalogue = form5::catalogue();
    return w;
}

WindowSpec apertureReminder() {
    WindowSpec w;
    w.id = WindowId::Form6;
    w.title = "提醒您";
    w.clientWidth = 3585;
    w.clientHeight = 2055;
    w.border = BorderStyle::FixedToolWindow;
    w.start = StartPosition::CentreScreen;
    w.background = 0x00800000;  // navy blue
    w.catalogue = form6::catalogue();
    return w;
}

const WindowSpec kBench = benchWindow();
const WindowSpec kFilterBox = filterBoxWindow();
const WindowSpec kLampCover = lampCoverReminder();
const WindowSpec kAperture = apertureReminder();

}  // namespace

const WindowSpec& windowSpec(WindowId id) {
    switch (id) {
        case WindowId::Form2: return kBench;
        case WindowId::Form4: return kFilterBox;
        case WindowId::Form5: return kLampCover;
        case WindowId::Form6: return kAperture;
    }
    return kBench;
}

}  // namespace lab
