/*
 * Shows a folder's protocols in a table and writes the shown rows out as CSV or a report.
 * OpenFolder scans the folder, joins the saved marks to the rows and hands them to the model; the
 * table sees them through the filter, which applyFilter sets from the group, lab and date fields.
 * Edited marks go the other way, from the model back to the folder. The folder last opened is
 * shared state: it places the marks and the suggested file names, and it is replaced only after a
 * new folder has been read.
 */
#include "GroupWindow.h"

#include "Application.h"
#include "GroupCsv.h"
#include "GroupMarks.h"
#include "GroupReport.h"
#include "GroupScan.h"
#include "ReportWriter.h"
#include "WholeFile.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <atomic>
#include <set>

namespace tvgroup {

GroupWindow::GroupWindow(QWidget *parent)
    : QMainWindow(parent), model_(new GroupModel(this)), filter_(new GroupFilter(this)),
      table_(new QTableView), groupChoice_(new QComboBox), labChoice_(new QComboBox),
      from_(new QDateEdit), to_(new QDateEdit), status_(new QLabel)
{
    setWindowTitle(QStringLiteral("Сводка группы"));
    filter_->setSourceModel(model_);
    // Sorting compares what the model gives under SortRole, not the displayed text.
    filter_->setSortRole(GroupModel::SortRole);
    table_->setModel(filter_);
    table_->setSortingEnabled(true);
    table_->sortByColumn(0, Qt::AscendingOrder);
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    table_->horizontalHeader()->setDefaultSectionSize(110);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);

    auto *open = new QPushButton(QStringLiteral("Открыть папку…"));
    auto *csv = new QPushButton(QStringLiteral("Сохранить CSV…"));
    auto *pdf = new QPushButton(QStringLiteral("Отчёт (PDF)…"));
    open->setObjectName(QStringLiteral("open"));
    csv->setObjectName(QStringLiteral("csv"));
    pdf->setObjectName(QStringLiteral("pdf"));
    // The item's data, not its text, is what applyFilter passes to the filter, so the wording can
    // change freely.
    labChoice_->addItem(QStringLiteral("Обе работы"), QString());
    labChoice_->addItem(LabName(RasterLab), RasterLab);
    labChoice_->addItem(LabName(ColourLab), ColourLab);
    groupChoice_->addItem(QStringLiteral("Все группы"), QString());
    for (QDateEdit *edit : {from_, to_}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        // The special text is shown while the field is at its minimum date, so 01.01.2000 serves
        // as "no date chosen"; applyFilter relies on the same convention.
        edit->setSpecialValueText(QStringLiteral("—"));
        edit->setMinimumDate(QDate(2000, 1, 1));
        edit->setDate(edit->minimumDate());
    }

    auto *bar = new QHBoxLayout;
    bar->addWidget(open);
    bar->addWidget(csv);
    bar->addWidget(pdf);
    bar->addSpacing(16);
    bar->addWidget(new QLabel(QStringLiteral("Группа:")));
    bar->addWidget(groupChoice_);
    bar->addWidget(new QLabel(QStringLiteral("Работа:")));
    bar->addWidget(labChoice_);
    bar->addWidget(new QLabel(QStringLiteral("с")));
    bar->addWidget(from_);
    bar->addWidget(new QLabel(QStringLiteral("по")));
    bar->addWidget(to_);
    bar->addStretch();
    auto *central = new QWidget;
    auto *column = new QVBoxLayout(central);
    column->addLayout(bar);
    column->addWidget(table_);
    status_->setWordWrap(true);
    column->addWidget(status_);
    setCentralWidget(central);
    table_->verticalHeader()->hide();
    table_->setWordWrap(false);
    resize(1000, 640);

    connect(open, &QPushButton::clicked, this, Dispatched([this] {
                const QString folder = QFileDialog::getExistingDirectory(
                    this, QStringLiteral("Папка с протоколами группы"), folder_);
                if (!folder.isEmpty())
                    OpenFolder(folder);
            }));
    connect(csv, &QPushButton::clicked, this, Dispatched([this] {
                const QString file = QFileDialog::getSaveFileName(
                    this, QStringLiteral("Сохранить CSV"),
                    QDir(folder_).filePath(QStringLiteral("сводка.csv")),
                    QStringLiteral("CSV (*.csv)"));
                if (!file.isEmpty())
                    SaveCsv(file);
            }));
    connect(pdf, &QPushButton::clicked, this, Dispatched([this] {
                const QString file = QFileDialog::getSaveFileName(
                    this, QStringLiteral("Отчёт (PDF)"),
                    QDir(folder_).filePath(QStringLiteral("сводка.pdf")),
                    QStringLiteral("PDF (*.pdf)"));
                if (!file.isEmpty())
                    SaveReport(file);
            }));
    // Connected only after the lists and dates have their first values, so filling them above does
    // not run the filter.
    connect(groupChoice_, &QComboBox::currentIndexChanged, this, [this] { applyFilter(); });
    connect(labChoice_, &QComboBox::currentIndexChanged, this, [this] { applyFilter(); });
    connect(from_, &QDateEdit::dateChanged, this, [this] { applyFilter(); });
    connect(to_, &QDateEdit::dateChanged, this, [this] { applyFilter(); });
    // The marks are written on each change, so there is no separate save step.
    connect(model_, &GroupModel::MarkChanged, this, Dispatched([this] { saveMarks(); }));
}

