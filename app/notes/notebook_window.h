// The lab notebook's window, "实验记录": the readings of a run in a table, its two charts and its
// results, and the buttons to record, delete, clear, start a new run and export. It shows the
// notebook the keeper holds and passes the student's edits on to it.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <cstddef>
#include <optional>
#include <vector>

#include "charts/chart_view.h"
#include "lab/laboratory.h"
#include "notebook/records.h"
#include "notebook/series.h"
#include "notes/run_table_model.h"

class NotebookKeeper;
class QCheckBox;
class QComboBox;
class QPushButton;
class QTableView;
class QToolButton;

class NotebookWindow : public QWidget {
    Q_OBJECT

public:
    enum class Chart { CurrentVoltage, StoppingVoltage };
    // Charts are written to files at this size in logical pixels.
    static constexpr QSize kExportSize{800, 520};

    NotebookWindow(NotebookKeeper& keeper, lab::Laboratory& lab);

    // The run shown (an index into the notebook's runs), if any.
    [[nodiscard]] std::optional<std::size_t> shownRun() const { return m_model.run(); }
    void showRun(std::optional<std::size_t> run);

    // "记录" (or Enter): the readings on show, as a row of their kind.
    void recordNow();
    // Delete: the selected rows of the run shown.
    void deleteSelectedRows();
    // Ctrl+C: the selected rows onto the clipboard, tab-separated.
    void copySelectedRows();
    // "清空…": every run, once the student confirms.
    void clearAfterConfirmation();
    // "新实验".
    void startRun();

    // Writes the run shown as CSV or as an Excel workbook, or a chart as PNG or SVG (by the
    // name's ending); false when the file could not be written. The student chooses the file in a
    // dialog first.
    bool exportCsv(const QString& path);
    bool exportWorkbook(const QString& path);
    bool exportChart(Chart chart, const QString& path);

    [[nodiscard]] QTableView* table() const { return m_table; }
    [[nodiscard]] const ChartView* chart(Chart chart) const;
    [[nodiscard]] QString results() const { return m_results->text(); }
    [[nodiscard]] QString message() const { return m_message->text(); }

private:
    void buildControls();
    // The table's columns measured to fit every row of the run shown.
    void fitColumns();
    // The columns widened where these rows need it.
    void widenColumns(int firstRow, int lastRow);
    void refresh();
    void refreshRuns();
    void reloadRows();
    // The fits, the charts and the results; with `recorded`, after a reading went into the run
    // shown where it says, as the keeper tells it.
    void refreshResults(std::optional<lab::notebook::Recorded> recorded = std::nullopt);
    void showMessage();
    void refreshAccess();
    void chooseTableFile(const QString& kind);
    void chooseChartFile(Chart chart, const QString& kind);
    [[nodiscard]] std::vector<std::size_t> selectedRows() const;
    [[nodiscard]] const lab::notebook::Run* runShown() const;

    NotebookKeeper& m_keeper;
    lab::Laboratory& m_lab;
    RunTableModel m_model;
    QComboBox* m_runs = nullptr;
    QPushButton* m_newRun = nullptr;
    QCheckBox* m_autoRecord = nullptr;
    QPushButton* m_record = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_clear = nullptr;
    QToolButton* m_export = nullptr;
    QTableView* m_table = nullptr;
    ChartView* m_currentVoltage = nullptr;
    ChartView* m_stoppingVoltage = nullptr;
    QLabel* m_results = nullptr;
    QLabel* m_message = nullptr;
    std::size_t m_runCount = 0;
    // The curves of the run shown, kept between readings: which run (none for no run) and how many
    // rows it had when they were last brought up to date.
    std::vector<lab::notebook::Series> m_curves;
    std::optional<std::size_t> m_curvesRun;
    std::size_t m_curvesRows = 0;
};
