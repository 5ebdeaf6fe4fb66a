#include "charts/chart_painter.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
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

// A text's width, from what was measured before when `widths` are kept.
double advance(const QFontMetricsF& metrics, const QString& text, TextWidths* widths) {
    return widths != nullptr ? widths->width(metrics, text) : metrics.horizontalAdvance(text);
}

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

// How far a marker's ink reaches from its centre, its pen and the edge's shading included.
constexpr double kMarkerReach = kMarkerRadius + kMarkerPen + 1.0;
// How far a curve's ink reaches from the line through its points.
constexpr double kSeriesReach = kSeriesWidth / 2 + 1.0;

QRectF around(const QPointF& centre, double reach) {
    return {centre.x() - reach, centre.y() - reach, 2 * reach, 2 * reach};
}

// The points of a series that can put ink into a part, as a range of indices: when the points go
// by rising x (a curve, which says so), those within reach of the part's left and right edges;
// otherwise all.
// A curve of thousands of readings is not looked through at every reading.
std::pair<std::size_t, std::size_t> pointsAcross(const Plot& plot, const ChartSeries& series,
                                                 const QRectF& part) {
    const auto& points = series.points;
    const auto byX = [](const ChartPoint& a, const ChartPoint& b) { return a.x < b.x; };
    if (!series.risingX && !std::is_sorted(points.begin(), points.end(), byX)) {
        return {0, points.size()};
    }
    // A whole pixel more than any ink reaches, so that rounding never leaves a point out.
    constexpr double kMargin = kMarkerReach + 1.0;
    const auto from = std::partition_point(points.begin(), points.end(), [&](const ChartPoint& p) {
        return plot.x(p.x) < part.left() - kMargin;
    });
    const auto to = std::partition_point(from, points.end(), [&](const ChartPoint& p) {
        return plot.x(p.x) <= part.right() + kMargin;
    });
    return {static_cast<std::size_t>(from - points.begin()),
            static_cast<std::size_t>(to - points.begin())};
}

// The points a curve must pass through to be drawn within a part as the whole curve is drawn
// there: none when no segment reaches the part. A dashed curve starts at its first point, so
// that its dashes fall where they fall on the whole curve; a solid one spans the segments that
// reach the part, or all of it when they lie apart (two strokes would shade twice where they
// cross, where the whole curve is one stroke).
std::optional<std::pair<std::size_t, std::size_t>> curveWithin(const Plot& plot,
                                                              const ChartSeries& series,
                                                              const QRectF& part) {
    std::optional<std::size_t> first;
    std::size_t last = 0;
    bool apart = false;
    // Only a segment with an end among the points across the part, or the one spanning it, can
    // reach it.
    const auto [from, to] = pointsAcross(plot, series, part);
    for (std::size_t segment = from > 0 ? from - 1 : 0;
         segment + 1 < series.points.size() && segment <= to; ++segment) {
        const QRectF ends =
            QRectF(plot.at(series.points[segment]), plot.at(series.points[segment + 1]))
                .normalized()
                .adjusted(-kSeriesReach, -kSeriesReach, kSeriesReach, kSeriesReach);
        if (!part.intersects(ends)) {
            continue;
        }
        apart = apart || (first && last != segment);
        first = first.value_or(segment);
        last = segment + 1;
    }
    if (!first) {
        return std::nullopt;
    }
    const bool whole = series.line != LineStyle::Solid || apart;
    return std::pair(whole ? 0 : *first, apart ? series.points.size() - 1 : last);
}

// Quarters of a device pixel a stamped marker's centre falls on.
constexpr int kStampPhases = 4;

// The device pixel a stamp is set down at and the quarter past it, for one coordinate.
std::pair<int, int> stampPlace(double device) {
    const double whole = std::floor(device);
    const int quarters = static_cast<int>(std::lround((device - whole) * kStampPhases));
    return quarters == kStampPhases ? std::pair(static_cast<int>(whole) + 1, 0)
                                    : std::pair(static_cast<int>(whole), quarters);
}

