/*
 * Builds the run's results as an HTML table string: a header row from the table's headers, then
 * one row per aperture with its name in bold and its cells. A row with a non-empty noLine ends in
 * a single cell that spans the columns left over. Every text is HTML-escaped so that it shows as
 * written.
 */
#include "notes/analysis_text.h"

#include <string>

namespace {

// toHtmlEscaped turns <, >, & and " into entities, so a text cannot open a tag.
QString text(const std::string& s) { return QString::fromStdString(s).toHtmlEscaped(); }

QString cell(const std::string& content) {
    return QStringLiteral("<td>%1</td>").arg(text(content));
}

}  // namespace

QString analysisHtml(const lab::notebook::ResultsTable& table) {
    QString html = QStringLiteral("<table cellspacing='0' cellpadding='3' border='0'><tr>");
    for (std::size_t i = 0; i < table.headers.size(); ++i) {
        // The apertures' names stand on the left of their rows.
        const QString header =
            i == 0 ? QStringLiteral("<th align='left'>%1</th>") : QStringLiteral("<th>%1</th>");
        html += header.arg(text(table.headers[i]));
    }
    html += QStringLiteral("</tr>");
    for (const lab::notebook::ResultsRow& row : table.rows) {
        html += QStringLiteral("<tr><td><b>%1</b></td>").arg(text(row.aperture));
        for (const std::string& c : row.cells) {
            html += cell(c);
        }
        if (!row.noLine.empty()) {
            // One cell across the columns a fitted line would fill.
            const std::size_t across = table.headers.size() - 1 - row.cells.size();
            // Example: with 6 headers, and a row that has 2 cells after its name, the noLine cell
            // spans 6 - 1 - 2 = 3 columns.
            html += QStringLiteral("<td colspan='%1'>%2</td>").arg(across).arg(text(row.noLine));
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    return html;
}
