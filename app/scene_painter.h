// Paints a window's scene in twips: pictures, captions, the beam and the leader lines.
#pragma once

#include <QColor>
#include <QHash>
#include <QRect>
#include <QStringList>

#include "scene/scene.h"

class QPainter;
class PictureCache;
class LabFonts;

class ScenePainter {
public:
    ScenePainter(PictureCache& pictures, const LabFonts& fonts);

    // Draws the visible elements that meet `dirty` (logical pixels), from the bottom of the
    // stacking order up. Readouts are real fields of their own and are not painted here.
    void paint(QPainter& painter, const lab::Scene& scene, const QRect& dirty,
               qreal devicePixelRatio);

    // The lines a caption shows, wrapped with its own font (kept, since captions never change).
    const QStringList& captionLines(const lab::Scene& scene, int element);

private:
    void paintPicture(QPainter& painter, const lab::ElementSpec& e, qreal devicePixelRatio);
    void paintCaption(QPainter& painter, const lab::Scene& scene, int element);

    PictureCache& m_pictures;
    const LabFonts& m_fonts;
    QHash<QString, QStringList> m_wrapped;
};

// Twips to logical pixels and back.
[[nodiscard]] QRectF twipsToPixels(const lab::Rect& r);
[[nodiscard]] QRect pixelBounds(const lab::Rect& r);
[[nodiscard]] QColor toQColor(lab::Colour c);
