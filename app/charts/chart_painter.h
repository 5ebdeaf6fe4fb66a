// Paints a chart into a rectangle of any paint device: a window, a picture file or an SVG
// drawing. It draws what the figure (lab::notebook) says and decides nothing about it.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>

#include "notebook/chart_data.h"

// A chart's colour as the painter takes it.
[[nodiscard]] QColor chartColour(lab::notebook::ChartColour colour);

void paintChart(QPainter& painter, const QRectF& area, const lab::notebook::ChartFigure& figure,
                const QFont& font);