// The whole ratio of device pixels to one the painter draws at, or 0 when its pixels do not fall
// on whole device pixels (a fractional ratio, a turn).
int wholePixelRatio(const QPainter& painter) {
    const qreal ratio = painter.device()->devicePixelRatio();
    const QTransform device = painter.deviceTransform();
    if (ratio < 1 || ratio != std::floor(ratio) || device.type() > QTransform::TxScale ||
        device.m11() != ratio || device.m22() != ratio) {
        return 0;
    }
    return static_cast<int>(ratio);
}

void drawMarkers(QPainter& painter, const Plot& plot, const ChartSeries& series,
                 const QRectF* part, MarkerStamps* stamps) {
    const int ratio = stamps != nullptr ? wholePixelRatio(painter) : 0;
    const QTransform toDevice = painter.deviceTransform();
    if (ratio != 0) {
        // Set down in device pixels; the clip stays where it was.
        painter.save();
        painter.setWorldTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio));
    }
    const auto [from, to] = part != nullptr ? pointsAcross(plot, series, *part)
                                            : std::pair(std::size_t{0}, series.points.size());
    std::optional<ChartColour> named;
    QColor colour;
    for (std::size_t i = from; i < to; ++i) {
        const QPointF centre = plot.at(series.points[i]);
        if (part != nullptr && !part->intersects(around(centre, kMarkerReach))) {
            continue;
        }
        const ChartColour wanted =
            i < series.pointColours.size() ? series.pointColours[i] : series.colour;
        if (named != wanted) {
            named = wanted;
            colour = chartColour(wanted);
        }
        if (ratio == 0) {
            drawMarker(painter, centre, series.marker, series.filled, colour);
            continue;
        }
        const QPointF device = toDevice.map(centre);
        const auto [x, quartersX] = stampPlace(device.x());
        const auto [y, quartersY] = stampPlace(device.y());
        const QImage& stamp =
            stamps->stamp(series.marker, series.filled, colour.rgba(), quartersX, quartersY, ratio);
        painter.drawImage(QPoint(x - stamp.width() / 2, y - stamp.height() / 2), stamp);
    }
    if (ratio != 0) {
        painter.restore();
    }
}

// A series' curve and markers. With a part given, what lies wholly outside it is left out.
void drawSeries(QPainter& painter, const Plot& plot, const ChartSeries& series,
                const QRectF* part, MarkerStamps* stamps) {
    if (series.line != LineStyle::None && series.points.size() > 1) {
        QPen pen(chartColour(series.colour), kSeriesWidth, penStyle(series.line));
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const auto span = part != nullptr
                              ? curveWithin(plot, series, *part)
                              : std::optional(std::pair<std::size_t, std::size_t>(
                                    0, series.points.size() - 1));
        if (span) {
            QPolygonF line;
            line.reserve(static_cast<qsizetype>(span->second - span->first + 1));
            for (std::size_t i = span->first; i <= span->second; ++i) {
                line << plot.at(series.points[i]);
            }
            painter.drawPolyline(line);
        }
    }
    drawMarkers(painter, plot, series, part, stamps);
}

// Which of the words around the plot are painted: the title above it, the voltage's ticks'
// labels and title below it, the current's to its left.
struct Words {
    bool above = true;
    bool below = true;
    bool left = true;
};

