// A chart on the screen: the figure it was last given, painted to the widget's size. The chart is
// drawn once for each figure and size and kept as a picture, which every paint shows.
#pragma once

#include <QPixmap>
#include <QWidget>

#include "notebook/chart_data.h"

class ChartView : public QWidget {
    Q_OBJECT

public:
    explicit ChartView(QWidget* parent = nullptr);

    void setFigure(lab::notebook::ChartFigure figure);
    [[nodiscard]] const lab::notebook::ChartFigure& figure() const { return m_figure; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    lab::notebook::ChartFigure m_figure;
    QPixmap m_picture;  // the chart as last drawn; null when it must be drawn again
};
