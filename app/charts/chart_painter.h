// Paints a chart into a rectangle of any paint device: a window, a picture file or an SVG
// drawing. It draws what the figure (lab::notebook) says and decides nothing about it.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>

#include "notebook/chart_data.h"

// A chart's colour as the painter takes it.
[[nodiscard]] QColor chartColour(lab::notebook::ChartColour colour);

// The markers of a picture in pixels, each drawn once into a small image and then set down
// wherever that marker goes: thousands of readings cost a copy of their pixels each, not the
// outline of a circle. A marker's centre falls on a quarter of a device pixel.
class MarkerStamps {
public:
    // The marker centred `quartersX`, `quartersY` quarters of a pixel right of and below the
    // middle of the image, at `ratio` device pixels to one.
    const QImage& stamp(lab::notebook::Marker marker, bool filled, QRgb colour, int quartersX,
                        int quartersY, int ratio);

private:
    std::unordered_map<std::uint64_t, QImage> m_stamps;
};

// The widths of texts as one font measures them on one device, kept for a picture: the legend's
// names and the ticks' labels are measured once, not again at every reading. They are forgotten
// when the font or the device's resolution changes.
class TextWidths {
public:
    // Measured for `font` on `device` from now on.
    void measureFor(const QFont& font, const QPaintDevice* device);
    [[nodiscard]] double width(const QFontMetricsF& metrics, const QString& text);

private:
    QFont m_font;
    int m_dpiX = 0;
    int m_dpiY = 0;
    QHash<QString, double> m_widths;
};

// With `stamps`, markers are set down from them where the painter paints into pixels at a whole
// ratio (a window's picture); without, each is drawn as a shape (files, SVG drawings).
void paintChart(QPainter& painter, const QRectF& area, const lab::notebook::ChartFigure& figure,
                const QFont& font, MarkerStamps* stamps = nullptr, TextWidths* widths = nullptr);

// Paints the chart again within `part` alone, over a picture of the same area: inside the part
// the pixels come out as paintChart paints them, and what lies wholly outside it is left out.
void repaintChartPart(QPainter& painter, const QRectF& area,
                      const lab::notebook::ChartFigure& figure, const QFont& font,
                      const QRect& part, MarkerStamps* stamps = nullptr,
                      TextWidths* widths = nullptr);

// Where the pictures of two figures of one chart can differ, painted into `area` of `device`: the
// markers that came, went or moved, and the curves through them. None when more than points
// differ (the axes, the titles, the fitted lines, the series the legend lists), so that the chart
// must be painted whole.
[[nodiscard]] std::optional<QRect> changedPart(const QRectF& area,
                                               const lab::notebook::ChartFigure& before,
                                               const lab::notebook::ChartFigure& after,
                                               const QFont& font, QPaintDevice* device,
                                               TextWidths* widths = nullptr);

// The same where the points of `after` are those of `before` changed by `changes` alone, one
// after the other: the points that changed are not looked for. `before` is brought to `after`'s
// points on the way, change by change. None, with `before` left as it was, when more than points
// differ or the changes do not fit `before` (a series with markers of their own colours is not
// changed point by point).
[[nodiscard]] std::optional<QRect> changedPartBy(
    const QRectF& area, lab::notebook::ChartFigure& before, const lab::notebook::ChartFigure& after,
    std::span<const lab::notebook::ChartPointChange> changes, const QFont& font,
    QPaintDevice* device, TextWidths* widths = nullptr);
