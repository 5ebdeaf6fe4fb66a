/*
 * Builds the constant element catalogues of three secondary windows and hands each out as a span
 * through its namespace's catalogue(). The filter box has captions and click areas laid over one
 * picture. Each reminder window has three captions that share one set of styles. Rows are listed
 * topmost first, and each row's id must equal its place in the array, which the static_asserts
 * check at compile time.
 */
#include "scene/small_windows.h"

#include <array>

#include "scene/catalogue_rows.h"

namespace lab {
namespace {

using namespace lab::rows;

// Shared by every filter box caption except Label12, whose row spells out a 15-point face.
constexpr Font kBoxFont{FontFace::Song, 14.25, false};
constexpr CaptionStyle kBoxCaption{kRed, kBoxFont};
// These three styles are used by both reminder windows, so the two reminders draw their common
// texts alike.
constexpr CaptionStyle kSorry{kRed, {FontFace::Zhongsong, 15.0, true}};
constexpr CaptionStyle kWrongStep{0x0000ffff, {FontFace::Zhongsong, 12.0, true}};
constexpr CaptionStyle kAdvice{0x0000ff00, {FontFace::Song, 12.0, false}};

constexpr auto kLeftHand = CursorShape::LeftHand;

namespace f4 = lab::form4;
// Image1 comes last, so it lies under everything, starting at the window's top left; the click
// areas listed above it sit over parts of the picture.
constexpr std::array<ElementSpec, f4::ElementCount> kFilterBox{{
    caption(f4::Label14, "Label14", {5280, 1680, 855, 375}, true, "光阑", kBoxCaption),
    hotspot(f4::Label13, "Label13", {4800, 1680, 1575, 1575}, kLeftHand),
    caption(f4::Label12, "Label12", {960, 4320, 735, 495}, true, "光阑",
            {kRed, {FontFace::Song, 15.0, false}}),
    hotspot(f4::Label11, "Label11", {600, 4440, 1455, 1335}, kLeftHand),
    caption(f4::Label10, "Label10", {3360, 1560, 495, 255}, true, "577", kBoxCaption),
    hotspot(f4::Label9, "Label9", {2760, 1680, 1695, 1935}, kLeftHand),
    caption(f4::Label8, "Label8", {5400, 3360, 615, 255}, true, "546", kBoxCaption),
    hotspot(f4::Label7, "Label7", {2400, 4080, 1935, 1815}, kLeftHand),
    caption(f4::Label6, "Label6", {3000, 3840, 615, 255}, true, "436", kBoxCaption),
    hotspot(f4::Label5, "Label5", {4800, 3600, 1695, 1935}, kLeftHand),
    caption(f4::Label4, "Label4", {8400, 1680, 495, 375}, true, "405", kBoxCaption),
    hotspot(f4::Label3, "Label3", {6960, 3960, 1935, 1935}, kLeftHand),
    caption(f4::Label2, "Label2", {7680, 3720, 615, 255}, true, "365", kBoxCaption),
    hotspot(f4::Label1, "Label1", {7800, 2040, 1815, 1695}, kLeftHand),
    picture(f4::Image1, "Image1", {0, 0, 10695, 6735}, true, Picture::FilterBox,
            CursorShape::Arrow),
}};

namespace f5 = lab::form5;
constexpr std::array<ElementSpec, f5::ElementCount> kLampCoverReminder{{
    caption(f5::Label2, "Label2", {1200, 120, 1455, 375}, true, "对不起！", kSorry),
    caption(f5::Label1, "Label1", {840, 600, 2535, 375}, true, "您的操作有错误！", kWrongStep),
    caption(f5::Label15, "Label15", {480, 1200, 3015, 495}, true, "请罩上汞灯光源的窗口罩！",
            kAdvice),
}};

namespace f6 = lab::form6;
// The same texts appear here in a different order than in the lamp cover reminder; that works
// because form6's enum follows this window's own order.
constexpr std::array<ElementSpec, f6::ElementCount> kApertureReminder{{
    caption(f6::Label15, "Label15", {1080, 1200, 1455, 375}, true, "请装上光阑", kAdvice),
    caption(f6::Label1, "Label1", {840, 600, 2535, 375}, true, "您的操作有错误！", kWrongStep),
    caption(f6::Label2, "Label2", {1320, 120, 1455, 375}, true, "对不起！", kSorry),
}};

// Checks that row i carries id i, so an enum value of the window's namespace names its own row.
template <std::size_t N>
constexpr bool idsFollowStacking(const std::array<ElementSpec, N>& rows) {
    for (std::size_t i = 0; i < N; ++i) {
        if (rows[i].id != static_cast<int>(i)) {
            return false;
        }
    }
    return true;
}
static_assert(idsFollowStacking(kFilterBox));
static_assert(idsFollowStacking(kLampCoverReminder));
static_assert(idsFollowStacking(kApertureReminder));

}  // namespace

// The arrays have static storage, so the returned spans stay valid for the whole run.
std::span<const ElementSpec> form4::catalogue() { return kFilterBox; }
std::span<const ElementSpec> form5::catalogue() { return kLampCoverReminder; }
std::span<const ElementSpec> form6::catalogue() { return kApertureReminder; }

}  // namespace lab
