/*
 * Shows the protocol held by a Workbook, with a tab for each page that has its own view or
 * records, and carries out the user's actions on it. The window keeps no copy of the records:
 * actions call the workbook, and its Changed signal brings followBook, which refreshes the fields,
 * tabs and buttons from the current protocol. Titles, views, reports and CSV makers are registered
 * by page key and looked up when needed. The lower-case file actions ask for a name through `ask`,
 * treat an empty answer as cancelled, and set the status line after the work is done.
 */
#include "ProtocolWindow.h"

#include "Application.h"
#include "Decimals.h"
#include "Forms.h"
#include "RecordsCsv.h"
#include "RecordsModel.h"
#include "RecordsTable.h"
#include "ReportWriter.h"
#include "WholeFile.h"
#include "Workbook.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <set>

namespace workbook {

namespace {

const QString ProtocolFilter = QStringLiteral("Протокол лабораторной работы (*.jsonl)");
const QString CsvFilter = QStringLiteral("Таблица CSV (*.csv)");

QString ScreenText(const ScreenInfo &s)
{
    // QSize counts as empty when either side is zero or less, which is also what a screen missing
    // from the session line reads as.
    if (s.size.isEmpty())
        return QStringLiteral("—");
    return QStringLiteral("%1, %2 × %3, %4 Гц")
        .arg(s.name)
        .arg(s.size.width())
        .arg(s.size.height())
        .arg(ShownLocale().toString(s.refreshHz, 'f', 0));
}

// A person's name as the start of a file's name: "Иванов И. И." gives "Иванов И. И.pdf", not a
// name ending in two dots.
QString NameForFile(const QString &who, const QString &otherwise, const QString &suffix)
{
    QString name = who;
    while (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    // A name made of dots and spaces alone is chopped to nothing and falls back to `otherwise`.
    return (name.isEmpty() ? otherwise : name) + suffix;
}

} // namespace

TProtocolWindow::TProtocolWindow(Workbook *book, QWidget *owner)
    : QWidget(owner, Qt::Window), book_(book)
{
    setWindowTitle(QStringLiteral("Протокол лабораторной работы"));
    // Without this an open protocol window would keep the application running after its other
    // windows are closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The questions and messages of this class go through these three callables, so replacing one
    // changes the dialog everywhere it is used here.
    AskFileName = [this](const FileQuestion &q) { return AskWithFileDialog(this, q); };
    Tell = [this](const QString &message) { QMessageBox::warning(this, windowTitle(), message); };
    Confirm = [this](const QString &question) {
        return QMessageBox::question(this, windowTitle(), question) == QMessageBox::Yes;
    };

    Student = new QLineEdit(this);
    Student->setPlaceholderText(QStringLiteral("фамилия и инициалы"));
    Group = new QLineEdit(this);
    Group->setPlaceholderText(QStringLiteral("группа"));
    Group->setMaximumWidth(120);
    SessionText = new QLabel(this);
    SessionText->setWordWrap(true);
    auto *who = new QHBoxLayout;
    who->addWidget(new QLabel(QStringLiteral("Студент:"), this));
    who->addWidget(Student, 2);
    who->addWidget(new QLabel(QStringLiteral("Группа:"), this));
    who->addWidget(Group, 1);

    Tabs = new QTabWidget(this);
    Empty =
        new QLabel(QStringLiteral("Записей пока нет: откройте страницу опыта и нажмите F5."), this);
    Empty->setAlignment(Qt::AlignCenter);

    DeleteButton = new QPushButton(QStringLiteral("Удалить запись (Delete)"), this);
    UndoButton = new QPushButton(QStringLiteral("Отменить (Ctrl+Z)"), this);
    ClearButton = new QPushButton(QStringLiteral("Очистить"), this);
    ClearButton->setToolTip(QStringLiteral("Начинает новый протокол; этот остаётся в своём файле"));
    OpenButton = new QPushButton(QStringLiteral("Открыть…"), this);
    OpenButton->setToolTip(QStringLiteral("Открывает сохранённый протокол (Ctrl+Shift+O)"));
    SaveButton = new QPushButton(QStringLiteral("Сохранить как…"), this);
    SaveButton->setToolTip(QStringLiteral("Сохраняет весь протокол в файл (Ctrl+Shift+S)"));
    CsvButton = new QPushButton(QStringLiteral("CSV…"), this);
    CsvButton->setToolTip(QStringLiteral("Сохраняет лист открытой вкладки таблицей CSV"));
    ReportButton = new QPushButton(QStringLiteral("Отчёт (PDF)…"), this);
    ReportButton->setToolTip(QStringLiteral("Отчёт по всему протоколу: студент, оборудование, "
                                            "таблицы, результаты, графики и поле для оценки"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {DeleteButton, UndoButton, ClearButton})
        buttons->addWidget(b);
    buttons->addStretch(1);
    for (QPushButton *b : {OpenButton, SaveButton, CsvButton, ReportButton})
        buttons->addWidget(b);
    Status = new QLabel(this);

    auto *all = new QVBoxLayout(this);
    all->addLayout(who);
    all->addWidget(SessionText);
    all->addLayout(buttons);
    // The tabs and the hint have the same stretch and share the same place; followBook shows one
    // and hides the other.
    all->addWidget(Tabs, 1);
    all->addWidget(Empty, 1);
    all->addWidget(Status);
    resize(1000, 760);

    // SetStudent takes both names, so leaving either field sends the two together. The signal
    // comes on Enter as well as on losing the focus.
    connect(Student, &QLineEdit::editingFinished, this, Dispatched([this] {
                book_->SetStudent(Student->text().trimmed(), Group->text().trimmed());
            }));
    connect(Group, &QLineEdit::editingFinished, this, Dispatched([this] {
                book_->SetStudent(Student->text().trimmed(), Group->text().trimmed());
            }));
    connect(DeleteButton, &QPushButton::clicked, this, Dispatched([this] { DeleteSelected(); }));
    connect(UndoButton, &QPushButton::clicked, this, Dispatched([this] { undo(); }));
    connect(ClearButton, &QPushButton::clicked, this, Dispatched([this] { Clear(); }));
    connect(OpenButton, &QPushButton::clicked, this, Dispatched([this] { open(); }));
    connect(SaveButton, &QPushButton::clicked, this, Dispatched([this] { saveAs(); }));
    connect(CsvButton, &QPushButton::clicked, this, Dispatched([this] { saveCsv(); }));
    connect(ReportButton, &QPushButton::clicked, this, Dispatched([this] { reportWithDialog(); }));
    // These repeat the buttons' actions; the button texts and tooltips name the same keys and must
    // be changed along with them.
    const std::pair<QKeySequence, std::function<void()>> keys[] = {
        {QKeySequence(Qt::Key_Delete), [this] { DeleteSelected(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { undo(); }},
        // Ctrl+S and Ctrl+O are left to a sheet's own view (a table of its own saved and opened).
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { saveAs(); }},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), [this] { open(); }},
    };
    for (const auto &[sequence, run] : keys) {
        auto *key = new QShortcut(sequence, this);
        connect(key, &QShortcut::activated, this, Dispatched(run));
    }
    connect(book_, &Workbook::Changed, this, [this] { followBook(); });
    // No Changed has arrived yet, so the first fill is made by hand. It has to come after all the
    // widgets above are created, since followBook uses them.
    followBook();
}

// A page takes its place in the tab order from its first title; giving it another title later
// renames the tab and leaves it where it is. The test must precede the assignment, which makes the
// page known.
void TProtocolWindow::SetPageTitle(const QString &page, const QString &title)
{
    if (!titles_.count(page))
        order_.push_back(page);
    titles_[page] = title;
    followBook();
}

// Puts the page's own view in place of the plain records table. If that table already had a tab,
// the followBook called here pushes it out and destroys it.
void TProtocolWindow::SetSheetView(const QString &page, QWidget *view)
{
    views_[page] = view;
    // The Qt::Widget flag makes a view built as a separate window an embedded one, which a tab
    // needs.
    view->setParent(this, Qt::Widget);
    followBook();
}

// The section maker is kept and not run until a report is written, so it sees the protocol as it
// is then; nothing on screen depends on it, hence no followBook.
void TProtocolWindow::SetSheetReport(const QString &page, report::SheetReport section)
{
    reports_[page] = std::move(section);
}

void TProtocolWindow::WriteReport(const QString &fileName)
{
    // The name typed in the window counts even before its field is left.
    book_->SetStudent(Student->text().trimmed(), Group->text().trimmed());
    // Current() is read after SetStudent, so the report's header is built from the names just
    // sent.
    report::WriteReport(fileName, report::ProtocolDocument(book_->Current(), titles_, reports_));
}

// Gives null for a page shown by its own view or without a tab. The table can be destroyed by a
// later followBook, so the pointer should not be kept across changes to the workbook.
QTableView *TProtocolWindow::TableOf(const QString &page) const
{
    const auto at = tables_.find(page);
    return at == tables_.end() ? nullptr : at->second;
}

// Brings the whole window in line with the workbook. It can run at any time and repeatedly: tabs
// already in place are not moved, so the user's open tab and selection are not disturbed without
// need.
void TProtocolWindow::followBook()
{
    const Protocol &p = book_->Current();
    // A field being typed in is left alone, or a change arriving meanwhile would overwrite the
    // unfinished name.
    if (!Student->hasFocus())
        Student->setText(p.header.student);
    if (!Group->hasFocus())
        Group->setText(p.header.group);
    const QString file = book_->FileName();
    // The texts are passed in a single arg call, which fills the places in one pass: a percent
    // sign followed by a digit in a title or file name is not taken for a place to fill.
    SessionText->setText(
        QStringLiteral("%1. Начат: %2. ТВ: %3; монитор: %4.%5")
            .arg(p.header.labTitle,
                 p.header.started.isValid()
                     ? ShownLocale().toString(p.header.started, QLocale::ShortFormat)
                     : QStringLiteral("с первой записью"),
                 ScreenText(p.header.tv), ScreenText(p.header.monitor),
                 file.isEmpty() ? QString()
                                : QStringLiteral(" Файл: %1").arg(QDir::toNativeSeparators(file))));

    // The pages that have a tab: their own views, then those with records, in order of the
    // first record.
    std::vector<QString> pages;
    for (const auto &[page, view] : views_)
        pages.push_back(page);
    for (const Record *r : p.Live())
        if (std::find(pages.begin(), pages.end(), r->page) == pages.end())
            pages.push_back(r->page);
    // In the lab's order of its pages, as their titles were given; pages without a title after.
    const auto rank = [this](const QString &page) {
        // A page without a title gets order_.size(), one past the last titled page.
        return std::find(order_.begin(), order_.end(), page) - order_.begin();
    };
    // With titles given for "setup" then "noise", the pages "other", "noise", "setup" rank 2, 1, 0
    // and become "setup", "noise", "other". The sort is stable so that untitled pages, which tie,
    // keep the order they were gathered in.
    std::stable_sort(pages.begin(), pages.end(),
                     [&](const QString &a, const QString &b) { return rank(a) < rank(b); });
    // After step i the tabs 0 to i are final, so a tab found elsewhere lies further right and
    // moving it disturbs none of them. From tabs A, B, C and pages A, C, the second step brings C
    // to place 1 and leaves B last, for the loop below to remove.
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const QString &page = pages[i];
        QWidget *tab = views_.count(page) ? views_[page] : nullptr;
        if (!tab) {
            if (!tables_.count(page))
                tables_[page] = NewRecordsTable(book_, page, this);
            tab = tables_[page];
        }
        // The page's key serves as the title until one is given.
        const QString title = titles_.count(page) ? titles_[page] : page;
        const int at = Tabs->indexOf(tab);
        if (at != int(i)) {
            if (at >= 0)
                Tabs->removeTab(at);
            Tabs->insertTab(int(i), tab, title);
        }
        // This is outside the condition because a tab already in place may have been given a new
        // title.
        Tabs->setTabText(int(i), title);
    }
    // removeTab does not delete the widget. The pages' own views are always in `pages`, so what
    // goes here is a plain table, or a widget replaced by another.
    while (Tabs->count() > int(pages.size()))
        Tabs->removeTab(Tabs->count() - 1);
    // A table whose page lost its records goes with its tab.
    for (auto it = tables_.begin(); it != tables_.end();) {
        if (Tabs->indexOf(it->second) < 0) {
            // Deletion waits for the event loop because DeleteSelected still uses the table and
            // its model after SetDeleted, and removing a page's last record can lead here during
            // that call.
            it->second->deleteLater();
            it = tables_.erase(it);
        } else {
            ++it;
        }
    }
    Tabs->setVisible(Tabs->count() > 0);
    Empty->setVisible(Tabs->count() == 0);
    UndoButton->setEnabled(book_->CanUndo());
    CsvButton->setEnabled(Tabs->count() > 0);
}

void TProtocolWindow::DeleteSelected()
{
    auto *table = qobject_cast<QTableView *>(Tabs->currentWidget());
    // A sheet's own view holds its records' table among its parts.
    if (!table && Tabs->currentWidget())
        table = Tabs->currentWidget()->findChild<QTableView *>(RecordsTableName);
    // The current index is invalid when no row has been chosen, and then Delete does nothing.
    if (!table || !table->currentIndex().isValid())
        return;
    // The cast is unchecked: a view may give the name RecordsTableName only to a table whose model
    // is directly a RecordsModel, with no proxy between.
    const auto *model = static_cast<RecordsModel *>(table->model());
    // The row and id are taken before the deletion, which shifts the rows. Of five rows, deleting
    // row 1 selects row 1 again, now the next record; deleting row 4 leaves four rows and selects
    // row 3.
    const int row = table->currentIndex().row();
    const int id = model->RecordId(row);
    book_->SetDeleted(id, true);
    // The next record takes the deleted one's place (the last when it was the last), so that
    // Delete pressed again deletes on.
    if (const int rows = model->rowCount(); rows > 0)
        table->selectRow(std::min(row, rows - 1));
    Status->setText(QStringLiteral("Запись %1 удалена; Ctrl+Z вернёт её.").arg(id));
}

void TProtocolWindow::undo()
{
    // The record the undoing changes: a deletion brought back, or the last one made taken back.
    std::vector<bool> deleted;
    // The flags are copied before Undo, which reports just success or failure; comparing them
    // afterwards shows which record it touched.
    for (const Record &r : book_->Current().records)
        deleted.push_back(r.deleted);
    if (!book_->Undo()) {
        Status->setText(QStringLiteral("Отменять нечего."));
        return;
    }
    const std::vector<Record> &records = book_->Current().records;
    // Both sizes bound the loop, as the list may differ in length after the undoing.
    for (std::size_t i = 0; i < records.size() && i < deleted.size(); ++i) {
        if (records[i].deleted == deleted[i])
            continue;
        // A record that is deleted now was live before, so its making was undone; one that is live
        // now had its deletion undone.
        Status->setText(records[i].deleted
                            ? QStringLiteral("Запись %1 отменена.").arg(records[i].id)
                            : QStringLiteral("Удаление записи %1 отменено: она снова в протоколе.")
                                  .arg(records[i].id));
        return;
    }
    // Reached when no flag differs, so the message names no record.
    Status->setText(QStringLiteral("Последнее действие отменено."));
}

void TProtocolWindow::Clear()
{
    const int records = int(book_->Current().Live().size());
    // An empty protocol is replaced without a question. The message is built before Close and
    // before opened_ is cleared, as it needs the file name: the workbook's own, or the opened file
    // while the workbook has none.
    if (records > 0 &&
        !Confirm(QStringLiteral("Начать новый протокол? Записей в этом: %1; он останется в "
                                "файле «%2».")
                     .arg(records)
                     .arg(QDir::toNativeSeparators(
                         book_->FileName().isEmpty() ? opened_ : book_->FileName()))))
        return;
    book_->Close();
    opened_.clear();
    Status->setText(QStringLiteral("Начат новый протокол."));
}

QString TProtocolWindow::ask(FileQuestion question)
{
    const QString name = AskFileName(question);
    // A cancelled dialog gives an empty name and leaves the remembered folder unchanged.
    if (!name.isEmpty())
        RememberDialogFolder(name);
    return name;
}

void TProtocolWindow::saveAs()
{
    const QString name = WithSuffix(
        ask({true, QStringLiteral("Сохранить протокол"),
             InDialogFolder(NameForFile(book_->Current().header.student, QStringLiteral("Протокол"),
                                        QStringLiteral(".jsonl"))),
             ProtocolFilter}),
        QStringLiteral(".jsonl"));
    // The test comes after WithSuffix, so cancelling relies on WithSuffix keeping an empty name
    // empty; saveCsv and reportWithDialog rely on the same.
    if (name.isEmpty())
        return;
    book_->SaveAs(name);
    // Set last, so that a SaveAs that throws does not leave a message of success.
    Status->setText(SavedText(name));
}

void TProtocolWindow::open()
{
    // The session files are in the protocols folder: the first dialog starts there.
    const QString name = ask({false, QStringLiteral("Открыть протокол"),
                              DialogFolder(book_->Folder()) + QStringLiteral("/"), ProtocolFilter});
    if (name.isEmpty())
        return;
    const QString skipped = book_->Open(name);
    // Assigned after Open, so a file that failed to open by throwing is not taken for the one
    // shown.
    opened_ = name; // the protocol shown is in that file until a change starts a session file
    Status->setText(QStringLiteral("Открыт протокол: %1").arg(QDir::toNativeSeparators(name)));
    // Lines passed over are said in a box: the student should know the protocol is not whole.
    if (!skipped.isEmpty())
        Tell(QStringLiteral("Протокол \"%1\" открыт не весь. %2")
                 .arg(QDir::toNativeSeparators(name), skipped));
}

// Goes from the widget to its page and not from the tab's title, since two pages may have the same
// title. Gives an empty key when there are no tabs.
QString TProtocolWindow::ShownPage() const
{
    const QWidget *tab = Tabs->currentWidget();
    for (const auto &[page, view] : views_)
        if (view == tab)
            return page;
    for (const auto &[page, table] : tables_)
        if (table == tab)
            return page;
    return {};
}

// The function is called at each save and not here, so it gives the sheet as it stands at that
// moment.
void TProtocolWindow::SetSheetCsv(const QString &page, std::function<QByteArray()> csv)
{
    csvs_[page] = std::move(csv);
}

// Writes without asking for a name. A maker registered for the page takes precedence over the
// table of its live records.
void TProtocolWindow::SaveCsv(const QString &page, const QString &fileName) const
{
    const auto own = csvs_.find(page);
    WriteWholeFile(fileName,
                   own != csvs_.end() ? own->second() : RecordsCsv(book_->Current().Live(page)));
}

void TProtocolWindow::saveCsv()
{
    const QString page = ShownPage();
    if (page.isEmpty())
        return;
    const QString title = titles_.count(page) ? titles_.at(page) : page;
    // A sheet shown before its first record has no table yet: no file of headings alone.
    if (!csvs_.count(page) && book_->Current().Live(page).empty()) {
        Status->setText(QStringLiteral("На листе «%1» пока нет записей.").arg(title));
        return;
    }
    const QString name =
        WithSuffix(ask({true, QStringLiteral("Сохранить лист «%1» в CSV").arg(title),
                        InDialogFolder(title + QStringLiteral(".csv")), CsvFilter}),
                   QStringLiteral(".csv"));
    if (name.isEmpty())
        return;
    SaveCsv(page, name);
    Status->setText(SavedText(name));
}

void TProtocolWindow::reportWithDialog()
{
    // The suggested name comes from the field and not from the workbook, because WriteReport sends
    // the typed name there before the report is made.
    const QString name = WithSuffix(
        ask({true, QStringLiteral("Отчёт по протоколу (PDF)"),
             InDialogFolder(NameForFile(Student->text().trimmed(), QStringLiteral("Отчёт"),
                                        QStringLiteral(".pdf"))),
             QStringLiteral("Документ PDF (*.pdf)")}),
        QStringLiteral(".pdf"));
    if (name.isEmpty())
        return;
    WriteReport(name);
    Status->setText(SavedText(name));
}

// The child widgets are destroyed by the QWidget base after this body and after the members of
// this class, so the disconnecting has to be done here.
TProtocolWindow::~TProtocolWindow()
{
    // The name fields lose the focus while the window's children are destroyed, after this
    // window has stopped being one: their editing-finished handlers must not run then.
    Student->disconnect(this);
    Group->disconnect(this);
}

} // namespace workbook