// The grid, the frame and the ticks, with the ticks' labels that `words` asks for.
void drawAxes(QPainter& painter, const Plot& plot, const ChartFigure& figure,
              const QFontMetricsF& metrics, const Words& words, TextWidths* widths) {
    const QRectF& r = plot.rect();
    painter.setBrush(Qt::NoBrush);
    for (const double t : figure.x.ticks()) {
        const double px = sharp(plot.x(t));
        painter.setPen(QPen(t == 0.0 ? kZeroLine : kGrid, 1.0));
        painter.drawLine(QPointF(px, r.top()), QPointF(px, r.bottom()));
        painter.setPen(QPen(kFrame, 1.0));
        painter.drawLine(QPointF(px, r.bottom()), QPointF(px, r.bottom() + kTickLength));
        if (!words.below) {
            continue;
        }
        const QString label = qText(figure.x.label(t));
        const double w = advance(metrics, label, widths);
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
        if (!words.left) {
            continue;
        }
        const QString label = qText(figure.y.label(t));
        const double w = advance(metrics, label, widths);
        painter.setPen(kText);
        painter.drawText(QPointF(r.left() - kTickLength - kLabelGap - w,
                                 py + (metrics.ascent() - metrics.descent()) / 2),
                         label);
    }
    painter.setPen(QPen(kFrame, 1.0));
    painter.drawRect(QRectF(QPointF(sharp(r.left()), sharp(r.top())),
                            QPointF(sharp(r.right()), sharp(r.bottom()))));
}

// The legend's box in the plot's top-left corner, sized to its widest entry.
QRectF legendBox(const Plot& plot, const std::vector<LegendEntry>& entries,
                 const QFontMetricsF& metrics, TextWidths* widths) {
    double widest = 0.0;
    for (const LegendEntry& e : entries) {
        widest = std::max(widest, advance(metrics, qText(e.name), widths));
    }
    const double lineHeight = metrics.height() + kLineSpacing;
    return {plot.rect().left() + kGap, plot.rect().top() + kGap,
            2 * kLegendPadding + kLegendSample + kGap + widest,
            2 * kLegendPadding + lineHeight * static_cast<double>(entries.size())};
}

// The legend, or with `part` given, nothing when its box lies wholly outside the part.
void drawLegend(QPainter& painter, const Plot& plot, const ChartFigure& figure,
                const QFontMetricsF& metrics, const QRectF* part, TextWidths* widths) {
    const std::vector<LegendEntry> entries = figure.legend();
    if (entries.empty()) {
        return;
    }
    const double lineHeight = metrics.height() + kLineSpacing;
    const QRectF box = legendBox(plot, entries, metrics, widths);
    // The frame is drawn on the pixels' middles, half a pixel outside the box.
    if (part != nullptr && !part->intersects(box.adjusted(-1, -1, 1, 1))) {
        return;
    }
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

// Where the chart's parts go in its area, as the device measures the fonts.
struct Layout {
    QFont titleFont;
    QFontMetricsF metrics;
    QFontMetricsF titleMetrics;
    QRectF plotRect;
};

Layout layOut(const QRectF& area, const ChartFigure& figure, const QFont& font,
              QPaintDevice* device, TextWidths* widths) {
    if (widths != nullptr) {
        widths->measureFor(font, device);
    }
    QFont titleFont = font;
    titleFont.setBold(true);
    titleFont.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() * kTitleScale
                                                  : titleFont.pointSizeF());
    const QFontMetricsF metrics(font, device);
    const QFontMetricsF titleMetrics(titleFont, device);

    double labelWidth = 0.0;
    for (const double t : figure.y.ticks()) {
        labelWidth = std::max(labelWidth, advance(metrics, qText(figure.y.label(t)), widths));
    }
    const double left = kGap + metrics.height() + kGap + labelWidth + kTickLength + kLabelGap;
    const double top = kGap + titleMetrics.height() + kGap;
    const double bottom =
        kTickLength + kLabelGap + metrics.height() + kGap + metrics.height() + kGap;
    return {titleFont, metrics, titleMetrics, area.adjusted(left, top, -kRightMargin, -bottom)};
}

