#include "notes/run_table_model.h"

#include <string>

#include "notebook/csv.h"
#include "notes/local_time.h"

namespace {

constexpr int kTimeColumn = 0;
// The columns of numbers, set right as numbers are.
constexpr int kFirstNumberColumn = 4;
constexpr int kLastNumberColumn = 7;

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

RunTableModel::RunTableModel(const lab::notebook::Notebook& notebook, QObject* parent)
    : QAbstractTableModel(parent), m_notebook(notebook) {}

void RunTableModel::showRun(std::optional<std::size_t> run) {
    beginResetModel();
    m_run = run;
    m_rows = rowsInNotebook();
    endResetModel();
}

void RunTableModel::reload() {
    const int rows = rowsInNotebook();
    if (rows < m_rows) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
        return;
    }
    if (rows > m_rows) {
        beginInsertRows({}, m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    }
    // A reading at a voltage already written takes its row's place: the rows read again.
    if (m_rows > 0) {
        emit dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1));
    }
}

int RunTableModel::rowsInNotebook() const {
    const lab::notebook::Run* run = shownRun();
    return run == nullptr ? 0 : static_cast<int>(run->rows.size());
}

const lab::notebook::Run* RunTableModel::shownRun() const {
    return m_run && *m_run < m_notebook.runs().size() ? &m_notebook.runs()[*m_run] : nullptr;
}

int RunTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int RunTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lab::notebook::kColumnCount);
}

QVariant RunTableModel::data(const QModelIndex& index, int role) const {
    const lab::notebook::Run* run = shownRun();
    if (run == nullptr || !index.isValid() || index.row() >= rowCount() ||
        index.row() >= rowsInNotebook()) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        const bool number = index.column() >= kFirstNumberColumn && index.column() <= kLastNumberColumn;
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    const lab::notebook::Row& row = run->rows[static_cast<std::size_t>(index.row())];
    if (index.column() == kTimeColumn) {
        return localClockText(row.time);
    }
    return fromUtf8(lab::notebook::rowCells(row)[static_cast<std::size_t>(index.column())]);
}

QVariant RunTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        return section + 1;
    }
    const auto& headers = lab::notebook::columnHeaders();
    return section >= 0 && static_cast<std::size_t>(section) < headers.size()
               ? fromUtf8(headers[static_cast<std::size_t>(section)])
               : QVariant();
}
