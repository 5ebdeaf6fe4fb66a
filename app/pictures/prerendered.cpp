/*
 * Serves pixel data rendered ahead at build time and carried inside the program, handed over once
 * through carry as a table that ends at a null name. picture and icon build a file name and look
 * it up, wrapping the matching bytes as an image without a copy. entries lists every picture and
 * size the build should render, and pixelBytes gives the bytes it stores. letGoOf lets the system
 * drop the pages behind a wrapped image.
 */
#include "pictures/prerendered.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "pictures/picture_drawing.h"
#include "scene/windows.h"

namespace prerendered {

namespace {

constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;
constexpr QImage::Format kOpaqueFormat = QImage::Format_RGB32;

// The program's carried files, once the library that links them in has handed them over.
const CarriedFile* g_carried = nullptr;

// The carried pixels of one file, wrapped without a copy; null when not carried. Read-only: a
// painter that wanted to draw into the image would get a copy of its own.
QImage load(const QString& file, QSize devicePixels) {
    // Exactly width × height × kBytesPerPixel bytes are expected, with rows packed and unpadded. A
    // file of any other size is treated as not carried.
    const std::size_t expected = static_cast<std::size_t>(devicePixels.width()) *
                                 static_cast<std::size_t>(devicePixels.height()) * kBytesPerPixel;
    if (g_carried == nullptr || devicePixels.isEmpty()) {
        return {};
    }
    const QByteArray name = file.toUtf8();
    // Linear scan by name up to the closing entry whose name is null.
    for (const CarriedFile* f = g_carried; f->name != nullptr; ++f) {
        if (std::strcmp(f->name, name.constData()) == 0) {
            if (f->size != expected) {
                return {};
            }
            // Opaque premultiplied pixels are the same bytes as pixels without alpha.
            return QImage(f->bytes, devicePixels.width(), devicePixels.height(),
                          devicePixels.width() * kBytesPerPixel,
                          f->opaque != 0 ? kOpaqueFormat : kFormat);
        }
    }
    return {};
}

}  // namespace

std::vector<Entry> entries() {
    std::vector<Entry> all;
    // One entry for each picture element of each window at each ratio. Repeats of a picture at the
    // same size are dropped, keeping the first.
    for (const lab::WindowId window : lab::kWindows) {
        for (const lab::ElementSpec& e : lab::windowSpec(window).catalogue) {
            if (e.kind != lab::ElementKind::Picture) {
                continue;
            }
            for (const qreal ratio : kRatios) {
                // The same device-pixel size the program computes at run time, so the file names
                // built later match.
                const Entry entry{e.picture, pictures::devicePixelSize(e.rect, ratio)};
                if (std::find(all.begin(), all.end(), entry) == all.end()) {
                    all.push_back(entry);
                }
            }
        }
    }
    return all;
}

QString pictureFile(lab::Picture picture, QSize devicePixels) {
    // Bench at 120x80 gives "bench-120x80.argb".
    return QStringLiteral("%1-%2x%3.argb")
        .arg(pictures::drawingName(picture))
        .arg(devicePixels.width())
        .arg(devicePixels.height());
}

QString iconFile(int side) { return QStringLiteral("icon-%1.argb").arg(side); }

void carry(const CarriedFile* index) { g_carried = index; }

void letGoOf(const QImage& image) {
    if (g_carried == nullptr || image.isNull()) {
        return;
    }
    for (const CarriedFile* f = g_carried; f->name != nullptr; ++f) {
        // Matched by address, so only an image that wraps the carried bytes directly is affected;
        // a copy matches nothing.
        if (f->bytes != image.constBits()) {
            continue;
        }
        // Only whole pages inside the file's bytes are released, with the start rounded up and the
        // end rounded down: with 4096-byte pages, 10000 bytes at 5000 give the pages from 8192 to
        // 12288.
        const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        const auto start = reinterpret_cast<std::uintptr_t>(f->bytes);
        const std::uintptr_t first = (start + page - 1) / page * page;
        const std::uintptr_t last = (start + f->size) / page * page;
        if (last > first) {
            // Read-only pages of the program file: dropping them loses nothing.
            madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
        }
        return;
    }
}

QImage picture(lab::Picture picture, QSize devicePixels) {
    return load(pictureFile(picture, devicePixels), devicePixels);
}

QImage icon(int side) { return load(iconFile(side), QSize(side, side)); }

QByteArray pixelBytes(const QImage& image) {
    // Converted to the premultiplied format load expects, then copied line by line, so any padding
    // at the end of a line is left out.
    const QImage pixels = image.convertToFormat(kFormat);
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(pixels.width()) * pixels.height() * kBytesPerPixel);
    for (int y = 0; y < pixels.height(); ++y) {
        bytes.append(reinterpret_cast<const char*>(pixels.constScanLine(y)),
                     static_cast<qsizetype>(pixels.width()) * kBytesPerPixel);
    }
    return bytes;
}

}  // namespace prerendered
