/*
 * Presents one run of a notebook as a Qt table model, keeping its own copy of the rows the view
 * was told of in m_rows. showRun swaps the run with a full reset. reload compares the notebook's
 * rows now with that copy and emits the narrowest notice it can: one changed row, one appended
 * row, a reset when rows were lost, or otherwise a span of changed rows plus inserted ones. data
 * reads only the copy, so the view never sees a row it was not told of.
 */
#include "notes/run_table_model.h"

#include <cstddef>
#include <string>

#include "notebook/csv.h"
#include "notes/local_time.h"

namespace {

constexpr int kTimeColumn = 0;
// The columns of numbers, set right as numbers are.
constexpr int kFirstNumberColumn = 4;
constexpr int kLastNumberColumn = 7;

// The length is passed along with the pointer, so the view need not end in a null character.
QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

RunTableModel::RunTableModel(const lab::notebook::Notebook& notebook, QObject* parent)
    : QAbstractTableModel(parent), m_notebook(notebook) {}

// A full reset, since the whole row set changes. m_run is set before rowsInNotebook reads it, and
// a run index past the end gives an empty table.
void RunTableModel::showRun(std::optional<std::size_t> run) {
    beginResetModel();
    m_run = run;
    const std::span<const lab::notebook::Row> rows = rowsInNotebook();
    m_rows.assign(rows.begin(), rows.end());
    endResetModel();
}

void RunTableModel::reload(std::optional<lab::notebook::Recorded> recorded) {
    const std::span<const lab::notebook::Row> rows = rowsInNotebook();
    // A `recorded` hint is used only while the notebook's last run is shown; with 3 runs, only
    // m_run == 2 qualifies.
    const bool latestShown = m_run && *m_run + 1 == m_notebook.runs().size();
    // A replacement keeps the row count. When the counts still match, only that one row is copied
    // and reported, and the selection is kept.
    if (recorded && latestShown && recorded->replaced && recorded->row < m_rows.size() &&
        rows.size() == m_rows.size()) {
        m_rows[recorded->row] = rows[recorded->row];
        const int row = static_cast<int>(recorded->row);
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        return;
    }
    // An appended reading lands exactly at the old end with one more row in the notebook: 5 rows
    // held, recorded->row == 5, and 6 rows now.
    if (recorded && latestShown && !recorded->replaced && recorded->row == m_rows.size() &&
        rows.size() == m_rows.size() + 1) {
        const int row = static_cast<int>(recorded->row);
        beginInsertRows({}, row, row);
        m_rows.push_back(rows.back());
        endInsertRows();
        return;
    }
    // Lost rows cannot be matched to positions, so the table starts afresh and the selection is
    // lost.
    if (rows.size() < m_rows.size()) {
        beginResetModel();
        m_rows.assign(rows.begin(), rows.end());
        endResetModel();
        return;
    }
    // A reading at a voltage already written takes its row's place: that row is read again.
    std::optional<std::size_t> firstChanged;
    std::size_t lastChanged = 0;
    // Here rows.size() >= m_rows.size(), so rows[i] is in range. One dataChanged spans the first
    // to the last differing row; if rows 2 and 7 differ, rows 2 through 7 are reported.
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i] != rows[i]) {
            m_rows[i] = rows[i];
            firstChanged = firstChanged.value_or(i);
            lastChanged = i;
        }
    }
    // The insert starts at the old count, after the changed rows were copied: 4 rows held and 6
    // now inserts rows 4 to 5.
    if (rows.size() > m_rows.size()) {
        beginInsertRows({}, static_cast<int>(m_rows.size()), static_cast<int>(rows.size()) - 1);
        m_rows.insert(m_rows.end(), rows.begin() + static_cast<std::ptrdiff_t>(m_rows.size()),
                      rows.end());
        endInsertRows();
    }
    if (firstChanged) {
        emit dataChanged(index(static_cast<int>(*firstChanged), 0),
                         index(static_cast<int>(lastChanged), columnCount() - 1));
    }
}

std::span<const lab::notebook::Row> RunTableModel::rowsInNotebook() const {
    const auto& runs = m_notebook.runs();
    // No run, or an index past the end (for example after runs were cleared), reads as no rows.
    if (!m_run || *m_run >= runs.size()) {
        return {};
    }
    return runs[*m_run].rows;
}

int RunTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int RunTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lab::notebook::kColumnCount);
}

QVariant RunTableModel::data(const QModelIndex& index, int role) const {
    // The row is checked against the copy, so an index the view still holds never reaches past
    // m_rows.
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        const bool number = index.column() >= kFirstNumberColumn && index.column() <= kLastNumberColumn;
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    const lab::notebook::Row& row = m_rows[static_cast<std::size_t>(index.row())];
    if (index.column() == kTimeColumn) {
        return localClockText(row.time);
    }
    // The other columns come from the same cells the CSV writes, indexed by column.
    return fromUtf8(lab::notebook::rowCells(row)[static_cast<std::size_t>(index.column())]);
}

QVariant RunTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        // Rows are numbered from 1 in the vertical header.
        return section + 1;
    }
    const auto& headers = lab::notebook::columnHeaders();
    // Sections outside the header list give an empty variant.
    return section >= 0 && static_cast<std::size_t>(section) < headers.size()
               ? fromUtf8(headers[static_cast<std::size_t>(section)])
               : QVariant();
}
