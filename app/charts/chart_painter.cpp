#include "charts/chart_painter.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using lab::notebook::AxisScale;
using lab::notebook::ChartColour;
using lab::notebook::ChartFigure;
using lab::notebook::ChartLine;
using lab::notebook::ChartPoint;
using lab::notebook::ChartSeries;
using lab::notebook::LegendEntry;
using lab::notebook::LineStyle;
using lab::notebook::Marker;

constexpr double kGap = 6.0;
constexpr double kTickLength = 4.0;
constexpr double kRightMargin = 18.0;
constexpr double kMarkerRadius = 3.5;
constexpr double kMarkerPen = 1.2;
constexpr double kLabelGap = 3.0;    // between a tick and its label
constexpr double kLineSpacing = 2.0;  // between the legend's lines
constexpr double kSeriesWidth = 1.6;
constexpr double kFitWidth = 1.4;
constexpr double kLegendSample = 26.0;
constexpr double kLegendPadding = 6.0;
constexpr double kTitleScale = 1.15;
const QColor kBackground(Qt::white);
const QColor kGrid(226, 226, 226);
const QColor kZeroLine(130, 130, 130);
const QColor kFrame(60, 60, 60);
const QColor kText(30, 30, 30);
const QColor kQuietText(120, 120, 120);
const QColor kLegendBackground(255, 255, 255, 230);
const QColor kLegendFrame(190, 190, 190);

Qt::PenStyle penStyle(LineStyle style) {
    switch (style) {
        case LineStyle::Solid: return Qt::SolidLine;
        case LineStyle::Dashed: return Qt::DashLine;
        case LineStyle::None: break;
    }
    return Qt::NoPen;
}

QString qText(const std::string& text) { return QString::fromStdString(text); }

// Where a one-pixel line falls on a pixel's middle, so that it stays sharp.
double sharp(double v) { return std::floor(v) + 0.5; }

class Plot {
public:
    Plot(const QRectF& rect, const ChartFigure& figure) : m_rect(rect), m_figure(figure) {}

    [[nodiscard]] double x(double value) const {
        const AxisScale& s = m_figure.x;
        return m_rect.left() + (value - s.min) / (s.max - s.min) * m_rect.width();
    }
    [[nodiscard]] double y(double value) const {
        const AxisScale& s = m_figure.y;
        return m_rect.bottom() - (value - s.min) / (s.max - s.min) * m_rect.height();
    }
    [[nodiscard]] QPointF at(const ChartPoint& p) const { return {x(p.x), y(p.y)}; }
    [[nodiscard]] const QRectF& rect() const { return m_rect; }

private:
    QRectF m_rect;
    const ChartFigure& m_figure;
};

void setMarkerColour(QPainter& painter, bool filled, const QColor& colour) {
    painter.setPen(QPen(colour, kMarkerPen));
    // A hollow marker lets one beneath it show.
    painter.setBrush(filled ? QBrush(colour) : QBrush(Qt::NoBrush));
}

// A marker in the painter's pen and brush.
void drawMarkerShape(QPainter& painter, const QPointF& centre, Marker marker) {
    const QRectF box(centre.x() - kMarkerRadius, centre.y() - kMarkerRadius, 2 * kMarkerRadius,
                     2 * kMarkerRadius);
    if (marker == Marker::Circle) {
        painter.drawEllipse(box);
    } else {
        painter.drawRect(box);
    }
}

void drawMarker(QPainter& painter, const QPointF& centre, Marker marker, bool filled,
                const QColor& colour) {
    setMarkerColour(painter, filled, colour);
    drawMarkerShape(painter, centre, marker);
}

