#include "notes/notebook_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QStandardPaths>
#include <QStyleOptionViewItem>
#include <QStringList>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <string>

#include "keeping/notebook_keeper.h"
#include "notebook/chart_data.h"
#include "notebook/csv.h"
#include "notebook/results_text.h"
#include "notebook/series.h"
#include "notes/analysis_text.h"
#include "notes/local_time.h"
#include "notes/notebook_export.h"
#include "notes/steady_scroll_bar.h"

namespace {

constexpr QSize kStartSize(1120, 740);
constexpr QSize kSmallestSize(760, 520);
// The table and the charts at first: every column of the table, the rest for the charts.
constexpr int kTableWidth = 590;
constexpr int kChartsWidth = 530;

const QString kTitle = QStringLiteral("实验记录");
const QString kReadOnlyTitle = QStringLiteral("实验记录（只读）");
const QString kNothingToRecord =
    QStringLiteral("没有记录：测试仪没有打开，或读数窗显示的不是数字。");
const QString kClearTitle = QStringLiteral("清空实验记录");
const QString kClearQuestion =
    QStringLiteral("删除全部 %1 次实验的 %2 条读数？删除后无法恢复。");
const QString kExported = QStringLiteral("已导出到 %1");
const QString kNotExported = QStringLiteral("无法写入 %1");
const QString kPngFilter = QStringLiteral("PNG 图片 (*.png)");
const QString kSvgFilter = QStringLiteral("SVG 图形 (*.svg)");
const QString kCsvFilter = QStringLiteral("CSV 表格 (*.csv)");
const QString kXlsxFilter = QStringLiteral("Excel 表格 (*.xlsx)");
const lab::notebook::Run kNoRun{};

// The rows' numbers down the table's left side. As wide as its widest number, measured over the
// first numbers and the last ones (the longest), and again only when the count changes the
// number of digits; not over two hundred numbers at every reading.
class RowNumbers : public QHeaderView {
public:
    explicit RowNumbers(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {
        // As the table's own row header.
        setSectionsClickable(true);
        setHighlightSections(true);
    }

    [[nodiscard]] QSize sizeHint() const override {
        const int digits = static_cast<int>(QString::number(count()).size());
        if (m_hint && digits == m_digits) {
            return *m_hint;
        }
        QSize hint = QHeaderView::sizeHint();
        m_hint = hint;
        m_digits = digits;
        return hint;
    }

protected:
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
            m_hint.reset();
        }
        QHeaderView::changeEvent(event);
    }

private:
    // Remembered with the number of digits of the count it was measured at.
    mutable std::optional<QSize> m_hint;
    mutable int m_digits = 0;
};

// The table of readings, which can tell how wide a cell's contents are.
class ReadingsTable : public QTableView {
public:
    explicit ReadingsTable(QWidget* parent) : QTableView(parent) {
        setVerticalHeader(new RowNumbers(this));
        setVerticalScrollBar(new SteadyScrollBar(Qt::Vertical, this));
    }

    // The width a cell needs, as the table measures a column to fit its contents.
    [[nodiscard]] int cellWidth(const QModelIndex& index) const {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const int width = itemDelegateForIndex(index)->sizeHint(option, index).width();
        return showGrid() ? width + 1 : width;
    }
    // The width the column's cells need, measured as the table does when it fits a column.
    [[nodiscard]] int contentsWidth(int column) const { return sizeHintForColumn(column); }

protected:
    void rowsInserted(const QModelIndex& parent, int first, int last) override {
        QTableView::rowsInserted(parent, first, last);
        if (!parent.isValid() && last + 1 == model()->rowCount()) {
            m_appended = m_appended ? std::pair(std::min(m_appended->first, first), last)
                                    : std::pair(first, last);
        }
    }
    void reset() override {
        m_appended.reset();
        QTableView::reset();
    }
    // The scroll area raises its scroll bars' frames above each other whenever it lays them out,
    // from the table's layout and when it shows or hides its scroll bars later on, and a frame
    // raised is painted again with all beneath it, though nothing moved: at every reading both
    // scroll bars, the table's frame and the window behind them. Laid out with the frames'
    // painting held back, they are painted again only when one of them moved, came or went, with
    // the whole table around them; the scroll bars still paint themselves when their ranges
    // change.
    void updateGeometries() override {
        withFramesHeld([this] { QTableView::updateGeometries(); });
    }
    bool event(QEvent* event) override {
        if (event->type() != QEvent::MetaCall) {
            return QTableView::event(event);
        }
        bool taken = false;
        withFramesHeld([&] { taken = QTableView::event(event); });
        return taken;
    }

