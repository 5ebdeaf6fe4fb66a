// The notebook's charts kept as pictures: after each reading only the markers and curves that
// changed are painted again, and the picture must then be the one a whole painting gives, pixel
// for pixel, whatever the reading did to the chart.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "charts/chart_painter.h"
#include "charts/chart_picture.h"
#include "notebook/chart_data.h"
#include "notebook/fit.h"
#include "notebook/records.h"
#include "notebook/series.h"

namespace {

using lab::notebook::Aperture;
using lab::notebook::ChartFigure;
using lab::notebook::ChartPointChange;
using lab::notebook::Filter;
using lab::notebook::Notebook;
using lab::notebook::Recorded;
using lab::notebook::Row;
using lab::notebook::RowKind;

constexpr std::int64_t kStart = 1'765'000'000;
constexpr QSize kChartSize(520, 340);

// An automatic reading: `nanoamperes` as the 10^-7 decade shows them.
Row reading(Filter filter, Aperture aperture, double volts, double nanoamperes) {
    return Row{.time = kStart,
               .filter = filter,
               .aperture = aperture,
               .decade = 7,
               .voltageText = std::to_string(volts),
               .volts = volts,
               .currentText = std::to_string(nanoamperes / 100.0),
               .amperes = nanoamperes * 1e-9,
               .kind = RowKind::Measurement};
}

// A run as a class takes it: three filters through the larger aperture and one through the
// smaller (a dashed curve of hollow squares), from -2 V to 0.4 V, each curve's current crossing
// zero near its stopping voltage.
Notebook classRun() {
    Notebook notebook;
    notebook.startRun(kStart);
    const std::array<Filter, 3> filters = {Filter::Line365, Filter::Line436, Filter::Line577};
    for (std::size_t f = 0; f < filters.size(); ++f) {
        for (int step = 0; step <= 24; ++step) {
            const double volts = -2.0 + 0.1 * step;
            const double stop = -1.6 + 0.4 * static_cast<double>(f);
            notebook.record(reading(filters[f], Aperture::Larger, volts, (volts - stop) * 20.0));
        }
    }
    for (int step = 0; step <= 12; ++step) {
        const double volts = -2.0 + 0.2 * step;
        notebook.record(reading(Filter::Line405, Aperture::Smaller, volts, (volts + 1.2) * 8.0));
    }
    return notebook;
}

enum class Which { CurrentVoltage, StoppingVoltage };

ChartFigure figureOf(const Notebook& notebook, Which which) {
    const lab::notebook::Run& run = notebook.runs().back();
    if (which == Which::CurrentVoltage) {
        return lab::notebook::currentVoltageChart(run);
    }
    const std::array apertures = {lab::notebook::analyseAperture(run, Aperture::Larger),
                                  lab::notebook::analyseAperture(run, Aperture::Smaller)};
    return lab::notebook::stoppingVoltageChart(apertures);
}

// A change to the notebook, and where a reading went when it is one.
using Change = std::function<std::optional<Recorded>(Notebook&)>;

Change recorded(Filter filter, Aperture aperture, double volts, double nanoamperes) {
    return [=](Notebook& n) { return n.record(reading(filter, aperture, volts, nanoamperes)); };
}

Change removed(std::size_t row) {
    return [=](Notebook& n) {
        n.removeRow(n.runs().size() - 1, row);
        return std::optional<Recorded>();
    };
}

// The current against voltage chart as the notebook's window keeps it: its curves and its figure
// brought up to date by each reading, and the picture told which point changed.
class ToldChart {
public:
    explicit ToldChart(const Notebook& notebook)
        : m_curves(lab::notebook::seriesOf(notebook.runs().back())),
          m_figure(lab::notebook::currentVoltageChart(m_curves)) {}

