// What a chart shows, decided before anything is painted: the axes, each series with its colour,
// marker and line, the straight lines drawn across it, and the legend's texts.
#pragma once

#include <QColor>
#include <QPointF>
#include <QString>
#include <vector>

#include "app/chart_scale.h"

enum class Marker { Circle, Square };

struct ChartSeries {
    QString name;  // in the legend
    QColor colour;
    Marker marker = Marker::Circle;
    bool filled = true;            // the marker's inside painted
    Qt::PenStyle line = Qt::SolidLine;  // joining the points in their order; NoPen for none
    std::vector<QPointF> points;   // in the axes' units
    std::vector<QColor> pointColours;  // each marker's own colour, when not the series' colour
};

// A straight line between two points of the chart, cut off at the plot's edges.
struct ChartLine {
    QString name;  // in the legend
    QColor colour;
    Qt::PenStyle style = Qt::SolidLine;
    QPointF from;
    QPointF to;
};

struct ChartFigure {
    QString title;
    AxisScale x;
    AxisScale y;
    QString xTitle;
    QString yTitle;
    std::vector<ChartSeries> series;
    std::vector<ChartLine> lines;
    QString emptyText;  // shown in the plot while there is nothing to draw

    [[nodiscard]] bool empty() const { return series.empty() && lines.empty(); }
};
