// A chart on the screen: the figure it was last given, painted to the widget's size.
#pragma once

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

private:
    lab::notebook::ChartFigure m_figure;
};