    // After rows were written at the end, the table lays itself out again as after any change
    // (the scroll bar's range) but paints only the new rows, and what scrolling brings into view,
    // not every row in sight again: with the table scrolled to its end that is one row a reading.
    void doItemsLayout() override {
        const std::optional<std::pair<int, int>> appended = std::exchange(m_appended, std::nullopt);
        if (!appended || !viewport()->updatesEnabled()) {
            QTableView::doItemsLayout();
            return;
        }
        const QRect area = viewport()->geometry();
        const int across = horizontalHeader()->offset();
        const int down = verticalHeader()->offset();
        viewport()->setAttribute(Qt::WA_UpdatesDisabled, true);
        QTableView::doItemsLayout();
        viewport()->setAttribute(Qt::WA_UpdatesDisabled, false);
        if (viewport()->geometry() != area || horizontalHeader()->offset() != across) {
            // A scroll bar came or went, or the rows' numbers grew a digit: all of it moved.
            viewport()->update();
            return;
        }
        // The rows in view moved (the last one no longer has to end at the bottom): as a scroll.
        viewport()->scroll(0, down - verticalHeader()->offset());
        const QRect top = visualRect(model()->index(appended->first, 0));
        viewport()->update(QRect(0, top.top(), viewport()->width(), viewport()->height() - top.top()));
    }

private:
    void withFramesHeld(const std::function<void()>& layOut) {
        const std::array<QWidget*, 2> frames = {verticalScrollBar()->parentWidget(),
                                                horizontalScrollBar()->parentWidget()};
        std::array<std::pair<QRect, bool>, 2> before;
        std::array<bool, 2> painting{};
        for (std::size_t i = 0; i < frames.size(); ++i) {
            before[i] = {frames[i]->geometry(), frames[i]->isVisible()};
            painting[i] = !frames[i]->testAttribute(Qt::WA_UpdatesDisabled);
            frames[i]->setAttribute(Qt::WA_UpdatesDisabled, true);
        }
        layOut();
        bool moved = false;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            frames[i]->setAttribute(Qt::WA_UpdatesDisabled, !painting[i]);
            moved = moved || before[i] != std::pair(frames[i]->geometry(), frames[i]->isVisible());
        }
        if (moved) {
            update();
        }
    }

    // The rows written at the end since the table was last laid out.
    std::optional<std::pair<int, int>> m_appended;
};

QString runName(const lab::notebook::Run& run, std::size_t number) {
    return QStringLiteral("第 %1 次  %2 开始（%3 条）")
        .arg(number)
        .arg(localRunText(run.start))
        .arg(run.rows.size());
}

// Where a chosen file goes first: the documents folder, or home.
QString exportFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

}  // namespace

NotebookWindow::NotebookWindow(NotebookKeeper& keeper, lab::Laboratory& lab)
    : QWidget(nullptr, Qt::Window), m_keeper(keeper), m_lab(lab), m_model(keeper.notebook()) {
    setObjectName(QStringLiteral("notebook"));
    buildControls();
    resize(kStartSize);
    connect(&m_keeper, &NotebookKeeper::changed, this, &NotebookWindow::refresh);
    connect(&m_keeper, &NotebookKeeper::messageChanged, this, &NotebookWindow::showMessage);
    refresh();
    showMessage();
}

