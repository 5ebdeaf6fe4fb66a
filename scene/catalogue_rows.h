// Small builders that keep the catalogue tables readable: one call per element row.
#pragma once

#include "scene/element.h"

namespace lab::rows {

// Colours are in the 0x00BBGGRR layout, so 0x000000ff is full red and 0x0000ff00 is full green.
inline constexpr Colour kRed = 0x000000ff;
inline constexpr Colour kBlack = 0x00000000;
inline constexpr Colour kWhite = 0x00ffffff;
inline constexpr Colour kGreenLine = 0x0000ff00;

// Used positionally in the catalogues, for example {kRed, kWindowFont}, so the field order here is
// part of every table. The background only matters when opaque is true.
struct CaptionStyle {
    Colour colour = kBlack;
    Font font;
    Align align = Align::Left;
    bool opaque = false;
    Colour background = kWhite;
    bool framed = false;
};

// Hotspots are always visible at creation and carry no text or picture; every other field keeps
// the ElementSpec default.
constexpr ElementSpec hotspot(int id, std::string_view name, Rect rect, CursorShape cursor) {
    return {.id = id, .name = name, .kind = ElementKind::Hotspot, .rect = rect, .visible = true,
            .cursor = cursor};
}

// The cursor defaults to the arrow, so only captions that act as buttons need to pass one.
constexpr ElementSpec caption(int id, std::string_view name, Rect rect, bool visible,
                              std::string_view text, CaptionStyle style,
                              CursorShape cursor = CursorShape::Arrow) {
    return {.id = id, .name = name, .kind = ElementKind::Caption, .rect = rect,
            .visible = visible, .cursor = cursor, .text = text, .foreground = style.colour,
            .background = style.background, .opaque = style.opaque, .align = style.align,
            .font = style.font, .framed = style.framed};
}

constexpr ElementSpec picture(int id, std::string_view name, Rect rect, bool visible,
                              Picture picture, CursorShape cursor, bool framed = false) {
    return {.id = id, .name = name, .kind = ElementKind::Picture, .rect = rect,
            .visible = visible, .cursor = cursor, .picture = picture, .framed = framed};
}

// Readouts are hidden until the tester is switched on, and centre their text.
constexpr ElementSpec readout(int id, std::string_view name, Rect rect, std::string_view text,
                              Colour colour, Colour background, Font font) {
    // Readouts are always opaque, so their background colour is painted behind the text.
    return {.id = id, .name = name, .kind = ElementKind::Readout, .rect = rect, .visible = false,
            .text = text, .foreground = colour, .background = background, .opaque = true,
            .align = Align::Centre, .font = font};
}

// The bounding box of a line only tells the painter what to repaint; lines never take the mouse.
constexpr ElementSpec line(int id, std::string_view name, Point from, Point to, Colour colour,
                           int widthPixels) {
    // Normalises the end points so width and height are never negative. For example, from {3720,
    // 2400} to {3120, 3000} gives the rectangle {3120, 2400, 600, 600}.
    const int left = from.x < to.x ? from.x : to.x;
    const int top = from.y < to.y ? from.y : to.y;
    const int right = from.x < to.x ? to.x : from.x;
    const int bottom = from.y < to.y ? to.y : from.y;
    return {.id = id, .name = name, .kind = ElementKind::Line,
            .rect = Rect{left, top, right - left, bottom - top}, .visible = false,
            .foreground = colour, .from = from, .to = to, .lineWidthPixels = widthPixels};
}

// The fill colour goes into foreground; shapes start hidden and keep the arrow cursor.
constexpr ElementSpec shape(int id, std::string_view name, Rect rect, Colour fill) {
    return {.id = id, .name = name, .kind = ElementKind::Shape, .rect = rect, .visible = false,
            .foreground = fill};
}

}  // namespace lab::rows
