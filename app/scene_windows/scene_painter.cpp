/*
 * Paints a window's scene in two coordinate systems. Shapes, lines and caption text go through a
 * painter scaled from twips to logical pixels. Pictures and kept captions are drawn with the
 * transform reset, so cached images land on whole device pixels. paint first tells the
 * PictureCache what the window shows, then draws the catalogue rows from last to first. uncovered
 * lets the window skip the background beneath opaque pictures, and prepareHidden fills the wrap
 * and kept-caption caches ahead of need.
 */
#include "scene_windows/scene_painter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <optional>

#include "desktop/lab_fonts.h"
#include "desktop/units.h"
#include "pictures/picture_drawing.h"
#include "scene/text_wrap.h"
#include "scene_windows/picture_cache.h"

using lab::ElementKind;
using lab::kTwipsPerPixel;

namespace {

// kTwipsPerPixel as a qreal, used for the painter's scale and to turn line widths in pixels into
// twips.
constexpr qreal kPixel = kTwipsPerPixel;  // one logical pixel, in twips

}  // namespace

ScenePainter::ScenePainter(PictureCache& pictures, const LabFonts& fonts)
    : m_pictures(pictures), m_fonts(fonts) {}

void ScenePainter::paint(QPainter& painter, const lab::Scene& scene, const QRect& dirty,
                         qreal devicePixelRatio) {
    // What the window shows now, whatever part of it is repainted: the cache keeps these.
    QSet<PictureCache::Key> shown;
    // The set covers every visible picture, not only those meeting dirty, so a partial repaint
    // never lets the cache drop a picture still on screen.
    for (int i = 0; i < scene.size(); ++i) {
        const lab::ElementSpec& e = scene.row(i);
        if (e.kind == ElementKind::Picture && scene.isVisible(i)) {
            shown.insert(PictureCache::keyOf(
                e.picture, pictures::devicePixelSize(e.rect, devicePixelRatio)));
        }
    }
    m_pictures.showing(lab::indexOf(scene.window()), shown);

    painter.save();
    // From here on coordinates are twips: twip x lands at x / kPixel logical pixels.
    painter.scale(1.0 / kPixel, 1.0 / kPixel);
    // Iterating from the last row to the first paints bottom up, so later draws cover earlier
    // ones.
    for (int i = scene.size() - 1; i >= 0; --i) {
        const lab::ElementSpec& e = scene.row(i);
        if (!scene.isVisible(i) || e.kind == ElementKind::Readout || e.kind == ElementKind::Hotspot) {
            continue;
        }
        // Lines reach a pixel beyond their end points.
        if (!pixelBounds(e.rect).adjusted(-2, -2, 2, 2).intersects(dirty)) {
            continue;
        }
        switch (e.kind) {
            case ElementKind::Picture: paintPicture(painter, e, devicePixelRatio); break;
            case ElementKind::Caption: paintCaption(painter, scene, i, devicePixelRatio); break;
            case ElementKind::Shape:
                // Shape rectangles are in twips and go straight to the scaled painter.
                painter.fillRect(QRect(e.rect.left, e.rect.top, e.rect.width, e.rect.height),
                                 toQColor(e.foreground));
                break;
            case ElementKind::Line: {
                // Antialiasing is on only for the line, so fills and pictures stay unsmoothed; the
                // pen width in pixels times kPixel gives twips.
                painter.setRenderHint(QPainter::Antialiasing, true);
                painter.setPen(QPen(toQColor(e.foreground), e.lineWidthPixels * kPixel,
                                    Qt::SolidLine, Qt::RoundCap));
                painter.drawLine(QPoint(e.from.x, e.from.y), QPoint(e.to.x, e.to.y));
                painter.setRenderHint(QPainter::Antialiasing, false);
                break;
            }
            // The skip above has already filtered out these kinds; they are listed to keep the
            // switch complete.
            case ElementKind::Hotspot:
            case ElementKind::Readout: break;
        }
    }
    painter.restore();
}

namespace {

// The element's rectangle in logical pixels, when its edges fall on whole pixels of the screen
// at the scale; else nothing.
std::optional<QRect> onWholePixels(const lab::ElementSpec& e, qreal devicePixelRatio) {
    // Example: at ratio 1.5, logical 10,10 of size 20 by 20 scales to 15,15 of size 30 by 30, all
    // whole, so it qualifies; a size of 21 gives 31.5 and fails.
    const QRectF logical = twipsToPixels(e.rect);
    const QRectF scaled(logical.topLeft() * devicePixelRatio, logical.size() * devicePixelRatio);
    if (QRectF(logical.toRect()) != logical || QRectF(scaled.toRect()) != scaled ||
        scaled.isEmpty()) {
        return std::nullopt;
    }
    return logical.toRect();
}

}  // namespace