// The whole chart, or with `part` given only what reaches into it (clipped to it by the caller).
void paint(QPainter& painter, const QRectF& area, const ChartFigure& figure, const QFont& font,
           const QRectF* part, MarkerStamps* stamps, TextWidths* widths) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.fillRect(area, kBackground);

    const Layout layout = layOut(area, figure, font, painter.device(), widths);
    const QFontMetricsF& metrics = layout.metrics;
    const QRectF& plotRect = layout.plotRect;
    if (plotRect.width() <= 0 || plotRect.height() <= 0) {
        painter.restore();
        return;
    }
    const Plot plot(plotRect, figure);

    // The titles and the ticks' labels lie outside the plot, clear of its ticks, and none to its
    // right: a part paints those on the sides it reaches past the ticks.
    const QRectF clear = plotRect.adjusted(-kTickLength, -kTickLength, kTickLength, kTickLength);
    const Words words{.above = part == nullptr || part->top() < clear.top(),
                      .below = part == nullptr || part->bottom() > clear.bottom(),
                      .left = part == nullptr || part->left() < clear.left()};
    if (words.above) {
        painter.setFont(layout.titleFont);
        painter.setPen(kText);
        painter.drawText(
            QRectF(area.left(), area.top() + kGap, area.width(), layout.titleMetrics.height()),
            Qt::AlignHCenter | Qt::AlignTop, qText(figure.title));
    }
    painter.setFont(font);
    drawAxes(painter, plot, figure, metrics, words, widths);
    if (words.below) {
        painter.setPen(kText);
        painter.drawText(QRectF(plotRect.left(), area.bottom() - kGap - metrics.height(),
                                plotRect.width(), metrics.height()),
                         Qt::AlignHCenter | Qt::AlignBottom, qText(figure.xTitle));
    }
    if (words.left) {
        painter.setPen(kText);
        painter.save();
        painter.translate(area.left() + kGap, plotRect.center().y());
        painter.rotate(-90);
        painter.drawText(QRectF(-plotRect.height() / 2, 0, plotRect.height(), metrics.height()),
                         Qt::AlignHCenter | Qt::AlignTop, qText(figure.yTitle));
        painter.restore();
    }

    // Within a part the clip is the part's share of each.
    const auto within = [part](const QRectF& clip) {
        return part != nullptr ? clip.intersected(*part) : clip;
    };
    painter.save();
    painter.setClipRect(within(plotRect));
    for (const ChartLine& line : figure.lines) {
        painter.setPen(
            QPen(chartColour(line.colour), kFitWidth, penStyle(line.style), Qt::FlatCap));
        painter.drawLine(plot.at(line.from), plot.at(line.to));
    }
    // A marker on the plot's edge is drawn whole.
    const double reach = kMarkerRadius + kMarkerPen;
    painter.setClipRect(within(plotRect.adjusted(-reach, -reach, reach, reach)));
    for (const ChartSeries& series : figure.series) {
        drawSeries(painter, plot, series, part, stamps);
    }
    painter.restore();

    if (figure.empty()) {
        painter.setPen(kQuietText);
        painter.drawText(plotRect, Qt::AlignCenter | Qt::TextWordWrap, qText(figure.emptyText));
    } else {
        drawLegend(painter, plot, figure, metrics, part, widths);
    }
    painter.restore();
}

// Everything of the figure but its points: the axes, the titles, the fitted lines and the series
// as the legend lists them.
bool sameFrame(const ChartFigure& a, const ChartFigure& b) {
    if (a.title != b.title || a.x != b.x || a.y != b.y || a.xTitle != b.xTitle ||
        a.yTitle != b.yTitle || a.lines != b.lines || a.emptyText != b.emptyText ||
        a.series.size() != b.series.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.series.size(); ++i) {
        const ChartSeries& s = a.series[i];
        const ChartSeries& t = b.series[i];
        if (s.name != t.name || s.colour != t.colour || s.marker != t.marker ||
            s.filled != t.filled || s.line != t.line) {
            return false;
        }
    }
    return true;
}

// A point with its marker's colour.
bool samePoint(const ChartSeries& s, std::size_t i, const ChartSeries& t, std::size_t j) {
    const auto colour = [](const ChartSeries& series, std::size_t k) {
        return k < series.pointColours.size() ? series.pointColours[k] : series.colour;
    };
    return s.points[i] == t.points[j] && colour(s, i) == colour(t, j);
}

