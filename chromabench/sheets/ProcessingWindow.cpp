/*
 * Runs the processing window: the sheet is typed, measured or opened from a file, and the fit and
 * charts follow it. The button actions that change the sheet first add a record to the bound
 * workbook and then change the model, whose Recomputed signal refreshes the labels and charts.
 * Undo and other changes of the workbook go the opposite way: the sheet is rebuilt by replaying
 * the live records. The flag logging_ keeps the two directions apart. Until Bind is called, edits
 * stay in the table and are not recorded.
 */
#include "ProcessingWindow.h"

#include "Application.h"
#include "Forms.h"
#include "LuminanceRecords.h"
#include "ProcessingCharts.h"
#include "ProcessingCsv.h"
#include "ProcessingModel.h"
#include "ProcessingReport.h"
#include "WholeFile.h"
#include "Workbook.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace processing;

namespace {

const QString CsvFilter = QStringLiteral("Таблица CSV (*.csv)");
const QString PdfFilter = QStringLiteral("Документ PDF (*.pdf)");
const QString ChannelLabels[3] = {QStringLiteral("R (красный)"), QStringLiteral("G (зелёный)"),
                                  QStringLiteral("B (синий)")};

} // namespace

TProcessingWindow::TProcessingWindow(QWidget *owner) : QWidget(owner, Qt::Window)
{
    setWindowTitle(QStringLiteral("Обработка результатов измерений"));
    // An open processing window does not keep the application running once its other windows are
    // closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Both questions go through replaceable functions, so a caller can answer them without a
    // dialog; these are the defaults.
    AskFileName = [this](const FileQuestion &q) { return AskWithFileDialog(this, q); };
    Confirm = [this](const QString &question) {
        return QMessageBox::question(this, windowTitle(), question) == QMessageBox::Yes;
    };
    // The order matters: connecting needs the controls, and showFit fills labels and charts that
    // buildControls has made. It is called once by hand because the Recomputed signal was not
    // connected until now.
    buildControls();
    connectControls();
    showFit();
}

void TProcessingWindow::buildControls()
{
    Model = new ProcessingModel(this);
    Table = new QTableView(this);
    Table->setModel(Model);
    // Twelve colours fit side by side; a level has four decimals.
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Twelve columns of 62 take 744 of the window's initial width of 1000, which leaves room for
    // the row names.
    Table->horizontalHeader()->setDefaultSectionSize(62);
    Table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Table->setSelectionBehavior(QAbstractItemView::SelectItems);
    Table->setToolTip(QStringLiteral("Введите R, G, B и уровни или запишите их клавишей F5"));

    AddButton = new QPushButton(QStringLiteral("Добавить цвет"), this);
    RemoveButton = new QPushButton(QStringLiteral("Удалить цвет"), this);
    RecordButton = new QPushButton(QStringLiteral("Измерить цвет на ТВ (F5)"), this);
    RecordButton->setToolTip(QStringLiteral(
        "Измеряет нижний и верхний уровни сигнала средней строки ТВ на средней полосе "
        "страницы «Сигналы яркости и цветности» и записывает их в столбец этого цвета"));
    ClearButton = new QPushButton(QStringLiteral("Очистить"), this);
    ClearButton->setToolTip(QStringLiteral("Стирает измеренные уровни, цвета остаются"));
    OpenButton = new QPushButton(QStringLiteral("Открыть… (Ctrl+O)"), this);
    SaveButton = new QPushButton(QStringLiteral("Сохранить… (Ctrl+S)"), this);
    ReportButton = new QPushButton(QStringLiteral("Отчёт (PDF)…"), this);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {AddButton, RemoveButton, RecordButton, ClearButton})
        buttons->addWidget(b);
    buttons->addStretch(1);
    for (QPushButton *b : {OpenButton, SaveButton, ReportButton})
        buttons->addWidget(b);

    // The fit: one line per channel, slope, measured share, the standard's and the difference.
    auto *fit = new QGridLayout;
    FitCaption = new QLabel(this);
    FitCaption->setWordWrap(true);
    fit->addWidget(FitCaption, 0, 0, 1, 5);
    const QString heads[] = {QStringLiteral("Канал"), QStringLiteral("Наклон EY, мВ на единицу"),
                             QStringLiteral("Коэффициент (измерен)"), QStringLiteral("Стандарт"),
                             QStringLiteral("Разница")};
    for (int col = 0; col < 5; ++col) {
        auto *head = new QLabel(QStringLiteral("<b>%1</b>").arg(heads[col]), this);
        fit->addWidget(head, 1, col);
    }
    const QString shares[] = {QStringLiteral("cR"), QStringLiteral("cG"), QStringLiteral("cB")};
    // Row 0 of the grid holds the caption and row 1 the headings, so red, green and blue fall in
    // rows 2 to 4. The standard's shares are constant, so their labels are filled here and not
    // kept; showFit rewrites the other three.
    for (int ch = 0; ch < 3; ++ch) {
        fit->addWidget(new QLabel(shares[ch] + QStringLiteral(", ") + ChannelLabels[ch], this),
                       ch + 2, 0);
        SlopeTexts[ch] = new QLabel(this);
        ShareTexts[ch] = new QLabel(this);
        DifferenceTexts[ch] = new QLabel(this);
        fit->addWidget(SlopeTexts[ch], ch + 2, 1);
        fit->addWidget(ShareTexts[ch], ch + 2, 2);
        fit->addWidget(
            new QLabel(QLocale().toString(StandardShares[std::size_t(ch)], 'f', 3), this), ch + 2,
            3);
        fit->addWidget(DifferenceTexts[ch], ch + 2, 4);
    }
    // The empty sixth column takes the spare width, which keeps the five filled ones together on
    // the left.
    fit->setColumnStretch(5, 1);

    Charts = new ProcessingCharts(this);

    auto *all = new QVBoxLayout(this);
    all->addLayout(buttons);
    // Spare height is shared 3 to 4 between the table and the charts; the rows around them get
    // none.
    all->addWidget(Table, 3);
    all->addLayout(fit);
    all->addWidget(Charts, 4);
    Status = new QLabel(this);
    Status->setObjectName(QStringLiteral("Status"));
    all->addWidget(Status);
    resize(1000, 740);
}

