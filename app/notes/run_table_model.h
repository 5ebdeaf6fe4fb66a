// The rows of one run of the notebook as a table: the columns the CSV has, the time as the clock
// shows it. It keeps the rows the table was told of, so that a change tells the table of the rows
// that came or changed only.
#pragma once

#include <QAbstractTableModel>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "notebook/records.h"

class RunTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit RunTableModel(const lab::notebook::Notebook& notebook, QObject* parent = nullptr);

    // Shows a run (an index into the notebook's runs), or nothing.
    void showRun(std::optional<std::size_t> run);
    [[nodiscard]] std::optional<std::size_t> run() const { return m_run; }
    // The notebook changed: the table is read again. Rows that came at the end are added and rows
    // that differ from what the table shows are told changed, so that the student's selection
    // stays; only fewer rows start afresh. When the notebook says where one reading went in its
    // latest run (`recorded`), only that row is read again.
    void reload(std::optional<lab::notebook::Recorded> recorded = std::nullopt);

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;

private:
    // The shown run's rows in the notebook now.
    [[nodiscard]] std::span<const lab::notebook::Row> rowsInNotebook() const;

    const lab::notebook::Notebook& m_notebook;
    std::optional<std::size_t> m_run;
    std::vector<lab::notebook::Row> m_rows;  // the rows the table was told of
};