void NotebookWindow::buildControls() {
    m_runs = new QComboBox(this);
    m_runs->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_runs->setPlaceholderText(QStringLiteral("还没有读数"));
    m_newRun = new QPushButton(QStringLiteral("新实验"), this);
    m_autoRecord = new QCheckBox(QStringLiteral("自动记录"), this);
    m_autoRecord->setToolTip(QStringLiteral("每按一次“电压调节”，在下一次刷新时记下两个读数窗的读数"));
    m_record = new QPushButton(QStringLiteral("记录"), this);
    m_record->setToolTip(QStringLiteral("记下读数窗现在显示的读数（Enter）"));
    m_delete = new QPushButton(QStringLiteral("删除所选"), this);
    m_delete->setToolTip(QStringLiteral("删除表中选中的行（Delete）"));
    m_clear = new QPushButton(QStringLiteral("清空…"), this);
    m_export = new QToolButton(this);
    m_export->setText(QStringLiteral("导出"));
    m_export->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(m_export);
    menu->addAction(QStringLiteral("表格 (CSV)…"), this, [this] { chooseTableFile(kCsvFilter); });
    menu->addAction(QStringLiteral("表格 (Excel)…"), this,
                    [this] { chooseTableFile(kXlsxFilter); });
    menu->addSeparator();
    menu->addAction(QStringLiteral("伏安特性图 (PNG)…"), this,
                    [this] { chooseChartFile(Chart::CurrentVoltage, kPngFilter); });
    menu->addAction(QStringLiteral("伏安特性图 (SVG)…"), this,
                    [this] { chooseChartFile(Chart::CurrentVoltage, kSvgFilter); });
    menu->addAction(QStringLiteral("截止电压–频率图 (PNG)…"), this,
                    [this] { chooseChartFile(Chart::StoppingVoltage, kPngFilter); });
    menu->addAction(QStringLiteral("截止电压–频率图 (SVG)…"), this,
                    [this] { chooseChartFile(Chart::StoppingVoltage, kSvgFilter); });
    m_export->setMenu(menu);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("实验："), this));
    bar->addWidget(m_runs, 1);
    bar->addWidget(m_newRun);
    bar->addSpacing(16);
    bar->addWidget(m_autoRecord);
    bar->addWidget(m_record);
    bar->addWidget(m_delete);
    bar->addWidget(m_clear);
    bar->addWidget(m_export);

    m_table = new ReadingsTable(this);
    m_table->setModel(&m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every column as wide as its contents: measured in full when another run is shown, then
    // widened by the rows that come or change, not measured again over the whole run each time.
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    connect(&m_model, &QAbstractItemModel::modelReset, this, &NotebookWindow::fitColumns);
    connect(&m_model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { widenColumns(first, last); });
    connect(&m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                widenColumns(topLeft.row(), bottomRight.row());
            });
    // Every row is one line high: the rows are not measured one by one at each new reading.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->verticalHeader()->minimumSectionSize());
    m_table->setAlternatingRowColors(true);
    fitColumns();

    m_currentVoltage = new ChartView(this);
    m_stoppingVoltage = new ChartView(this);
    auto* charts = new QSplitter(Qt::Vertical, this);
    charts->addWidget(m_currentVoltage);
    charts->addWidget(m_stoppingVoltage);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(m_table);
    split->addWidget(charts);
    split->setStretchFactor(1, 1);
    split->setSizes({kTableWidth, kChartsWidth});

    m_results = new QLabel(this);
    m_results->setTextFormat(Qt::RichText);
    m_results->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_message = new QLabel(this);
    m_message->setWordWrap(true);
    m_message->setStyleSheet(QStringLiteral("QLabel { color: #8a4b00; }"));

    auto* layout = new QVBoxLayout(this);
    // The window keeps the smallest size it is given here: a layout that grew it with each longer
    // run name would keep telling the desktop new size limits.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    setMinimumSize(kSmallestSize);
    layout->addLayout(bar);
    layout->addWidget(split, 1);
    layout->addWidget(m_results);
    layout->addWidget(m_message);

    refreshAccess();
    connect(&m_keeper, &NotebookKeeper::accessChanged, this, &NotebookWindow::refreshAccess);

    connect(m_runs, &QComboBox::activated, this,
            [this](int index) { showRun(static_cast<std::size_t>(index)); });
    connect(m_newRun, &QPushButton::clicked, this, &NotebookWindow::startRun);
    connect(m_autoRecord, &QCheckBox::toggled, this, [this](bool on) { m_keeper.setAutoRecord(on); });
    connect(m_record, &QPushButton::clicked, this, &NotebookWindow::recordNow);
    connect(m_delete, &QPushButton::clicked, this, &NotebookWindow::deleteSelectedRows);
    connect(m_clear, &QPushButton::clicked, this, &NotebookWindow::clearAfterConfirmation);

    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        connect(new QShortcut(key, this), &QShortcut::activated, this, &NotebookWindow::recordNow);
    }
    connect(new QShortcut(QKeySequence::Delete, this), &QShortcut::activated, this,
            &NotebookWindow::deleteSelectedRows);
    connect(new QShortcut(QKeySequence::Copy, this), &QShortcut::activated, this,
            &NotebookWindow::copySelectedRows);
}

