/*
 * Holds the constant frame of each of the four windows and maps a WindowId to it. Each spec also
 * carries its window's element catalogue. Fields not named in a spec keep the defaults set in
 * WindowSpec.
 */
#include "scene/windows.h"

#include "scene/form2_catalogue.h"
#include "scene/small_windows.h"

namespace lab {
namespace {

const WindowSpec kBench{
    .name = "Form2",
    .title = "        光电效应实验                               制作人：Mirelda ",
    .clientWidth = 10965,
    .clientHeight = 8175,
    .border = BorderStyle::FixedSingle,
    .start = StartPosition::CentreScreen,
    .ownIcon = true,
    .catalogue = form2::catalogue(),
};

// This is the only one of the four that is sizable, and the only one placed where the system
// chooses.
const WindowSpec kFilterBox{
    .name = "Form4",
    .title = "Form4",
    .clientWidth = 10680,
    .clientHeight = 6765,
    .border = BorderStyle::Sizable,
    .start = StartPosition::SystemDefault,
    .catalogue = form4::catalogue(),
};

const WindowSpec kLampCoverReminder{
    .name = "Form5",
    .title = "提醒您",
    .clientWidth = 3825,
    .clientHeight = 1875,
    .border = BorderStyle::FixedSingle,
    .start = StartPosition::CentreScreen,
    .backgroundKind = WindowBackground::SelectionHighlight,
    .catalogue = form5::catalogue(),
};

const WindowSpec kApertureReminder{
    .name = "Form6",
    .title = "提醒您",
    .clientWidth = 3585,
    .clientHeight = 2055,
    .border = BorderStyle::FixedToolWindow,
    .start = StartPosition::CentreScreen,
    .background = 0x00800000,  // navy blue
    .catalogue = form6::catalogue(),
};

}  // namespace

const WindowSpec& windowSpec(WindowId id) {
    switch (id) {
        case WindowId::Form2: return kBench;
        case WindowId::Form4: return kFilterBox;
        case WindowId::Form5: return kLampCoverReminder;
        case WindowId::Form6: return kApertureReminder;
    }
    // Reached only with a value outside the enum; it falls back to the bench.
    return kBench;
}

}  // namespace lab
