// Pictures rendered ahead, when the program is built, for the scales most screens use: every
// picture the windows show at the size each element gives it, and the window icon at each of its
// sizes. They are carried as the renderer's own premultiplied pixels, compressed in the
// program's resources, so a picture the screen needs at one of these scales costs a
// decompression instead of a render, pixel for pixel the same. Other scales render the drawings.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <array>
#include <vector>

#include "scene/element.h"

namespace prerendered {

// The device-pixel ratios rendered ahead: 100%, 150% and 200%.
inline constexpr std::array<qreal, 3> kRatios{1.0, 1.5, 2.0};

// The window icon's sizes, in pixels; the smallest has a simpler drawing of its own.
inline constexpr std::array<int, 6> kIconSides{16, 32, 48, 64, 128, 256};
inline constexpr int kSmallIconSide = 16;

struct Entry {
    lab::Picture picture = lab::Picture::None;
    QSize devicePixels;
    friend bool operator==(const Entry&, const Entry&) = default;
};

// Every picture the windows name, at each size its elements give it at each ratio, once.
[[nodiscard]] std::vector<Entry> entries();

// Resource file names, relative to the folder the build writes them into.
[[nodiscard]] QString pictureFile(lab::Picture picture, QSize devicePixels);
[[nodiscard]] QString iconFile(int side);
// The resource prefix they are carried under.
[[nodiscard]] QString resourceFolder();

// The pixels carried for a picture or an icon size; a null image when none are. The image holds
// the only copy of the pixels.
[[nodiscard]] QImage picture(lab::Picture picture, QSize devicePixels);
[[nodiscard]] QImage icon(int side);

// An image's pixels as carried: premultiplied ARGB, 32 bits a pixel in the machine's byte
// order, rows without padding.
[[nodiscard]] QByteArray pixelBytes(const QImage& image);

}  // namespace prerendered