const lab::notebook::Run* NotebookWindow::runShown() const {
    const auto& runs = m_keeper.notebook().runs();
    const std::optional<std::size_t> run = m_model.run();
    return run && *run < runs.size() ? &runs[*run] : nullptr;
}

const ChartView* NotebookWindow::chart(Chart chart) const {
    return chart == Chart::CurrentVoltage ? m_currentVoltage : m_stoppingVoltage;
}

void NotebookWindow::fitColumns() {
    QHeaderView* header = m_table->horizontalHeader();
    const auto* table = static_cast<const ReadingsTable*>(m_table);
    for (int column = 0; column < m_model.columnCount(); ++column) {
        const int width = std::max(table->contentsWidth(column), header->sectionSizeHint(column));
        header->resizeSection(column, std::clamp(width, header->minimumSectionSize(),
                                                 header->maximumSectionSize()));
    }
}

void NotebookWindow::widenColumns(int firstRow, int lastRow) {
    QHeaderView* header = m_table->horizontalHeader();
    const auto* table = static_cast<const ReadingsTable*>(m_table);
    for (int column = 0; column < m_model.columnCount(); ++column) {
        int width = header->sectionSize(column);
        for (int row = firstRow; row <= lastRow; ++row) {
            width = std::max(width, table->cellWidth(m_model.index(row, column)));
        }
        width = std::min(width, header->maximumSectionSize());
        if (width > header->sectionSize(column)) {
            header->resizeSection(column, width);
        }
    }
}

void NotebookWindow::showRun(std::optional<std::size_t> run) {
    m_model.showRun(run);
    if (run && static_cast<int>(*run) < m_runs->count()) {
        m_runs->setCurrentIndex(static_cast<int>(*run));
    }
    refreshResults();
}

void NotebookWindow::refresh() {
    const std::size_t rowsBefore = static_cast<std::size_t>(m_model.rowCount());
    refreshRuns();
    reloadRows();
    {
        const QSignalBlocker quiet(m_autoRecord);
        m_autoRecord->setChecked(m_keeper.notebook().autoRecord());
    }
    const auto& runs = m_keeper.notebook().runs();
    if (m_model.run() && *m_model.run() + 1 == runs.size() &&
        static_cast<std::size_t>(m_model.rowCount()) > rowsBefore) {
        m_table->scrollToBottom();
    }
    refreshResults(m_keeper.recordedNow());
}

// The run's rows read again. The rows' numbers beside them are painted only where numbers came
// (the row header paints every number in sight whenever rows come), all of them when rows went.
void NotebookWindow::reloadRows() {
    const int before = m_model.rowCount();
    QWidget* numbers = m_table->verticalHeader()->viewport();
    const bool painting = numbers->updatesEnabled();
    numbers->setAttribute(Qt::WA_UpdatesDisabled, true);
    m_model.reload(m_keeper.recordedNow());
    numbers->setAttribute(Qt::WA_UpdatesDisabled, !painting);
    if (!painting || m_model.rowCount() == before) {
        return;
    }
    const int top = m_model.rowCount() > before
                        ? m_table->verticalHeader()->sectionViewportPosition(before)
                        : 0;
    numbers->update(QRect(0, top, numbers->width(), numbers->height() - top));
}