    // After a change to the notebook: the points the picture will be told of, or none when it
    // must compare the figures itself.
    void follow(const Notebook& notebook, const std::optional<Recorded>& recorded) {
        const lab::notebook::Run& run = notebook.runs().back();
        const std::optional<lab::notebook::CurveChange> change =
            recorded ? lab::notebook::recordIntoSeries(m_curves, run, *recorded) : std::nullopt;
        if (!recorded) {
            m_curves = lab::notebook::seriesOf(run);
        }
        const std::optional<ChartPointChange> point =
            change ? lab::notebook::recordIntoChart(m_figure, m_curves, *change) : std::nullopt;
        if (!point) {
            m_figure = lab::notebook::currentVoltageChart(m_curves);
            m_changes.reset();
        } else if (m_changes) {
            m_changes->push_back(*point);
        }
    }

    const QImage& draw(qreal ratio, const QFont& font) {
        const QImage& image =
            m_picture.draw(m_figure, kChartSize, ratio, font, m_changes ? &*m_changes : nullptr);
        m_changes.emplace();
        return image;
    }
    [[nodiscard]] const ChartPicture& picture() const { return m_picture; }

private:
    std::vector<lab::notebook::Series> m_curves;
    ChartFigure m_figure;
    ChartPicture m_picture;
    std::optional<std::vector<ChartPointChange>> m_changes;
};

// Readings at voltages all over the curves, in no order, now and then one deleted: each stays
// inside the axes and adds no curve.
std::vector<Change> readingsAllOver(int count) {
    const std::array<Filter, 3> larger = {Filter::Line365, Filter::Line436, Filter::Line577};
    std::vector<Change> changes;
    for (int i = 0; i < count; ++i) {
        if (i % 7 == 6) {
            changes.push_back(removed(static_cast<std::size_t>(i * 13 % 80)));
            continue;
        }
        const double volts = -2.0 + std::round(std::fmod(0.37 * i, 2.3) * 100.0) / 100.0;
        const double wiggle = 0.5 * static_cast<double>(i % 5 - 2);
        if (i % 4 == 3) {
            changes.push_back(recorded(Filter::Line405, Aperture::Smaller, volts,
                                       (volts + 1.2) * 8.0 + wiggle));
            continue;
        }
        const std::size_t f = static_cast<std::size_t>(i) % larger.size();
        const double stop = -1.6 + 0.4 * static_cast<double>(f);
        changes.push_back(recorded(larger[f], Aperture::Larger, volts, (volts - stop) * 20.0 + wiggle));
    }
    return changes;
}

struct PictureCase {
    const char* name;
    Which chart;
    qreal ratio;
    std::vector<Change> changes;  // one after the other, each drawn in turn
    bool partOnly;                // whether each change paints a part of the chart, not the whole
};
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class ChartPictureSteps : public testing::TestWithParam<PictureCase> {};

TEST_P(ChartPictureSteps, EqualTheWholePaintingAfterEachChange) {
    const PictureCase& c = GetParam();
    const QFont font = QApplication::font();
    Notebook notebook = classRun();
    ChartPicture kept;
    kept.draw(figureOf(notebook, c.chart), kChartSize, c.ratio, font);
    const QRect whole(QPoint(0, 0), kChartSize);
    ToldChart told(notebook);
    told.draw(c.ratio, font);
    for (std::size_t i = 0; i < c.changes.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "change " << i);
        const std::optional<Recorded> recordedAt = c.changes[i](notebook);
        const ChartFigure figure = figureOf(notebook, c.chart);
        const QImage& after = kept.draw(figure, kChartSize, c.ratio, font);
        const QRect painted = kept.lastPainted();
        ChartPicture fresh;
        const QImage& expected = fresh.draw(figure, kChartSize, c.ratio, font);
        ASSERT_EQ(after.size(), expected.size());
        EXPECT_TRUE(after == expected) << "the kept picture differs from a whole painting";
        EXPECT_FALSE(painted.isEmpty()) << "a change painted nothing";
        if (c.partOnly) {
            EXPECT_NE(painted, whole) << "the whole chart was painted again";
        } else {
            EXPECT_EQ(painted, whole) << "only a part was painted again";
        }
        if (c.chart != Which::CurrentVoltage) {
            continue;
        }
        // Told which point changed, the picture comes out the same.
        told.follow(notebook, recordedAt);
        EXPECT_TRUE(told.draw(c.ratio, font) == expected)
            << "the picture told of the point differs from a whole painting";
        EXPECT_EQ(told.picture().lastPainted(), painted);
    }
}

