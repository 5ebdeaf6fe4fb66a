/*
 * Maps pictures to their SVG resources and names, converts an element's rectangle in twips to
 * device pixels, and renders a drawing into a transparent image. drawingName is derived from
 * drawingPath, so a picture's resource and its prerendered file name always stay in step.
 */
#include "pictures/picture_drawing.h"

#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

namespace pictures {

namespace {

constexpr qreal kPixel = lab::kTwipsPerPixel;  // one logical pixel, in twips

}  // namespace

QString drawingPath(lab::Picture picture) {
    using lab::Picture;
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
    // Any picture not named above counts as a knob, numbered from Knob01 as 1: Knob01 plus 6 gives
    // knob_07.svg.
    const int knob = static_cast<int>(picture) - static_cast<int>(Picture::Knob01) + 1;
    return QStringLiteral(":/pictures/knob_%1.svg").arg(knob, 2, 10, QLatin1Char('0'));
}

QString drawingName(lab::Picture picture) {
    const QString path = drawingPath(picture);
    // For ":/pictures/knob_07.svg" the text between the last slash and the last dot is "knob_07";
    // None's empty path gives an empty name.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return path.mid(slash + 1, dot - slash - 1);
}

QSize devicePixelSize(const lab::Rect& twips, qreal devicePixelRatio) {
    // Twips divided by twips per pixel gives logical pixels, and times the ratio gives device
    // pixels, rounded to the nearest: 100 logical pixels at ratio 1.25 gives 125.
    return {static_cast<int>(std::lround(twips.width / kPixel * devicePixelRatio)),
            static_cast<int>(std::lround(twips.height / kPixel * devicePixelRatio))};
}

QImage renderDrawing(QSvgRenderer& svg, QSize devicePixels) {
    QImage rendered(devicePixels, QImage::Format_ARGB32_Premultiplied);
    // Cleared first because a new QImage holds uninitialised bytes; the painter is ended before
    // the image is returned.
    rendered.fill(Qt::transparent);
    QPainter painter(&rendered);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(devicePixels)));
    painter.end();
    return rendered;
}

}  // namespace pictures