// The runs' list, by date; a run that was added is shown, and so is the latest run at first.
void NotebookWindow::refreshRuns() {
    const auto& runs = m_keeper.notebook().runs();
    const QSignalBlocker quiet(m_runs);
    // Most changes are a reading replaced in the latest run, which leaves every name as it was.
    QStringList names;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        names << runName(runs[i], i + 1);
    }
    if (m_runs->count() != names.size()) {
        m_runs->clear();
        m_runs->addItems(names);
    }
    // A reading changes the count in its run's name alone.
    for (int i = 0; i < names.size(); ++i) {
        if (m_runs->itemText(i) != names[i]) {
            m_runs->setItemText(i, names[i]);
        }
    }
    std::optional<std::size_t> shown = m_model.run();
    if (runs.size() != m_runCount || !shown || *shown >= runs.size()) {
        shown = runs.empty() ? std::nullopt : std::optional<std::size_t>(runs.size() - 1);
    }
    m_runCount = runs.size();
    if (shown != m_model.run()) {
        m_model.showRun(shown);
    }
    if (shown) {
        m_runs->setCurrentIndex(static_cast<int>(*shown));
    }
}

void NotebookWindow::refreshResults(std::optional<lab::notebook::Recorded> recorded) {
    const lab::notebook::Run& run = runShown() != nullptr ? *runShown() : kNoRun;
    const std::optional<std::size_t> shown = m_model.run();
    // The curves follow a reading recorded into the latest run, shown before and after it, as the
    // rows were then: a row more, or as many with one in another's place. Any other change
    // gathers them again from the whole run.
    const bool follows =
        recorded && shown && m_curvesRun == shown &&
        *shown + 1 == m_keeper.notebook().runs().size() &&
        run.rows.size() == m_curvesRows + (recorded->replaced ? 0 : 1);
    std::optional<lab::notebook::CurveChange> change;
    if (follows) {
        change = lab::notebook::recordIntoSeries(m_curves, run, *recorded);
    } else {
        m_curves = lab::notebook::seriesOf(run);
    }
    m_curvesRun = shown;
    m_curvesRows = run.rows.size();
    const std::array<lab::notebook::ApertureAnalysis, 2> apertures = {
        lab::notebook::analyseAperture(m_curves, lab::notebook::Aperture::Larger),
        lab::notebook::analyseAperture(m_curves, lab::notebook::Aperture::Smaller)};
    if (change) {
        m_currentVoltage->changeFigure([this, &change](lab::notebook::ChartFigure& figure) {
            return lab::notebook::recordIntoChart(figure, m_curves, *change);
        });
    } else {
        m_currentVoltage->setFigure(lab::notebook::currentVoltageChart(m_curves));
    }
    m_stoppingVoltage->setFigure(lab::notebook::stoppingVoltageChart(apertures));
    m_results->setText(analysisHtml(lab::notebook::resultsTable(apertures)));
}

void NotebookWindow::showMessage() {
    m_message->setText(m_keeper.message());
    m_message->setVisible(!m_keeper.message().isEmpty());
}

// While another program holds the notebook, readings are taken and nothing else.
void NotebookWindow::refreshAccess() {
    setWindowTitle(m_keeper.takesNoReading() ? kReadOnlyTitle : kTitle);
    const bool editable = !m_keeper.readOnly();
    for (QWidget* w : std::array<QWidget*, 4>{m_newRun, m_autoRecord, m_delete, m_clear}) {
        w->setEnabled(editable);
    }
    m_record->setEnabled(!m_keeper.takesNoReading());
}

void NotebookWindow::recordNow() {
    if (m_keeper.takesNoReading()) {
        return;
    }
    const std::optional<lab::notebook::Row> row = m_lab.readingOnShow(m_keeper.now());
    if (!row) {
        m_keeper.tell(kNothingToRecord);
        return;
    }
    if (m_keeper.message() == kNothingToRecord) {
        m_keeper.tell({});
    }
    m_keeper.recordByHand(*row);
}

