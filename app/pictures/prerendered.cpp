#include "pictures/prerendered.h"

#include <QResource>
#include <algorithm>

#include "pictures/picture_drawing.h"
#include "scene/windows.h"

namespace prerendered {

namespace {

constexpr int kBytesPerPixel = 4;
constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;

void releaseBytes(void* bytes) { delete static_cast<QByteArray*>(bytes); }

// The carried pixels of one file, wrapped without a copy; null when not carried.
QImage load(const QString& file, QSize devicePixels) {
    const QResource resource(resourceFolder() + QLatin1Char('/') + file);
    const qsizetype expected =
        static_cast<qsizetype>(devicePixels.width()) * devicePixels.height() * kBytesPerPixel;
    if (!resource.isValid() || devicePixels.isEmpty() || resource.uncompressedSize() != expected) {
        return {};
    }
    // Decompressed once into a buffer of its own, which the image then owns. The image takes it
    // as writable, so that setting its pixel ratio does not copy it.
    auto* bytes = new QByteArray(resource.uncompressedData());
    if (bytes->size() != expected) {
        delete bytes;
        return {};
    }
    return QImage(reinterpret_cast<uchar*>(bytes->data()), devicePixels.width(),
                  devicePixels.height(), devicePixels.width() * kBytesPerPixel, kFormat,
                  releaseBytes, bytes);
}

}  // namespace

std::vector<Entry> entries() {
    std::vector<Entry> all;
    for (const lab::WindowId window : lab::kWindows) {
        for (const lab::ElementSpec& e : lab::windowSpec(window).catalogue) {
            if (e.kind != lab::ElementKind::Picture) {
                continue;
            }
            for (const qreal ratio : kRatios) {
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
    return QStringLiteral("%1-%2x%3.argb")
        .arg(pictures::drawingName(picture))
        .arg(devicePixels.width())
        .arg(devicePixels.height());
}

QString iconFile(int side) { return QStringLiteral("icon-%1.argb").arg(side); }

QString resourceFolder() { return QStringLiteral(":/rendered"); }

QImage picture(lab::Picture picture, QSize devicePixels) {
    return load(pictureFile(picture, devicePixels), devicePixels);
}

QImage icon(int side) { return load(iconFile(side), QSize(side, side)); }

QByteArray pixelBytes(const QImage& image) {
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
