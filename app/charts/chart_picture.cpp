#include "charts/chart_picture.h"

#include <QPainter>
#include <cmath>
#include <optional>

#include "charts/chart_painter.h"

namespace {

// Past this share of the picture, painting the whole costs no more than painting the part.
constexpr double kLargestPart = 0.5;

}  // namespace

const QImage& ChartPicture::draw(const lab::notebook::ChartFigure& figure, QSize size,
                                 qreal ratio, const QFont& font,
                                 const std::vector<lab::notebook::ChartPointChange>* changes) {
    const QRectF area(QPointF(0, 0), QSizeF(size));
    // A part is painted at whole device pixels only: at a fractional ratio its edges would fall
    // inside pixels.
    const bool sameGround = !m_image.isNull() && m_image.deviceIndependentSize() == QSizeF(size) &&
                            m_image.devicePixelRatio() == ratio && m_font == font &&
                            ratio == std::floor(ratio);
    if (!sameGround) {
        paintWhole(figure, size, ratio, font);
        return m_image;
    }
    std::optional<QRect> part;
    if (changes != nullptr) {
        // The figure kept is brought to the new one point by point, not copied.
        part = changedPartBy(area, m_figure, figure, *changes, font, &m_image, &m_widths);
    } else if (figure == m_figure) {
        m_lastPainted = QRect();
        return m_image;
    } else {
        part = changedPart(area, m_figure, figure, font, &m_image, &m_widths);
        if (part) {
            m_figure = figure;
        }
    }
    if (!part || static_cast<double>(part->width()) * part->height() >
                     kLargestPart * size.width() * size.height()) {
        paintWhole(figure, size, ratio, font);
        return m_image;
    }
    m_lastPainted = *part;
    if (!part->isEmpty()) {
        QPainter painter(&m_image);
        repaintChartPart(painter, area, m_figure, font, *part, &m_stamps, &m_widths);
    }
    return m_image;
}

void ChartPicture::paintWhole(const lab::notebook::ChartFigure& figure, QSize size, qreal ratio,
                              const QFont& font) {
    m_figure = figure;
    m_font = font;
    if (m_image.isNull() || m_image.size() != size * ratio || m_image.devicePixelRatio() != ratio) {
        m_image = QImage(size * ratio, QImage::Format_ARGB32_Premultiplied);
        m_image.setDevicePixelRatio(ratio);
    }
    m_lastPainted = QRect(QPoint(0, 0), size);
    QPainter painter(&m_image);
    paintChart(painter, QRectF(QPointF(0, 0), QSizeF(size)), m_figure, font, &m_stamps, &m_widths);
}