void TProcessingWindow::connectControls()
{
    // Every path that changes the sheet ends in a recomputation, so this one connection keeps the
    // fit and charts current and the actions below need not refresh them.
    connect(Model, &ProcessingModel::Recomputed, this, [this] { showFit(); });
    connect(AddButton, &QPushButton::clicked, this, Dispatched([this] { AddColumn(); }));
    connect(RemoveButton, &QPushButton::clicked, this, Dispatched([this] { RemoveColumn(); }));
    connect(RecordButton, &QPushButton::clicked, this, Dispatched([this] { Record(); }));
    connect(ClearButton, &QPushButton::clicked, this, Dispatched([this] { ClearLevels(); }));
    connect(OpenButton, &QPushButton::clicked, this, Dispatched([this] { openWithDialog(); }));
    connect(SaveButton, &QPushButton::clicked, this, Dispatched([this] { saveWithDialog(); }));
    connect(ReportButton, &QPushButton::clicked, this, Dispatched([this] { reportWithDialog(); }));
    const std::pair<QKeySequence, std::function<void()>> keys[] = {
        {QKeySequence(Qt::Key_F5), [this] { Record(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_S), [this] { saveWithDialog(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_O), [this] { openWithDialog(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { Undo(); }},
    };
    for (const auto &[sequence, run] : keys) {
        // The shortcuts are children of the window, which is how Embed finds the one for Ctrl+Z.
        auto *key = new QShortcut(sequence, this);
        connect(key, &QShortcut::activated, this, Dispatched(run));
    }
}

void TProcessingWindow::showFit()
{
    // Reads the fit the model has already computed. Channels without a slope or share show a dash.
    // A slope of 0.0025 V per unit is shown as 2.5000 mV, with the user's decimal separator.
    const LuminanceFit &fit = Model->Fit();
    FitCaption->setText(
        QStringLiteral("Наклоны уровня яркости по R, G и B — метод наименьших квадратов через "
                       "начало координат, EY = sR·R + sG·G + sB·B, %1 с заполненными "
                       "R, G, B и уровнями; коэффициенты cR, cG, cB — каждый наклон, делённый "
                       "на их сумму.")
            .arg(OverColours(fit.colours)));
    for (std::size_t ch = 0; ch < 3; ++ch) {
        const auto &slope = fit.slopes[ch];
        SlopeTexts[ch]->setText(slope ? QLocale().toString(*slope * 1000, 'f', 4)
                                      : QStringLiteral("—"));
        ShareTexts[ch]->setText(SheetNumber(fit.shares[ch]));
        DifferenceTexts[ch]->setText(SheetNumber(
            fit.shares[ch] ? std::optional(*fit.shares[ch] - StandardShares[ch]) : std::nullopt));
    }
    Charts->Show(Model->Measurements(), fit);
}

// Call this when the window becomes part of the protocol window. The loop runs over a list of its
// own, so deleting a shortcut does not disturb it; F5, Ctrl+S and Ctrl+O keep working.
void TProcessingWindow::Embed()
{
    // The protocol window's Ctrl+Z does the same for the whole window; two shortcuts of one
    // key in one window would both stay silent.
    for (QShortcut *key : findChildren<QShortcut *>())
        if (key->key() == QKeySequence(Qt::CTRL | Qt::Key_Z))
            delete key;
}

void TProcessingWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A column recorded while the sheet was hidden comes into view now that the table has
    // its size: scrolled before it was ever shown, the table showed no column at all.
    if (Table->currentIndex().isValid())
        Table->scrollTo(Table->currentIndex());
}

StripeLevels TProcessingWindow::Record()
{
    // The measurement comes first, so if it throws, neither the workbook nor the sheet has
    // changed.
    const StripeLevels m = MeasureStripe();
    // On the disk first: a record that cannot be written is not shown either.
    log(MeasuredFields(m.r, m.g, m.b, m.lowerVolts, m.upperVolts));
    // The model does not report this write through Typed, so the measurement is recorded once, by
    // the call above.
    const int column = Model->Record(m.r, m.g, m.b, m.lowerVolts, m.upperVolts);
    // The lower level becomes the current cell, but the scroll goes to the upper one, the last
    // typed row. In a hidden window only the current cell is set, and showEvent scrolls to it
    // later.
    Table->setCurrentIndex(Model->index(RowLower, column));
    if (isVisible())
        Table->scrollTo(Model->index(RowUpper, column));
    return m;
}

void TProcessingWindow::AddColumn()
{
    // The old column count is the index of the new last column: with twelve colours the new one is
    // number 12, counted from 0. It is taken before the insertion because the record needs it too.
    const int column = Model->columnCount();
    log(ColumnAddedFields(column));
    Model->insertColumns(column, 1);
    Table->setCurrentIndex(Model->index(RowR, column));
}

void TProcessingWindow::RemoveColumn()
{
    if (Model->columnCount() == 0)
        return;
    const QModelIndex current = Table->currentIndex();
    // Without a current cell the last column goes. The index is read before the removal, which may
    // move the current cell.
    const int column = current.isValid() ? current.column() : Model->columnCount() - 1;
    log(ColumnRemovedFields(column));
    Model->removeColumns(column, 1);
}

void TProcessingWindow::ClearLevels()
{
    // Any text counts, even one that cannot be read as a number. With nothing to erase there is
    // neither a question nor a record, so no empty step lands in the undo history.
    const bool any =
        std::any_of(Model->Columns().begin(), Model->Columns().end(), [](const SheetColumn &c) {
            return !c[RowLower].isEmpty() || !c[RowUpper].isEmpty();
        });
    if (!any)
        return;
    if (!Confirm(QStringLiteral("Стереть измеренные уровни всех цветов? Цвета останутся; "
                                "вернуть уровни можно клавишами Ctrl+Z.")))
        return;
    // Only a confirmed clearing is recorded. The record comes before the change, so a failure to
    // write it leaves the levels on the sheet.
    log(LevelsClearedFields());
    Model->ClearLevels();
}

// Ties the sheet to a workbook, which must not be null, and at once replaces whatever the sheet
// held with what the records give.
void TProcessingWindow::Bind(workbook::Workbook *book)
{
    book_ = book;
    Model->Typed = [this](int column, int row, const QString &text) {
        log(TypedFields(column, row, text));
    };
    // A change signalled while log() runs is this window's own, and the caller updates the model
    // itself; following it too would rebuild the sheet in the middle of the edit. Other changes,
    // undo among them, are followed.
    connect(book, &workbook::Workbook::Changed, this, [this] {
        if (!logging_)
            followBook();
    });
    // A sheet whose colours were measured before the window was made (F5 in the main window)
    // has the last of them current, as if measured here: the window shows it in view.
    if (const int last = followBook(); last >= 0)
        Table->setCurrentIndex(Model->index(RowLower, last));
}

void TProcessingWindow::log(const RecordFields &fields)
{
    if (!book_)
        return;
    // The guard puts the flag back even when Add throws. Otherwise the window would ignore all
    // later changes of the workbook.
    QScopedValueRollback<bool> guard(logging_, true);
    book_->Add(LuminancePageKey, fields.settings, fields.answer);
}

// Rebuilds the sheet from the live records in the order the workbook gives them. Returns the
// column measured last, or a negative number when there is none. It uses book_ unchecked, so Bind
// must have set it.
int TProcessingWindow::followBook()
{
    SheetReplay replay;
    for (const workbook::Record *r : book_->Current().Live(LuminancePageKey))
        replay.Apply(*r);
    // SetColumns does not call Typed, so a replay writes no new records.
    Model->SetColumns(replay.Columns());
    return replay.LastMeasured();
}

void TProcessingWindow::Undo()
{
    // The sheet is not touched here: the workbook's Changed signal leads to followBook, which
    // replays what is left.
    if (book_)
        book_->Undo();
}

void TProcessingWindow::SaveCsv(const QString &fileName) const
{
    // Only the typed columns are saved; the computed rows follow from them again when the file is
    // opened.
    workbook::WriteWholeFile(fileName, SheetCsv(Model->Columns()));
}

void TProcessingWindow::OpenCsv(const QString &fileName)
{
    const SheetReading reading = ReadSheetCsv(workbook::ReadChosenFile(fileName, CsvLimitBytes));
    // The whole file is read and checked before anything changes, so a bad line leaves both the
    // records and the current sheet as they were.
    if (reading.badLine > 0)
        throw Exception(QStringLiteral("Файл \"%1\" не прочитан: строка %2 — %3.")
                            .arg(QDir::toNativeSeparators(fileName))
                            .arg(reading.badLine)
                            .arg(reading.problem));
    // The record is given the columns as well as the file name, so it does not depend on the file
    // being there later.
    log(SheetOpenedFields(QDir::toNativeSeparators(fileName), reading.columns));
    Model->SetColumns(reading.columns);
}

void TProcessingWindow::WriteReport(const QString &fileName)
{
    WriteProcessingReport(fileName, reportContent());
}

workbook::report::Section TProcessingWindow::ReportSection()
{
    return LuminanceSection(reportContent());
}

ReportContent TProcessingWindow::reportContent()
{
    // The content points to the window's own model and charts, so it must not outlive the window.
    // Without a CurrentTrace function the trace is empty and the report has no trace figure.
    return {Model, Charts, CurrentTrace ? CurrentTrace() : ReportTrace{}};
}

QString TProcessingWindow::ask(bool save, const QString &caption, const QString &name,
                               const QString &filter)
{
    const QString chosen =
        AskFileName(FileQuestion{save, caption, workbook::InDialogFolder(name), filter});
    // A cancelled question gives an empty name, which is passed on to the caller and leaves the
    // remembered folder alone.
    if (!chosen.isEmpty())
        workbook::RememberDialogFolder(chosen);
    return chosen;
}

void TProcessingWindow::saveWithDialog()
{
    const QString name =
        workbook::WithSuffix(ask(true, QStringLiteral("Сохранить таблицу измерений"),
                                 QStringLiteral("Измерения.csv"), CsvFilter),
                             QStringLiteral(".csv"));
    // The test for a cancelled question comes after WithSuffix, so it relies on an empty name
    // staying empty there.
    if (name.isEmpty())
        return;
    SaveCsv(name);
    // Reached only when the file has been written; an exception from SaveCsv leaves the earlier
    // status text.
    Status->setText(workbook::SavedText(name));
}

void TProcessingWindow::openWithDialog()
{
    const QString name = ask(false, QStringLiteral("Открыть таблицу измерений"),
                             QStringLiteral("Измерения.csv"), CsvFilter);
    if (name.isEmpty())
        return;
    // The chosen name is used as it is, with no suffix added, because it has to match an existing
    // file.
    OpenCsv(name);
    Status->setText(QStringLiteral("Открыто: %1").arg(QDir::toNativeSeparators(name)));
}

void TProcessingWindow::reportWithDialog()
{
    const QString name = workbook::WithSuffix(
        ask(true, QStringLiteral("Сохранить отчёт"), QStringLiteral("Отчёт.pdf"), PdfFilter),
        QStringLiteral(".pdf"));
    if (name.isEmpty())
        return;
    // The report shows the sheet, fit and trace of this moment, taken after the file name has been
    // chosen.
    WriteReport(name);
    Status->setText(workbook::SavedText(name));
}
