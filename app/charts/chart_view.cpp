#include "charts/chart_view.h"

#include <QPainter>
#include <utility>

namespace {

constexpr QSize kPreferredSize(520, 340);
constexpr QSize kSmallestSize(320, 220);

}  // namespace

ChartView::ChartView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ChartView::setFigure(lab::notebook::ChartFigure figure) {
    // Most readings leave one of the two charts as it was: then nothing is painted again.
    if (figure != m_figure) {
        m_figure = std::move(figure);
        update();
    }
}

QSize ChartView::sizeHint() const { return kPreferredSize; }

QSize ChartView::minimumSizeHint() const { return kSmallestSize; }

void ChartView::paintEvent(QPaintEvent*) {
    const QImage& picture = m_picture.draw(m_figure, size(), devicePixelRatioF(), font());
    QPainter painter(this);
    painter.drawImage(0, 0, picture);
}
