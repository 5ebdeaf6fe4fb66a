// The rows of one run of the notebook as a table: the columns the CSV has, the time as the clock
// shows it. It reads the notebook it is given and keeps only how many rows the table was told of.
#pragma once

#include <QAbstractTableModel>
#include <cstddef>
#include <optional>

#include "notebook/records.h"

class RunTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit RunTableModel(const lab::notebook::Notebook& notebook, QObject* parent = nullptr);

    // Shows a run (an index into the notebook's runs), or nothing.
    void showRun(std::optional<std::size_t> run);
    [[nodiscard]] std::optional<std::size_t> run() const { return m_run; }
    // The notebook changed: the table is read again. Rows that came at the end are added and the
    // others told changed, so that the student's selection stays; only fewer rows start afresh.
    void reload();

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;

private:
    [[nodiscard]] const lab::notebook::Run* shownRun() const;
    // The shown run's rows in the notebook now.
    [[nodiscard]] int rowsInNotebook() const;

    const lab::notebook::Notebook& m_notebook;
    std::optional<std::size_t> m_run;
    int m_rows = 0;  // the rows the table was told of
};
