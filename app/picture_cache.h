// Renders each picture once per device-pixel size and keeps the result.
#pragma once

#include <QHash>
#include <QImage>
#include <QSize>
#include <memory>

#include "scene/element.h"

class QSvgRenderer;

class PictureCache {
public:
    PictureCache();
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The picture rendered at exactly `devicePixels`, transparent where the drawing leaves the
    // background free, tagged with `devicePixelRatio`. A null image if the picture is missing;
    // a missing picture is reported once, in one line on the error stream.
    QImage image(lab::Picture picture, QSize devicePixels, qreal devicePixelRatio);

    [[nodiscard]] int renderCount() const { return m_renders; }

    // The resource path of a picture's drawing.
    static QString resourcePath(lab::Picture picture);

private:
    QSvgRenderer* renderer(lab::Picture picture);

    QHash<int, std::shared_ptr<QSvgRenderer>> m_renderers;
    QHash<QString, QImage> m_images;
    int m_renders = 0;
};
