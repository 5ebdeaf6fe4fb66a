// Pictures rendered ahead, when the program is built, for the scales most screens use: every
// picture the windows show at the size each element gives it, and the window icon at each of its
// sizes. They are carried as the renderer's own premultiplied pixels, uncompressed, in the
// program's read-only data, so a picture the screen needs at one of these scales costs neither a
// render nor a decompression: the image is made around the carried pixels, pixel for pixel the
// same, in pages the program file shares with every copy of it. Other scales render the drawings.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <array>
#include <cstddef>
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

// File names, relative to the folder the build writes them into; the carried index's names.
[[nodiscard]] QString pictureFile(lab::Picture picture, QSize devicePixels);
[[nodiscard]] QString iconFile(int side);

// One carried file, as the build's assembly file lays out its index: an array of these, ended by
// an entry without a name.
struct CarriedFile {
    const char* name;
    const unsigned char* bytes;
    std::size_t size;
    std::size_t opaque;  // 1 when every pixel is opaque
};
// Where each carried file starts, in bytes: wider than any row alignment an image asks for.
inline constexpr int kCarriedAlignment = 64;
// A carried pixel: one 32-bit word, alpha (or padding) and three colours.
inline constexpr int kBytesPerPixel = 4;

// The index of the pixels the program carries, handed over by the library that links them in
// (the pre-rendering tool itself carries none). Until then nothing is carried.
void carry(const CarriedFile* index);

// The pixels carried for a picture or an icon size, made into a read-only image without a copy;
// a null image when none are carried. A picture with no transparent pixel comes as an image
// without an alpha channel, which a painter copies onto the screen instead of blending.
[[nodiscard]] QImage picture(lab::Picture picture, QSize devicePixels);
[[nodiscard]] QImage icon(int side);

// Gives the pages of a carried picture no window shows any more back to the system: they stay
// the program file's, and showing the picture again reads them back. Whole pages inside the
// picture only; nothing for an image that is not carried pixels.
void letGoOf(const QImage& image);

// An image's pixels as carried: premultiplied ARGB, 32 bits a pixel in the machine's byte
// order, rows without padding.
[[nodiscard]] QByteArray pixelBytes(const QImage& image);

}  // namespace prerendered