QRegion ScenePainter::uncovered(const lab::Scene& scene, const QRect& dirty,
                                qreal devicePixelRatio) {
    // Starts from the whole dirty rectangle and subtracts each qualifying picture, stopping early
    // once nothing is left.
    QRegion rest(dirty);
    for (int i = 0; i < scene.size() && !rest.isEmpty(); ++i) {
        const lab::ElementSpec& e = scene.row(i);
        if (e.kind != ElementKind::Picture || !scene.isVisible(i)) {
            continue;
        }
        const std::optional<QRect> area = onWholePixels(e, devicePixelRatio);
        if (!area || !rest.intersects(*area)) {
            continue;
        }
        // Fetches, and may render, the image only to test its alpha channel; the same call in
        // paintPicture then finds it cached.
        const QImage image = m_pictures.image(
            e.picture, pictures::devicePixelSize(e.rect, devicePixelRatio), devicePixelRatio);
        // A null image, or one with an alpha channel, may show what lies beneath, so its area
        // still needs the background.
        if (!image.isNull() && !image.hasAlphaChannel()) {
            rest -= *area;
        }
    }
    return rest;
}

void ScenePainter::prepareHidden(const lab::Scene& scene, qreal devicePixelRatio) {
    for (int i = 0; i < scene.size(); ++i) {
        const lab::ElementSpec& e = scene.row(i);
        // Only hidden captions with text are prepared; visible ones are painted anyway.
        if (e.kind != ElementKind::Caption || scene.isVisible(i) || e.text.empty()) {
            continue;
        }
        // keptCaption draws and stores an opaque caption that sits on whole pixels; a non-null
        // result means that caption is ready.
        if (keptCaption(scene, i, devicePixelRatio) != nullptr) {
            continue;
        }
        // Any other caption is drawn once into a scratch image at the same scale, running through
        // captionLines and the same drawing path; the image is then discarded.
        const QRect box = pixelBounds(e.rect);
        // The size is at least 1 by 1, so an empty caption box still gives a device the painter
        // can open.
        QImage scratch((QSizeF(box.size()) * devicePixelRatio).toSize().expandedTo(QSize(1, 1)),
                       QImage::Format_RGB32);
        scratch.setDevicePixelRatio(devicePixelRatio);
        QPainter painter(&scratch);
        // Translating by the box's logical top-left before scaling to twips puts the caption at
        // the image origin.
        painter.translate(-box.topLeft());
        painter.scale(1.0 / kPixel, 1.0 / kPixel);
        drawCaption(painter, scene, i, box.topLeft());
    }
}

