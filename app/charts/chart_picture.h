// A chart kept as a picture: given the figure again after a reading, it paints again only where
// the markers and curves changed, and the whole chart when the axes, the fitted lines, the legend,
// the size or the font changed. Either way the picture is the one a whole painting gives.
#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <vector>

#include "charts/chart_painter.h"
#include "notebook/chart_data.h"

class ChartPicture {
public:
    // The chart of `figure`, `size` pixels wide and high at `ratio` device pixels to one. With
    // `changes`, the figure's points are those of the figure drawn last changed by these alone,
    // one after the other (its axes and all else may differ): the points are not compared.
    const QImage& draw(const lab::notebook::ChartFigure& figure, QSize size, qreal ratio,
                       const QFont& font,
                       const std::vector<lab::notebook::ChartPointChange>* changes = nullptr);
    // What the last draw painted, in the chart's pixels: the whole, a part, or nothing.
    [[nodiscard]] QRect lastPainted() const { return m_lastPainted; }
    // The picture is painted whole at the next draw.
    void forget() { m_image = QImage(); }

private:
    void paintWhole(const lab::notebook::ChartFigure& figure, QSize size, qreal ratio,
                    const QFont& font);

    QImage m_image;  // null until the first draw, and once forgotten
    lab::notebook::ChartFigure m_figure;  // what the picture shows
    QFont m_font;
    QRect m_lastPainted;
    MarkerStamps m_stamps;
    TextWidths m_widths;
};