// Readings that come faster than the chart is painted: the picture is told of them all at once,
// each point's place as the readings before it left the curve.
TEST(ChartPicture, ToldOfSeveralReadingsAtOnceEqualsTheWholePainting) {
    const QFont font = QApplication::font();
    const std::vector<Change> changes = readingsAllOver(60);
    for (const std::size_t together : {std::size_t{2}, std::size_t{5}}) {
        SCOPED_TRACE(testing::Message() << together << " readings at once");
        Notebook notebook = classRun();
        ToldChart told(notebook);
        told.draw(1.0, font);
        for (std::size_t i = 0; i < changes.size(); ++i) {
            told.follow(notebook, changes[i](notebook));
            if ((i + 1) % together != 0) {
                continue;
            }
            SCOPED_TRACE(testing::Message() << "change " << i);
            ChartPicture fresh;
            const QImage& expected =
                fresh.draw(figureOf(notebook, Which::CurrentVoltage), kChartSize, 1.0, font);
            EXPECT_TRUE(told.draw(1.0, font) == expected);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Charts, ChartPictureSteps,
    testing::Values(
        PictureCase{"ReadingInsideTheAxes", Which::CurrentVoltage, 1.0,
                    {recorded(Filter::Line436, Aperture::Larger, -1.05, 4.0)}, true},
        PictureCase{"ReadingsAtTheCurvesEnds", Which::CurrentVoltage, 1.0,
                    {recorded(Filter::Line577, Aperture::Larger, 0.43, 10.0),
                     recorded(Filter::Line577, Aperture::Larger, 0.46, 10.5),
                     recorded(Filter::Line365, Aperture::Larger, 0.45, 39.0),
                     recorded(Filter::Line405, Aperture::Smaller, 0.45, 13.0)},
                    true},
        PictureCase{"ReadingUnderTheLegend", Which::CurrentVoltage, 1.0,
                    {recorded(Filter::Line365, Aperture::Larger, -1.95, 38.0)}, true},
        PictureCase{"ReadingOnTheCurveBeneath", Which::CurrentVoltage, 1.0,
                    {recorded(Filter::Line365, Aperture::Larger, -0.45, 11.0)}, true},
        PictureCase{"ReplacesANeighboursVoltage", Which::CurrentVoltage, 1.0,
                    {recorded(Filter::Line436, Aperture::Larger, -1.0, -9.0),
                     recorded(Filter::Line405, Aperture::Smaller, -1.2, 5.0)},
                    true},
        PictureCase{"TakesBackAReadingFarOffItsCurve", Which::CurrentVoltage, 1.0,
                    {recorded(Filter::Line436, Aperture::Larger, -1.05, 30.0),
                     recorded(Filter::Line436, Aperture::Larger, -1.05, 3.0),
                     recorded(Filter::Line405, Aperture::Smaller, -1.3, 25.0),
                     recorded(Filter::Line405, Aperture::Smaller, -1.3, -1.0)},
                    true},
        PictureCase{"DeletedReading", Which::CurrentVoltage, 1.0, {removed(30), removed(0)}, true},
        PictureCase{"ReadingsAllOverTheCurves", Which::CurrentVoltage, 1.0, readingsAllOver(60),
                    true},
        PictureCase{"ReadingAtTwiceTheScreensPixels", Which::CurrentVoltage, 2.0,
                    {recorded(Filter::Line436, Aperture::Larger, -1.05, 4.0), removed(3)}, true},
        PictureCase{"ReadingThatWidensTheAxes", Which::CurrentVoltage, 1.0,
                    {recorded(Filter::Line436, Aperture::Larger, 0.8, 60.0)}, false},
        PictureCase{"FirstReadingOfANewFilter", Which::CurrentVoltage, 1.0,
                    {recorded(Filter::Line546, Aperture::Larger, -0.5, 3.0)}, false},
        PictureCase{"ReadingThatMovesTheFittedLines", Which::StoppingVoltage, 1.0,
                    {recorded(Filter::Line436, Aperture::Larger, -1.3, 2.0)}, false}),
    [](const testing::TestParamInfo<PictureCase>& p) { return std::string(p.param.name); });

// Drawn again at the same size with the same figure, nothing is painted; at another size or with
// another font the whole is.
TEST(ChartPicture, PaintsNothingForTheSameFigureAndTheWholeForAnotherSizeOrFont) {
    const ChartFigure figure = figureOf(classRun(), Which::CurrentVoltage);
    ChartPicture kept;
    const QFont font = QApplication::font();
    kept.draw(figure, kChartSize, 1.0, font);
    kept.draw(figure, kChartSize, 1.0, font);
    EXPECT_TRUE(kept.lastPainted().isEmpty());

    const QSize wider(kChartSize.width() + 40, kChartSize.height());
    const QImage& resized = kept.draw(figure, wider, 1.0, font);
    EXPECT_EQ(kept.lastPainted(), QRect(QPoint(0, 0), wider));
    EXPECT_EQ(resized.size(), wider);

    QFont larger = font;
    larger.setPointSizeF(font.pointSizeF() * 1.5);
    const QImage after = kept.draw(figure, wider, 1.0, larger);
    EXPECT_EQ(kept.lastPainted(), QRect(QPoint(0, 0), wider));
    ChartPicture fresh;
    EXPECT_TRUE(after == fresh.draw(figure, wider, 1.0, larger));
}

// A part painted again over a spoiled picture comes out as the whole painting within it, wherever
// its edges fall: across every pixel column of the chart (each column's edges meet the markers'
// centres exactly, just inside and just outside their reach) and across every row of its right
// half (which lies clear of the axes' labels on the left). The markers within reach of a part are
// found by halving the curves' points along x; points that do not go by rising x are all looked
// at.
struct PartCase {
    const char* name;
    std::function<ChartFigure()> figure;
    qreal ratio;
};
void PrintTo(const PartCase& c, std::ostream* os) { *os << c.name; }

class RepaintedPart : public testing::TestWithParam<PartCase> {};

// A curve of `count` readings from -2 V to 1 V, so many that several fall on each pixel column.
ChartFigure denseCurve(int count, bool rising) {
    lab::notebook::Series curve{.filter = Filter::Line436, .aperture = Aperture::Larger, .points = {}};
    for (int i = 0; i < count; ++i) {
        const double volts = -2.0 + 3.0 * i / (count - 1);
        curve.points.push_back({volts, (volts + 1.0) * (volts + 1.0) * 1e-8});
    }
    ChartFigure figure = lab::notebook::currentVoltageChart(std::vector{curve});
    if (!rising) {
        // The same points in another order (each taken 97 places on from the one before), as a
        // chart that does not say they rise.
        const std::vector<lab::notebook::ChartPoint> byX = figure.series[0].points;
        for (std::size_t i = 0; i < byX.size(); ++i) {
            figure.series[0].points[i] = byX[i * 97 % byX.size()];
        }
        figure.series[0].risingX = false;
        figure.series[0].line = lab::notebook::LineStyle::None;
    }
    return figure;
}

TEST_P(RepaintedPart, EqualsTheWholePaintingWithinIt) {
    const PartCase& c = GetParam();
    const ChartFigure figure = c.figure();
    const QFont font = QApplication::font();
    const QRectF area(QPointF(0, 0), QSizeF(kChartSize));
    MarkerStamps stamps;
    TextWidths widths;
    QImage whole(kChartSize * c.ratio, QImage::Format_ARGB32_Premultiplied);
    whole.setDevicePixelRatio(c.ratio);
    {
        QPainter painter(&whole);
        paintChart(painter, area, figure, font, &stamps, &widths);
    }
    std::vector<QRect> parts;
    for (int x = 0; x + 2 <= kChartSize.width(); ++x) {
        parts.emplace_back(x, 0, 2, kChartSize.height());
    }
    for (int y = 0; y + 2 <= kChartSize.height(); ++y) {
        parts.emplace_back(kChartSize.width() / 2, y, kChartSize.width() / 2, 2);
    }
    int wrong = 0;
    for (const QRect& part : parts) {
        QImage spoiled = whole.copy();
        {
            QPainter painter(&spoiled);
            painter.fillRect(part, Qt::magenta);
            repaintChartPart(painter, area, figure, font, part, &stamps, &widths);
        }
        if (spoiled != whole && ++wrong <= 3) {
            ADD_FAILURE() << "the part at " << part.x() << ", " << part.y() << " (" << part.width()
                          << " by " << part.height() << ") differs from the whole painting";
        }
    }
    EXPECT_EQ(wrong, 0) << "parts painted wrongly, of " << parts.size();
}

INSTANTIATE_TEST_SUITE_P(
    Charts, RepaintedPart,
    testing::Values(
        PartCase{"ClassRun", [] { return figureOf(classRun(), Which::CurrentVoltage); }, 1.0},
        PartCase{"SeveralReadingsToAPixel", [] { return denseCurve(1500, true); }, 1.0},
        PartCase{"SeveralReadingsToAPixelAtTwicePixels", [] { return denseCurve(1500, true); },
                 2.0},
        PartCase{"PointsInNoOrder", [] { return denseCurve(300, false); }, 1.0},
        // Without the fitted lines: they move with every stop, and the chart is then painted whole.
        PartCase{"MarkersOfTheirOwnColours",
                 [] {
                     ChartFigure stops = figureOf(classRun(), Which::StoppingVoltage);
                     stops.lines.clear();
                     return stops;
                 },
                 1.0}),
    [](const testing::TestParamInfo<PartCase>& p) { return std::string(p.param.name); });

// The window's picture sets its markers down from small stamps, the files draw each as a shape:
// the two look alike to the pixel's shade, a marker never a pixel out of place, at one and two
// device pixels to one.
struct StampCase {
    const char* name;
    Which chart;
    qreal ratio;
};
void PrintTo(const StampCase& c, std::ostream* os) { *os << c.name; }

class StampedMarkers : public testing::TestWithParam<StampCase> {};

constexpr int kShadeAllowed = 80;

TEST_P(StampedMarkers, LookAsTheMarkersDrawnAsShapes) {
    const StampCase& c = GetParam();
    const ChartFigure figure = figureOf(classRun(), c.chart);
    const QFont font = QApplication::font();
    ChartPicture kept;
    const QImage stamped = kept.draw(figure, kChartSize, c.ratio, font);

    QImage shapes(kChartSize * c.ratio, QImage::Format_ARGB32_Premultiplied);
    shapes.setDevicePixelRatio(c.ratio);
    {
        QPainter painter(&shapes);
        paintChart(painter, QRectF(QPointF(0, 0), QSizeF(kChartSize)), figure, font);
    }
    ASSERT_EQ(stamped.size(), shapes.size());
    // The largest difference of one colour channel: a marker's centre falls up to an eighth of a
    // pixel from the shape's, which shades the edges of its ring by up to a fifth (52 of 255
    // seen); half a pixel out of place makes them 150 and more apart, and a missing marker more still.
    int largest = 0;
    for (int y = 0; y < shapes.height(); ++y) {
        for (int x = 0; x < shapes.width(); ++x) {
            const QRgb a = stamped.pixel(x, y);
            const QRgb b = shapes.pixel(x, y);
            const int apart = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                        std::abs(qBlue(a) - qBlue(b))});
            largest = std::max(largest, apart);
        }
    }
    EXPECT_LE(largest, kShadeAllowed);
}

INSTANTIATE_TEST_SUITE_P(
    Charts, StampedMarkers,
    testing::Values(StampCase{"CurrentVoltage", Which::CurrentVoltage, 1.0},
                    StampCase{"CurrentVoltageTwicePixels", Which::CurrentVoltage, 2.0},
                    StampCase{"StoppingVoltage", Which::StoppingVoltage, 1.0}),
    [](const testing::TestParamInfo<StampCase>& p) { return std::string(p.param.name); });

}  // namespace