void drawSeries(QPainter& painter, const Plot& plot, const ChartSeries& series) {
    if (series.line != LineStyle::None && series.points.size() > 1) {
        QPen pen(chartColour(series.colour), kSeriesWidth, penStyle(series.line));
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        QPolygonF line;
        line.reserve(static_cast<qsizetype>(series.points.size()));
        for (const ChartPoint& p : series.points) {
            line << plot.at(p);
        }
        painter.drawPolyline(line);
    }
    // A marker of the same colour on the same device pixel as the one before it adds nothing the
    // eye can tell: a long run's crowded markers are drawn once per pixel.
    const QTransform& toDevice = painter.deviceTransform();
    std::optional<ChartColour> colourSet;
    std::optional<QPoint> lastPixel;
    for (std::size_t i = 0; i < series.points.size(); ++i) {
        const ChartColour colour =
            i < series.pointColours.size() ? series.pointColours[i] : series.colour;
        const QPointF centre = plot.at(series.points[i]);
        const QPoint pixel = toDevice.map(centre).toPoint();
        if (colour == colourSet && pixel == lastPixel) {
            continue;
        }
        if (colour != colourSet) {
            setMarkerColour(painter, series.filled, chartColour(colour));
            colourSet = colour;
        }
        drawMarkerShape(painter, centre, series.marker);
        lastPixel = pixel;
    }
}

void drawAxes(QPainter& painter, const Plot& plot, const ChartFigure& figure,
              const QFontMetricsF& metrics) {
    const QRectF& r = plot.rect();
    painter.setBrush(Qt::NoBrush);
    for (const double t : figure.x.ticks()) {
        const double px = sharp(plot.x(t));
        painter.setPen(QPen(t == 0.0 ? kZeroLine : kGrid, 1.0));
        painter.drawLine(QPointF(px, r.top()), QPointF(px, r.bottom()));
        painter.setPen(QPen(kFrame, 1.0));
        painter.drawLine(QPointF(px, r.bottom()), QPointF(px, r.bottom() + kTickLength));
        const QString label = qText(figure.x.label(t));
        const double w = metrics.horizontalAdvance(label);
        painter.setPen(kText);
        painter.drawText(QPointF(px - w / 2, r.bottom() + kTickLength + kLabelGap + metrics.ascent()),
                         label);
    }
    for (const double t : figure.y.ticks()) {
        const double py = sharp(plot.y(t));
        painter.setPen(QPen(t == 0.0 ? kZeroLine : kGrid, 1.0));
        painter.drawLine(QPointF(r.left(), py), QPointF(r.right(), py));
        painter.setPen(QPen(kFrame, 1.0));
        painter.drawLine(QPointF(r.left() - kTickLength, py), QPointF(r.left(), py));
        const QString label = qText(figure.y.label(t));
        const double w = metrics.horizontalAdvance(label);
        painter.setPen(kText);
        painter.drawText(QPointF(r.left() - kTickLength - kLabelGap - w,
                                 py + (metrics.ascent() - metrics.descent()) / 2),
                         label);
    }
    painter.setPen(QPen(kFrame, 1.0));
    painter.drawRect(QRectF(QPointF(sharp(r.left()), sharp(r.top())),
                            QPointF(sharp(r.right()), sharp(r.bottom()))));
}

void drawLegend(QPainter& painter, const Plot& plot, const ChartFigure& figure,
                const QFontMetricsF& metrics) {
    const std::vector<LegendEntry> entries = figure.legend();
    if (entries.empty()) {
        return;
    }
    double widest = 0.0;
    for (const LegendEntry& e : entries) {
        widest = std::max(widest, metrics.horizontalAdvance(qText(e.name)));
    }
    const double lineHeight = metrics.height() + kLineSpacing;
    const QRectF box(plot.rect().left() + kGap, plot.rect().top() + kGap,
                     2 * kLegendPadding + kLegendSample + kGap + widest,
                     2 * kLegendPadding + lineHeight * static_cast<double>(entries.size()));
    painter.setPen(QPen(kLegendFrame, 1.0));
    painter.setBrush(kLegendBackground);
    painter.drawRect(QRectF(QPointF(sharp(box.left()), sharp(box.top())),
                            QPointF(sharp(box.right()), sharp(box.bottom()))));
    double top = box.top() + kLegendPadding;
    for (const LegendEntry& e : entries) {
        const double middle = top + lineHeight / 2;
        const QPointF from(box.left() + kLegendPadding, middle);
        const QPointF to(from.x() + kLegendSample, middle);
        if (e.line != LineStyle::None) {
            painter.setPen(QPen(chartColour(e.colour), kSeriesWidth, penStyle(e.line), Qt::FlatCap));
            painter.drawLine(from, to);
        }
        if (e.marker) {
            drawMarker(painter, (from + to) / 2, e.shape, e.filled, chartColour(e.colour));
        }
        painter.setPen(kText);
        painter.drawText(QPointF(to.x() + kGap, middle + (metrics.ascent() - metrics.descent()) / 2),
                         qText(e.name));
        top += lineHeight;
    }
}

}  // namespace