std::vector<std::size_t> NotebookWindow::selectedRows() const {
    std::vector<std::size_t> rows;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows()) {
        rows.push_back(static_cast<std::size_t>(index.row()));
    }
    return rows;
}

void NotebookWindow::deleteSelectedRows() {
    const std::optional<std::size_t> run = m_model.run();
    const std::vector<std::size_t> rows = selectedRows();
    if (run && !rows.empty()) {
        m_keeper.removeRows(*run, rows);
    }
}

void NotebookWindow::copySelectedRows() {
    const lab::notebook::Run* run = runShown();
    const std::vector<std::size_t> rows = selectedRows();
    if (run == nullptr || rows.empty()) {
        return;
    }
    QApplication::clipboard()->setText(
        QString::fromStdString(lab::notebook::clipboardText(run->rows, rows, localDateTimeText)));
}

void NotebookWindow::clearAfterConfirmation() {
    const auto& runs = m_keeper.notebook().runs();
    if (m_keeper.readOnly() || runs.empty()) {
        return;
    }
    std::size_t rows = 0;
    for (const lab::notebook::Run& run : runs) {
        rows += run.rows.size();
    }
    QMessageBox box(QMessageBox::Warning, kClearTitle,
                    kClearQuestion.arg(runs.size()).arg(rows), QMessageBox::NoButton, this);
    QPushButton* clear = box.addButton(QStringLiteral("清空"), QMessageBox::DestructiveRole);
    QPushButton* keep = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(keep);
    box.setEscapeButton(keep);
    box.exec();
    if (box.clickedButton() == clear) {
        m_keeper.clear();
    }
}

void NotebookWindow::startRun() { m_keeper.startRun(); }

bool NotebookWindow::exportCsv(const QString& path) {
    const lab::notebook::Run* run = runShown();
    const bool written =
        writeCsvFile(path, run != nullptr ? std::span<const lab::notebook::Row>(run->rows)
                                          : std::span<const lab::notebook::Row>());
    m_keeper.tell((written ? kExported : kNotExported).arg(QDir::toNativeSeparators(path)));
    return written;
}

bool NotebookWindow::exportWorkbook(const QString& path) {
    const std::optional<std::size_t> run = shownRun();
    const bool written = writeWorkbookFile(path, runShown(), run ? *run + 1 : 0);
    m_keeper.tell((written ? kExported : kNotExported).arg(QDir::toNativeSeparators(path)));
    return written;
}

bool NotebookWindow::exportChart(Chart which, const QString& path) {
    const lab::notebook::ChartFigure& figure = chart(which)->figure();
    const bool svg = path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
    const bool written = svg ? writeChartSvg(path, figure, font(), kExportSize)
                             : writeChartPng(path, figure, font(), kExportSize);
    m_keeper.tell((written ? kExported : kNotExported).arg(QDir::toNativeSeparators(path)));
    return written;
}

void NotebookWindow::chooseTableFile(const QString& kind) {
    const bool workbook = kind == kXlsxFilter;
    const lab::notebook::Run* run = runShown();
    const QString name = QStringLiteral("实验记录 %1%2")
                             .arg(run != nullptr ? localRunText(run->start).replace(
                                                       QLatin1Char(':'), QLatin1Char('-'))
                                                 : QString(),
                                  workbook ? QStringLiteral(".xlsx") : QStringLiteral(".csv"));
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("导出表格"), QDir(exportFolder()).filePath(name), kind);
    if (path.isEmpty()) {
        return;
    }
    if (workbook) {
        exportWorkbook(path);
    } else {
        exportCsv(path);
    }
}

void NotebookWindow::chooseChartFile(Chart which, const QString& kind) {
    const bool svg = kind == kSvgFilter;
    const QString base =
        which == Chart::CurrentVoltage ? QStringLiteral("伏安特性") : QStringLiteral("截止电压");
    const QString name = base + (svg ? QStringLiteral(".svg") : QStringLiteral(".png"));
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("导出图表"), QDir(exportFolder()).filePath(name), kind);
    if (!path.isEmpty()) {
        exportChart(which, path);
    }
}
