/*
 * Caches SVG renderers by picture and rendered images by picture and device-pixel size. image
 * builds its key and returns any cached image. Otherwise it asks renderer, which loads each
 * resource on first use and keeps even a failed load, then paints and stores the result. m_renders
 * counts only the paints actually done.
 */
#include "app/picture_cache.h"

#include <QDebug>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

using lab::Picture;

PictureCache::PictureCache() = default;
PictureCache::~PictureCache() = default;

// Named pictures map one to one; any other value is treated as a knob, numbered from Knob01 as 1
// and padded to two digits, so Knob01 gives knob_01.svg.
QString PictureCache::resourcePath(Picture picture) {
    switch (picture) {
        case Picture::None: return {};
        case Picture::Bench: return QStringLiteral(":/pictures/bench.svg");
        case Picture::VentsLit: return QStringLiteral(":/pictures/vents_lit.svg");
        case Picture::TubeBare: return QStringLiteral(":/pictures/tube_bare.svg");
        case Picture::WindowCapped: return QStringLiteral(":/pictures/window_capped.svg");
        case Picture::WindowAperture: return QStringLiteral(":/pictures/window_aperture.svg");
        case Picture::Filter546: return QStringLiteral(":/pictures/window_filter_546.svg");
        case Picture::Filter577: return QStringLiteral(":/pictures/window_filter_577.svg");
        case Picture::Filter436: return QStringLiteral(":/pictures/window_filter_436.svg");
        case Picture::Filter405: return QStringLiteral(":/pictures/window_filter_405.svg");
        case Picture::Filter365: return QStringLiteral(":/pictures/window_filter_365.svg");
        case Picture::Cap: return QStringLiteral(":/pictures/cap.svg");
        case Picture::FilterBox: return QStringLiteral(":/pictures/filterbox.svg");
        default: break;
    }
    const int knob = static_cast<int>(picture) - static_cast<int>(Picture::Knob01) + 1;
    return QStringLiteral(":/pictures/knob_%1.svg").arg(knob, 2, 10, QLatin1Char('0'));
}

QSvgRenderer* PictureCache::renderer(Picture picture) {
    const int key = static_cast<int>(picture);
    auto it = m_renderers.find(key);
    if (it == m_renderers.end()) {
        const QString path = resourcePath(picture);
        std::shared_ptr<QSvgRenderer> svg;
        // The existence check keeps a missing path, including the empty one for None, from
        // reaching the renderer.
        if (QFile::exists(path)) {
            svg = std::make_shared<QSvgRenderer>(path);
        }
        if (!svg || !svg->isValid()) {
            // Said once: the entry stays in the table and is not asked again.
            qWarning().noquote() << "photoelectric-lab: cannot load the picture" << path;
        }
        // A null or invalid renderer is stored too, so the next lookup finds it and returns null
        // without warning again.
        it = m_renderers.insert(key, svg);
    }
    return it.value() && it.value()->isValid() ? it.value().get() : nullptr;
}

QImage PictureCache::image(Picture picture, QSize devicePixels, qreal devicePixelRatio) {
    // The key is the picture's number and the pixel size, such as "3/120x80".
    const QString key = QStringLiteral("%1/%2x%3")
                            .arg(static_cast<int>(picture))
                            .arg(devicePixels.width())
                            .arg(devicePixels.height());
    if (const auto it = m_images.constFind(key); it != m_images.constEnd()) {
        return it.value();
    }
    // A missing drawing or an empty size leaves the image null. It is still cached, so later calls
    // return null without trying again.
    QImage rendered;
    if (QSvgRenderer* svg = renderer(picture); svg != nullptr && !devicePixels.isEmpty()) {
        rendered = QImage(devicePixels, QImage::Format_ARGB32_Premultiplied);
        rendered.fill(Qt::transparent);
        QPainter painter(&rendered);
        painter.setRenderHint(QPainter::Antialiasing);
        svg->render(&painter, QRectF(QPointF(0, 0), QSizeF(devicePixels)));
        painter.end();
        ++m_renders;
    }
    // The ratio tells painters how many device pixels make one logical pixel.
    rendered.setDevicePixelRatio(devicePixelRatio);
    m_images.insert(key, rendered);
    return rendered;
}
