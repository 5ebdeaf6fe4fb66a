// Paints a chart into a rectangle of any paint device: a window, a picture file or an SVG
// drawing. It draws what the figure says and decides nothing about it.
#pragma once

#include <QFont>
#include <QPainter>
#include <QRectF>

#include "app/chart_figure.h"

void paintChart(QPainter& painter, const QRectF& area, const ChartFigure& figure,
                const QFont& font);
