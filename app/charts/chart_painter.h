// Paints a chart into a rectangle of any paint device: a window, a picture file or an SVG
// drawing. It draws what the figure (lab::notebook) says and decides nothing about it.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QRectF>
#include <optional>

#include "notebook/chart_data.h"

// A chart's colour as the painter takes it.
[[nodiscard]] QColor chartColour(lab::notebook::ChartColour colour);

void paintChart(QPainter& painter, const QRectF& area, const lab::notebook::ChartFigure& figure,
                const QFont& font);

// Paints the chart again within `part` alone, over a picture of the same area: inside the part
// the pixels come out as paintChart paints them, and what lies wholly outside it is left out.
void repaintChartPart(QPainter& painter, const QRectF& area,
                      const lab::notebook::ChartFigure& figure, const QFont& font,
                      const QRect& part);

// Where the pictures of two figures of one chart can differ, painted into `area` of `device`: the
// markers that came, went or moved, and the curves through them. None when more than points
// differ (the axes, the titles, the fitted lines, the series the legend lists), so that the chart
// must be painted whole.
[[nodiscard]] std::optional<QRect> changedPart(const QRectF& area,
                                               const lab::notebook::ChartFigure& before,
                                               const lab::notebook::ChartFigure& after,
                                               const QFont& font, QPaintDevice* device);
