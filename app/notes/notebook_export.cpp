/*
 * Writes the notebook's rows and charts to files. Tables go out as CSV through csvText, or as a
 * one-sheet XLSX workbook through runWorksheet and writeXlsxFile. Charts are painted by paintChart
 * into either a double-resolution PNG image or an SVG generator. Each function returns whether the
 * whole file was written.
 */
#include "notes/notebook_export.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <string>

#include "charts/chart_painter.h"
#include "notebook/csv.h"
#include "notebook/workbook.h"
#include "notebook/xlsx_file.h"
#include "notes/local_time.h"

namespace {

// Example: a 600×400 chart becomes a 1200×800-pixel image, while paintChart still draws in 600×400
// logical units because of the device pixel ratio.
constexpr qreal kPictureScale = 2.0;
// The resolution web pages take for a CSS pixel, so that a browser shows the drawing at its size.
constexpr int kSvgDotsPerInch = 96;

}  // namespace

bool writeCsvFile(const QString& path, std::span<const lab::notebook::Row> rows) {
    const std::string csv = lab::notebook::csvText(rows, localDateTimeText);
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failed open
    // or a short write stops the && chain before commit, so an existing file is left as it was.
    QSaveFile file(path);
    const auto size = static_cast<qint64>(csv.size());
    return file.open(QIODevice::WriteOnly) && file.write(csv.data(), size) == size &&
           file.commit();
}

bool writeWorkbookFile(const QString& path, const lab::notebook::Run* run, std::size_t number) {
    const lab::notebook::Worksheet sheet =
        lab::notebook::runWorksheet(run, number, localDateTimeText);
    // encodeName gives the path in the file system's 8-bit encoding, as the std::string interface
    // needs; the single sheet is passed as a one-element span.
    return lab::notebook::writeXlsxFile(QFile::encodeName(path).toStdString(), std::span(&sheet, 1));
}

bool writeChartPng(const QString& path, const lab::notebook::ChartFigure& figure, const QFont& font,
                   QSize size) {
    QImage image(size * kPictureScale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(kPictureScale);
    // A new QImage's pixels are not initialized, so it is filled before anything is drawn.
    image.fill(Qt::white);
    QPainter painter(&image);
    paintChart(painter, QRectF(QPointF(0, 0), QSizeF(size)), figure, font);
    // The painter is ended before saving so that all of its drawing has reached the image.
    painter.end();
    return image.save(path, "PNG");
}

bool writeChartSvg(const QString& path, const lab::notebook::ChartFigure& figure, const QFont& font,
                   QSize size) {
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(size);
    svg.setResolution(kSvgDotsPerInch);
    // A view box equal to the size makes one drawing unit one SVG unit.
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(QString::fromStdString(figure.title));
    QPainter painter;
    if (!painter.begin(&svg)) {
        return false;
    }
    paintChart(painter, QRectF(QPointF(0, 0), QSizeF(size)), figure, font);
    return painter.end();
}
