#include "charts/chart_view.h"

#include <QEvent>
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
    // Most readings leave one of the two charts as it was: its picture is shown again as it is.
    if (figure != m_figure) {
        m_figure = std::move(figure);
        m_picture = QPixmap();
    }
    update();
}

QSize ChartView::sizeHint() const { return kPreferredSize; }

QSize ChartView::minimumSizeHint() const { return kSmallestSize; }

void ChartView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        m_picture = QPixmap();
    }
    QWidget::changeEvent(event);
}

void ChartView::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    if (m_picture.isNull() || m_picture.deviceIndependentSize() != QSizeF(size()) ||
        m_picture.devicePixelRatio() != ratio) {
        m_picture = QPixmap(size() * ratio);
        m_picture.setDevicePixelRatio(ratio);
        QPainter picture(&m_picture);
        paintChart(picture, QRectF(rect()), m_figure, font());
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}
