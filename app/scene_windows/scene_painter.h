// Paints a window's scene: captions, the beam and the leader lines in one coordinate system of
// twips (the painter scaled to them), and pictures from the picture cache pixel for pixel.
#pragma once

#include <QHash>
#include <QImage>
#include <QRect>
#include <QRegion>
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

    // The part of `dirty` (logical pixels) that no picture without transparent pixels covers on
    // whole pixels of the screen: beneath such a picture nothing needs painting first.
    QRegion uncovered(const lab::Scene& scene, const QRect& dirty, qreal devicePixelRatio);

    // Gets the captions a window hides now ready to be shown: their lines wrapped and their
    // letters drawn once at the window's scale (a caption kept as a picture is drawn into it), so
    // that the click that first shows one paints as quickly as any later one.
    void prepareHidden(const lab::Scene& scene, qreal devicePixelRatio);

    // The lines a caption shows, wrapped with its own font (kept, since captions never change).
    const QStringList& captionLines(const lab::Scene& scene, int element);

    // Whether a caption with a background of its own is kept as a picture once drawn, at each
    // scale, and copied from it when shown again (as it is unless switched off; the copy and the
    // drawing are the same pixels).
    void setKeepsCaptions(bool keeps) { m_keepsCaptions = keeps; }

private:
    void paintPicture(QPainter& painter, const lab::ElementSpec& e, qreal devicePixelRatio);
    // A caption kept as a picture is copied from it; any other is drawn.
    void paintCaption(QPainter& painter, const lab::Scene& scene, int element,
                      qreal devicePixelRatio);
    // The caption's picture at the scale, drawn now unless it is kept (captions never change);
    // null for a caption that cannot be kept (a see-through one, or one whose edges fall
    // between the screen's pixels at this scale, where a copy would not match the drawing).
    const QImage* keptCaption(const lab::Scene& scene, int element, qreal devicePixelRatio);
    // Draws the caption's background, lines and frame; `origin` (logical pixels) is where the
    // painter's device starts in the window.
    void drawCaption(QPainter& painter, const lab::Scene& scene, int element,
                     const QPoint& origin = {});

    PictureCache& m_pictures;
    const LabFonts& m_fonts;
    QHash<QString, QStringList> m_wrapped;
    QHash<QString, QImage> m_kept;  // captions kept as pictures, by window, element and scale
    bool m_keepsCaptions = true;
};
