// Paints a window's scene: captions, the beam and the leader lines in one coordinate system of
// twips (the painter scaled to them), and pictures from the picture cache pixel for pixel.
#pragma once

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

    // Gets the captions a window hides now ready to be shown: their lines wrapped and their
    // letters drawn once at the window's scale, into a picture thrown away at once, so that the
    // click that first shows one paints as quickly as any later one.
    void prepareHidden(const lab::Scene& scene, qreal devicePixelRatio);

    // The lines a caption shows, wrapped with its own font (kept, since captions never change).
    const QStringList& captionLines(const lab::Scene& scene, int element);

private:
    void paintPicture(QPainter& painter, const lab::ElementSpec& e, qreal devicePixelRatio);
    void paintCaption(QPainter& painter, const lab::Scene& scene, int element);

    PictureCache& m_pictures;
    const LabFonts& m_fonts;
    QHash<QString, QStringList> m_wrapped;
};
