// A chart on the screen: the figure it was last given, painted to the widget's size. The chart is
// kept as a picture: a new figure paints again only what changed in it.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "charts/chart_picture.h"
#include "notebook/chart_data.h"

class ChartView : public QWidget {
    Q_OBJECT

public:
    explicit ChartView(QWidget* parent = nullptr);

    void setFigure(lab::notebook::ChartFigure figure);
    // The figure changed in place by `change`, which says the one point it changed: neither the
    // figure nor the picture are compared or copied whole.
    void changeFigure(const std::function<std::optional<lab::notebook::ChartPointChange>(
                          lab::notebook::ChartFigure&)>& change);
    [[nodiscard]] const lab::notebook::ChartFigure& figure() const { return m_figure; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The picture of the figure as it now is.
    const QImage& drawPicture();

    lab::notebook::ChartFigure m_figure;
    ChartPicture m_picture;
    // The points changed since the picture was drawn, one after the other, while nothing else is
    // known to have changed in the figure; none once more changed.
    std::optional<std::vector<lab::notebook::ChartPointChange>> m_changes;
};
