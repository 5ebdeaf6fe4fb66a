/*
 * Builds the bench window's element table at compile time, one row per element, topmost first,
 * using the row builders. A static_assert checks that each row's id equals its index, so an id can
 * be used directly as an index into a scene's per-element state. catalogue() returns a span over
 * the constant array, and that array lives for the whole program.
 */
#include "scene/form2_catalogue.h"

#include <array>

#include "scene/catalogue_rows.h"

namespace lab::form2 {
namespace {

using namespace lab::rows;
using C = CursorShape;

// The readouts use an 18-point Song face, and the Yes and No prompt buttons use bold 15.75-point
// Zhongsong.
constexpr Font kWindowFont{FontFace::WindowDefault, 9.0, false};
constexpr Font kReadoutFont{FontFace::Song, 18.0, false};
constexpr Font kPromptButtonFont{FontFace::Zhongsong, 15.75, true};

// Written positionally, {kRed, kWindowFont} fills only colour and font; the rest keeps
// CaptionStyle's defaults: left-aligned, transparent and unframed.
constexpr CaptionStyle kHoverRed{kRed, kWindowFont};

// The adjacent literals join into one string, and the leading run of spaces is part of the text as
// drawn.
constexpr std::string_view kPromptText =
    "                                                                              "
    "测试仪的电源开关在它的后面。现在打开吗？";

// Holds the Label30 panel's text; the embedded \r\n is the only explicit line break, and
// everything else wraps inside the panel's rectangle.
constexpr std::string_view kStepHints =
    "                     1.打开汞灯的电源开关 2.打开微电流测试仪的开关 3.调零(注：先拨至调零档)"
    " 4.校准(注：先拨至校准档) 5.观察暗电流(先拨至10-7) 6.装上光阑和365型滤色片,   用“电压调节”"
    "旋钮将电   压缓慢升高， 并记录电    压及对应的电流数据。 7.依次装上405、436,546和    577型"
    "滤色片，重复步骤   (6)，测出其伏安特性。\r\n 8.改变光阑,重复上述步骤.";

// All the knob close-ups share one rectangle, and so do all the pictures of the window close-up.
// Where several are visible, elementAt returns the one with the lowest index.
constexpr Rect kKnobCloseUp{0, 5160, 3435, 3075};
constexpr Rect kWindowCloseUp{3720, 120, 3135, 2535};

// Rows must appear in Id order. If a row is left out, the array ends with a default row whose id
// is 0, and the check below rejects it; an extra row fails to compile.
constexpr std::array<ElementSpec, ElementCount> kRows{{
    readout(Text2, "Text2", {5520, 4610, 1000, 510}, "-1.92", kRed, kBlack, kReadoutFont),
    readout(Text1, "Text1", {4110, 4620, 1000, 495}, "-0.01", kRed, kBlack, kReadoutFont),
    line(Line2, "Line2", {3720, 2400}, {3120, 3000}, kGreenLine, 2),
    line(Line1, "Line1", {3720, 1200}, {3120, 3000}, kGreenLine, 2),
    caption(Label29, "Label29", {600, 120, 1335, 255}, true, "步骤提示",
            {0x00ff0000, {FontFace::Song, 14.25, false}}, C::UpHand),
    hotspot(Label28, "Label28", {6600, 4920, 375, 375}, C::UpHand),
    caption(Label27, "Label27", {6480, 5280, 735, 255}, false, "电压量程", kHoverRed),
    caption(Label26, "Label26", {3120, 4440, 855, 255}, false, "电流倍率", kHoverRed),
    caption(Label25, "Label25", {6360, 4320, 855, 255}, false, "电压调节", kHoverRed),
    caption(Label24, "Label24", {5160, 5280, 495, 255}, false, "校准", kHoverRed),
    caption(Label23, "Label23", {5040, 4320, 495, 255}, false, "调零", kHoverRed),
    hotspot(Label22, "Label22", {6600, 4560, 375, 255}, C::LeftHand),
    hotspot(Label21, "Label21", {5160, 4920, 375, 375}, C::LeftHand),
    hotspot(Label20, "Label20", {5160, 4560, 375, 255}, C::LeftHand),
    caption(Label19, "Label19", {5040, 2520, 1335, 375}, false, "注    意",
            {0x00ff00ff, kPromptButtonFont}),
    caption(Label18, "Label18", {6120, 3720, 735, 405}, false, "No",
            {kRed, kPromptButtonFont, Align::Centre, true, 0x00c0c0c0}, C::UpHand),
    caption(Label17, "Label17", {4320, 3720, 735, 405}, false, "Yes",
            {kRed, kPromptButtonFont, Align::Centre, true, 0x00c0c0c0}, C::UpHand),
    caption(Label16, "Label16", {3360, 2400, 4455, 1935}, false, kPromptText,
            {0x0000c000, {FontFace::Song, 12.0, false}, Align::Left, true, kBlack, true}),
    picture(Image25, "Image25", kKnobCloseUp, false, Picture::Knob11, C::UpLeftHand, true),
    picture(Image24, "Image24", kKnobCloseUp, false, Picture::Knob10, C::UpLeftHand, true),
    picture(Image23, "Image23", kKnobCloseUp, false, Picture::Knob09, C::UpLeftHand, true),
    picture(Image22, "Image22", kKnobCloseUp, false, Picture::Knob08, C::UpLeftHand, true),
    picture(Image21, "Image21", kKnobCloseUp, false, Picture::Knob07, C::UpLeftHand, true),
    picture(Image20, "Image20", kKnobCloseUp, false, Picture::Knob06, C::UpLeftHand, true),
    picture(Image19, "Image19", kKnobCloseUp, false, Picture::Knob05, C::UpLeftHand, true),
    hotspot(Label15, "Label15", {3120, 4560, 735, 735}, C::UpLeftHand),
    picture(Image17, "Image17", kKnobCloseUp, false, Picture::Knob04, C::UpLeftHand, true),
    picture(Image16, "Image16", kKnobCloseUp, false, Picture::Knob03, C::UpLeftHand, true),
    picture(Image15, "Image15", kKnobCloseUp, false, Picture::Knob02, C::UpLeftHand, true),
    picture(Image14, "Image14", kKnobCloseUp, false, Picture::Knob01, C::UpLeftHand, true),
    picture(Image13, "Image13", {2160, 6000, 615, 615}, false, Picture::Cap, C::LeftHand),
    picture(Image12, "Image12", {7800, 6120, 495, 495}, false, Picture::Cap, C::LeftHand),
    picture(Image11, "Image11", kWindowCloseUp, false, Picture::Filter365, C::UpLeftHand),
    picture(Image10, "Image10", kWindowCloseUp, false, Picture::Filter405, C::Arrow),
    picture(Image9, "Image9", kWindowCloseUp, false, Picture::Filter436, C::UpLeftHand),
    picture(Image8, "Image8", kWindowCloseUp, false, Picture::Filter577, C::UpLeftHand),
    caption(Label14, "Label14", {4320, 3840, 1695, 255}, true, "装有滤波片的盒子",
            {0x00c00000, kWindowFont}),
    hotspot(Label13, "Label13", {3960, 4080, 2295, 375}, C::LeftHand),
    caption(Label12, "Label12", {3720, 5640, 2535, 375}, false, "普朗克常数测试仪",
            {0x000080ff, {FontFace::Song, 15.75, false}}),
    hotspot(Label11, "Label11", {3000, 4440, 4095, 1095}, C::UpHand),
    picture(Image7, "Image7", kWindowCloseUp, false, Picture::Filter546, C::UpLeftHand),
    caption(Label10, "Label10", {3360, 3000, 495, 255}, true, "窗口", kHoverRed),
    picture(Image6, "Image6", kWindowCloseUp, false, Picture::WindowAperture, C::UpLeftHand),
    picture(Image5, "Image5", kWindowCloseUp, false, Picture::WindowAperture, C::UpLeftHand),
    hotspot(Label9, "Label9", {2880, 3000, 375, 855}, C::LeftHand),
    picture(Image4, "Image4", kWindowCloseUp, false, Picture::WindowCapped, C::UpLeftHand),
    caption(Label8, "Label8", {2040, 2520, 1215, 255}, false, "光电管暗盒", kHoverRed),
    hotspot(Label7, "Label7", {2160, 3120, 735, 1455}, C::Arrow),
    shape(Shape1, "Shape1", {3240, 3115, 4215, 345}, kWhite),
    caption(Label6, "Label6", {7200, 2760, 495, 255}, false, "光罩", kHoverRed),
    picture(Image3, "Image3", {7455, 3080, 615, 420}, false, Picture::TubeBare, C::Arrow),
    hotspot(Label5, "Label5", {7200, 3000, 495, 495}, C::UpRightHand),
    caption(Label4, "Label4", {8160, 2040, 615, 375}, false, "汞灯",
            {kRed, {FontFace::Song, 10.5, false}}),
    hotspot(Label3, "Label3", {8160, 2400, 855, 1455}, C::Arrow),
    caption(Label2, "Label2", {7080, 4080, 855, 255}, false, "汞灯开关", kHoverRed),
    hotspot(Label1, "Label1", {6960, 4320, 855, 375}, C::UpLeftHand),
    picture(Image2, "Image2", {8085, 3840, 885, 795}, false, Picture::VentsLit, C::Arrow),
    caption(Label30, "Label30", {60, 480, 2655, 3255}, false, kStepHints,
            {kWhite, {FontFace::Song, 10.5, false}, Align::Left, true, 0x00c00000, true}),
    picture(Image1, "Image1", {0, 0, 11175, 8175}, true, Picture::Bench, C::Arrow),
}};

// This is evaluated at compile time, so a misplaced row stops the build instead of corrupting hit
// tests or routes.
constexpr bool idsFollowStacking() {
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        if (kRows[i].id != static_cast<int>(i)) {
            return false;
        }
    }
    return true;
}
static_assert(idsFollowStacking(), "each bench row must sit at the stacking position of its id");

}  // namespace

// The span points into a constexpr array with static storage, so a Scene can keep it for as long
// as it likes.
std::span<const ElementSpec> catalogue() { return kRows; }

}  // namespace lab::form2
