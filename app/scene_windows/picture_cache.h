// Makes each picture once per device-pixel size, from the pixels rendered ahead when the program
// carries them, else from its drawing, and keeps it while a window shows it. A picture no window
// shows any more is let go at once when its pixels are carried (taking it again costs nothing:
// they are the program's own read-only pages); one drawn from its drawing stays among the recently hidden, up to
// kRecentBytes and only for a pixel ratio some screen has, since drawing it again costs a render.
#pragma once

#include <QHash>
#include <QImage>
#include <QSet>
#include <QSize>
#include <deque>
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

    using Key = quint64;
    // What the cache files a picture at a device-pixel size under.
    static Key keyOf(lab::Picture picture, QSize devicePixels);

    // The pictures a window shows now (replacing what it showed before); a window that is gone
    // shows none.
    void showing(int window, const QSet<Key>& pictures);
    void windowGone(int window) { showing(window, {}); }

    // Pixels held, in bytes: the pictures on show and the recently hidden drawn ones.
    [[nodiscard]] qint64 bytesHeld() const;

    // Drawn pictures no window shows that stay for a while, in bytes at most.
    static constexpr qint64 kRecentBytes = 4 * 1024 * 1024;

    // Pictures drawn from their drawings, and pictures taken from the pixels rendered ahead.
    [[nodiscard]] int renderCount() const { return m_renders; }
    [[nodiscard]] int prerenderedCount() const { return m_loads; }

    // The resource path of a picture's drawing.
    static QString resourcePath(lab::Picture picture);

private:
    struct Held {
        QImage image;
        bool carried = false;  // taken from the pixels rendered ahead
    };
    // Lets go of what no window shows, as the class comment says.
    void letGo();
    // The drawing of a picture, parsed for one render; null (said once) when it is missing.
    std::unique_ptr<QSvgRenderer> drawing(lab::Picture picture);

    QSet<int> m_missing;  // pictures whose drawing is missing, already reported
    QHash<Key, Held> m_images;
    QHash<int, QSet<Key>> m_shownBy;  // by window
    std::deque<Key> m_recent;         // hidden drawn pictures, the most recently hidden first
    int m_renders = 0;
    int m_loads = 0;
};