// Where the markers and the curve through points [first, last) of a series and their neighbours
// on the curve put ink.
QRectF inkOf(const Plot& plot, const ChartSeries& series, std::size_t first, std::size_t last) {
    QRectF ink;
    for (std::size_t i = first; i < last; ++i) {
        ink |= around(plot.at(series.points[i]), kMarkerReach);
    }
    if (series.line != LineStyle::None && series.points.size() > 1) {
        // A dashed curve's dashes after a change fall elsewhere, to its end.
        const std::size_t from = first > 0 ? first - 1 : 0;
        const std::size_t to = series.line == LineStyle::Dashed
                                   ? series.points.size()
                                   : std::min(last + 1, series.points.size());
        for (std::size_t i = from; i < to; ++i) {
            ink |= around(plot.at(series.points[i]), kSeriesReach);
        }
    }
    return ink;
}

// The part that changed, with the legend when the part reaches it, in whole pixels of the area.
// The legend, drawn over the plot with its ground a little see-through, is painted whole or not at
// all: its box shades differently where it is cut.
QRect withLegend(const QRectF& area, const Plot& plot, const ChartFigure& after,
                 const QFontMetricsF& metrics, QRectF changed, TextWidths* widths) {
    if (!after.empty() && !changed.isEmpty()) {
        const QRectF box = legendBox(plot, after.legend(), metrics, widths).adjusted(-2, -2, 2, 2);
        if (changed.intersects(box)) {
            changed |= box;
        }
    }
    return changed.toAlignedRect().intersected(area.toAlignedRect());
}

// The layout of `after` when the two figures differ in their points alone and the plot has room
// for them: where the parts that changed are looked for. None when the chart must be painted
// whole.
std::optional<Layout> layOutPoints(const QRectF& area, const ChartFigure& before,
                                   const ChartFigure& after, const QFont& font,
                                   QPaintDevice* device, TextWidths* widths) {
    if (!sameFrame(before, after) || before.empty() != after.empty()) {
        return std::nullopt;
    }
    Layout layout = layOut(area, after, font, device, widths);
    if (layout.plotRect.width() <= 0 || layout.plotRect.height() <= 0) {
        return std::nullopt;
    }
    return layout;
}

}  // namespace

QColor chartColour(lab::notebook::ChartColour colour) {
    const std::string_view hex = lab::notebook::colourHex(colour);
    return QColor(QString::fromLatin1(hex.data(), static_cast<qsizetype>(hex.size())));
}

void TextWidths::measureFor(const QFont& font, const QPaintDevice* device) {
    const int dpiX = device != nullptr ? device->logicalDpiX() : 0;
    const int dpiY = device != nullptr ? device->logicalDpiY() : 0;
    if (font != m_font || dpiX != m_dpiX || dpiY != m_dpiY) {
        m_widths.clear();
        m_font = font;
        m_dpiX = dpiX;
        m_dpiY = dpiY;
    }
}

double TextWidths::width(const QFontMetricsF& metrics, const QString& text) {
    const auto found = m_widths.constFind(text);
    if (found != m_widths.constEnd()) {
        return *found;
    }
    const double width = metrics.horizontalAdvance(text);
    m_widths.insert(text, width);
    return width;
}

const QImage& MarkerStamps::stamp(Marker marker, bool filled, QRgb colour, int quartersX,
                                  int quartersY, int ratio) {
    const std::uint64_t key = (std::uint64_t{colour} << 32) |
                              (static_cast<std::uint64_t>(ratio) << 8) |
                              (static_cast<std::uint64_t>(quartersX) << 4) |
                              (static_cast<std::uint64_t>(quartersY) << 2) |
                              (filled ? 2U : 0U) | (marker == Marker::Circle ? 1U : 0U);
    const auto found = m_stamps.find(key);
    if (found != m_stamps.end()) {
        return found->second;
    }
    // Room for the marker's reach on either side of the middle pixel.
    const int side = 2 * static_cast<int>(std::ceil(kMarkerReach * ratio)) + 1;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.translate(side / 2 + static_cast<double>(quartersX) / kStampPhases,
                          side / 2 + static_cast<double>(quartersY) / kStampPhases);
        painter.scale(ratio, ratio);
        drawMarker(painter, QPointF(0, 0), marker, filled, QColor::fromRgba(colour));
    }
    return m_stamps.emplace(key, std::move(image)).first->second;
}