void ScenePainter::paintPicture(QPainter& painter, const lab::ElementSpec& e,
                                qreal devicePixelRatio) {
    const QRectF target = twipsToPixels(e.rect);
    const QImage image = m_pictures.image(
        e.picture, pictures::devicePixelSize(e.rect, devicePixelRatio), devicePixelRatio);
    // Pictures go on in logical pixels, so that a cached image meets the screen pixel for pixel.
    painter.save();
    // Reset to the device transform: the image, tagged with the ratio, covers its area pixel for
    // pixel from the logical top-left.
    painter.resetTransform();
    if (!image.isNull()) {
        painter.drawImage(target.topLeft(), image);
    }
    if (e.framed) {
        painter.setPen(QPen(Qt::black, 1));
        // A 1-pixel pen on a rectangle inset by half a pixel puts the frame on the picture's
        // outermost row of pixels.
        painter.drawRect(target.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    painter.restore();
}

const QStringList& ScenePainter::captionLines(const lab::Scene& scene, int element) {
    const lab::ElementSpec& e = scene.row(element);
    // Keyed by window and element only; the wrap measures in the twips font, so it does not depend
    // on scale.
    const QString key = QStringLiteral("%1/%2").arg(static_cast<int>(scene.window())).arg(element);
    auto it = m_wrapped.find(key);
    if (it == m_wrapped.end()) {
        const QFontMetricsF metrics(m_fonts.twipsFont(e.font));
        // The wrapper measures UTF-32 pieces through this lambda, which converts each to a QString
        // and asks the twips font for its advance.
        const lab::TextMeasure measure = [&metrics](std::u32string_view piece) {
            return metrics.horizontalAdvance(
                QString::fromUcs4(piece.data(), static_cast<qsizetype>(piece.size())));
        };
        QStringList lines;
        for (const std::u32string& line : lab::wrapText(lab::toUtf32(e.text), e.rect.width, measure)) {
            lines << QString::fromUcs4(line.data(), static_cast<qsizetype>(line.size()));
        }
        // The returned reference points into m_wrapped and holds only until the hash is next
        // inserted into.
        it = m_wrapped.insert(key, lines);
    }
    return it.value();
}

void ScenePainter::paintCaption(QPainter& painter, const lab::Scene& scene, int element,
                                qreal devicePixelRatio) {
    if (const QImage* kept = keptCaption(scene, element, devicePixelRatio)) {
        painter.save();
        // Without the twips scale, the kept image is copied at the caption's logical top-left,
        // pixel for pixel.
        painter.resetTransform();
        painter.drawImage(pixelBounds(scene.row(element).rect).topLeft(), *kept);
        painter.restore();
        return;
    }
    drawCaption(painter, scene, element);
}

const QImage* ScenePainter::keptCaption(const lab::Scene& scene, int element,
                                        qreal devicePixelRatio) {
    const lab::ElementSpec& e = scene.row(element);
    // Only opaque captions qualify: a see-through one shows what lies beneath it, which a stored
    // image would not follow.
    if (!m_keepsCaptions || !e.opaque) {
        return nullptr;
    }
    const std::optional<QRect> area = onWholePixels(e, devicePixelRatio);
    if (!area) {
        return nullptr;
    }
    // Example: window 1, element 7 at ratio 2 files under "1/7/2", so each scale keeps its own
    // image.
    const QString key = QStringLiteral("%1/%2/%3")
                            .arg(static_cast<int>(scene.window()))
                            .arg(element)
                            .arg(devicePixelRatio);
    auto it = m_kept.find(key);
    if (it == m_kept.end()) {
        // onWholePixels has made the area times the ratio whole, so the image holds exactly the
        // caption's device pixels.
        QImage image(area->size() * devicePixelRatio, QImage::Format_RGB32);
        image.setDevicePixelRatio(devicePixelRatio);
        {
            // Shifted by whole pixels from the window's painting, so every pixel comes out the same.
            const QPoint origin = area->topLeft();
            QPainter painter(&image);
            painter.translate(-origin);
            painter.scale(1.0 / kPixel, 1.0 / kPixel);
            drawCaption(painter, scene, element, origin);
        }
        it = m_kept.insert(key, image);
    }
    return &it.value();
}

void ScenePainter::drawCaption(QPainter& painter, const lab::Scene& scene, int element,
                               const QPoint& origin) {
    const lab::ElementSpec& e = scene.row(element);
    // The box is in twips, matching the scaled painter.
    const QRect box(e.rect.left, e.rect.top, e.rect.width, e.rect.height);
    if (e.opaque) {
        painter.fillRect(box, toQColor(e.background));
    }
    painter.save();
    // The clip keeps long words and a partly fitting last line inside the box.
    painter.setClipRect(box);
    const QFont font = m_fonts.twipsFont(e.font);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(toQColor(e.foreground));
    qreal y = box.top();
    for (const QString& line : captionLines(scene, element)) {
        // Stops at the first line whose top reaches the bottom; a line that starts above it is
        // still cut by the clip.
        if (y >= box.bottom()) {
            break;
        }
        qreal x = box.left();
        // Centred lines are trimmed before they are measured and drawn; e.g. a 2000-twip line in a
        // 3000-twip box starts 500 twips in.
        if (e.align == lab::Align::Centre) {
            const qreal width = metrics.horizontalAdvance(line.trimmed());
            x += (box.width() - width) / 2.0;
        }
        // y is the top of the line, so adding the ascent gives the baseline.
        painter.drawText(QPointF(x, y + metrics.ascent()),
                         e.align == lab::Align::Centre ? line.trimmed() : line);
        y += metrics.height();
    }
    painter.restore();
    if (e.framed) {
        painter.save();
        // The frame is drawn in logical pixels, offset by origin: zero in the window, the
        // caption's top-left in a kept image, so both put it on the same pixels.
        painter.resetTransform();
        painter.translate(-origin);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(twipsToPixels(e.rect).adjusted(0.5, 0.5, -0.5, -0.5));
        painter.restore();
    }
}
