// Small builders that keep the catalogue tables readable: one call per element row.
#pragma once

#include "scene/element.h"

namespace lab::rows {

inline constexpr Colour kRed = 0x000000ff;
inline constexpr Colour kBlack = 0x00000000;
inline constexpr Colour kWhite = 0x00ffffff;
inline constexpr Colour kGreenLine = 0x0000ff00;

struct CaptionStyle {
    Colour colour = kBlack;
    Font font;
    Align align = Align::Left;
    bool opaque = false;
    Colour background = kWhite;
    bool framed = false;
};

constexpr ElementSpec hotspot(int id, std::string_view name, Rect rect, CursorShape cursor) {
    ElementSpec e;
    e.id = id;
    e.name = name;
    e.kind = ElementKind::Hotspot;
    e.rect = rect;
    e.visible = true;
    e.cursor = cursor;
    return e;
}

constexpr ElementSpec caption(int id, std::string_view name, Rect rect, bool visible,
                              std::string_view text, CaptionStyle style,
                              CursorShape cursor = CursorShape::Arrow) {
    ElementSpec e;
    e.id = id;
    e.name = name;
    e.kind = ElementKind::Caption;
    e.rect = rect;
    e.visible = visible;
    e.cursor = cursor;
    e.text = text;
    e.foreground = style.colour;
    e.background = style.background;
    e.opaque = style.opaque;
    e.align = style.align;
    e.font = style.font;
    e.framed = style.framed;
    return e;
}

constexpr ElementSpec picture(int id, std::string_view name, Rect rect, bool visible,
                              Picture picture, CursorShape cursor, bool framed = false) {
    ElementSpec e;
    e.id = id;
    e.name = name;
    e.kind = ElementKind::Picture;
    e.rect = rect;
    e.visible = visible;
    e.cursor = cursor;
    e.picture = picture;
    e.framed = framed;
    return e;
}

constexpr ElementSpec readout(int id, std::string_view name, Rect rect, std::string_view text,
                              Colour colour, Colour background, Font font) {
    ElementSpec e;
    e.id = id;
    e.name = name;
    e.kind = ElementKind::Readout;
    e.rect = rect;
    e.visible = false;
    e.text = text;
    e.foreground = colour;
    e.background = background;
    e.opaque = true;
    e.align = Align::Centre;
    e.font = font;
    return e;
}

constexpr ElementSpec line(int id, std::string_view name, Point from, Point to, Colour colour,
                           int widthPixels) {
    ElementSpec e;
    e.id = id;
    e.name = name;
    e.kind = ElementKind::Line;
    e.visible = false;
    e.from = from;
    e.to = to;
    e.foreground = colour;
    e.lineWidthPixels = widthPixels;
    // The bounding box only tells the painter what to repaint; lines never take the mouse.
    const int left = from.x < to.x ? from.x : to.x;
    const int top = from.y < to.y ? from.y : to.y;
    const int right = from.x < to.x ? to.x : from.x;
    const int bottom = from.y < to.y ? to.y : from.y;
    e.rect = Rect{left, top, right - left, bottom - top};
    return e;
}

constexpr ElementSpec shape(int id, std::string_view name, Rect rect, Colour fill) {
    ElementSpec e;
    e.id = id;
    e.name = name;
    e.kind = ElementKind::Shape;
    e.rect = rect;
    e.visible = false;
    e.foreground = fill;
    return e;
}

}  // namespace lab::rows
