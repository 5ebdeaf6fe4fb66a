// A chart on the screen: the figure it was last given, painted to the widget's size. The chart is
// kept as a picture: a new figure paints again only what changed in it.
#pragma once

#include <QWidget>

#include "charts/chart_picture.h"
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

private:
    lab::notebook::ChartFigure m_figure;
    ChartPicture m_picture;
};
