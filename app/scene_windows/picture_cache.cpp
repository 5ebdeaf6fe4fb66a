/*
 * Holds picture images keyed by picture and device-pixel size. image answers from the hash when it
 * can; otherwise it takes carried pixels or renders the SVG drawing, and counts which it did.
 * Windows report what they show through showing, which replaces their set and calls letGo. letGo
 * drops carried images at once and moves drawn ones into a recently hidden list, trimmed to
 * kRecentBytes.
 */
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

// The index of the pixels rendered ahead, which this library links in (rendered.S).
extern "C" const prerendered::CarriedFile lab_rendered_index[];

// Hands the linked-in index to prerendered::carry when the cache is built, before any image call
// can look for carried pixels.
PictureCache::PictureCache() { prerendered::carry(lab_rendered_index); }

PictureCache::~PictureCache() = default;

PictureCache::Key PictureCache::keyOf(Picture picture, QSize devicePixels) {
    // The picture sits above bit 48, the width in bits 24 to 47 and the height in bits 0 to 23,
    // each side masked to 24 bits; e.g. picture 3 at 100 by 50 gives 3<<48 | 100<<24 | 50.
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
    // A picture already marked missing skips both the file check and the parse.
    if (!m_missing.contains(static_cast<int>(picture)) && QFile::exists(path)) {
        svg = std::make_unique<QSvgRenderer>(path);
    }
    // A file that exists but does not parse as SVG is treated the same as a missing one.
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
    // Rendered ahead for the common scales; drawn now for any other.
    made.image = prerendered::picture(picture, devicePixels);
    // A non-null result means carried pixels exist at exactly this size; these count as loads, not
    // renders.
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
    // An empty set removes the window's entry, which is how windowGone works; an unchanged set
    // returns early and skips the sweep.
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
    // Drops recent keys that are shown again or no longer held, so the list names only hidden
    // images still in m_images.
    std::erase_if(m_recent, [&](Key k) { return shown.contains(k) || !m_images.contains(k); });
    QSet<qreal> ratios;
    for (const QScreen* screen : QGuiApplication::screens()) {
        ratios.insert(screen->devicePixelRatio());
    }
    for (auto it = m_images.begin(); it != m_images.end();) {
        const bool onShow = shown.contains(it.key());
        // With no screens listed, every ratio counts as present, so nothing is dropped for its
        // ratio alone.
        const bool someScreen = ratios.isEmpty() || ratios.contains(it->image.devicePixelRatio());
        if (onShow) {
            ++it;
        } else if (it->carried || !someScreen) {
            if (it->carried) {
                prerendered::letGoOf(it->image);
            }
            std::erase(m_recent, it.key());
            it = m_images.erase(it);
        } else {
            if (std::find(m_recent.begin(), m_recent.end(), it.key()) == m_recent.end()) {
                m_recent.push_front(it.key());
            }
            ++it;
        }
    }
    // Walks from the most recently hidden; once the running total passes kRecentBytes, that entry
    // and every older one is removed. Example: 3, 2 and 1 MiB keep only the first, since 3 + 2 = 5
    // MiB already exceeds 4 MiB.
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

// Sums every held image, shown and recent; null images add zero.
qint64 PictureCache::bytesHeld() const {
    qint64 bytes = 0;
    for (const Held& h : m_images) {
        bytes += h.image.sizeInBytes();
    }
    return bytes;
}
