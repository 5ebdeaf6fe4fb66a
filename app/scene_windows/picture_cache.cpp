#include "scene_windows/picture_cache.h"

#include <QDebug>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSvgRenderer>
#include <algorithm>

#include "pictures/picture_drawing.h"
#include "pictures/prerendered.h"

using lab::Picture;

PictureCache::PictureCache() {
    // The pixels rendered ahead live in this library's own resources.
    Q_INIT_RESOURCE(lab_rendered);
}

PictureCache::PictureCache(const std::vector<Request>& firstFrame) : PictureCache() {
    for (const Request& r : firstFrame) {
        const Key key = keyOf(r.picture, r.devicePixels);
        if (!m_coming.contains(key)) {
            // Only the carried pixels: a drawing renders on the thread that asks for it.
            m_coming.insert(key, std::async(std::launch::async, [r] {
                                     QImage image = prerendered::picture(r.picture, r.devicePixels);
                                     image.setDevicePixelRatio(r.devicePixelRatio);
                                     return image;
                                 }).share());
        }
    }
}

PictureCache::~PictureCache() = default;

PictureCache::Key PictureCache::keyOf(Picture picture, QSize devicePixels) {
    constexpr int kSideBits = 24;
    constexpr Key kSideMask = (Key{1} << kSideBits) - 1;
    return (static_cast<Key>(picture) << (2 * kSideBits)) |
           ((static_cast<Key>(devicePixels.width()) & kSideMask) << kSideBits) |
           (static_cast<Key>(devicePixels.height()) & kSideMask);
}

QString PictureCache::resourcePath(Picture picture) { return pictures::drawingPath(picture); }

std::unique_ptr<QSvgRenderer> PictureCache::drawing(Picture picture) {
    const QString path = resourcePath(picture);
    std::unique_ptr<QSvgRenderer> svg;
    if (!m_missing.contains(static_cast<int>(picture)) && QFile::exists(path)) {
        svg = std::make_unique<QSvgRenderer>(path);
    }
    if (!svg || !svg->isValid()) {
        if (!m_missing.contains(static_cast<int>(picture))) {
            // Said once: the picture is not asked for again.
            qWarning().noquote() << "photoelectric-lab: cannot load the picture" << path;
            m_missing.insert(static_cast<int>(picture));
        }
        return nullptr;
    }
    return svg;
}

QImage PictureCache::image(Picture picture, QSize devicePixels, qreal devicePixelRatio) {
    const Key key = keyOf(picture, devicePixels);
    if (const auto it = m_images.constFind(key); it != m_images.constEnd()) {
        return it->image;
    }
    Held made;
    if (const auto it = m_coming.find(key); it != m_coming.end()) {
        made.image = it.value().get();
        m_coming.erase(it);
    }
    // Rendered ahead for the common scales; drawn now for any other.
    if (made.image.isNull()) {
        made.image = prerendered::picture(picture, devicePixels);
    }
    made.carried = !made.image.isNull();
    if (made.carried) {
        ++m_loads;
    } else if (!devicePixels.isEmpty()) {
        if (const std::unique_ptr<QSvgRenderer> svg = drawing(picture)) {
            made.image = pictures::renderDrawing(*svg, devicePixels);
            ++m_renders;
        }
    }
    made.image.setDevicePixelRatio(devicePixelRatio);
    m_images.insert(key, made);
    return made.image;
}

void PictureCache::showing(int window, const QSet<Key>& pictures) {
    if (pictures.isEmpty()) {
        m_shownBy.remove(window);
    } else if (const auto it = m_shownBy.constFind(window);
               it != m_shownBy.constEnd() && it.value() == pictures) {
        return;
    } else {
        m_shownBy.insert(window, pictures);
    }
    letGo();
}

void PictureCache::letGo() {
    QSet<Key> shown;
    for (const QSet<Key>& keys : std::as_const(m_shownBy)) {
        shown.unite(keys);
    }
    // Pictures started ahead that no window turned out to show.
    for (auto it = m_coming.begin(); it != m_coming.end();) {
        it = shown.contains(it.key()) ? std::next(it) : m_coming.erase(it);
    }
    std::erase_if(m_recent, [&](Key k) { return shown.contains(k) || !m_images.contains(k); });
    QSet<qreal> ratios;
    for (const QScreen* screen : QGuiApplication::screens()) {
        ratios.insert(screen->devicePixelRatio());
    }
    for (auto it = m_images.begin(); it != m_images.end();) {
        const bool onShow = shown.contains(it.key());
        const bool someScreen = ratios.isEmpty() || ratios.contains(it->image.devicePixelRatio());
        if (onShow) {
            ++it;
        } else if (it->carried || !someScreen) {
            std::erase(m_recent, it.key());
            it = m_images.erase(it);
        } else {
            if (std::find(m_recent.begin(), m_recent.end(), it.key()) == m_recent.end()) {
                m_recent.push_front(it.key());
            }
            ++it;
        }
    }
    qint64 recentBytes = 0;
    for (auto it = m_recent.begin(); it != m_recent.end();) {
        recentBytes += m_images.value(*it).image.sizeInBytes();
        if (recentBytes > kRecentBytes) {
            m_images.remove(*it);
            it = m_recent.erase(it);
        } else {
            ++it;
        }
    }
}

qint64 PictureCache::bytesHeld() const {
    qint64 bytes = 0;
    for (const Held& h : m_images) {
        bytes += h.image.sizeInBytes();
    }
    return bytes;
}
