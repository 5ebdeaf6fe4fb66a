// The notebook's rows and charts in files of the student's choosing.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <cstddef>
#include <span>

#include "notebook/chart_data.h"
#include "notebook/records.h"

// The rows as CSV (see lab::notebook::csvText), each with its local date and time.
bool writeCsvFile(const QString& path, std::span<const lab::notebook::Row> rows);

// The run (the `number`th, counted from 1), or nothing but the headers, as an Excel workbook (see
// lab::notebook::runWorksheet), each row with its local date and time.
bool writeWorkbookFile(const QString& path, const lab::notebook::Run* run, std::size_t number);

// A chart as a PNG picture of `size` logical pixels, drawn at twice that many pixels so that it
// stays sharp on a large screen or in print.
bool writeChartPng(const QString& path, const lab::notebook::ChartFigure& figure, const QFont& font,
                   QSize size);

// A chart as an SVG drawing of `size` logical pixels.
bool writeChartSvg(const QString& path, const lab::notebook::ChartFigure& figure, const QFont& font,
                   QSize size);