QColor chartColour(lab::notebook::ChartColour colour) {
    const std::string_view hex = lab::notebook::colourHex(colour);
    return QColor(QString::fromLatin1(hex.data(), static_cast<qsizetype>(hex.size())));
}

void paintChart(QPainter& painter, const QRectF& area, const ChartFigure& figure,
                const QFont& font) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.fillRect(area, kBackground);

    QFont titleFont = font;
    titleFont.setBold(true);
    titleFont.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() * kTitleScale
                                                  : titleFont.pointSizeF());
    const QFontMetricsF metrics(font, painter.device());
    const QFontMetricsF titleMetrics(titleFont, painter.device());

    double labelWidth = 0.0;
    for (const double t : figure.y.ticks()) {
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(qText(figure.y.label(t))));
    }
    const double left = kGap + metrics.height() + kGap + labelWidth + kTickLength + kLabelGap;
    const double top = kGap + titleMetrics.height() + kGap;
    const double bottom =
        kTickLength + kLabelGap + metrics.height() + kGap + metrics.height() + kGap;
    const QRectF plotRect = area.adjusted(left, top, -kRightMargin, -bottom);
    if (plotRect.width() <= 0 || plotRect.height() <= 0) {
        painter.restore();
        return;
    }
    const Plot plot(plotRect, figure);

    painter.setFont(titleFont);
    painter.setPen(kText);
    painter.drawText(QRectF(area.left(), area.top() + kGap, area.width(), titleMetrics.height()),
                     Qt::AlignHCenter | Qt::AlignTop, qText(figure.title));

    painter.setFont(font);
    drawAxes(painter, plot, figure, metrics);
    painter.setPen(kText);
    painter.drawText(QRectF(plotRect.left(), area.bottom() - kGap - metrics.height(),
                            plotRect.width(), metrics.height()),
                     Qt::AlignHCenter | Qt::AlignBottom, qText(figure.xTitle));
    painter.save();
    painter.translate(area.left() + kGap, plotRect.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-plotRect.height() / 2, 0, plotRect.height(), metrics.height()),
                     Qt::AlignHCenter | Qt::AlignTop, qText(figure.yTitle));
    painter.restore();

    painter.save();
    painter.setClipRect(plotRect);
    for (const ChartLine& line : figure.lines) {
        painter.setPen(
            QPen(chartColour(line.colour), kFitWidth, penStyle(line.style), Qt::FlatCap));
        painter.drawLine(plot.at(line.from), plot.at(line.to));
    }
    // A marker on the plot's edge is drawn whole.
    const double reach = kMarkerRadius + kMarkerPen;
    painter.setClipRect(plotRect.adjusted(-reach, -reach, reach, reach));
    for (const ChartSeries& series : figure.series) {
        drawSeries(painter, plot, series);
    }
    painter.restore();

    if (figure.empty()) {
        painter.setPen(kQuietText);
        painter.drawText(plotRect, Qt::AlignCenter | Qt::TextWordWrap, qText(figure.emptyText));
    } else {
        drawLegend(painter, plot, figure, metrics);
    }
    painter.restore();
}