void GroupWindow::OpenFolder(const QString &folder)
{
    // Checked before anything in the window changes, so a wrong folder leaves the former table in
    // place.
    if (!QFileInfo(folder).isDir())
        throw Exception(
            QStringLiteral("Папка «%1» не найдена.").arg(QDir::toNativeSeparators(folder)));
    // A range of 0 to 0 shows a busy bar until the first file's callback sets the total.
    QProgressDialog progress(QStringLiteral("Чтение протоколов…"), QStringLiteral("Отмена"), 0, 0,
                             this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    std::atomic_bool cancel = false;
    // The scan runs on this thread and calls back after each file. With a window-modal dialog
    // setValue also processes pending events, which is how a click on the cancel button gets
    // noticed; without that call the window would stay frozen and the cancel unseen. A cancel
    // first seen after the last file does not mark the scan as cancelled, since nothing was left
    // unread.
    GroupScan scan = ScanGroup(
        folder,
        [&](int done, int total) {
            progress.setMaximum(total);
            progress.setValue(done);
            if (progress.wasCanceled())
                cancel = true;
        },
        &cancel);
    progress.reset();

    const QHash<QString, QString> marks = ReadMarks(folder);
    // The set drops repeats and sorts the names for the list; a row without a group adds an empty
    // name, listed under its own label.
    std::set<QString> groups;
    for (GroupRow &row : scan.rows) {
        // A file without a saved mark gets an empty string.
        row.mark = marks.value(row.file);
        groups.insert(row.group);
    }
    // Set after the scan and the reading of marks, so an exception from either leaves folder_
    // matching the rows still shown.
    folder_ = folder;
    setWindowTitle(QStringLiteral("Сводка группы — %1").arg(QDir::toNativeSeparators(folder)));
    // Rebuilding the list can change its current index, which would run the filter while the model
    // still holds the old rows. Signals stay blocked to the end of the function, and applyFilter
    // is called once by hand after SetRows.
    const QSignalBlocker block(groupChoice_);
    // The first item, all groups, stays, so the choice falls back to it for a new folder.
    while (groupChoice_->count() > 1)
        groupChoice_->removeItem(1);
    for (const QString &g : groups)
        groupChoice_->addItem(g.isEmpty() ? QStringLiteral("(без группы)") : g, g);
    // Counted before the rows are moved into the model, after which the vector's size can't be
    // relied on.
    const std::size_t read = scan.rows.size();
    model_->SetRows(std::move(scan.rows));
    // The lab and date choices carry over from the previous folder, so the table may show fewer
    // rows than the count in the status.
    applyFilter();

    QStringList lines{QStringLiteral("Протоколов прочитано: %1.").arg(read)};
    if (scan.cancelled)
        lines << QStringLiteral("Чтение прервано: показаны прочитанные до отмены.");
    if (!scan.refused.isEmpty())
        lines << QStringLiteral("Не прочитаны: %1").arg(scan.refused.join(QStringLiteral("; ")));
    status_->setText(lines.join(QLatin1Char(' ')));
}

std::vector<GroupRow> GroupWindow::shownRows() const
{
    std::vector<GroupRow> rows;
    // Walks the proxy's rows to keep the sorting and filtering seen on screen, mapping each back
    // to its place in the model. This needs the model's row i to be Rows()[i].
    for (int i = 0; i < filter_->rowCount(); ++i)
        rows.push_back(
            model_->Rows()[std::size_t(filter_->mapToSource(filter_->index(i, 0)).row())]);
    return rows;
}

void GroupWindow::SaveCsv(const QString &fileName) const
{
    // Only the rows that pass the filter are written, in the table's current order.
    workbook::WriteWholeFile(fileName, GroupCsv(shownRows()));
}

void GroupWindow::SaveReport(const QString &fileName) const
{
    workbook::report::WriteReport(fileName, GroupReport(shownRows(), folder_));
}

void GroupWindow::applyFilter()
{
    const auto date = [](const QDateEdit *edit) {
        // A field still showing the dash gives an invalid QDate, so the filter can tell it from a
        // chosen date.
        return edit->date() == edit->minimumDate() ? QDate() : edit->date();
    };
    filter_->SetFilter(groupChoice_->currentData().toString(), labChoice_->currentData().toString(),
                       date(from_), date(to_));
}

void GroupWindow::saveMarks()
{
    // Starts from the saved marks so that those of files not among the rows, refused or left
    // unread by a cancel, survive the rewrite. The loop takes all the model's rows, hidden ones
    // too, and insert replaces the old value, so a cleared mark overwrites the former one with an
    // empty string.
    QHash<QString, QString> marks = ReadMarks(folder_);
    for (const GroupRow &row : model_->Rows())
        marks.insert(row.file, row.mark);
    WriteMarks(folder_, marks);
}

} // namespace tvgroup