void paintChart(QPainter& painter, const QRectF& area, const ChartFigure& figure,
                const QFont& font, MarkerStamps* stamps, TextWidths* widths) {
    paint(painter, area, figure, font, nullptr, stamps, widths);
}

void repaintChartPart(QPainter& painter, const QRectF& area, const ChartFigure& figure,
                      const QFont& font, const QRect& part, MarkerStamps* stamps,
                      TextWidths* widths) {
    painter.save();
    painter.setClipRect(part);
    const QRectF within(part);
    paint(painter, area, figure, font, &within, stamps, widths);
    painter.restore();
}

std::optional<QRect> changedPart(const QRectF& area, const ChartFigure& before,
                                 const ChartFigure& after, const QFont& font,
                                 QPaintDevice* device, TextWidths* widths) {
    const std::optional<Layout> layout = layOutPoints(area, before, after, font, device, widths);
    if (!layout) {
        return std::nullopt;
    }
    const Plot plot(layout->plotRect, after);
    QRectF changed;
    for (std::size_t k = 0; k < after.series.size(); ++k) {
        const ChartSeries& old = before.series[k];
        const ChartSeries& now = after.series[k];
        const std::size_t shorter = std::min(old.points.size(), now.points.size());
        std::size_t head = 0;
        while (head < shorter && samePoint(old, head, now, head)) {
            ++head;
        }
        std::size_t tail = 0;
        while (tail < shorter - head &&
               samePoint(old, old.points.size() - 1 - tail, now, now.points.size() - 1 - tail)) {
            ++tail;
        }
        if (head == old.points.size() && head == now.points.size()) {
            continue;
        }
        changed |= inkOf(plot, old, head, old.points.size() - tail);
        changed |= inkOf(plot, now, head, now.points.size() - tail);
    }
    return withLegend(area, plot, after, layout->metrics, changed, widths);
}

std::optional<QRect> changedPartBy(const QRectF& area, ChartFigure& before,
                                   const ChartFigure& after,
                                   std::span<const lab::notebook::ChartPointChange> changes,
                                   const QFont& font, QPaintDevice* device,
                                   TextWidths* widths) {
    const std::optional<Layout> layout = layOutPoints(area, before, after, font, device, widths);
    if (!layout) {
        return std::nullopt;
    }
    // Each change must fit the points as the ones before it left them.
    std::vector<std::size_t> counts;
    counts.reserve(before.series.size());
    for (const ChartSeries& s : before.series) {
        counts.push_back(s.points.size());
    }
    for (const lab::notebook::ChartPointChange& c : changes) {
        if (c.series >= counts.size() || !before.series[c.series].pointColours.empty() ||
            c.point > counts[c.series] || (!c.inserted && c.point == counts[c.series])) {
            return std::nullopt;
        }
        counts[c.series] += c.inserted ? 1 : 0;
    }
    for (std::size_t k = 0; k < counts.size(); ++k) {
        if (counts[k] != after.series[k].points.size()) {
            return std::nullopt;
        }
    }
    const Plot plot(layout->plotRect, after);
    QRectF changed;
    for (const lab::notebook::ChartPointChange& c : changes) {
        ChartSeries& series = before.series[c.series];
        const auto at = series.points.begin() + static_cast<std::ptrdiff_t>(c.point);
        if (c.inserted) {
            // Where the curve went straight from the point before to the point after, the new
            // point's ink and its curve's reach as far.
            series.points.insert(at, c.at);
        } else {
            changed |= inkOf(plot, series, c.point, c.point + 1);
            *at = c.at;
        }
        changed |= inkOf(plot, series, c.point, c.point + 1);
    }
    return withLegend(area, plot, after, layout->metrics, changed, widths);
}
