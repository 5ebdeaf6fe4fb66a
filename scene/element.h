// The building blocks of every window's scene: kinds, twip rectangles, colours, fonts and cursors.
#pragma once

#include <cstdint>
#include <string_view>

namespace lab {

// Positions and sizes are in twips: 1/1440 inch, 15 twips to one pixel at 96 dots per inch.
inline constexpr int kTwipsPerPixel = 15;

struct Point {
    int x = 0;
    int y = 0;
};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    [[nodiscard]] constexpr int right() const { return left + width; }
    [[nodiscard]] constexpr int bottom() const { return top + height; }
    // Half-open: a point on the right or bottom edge belongs to the neighbour.
    [[nodiscard]] constexpr bool contains(Point p) const {
        return p.x >= left && p.x < right() && p.y >= top && p.y < bottom();
    }
};

enum class ElementKind { Picture, Caption, Hotspot, Readout, Shape, Line };

enum class CursorShape { Arrow, UpLeftHand, LeftHand, UpHand, UpRightHand };

enum class Align { Left, Centre };

// Colours are 24-bit values written 0x00BBGGRR (red in the low byte).
using Colour = std::uint32_t;
[[nodiscard]] constexpr int red(Colour c) { return static_cast<int>(c & 0xffU); }
[[nodiscard]] constexpr int green(Colour c) { return static_cast<int>((c >> 8U) & 0xffU); }
[[nodiscard]] constexpr int blue(Colour c) { return static_cast<int>((c >> 16U) & 0xffU); }

// The faces the captions ask for; the program carries its own copy of each.
enum class FontFace { WindowDefault, Song, Zhongsong };

struct Font {
    FontFace face = FontFace::WindowDefault;
    double points = 9.0;
    bool bold = false;
};

// Every picture the program carries. Several elements may show the same picture.
enum class Picture {
    None,
    Bench,
    VentsLit,
    TubeBare,
    WindowCapped,
    WindowAperture,
    Filter546,
    Filter577,
    Filter436,
    Filter405,
    Filter365,
    Cap,
    Knob01,
    Knob02,
    Knob03,
    Knob04,
    Knob05,
    Knob06,
    Knob07,
    Knob08,
    Knob09,
    Knob10,
    Knob11,
    FilterBox,
};

// One row of a window's catalogue. Rows are listed topmost first, so a row's index is its
// stacking position minus one.
struct ElementSpec {
    int id = 0;
    std::string_view name{};
    ElementKind kind = ElementKind::Hotspot;
    Rect rect{};
    bool visible = true;
    CursorShape cursor = CursorShape::Arrow;
    std::string_view text{};        // caption text, or a readout's text at creation
    Colour foreground = 0x000000;   // text, line or fill colour
    Colour background = 0xffffff;   // used when opaque
    bool opaque = false;
    Align align = Align::Left;
    Font font{};
    Picture picture = Picture::None;
    Point from{};                   // end points of a line
    Point to{};
    int lineWidthPixels = 1;
    bool framed = false;            // panels and knob close-ups carry a thin frame
};

}  // namespace lab
