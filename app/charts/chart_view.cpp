#include "charts/chart_view.h"

#include <QPainter>
#include <utility>

#include "charts/chart_painter.h"

namespace {

constexpr QSize kPreferredSize(520, 340);
constexpr QSize kSmallestSize(320, 220);

}  // namespace

ChartView::ChartView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ChartView::setFigure(lab::notebook::ChartFigure figure) {
    m_figure = std::move(figure);
    update();
}

QSize ChartView::sizeHint() const { return kPreferredSize; }

QSize ChartView::minimumSizeHint() const { return kSmallestSize; }

void ChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintChart(painter, QRectF(rect()), m_figure, font());
}
