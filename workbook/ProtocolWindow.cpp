/*
 * Shows the workbook's current protocol, one tab per page, and passes the user's edits on to it.
 * Data goes round in a circle: buttons, shortcuts and name fields call the Workbook through
 * Dispatched, its Changed signal runs followBook, and followBook rebuilds the header texts and
 * tabs from the protocol. The handlers therefore do not update tables or tabs themselves. A tab
 * holds either a view given through SetSheetView or a table made here, and the tables made here
 * live only as long as they have a tab.
 */
#include "ProtocolWindow.h"

#include "Application.h"
#include "Forms.h"
#include "RecordsModel.h"
#include "Workbook.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <set>

namespace workbook {

namespace {

// The returned handler takes whatever arguments a signal carries, such as the checked flag of
// clicked, and drops them, so one form serves buttons, fields and shortcuts. It holds its own copy
// of `f`.
template <class F> auto Dispatched(F f)
{
    return [f](auto &&...) { Application()->Dispatch(f); };
}

const QString ProtocolFilter = QStringLiteral("Протокол лабораторной работы (*.jsonl)");

// An empty size counts as an unknown screen and gives a dash. The rate is rounded to whole hertz:
// 59.94 is shown as 60.
QString ScreenText(const ScreenInfo &s)
{
    if (s.size.isEmpty())
        return QStringLiteral("—");
    return QStringLiteral("%1, %2 × %3, %4 Гц")
        .arg(s.name)
        .arg(s.size.width())
        .arg(s.size.height())
        .arg(QLocale().toString(s.refreshHz, 'f', 0));
}

} // namespace

TProtocolWindow::TProtocolWindow(Workbook *book, QWidget *owner)
    : QWidget(owner, Qt::Window), book_(book), owner_(owner)
{
    setWindowTitle(QStringLiteral("Протокол лабораторной работы"));
    // Without this, the protocol window left open would keep the application running after its
    // other windows are closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Both questions go through replaceable functions, so the handlers below never open a dialog
    // directly.
    AskFileName = [this](const FileQuestion &q) { return AskWithFileDialog(this, q); };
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
    SaveButton = new QPushButton(QStringLiteral("Сохранить как…"), this);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {DeleteButton, UndoButton, ClearButton})
        buttons->addWidget(b);
    buttons->addStretch(1);
    for (QPushButton *b : {OpenButton, SaveButton})
        buttons->addWidget(b);
    Status = new QLabel(this);

    auto *all = new QVBoxLayout(this);
    all->addLayout(who);
    all->addWidget(SessionText);
    all->addLayout(buttons);
    all->addWidget(Tabs, 1);
    all->addWidget(Empty, 1);
    all->addWidget(Status);
    resize(1000, 760);

    // Either field sends both values, since SetStudent takes the name and the group together.
    connect(Student, &QLineEdit::editingFinished, this, Dispatched([this] {
                book_->SetStudent(Student->text().trimmed(), Group->text().trimmed());
            }));
    connect(Group, &QLineEdit::editingFinished, this, Dispatched([this] {
                book_->SetStudent(Student->text().trimmed(), Group->text().trimmed());
            }));
    connect(DeleteButton, &QPushButton::clicked, this, Dispatched([this] { DeleteSelected(); }));
    connect(UndoButton, &QPushButton::clicked, this, Dispatched([this] { book_->Undo(); }));
    connect(ClearButton, &QPushButton::clicked, this, Dispatched([this] { Clear(); }));
    connect(OpenButton, &QPushButton::clicked, this, Dispatched([this] { open(); }));
    connect(SaveButton, &QPushButton::clicked, this, Dispatched([this] { saveAs(); }));
    const std::pair<QKeySequence, std::function<void()>> keys[] = {
        {QKeySequence(Qt::Key_F3), [this] { Toggle(); }},
        {QKeySequence(Qt::Key_Delete), [this] { DeleteSelected(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { book_->Undo(); }},
    };
    for (const auto &[sequence, run] : keys) {
        auto *key = new QShortcut(sequence, this);
        // `keys` is gone when the constructor returns; the shortcut keeps working because
        // Dispatched copies `run`.
        connect(key, &QShortcut::activated, this, Dispatched(run));
    }
    connect(book_, &Workbook::Changed, this, [this] { followBook(); });
    // Changed reports only later changes, so the first filling is done by hand.
    followBook();
}

// Works before or after the tab exists: the title is kept in titles_, and followBook puts it on a
// tab already there.
void TProtocolWindow::SetPageTitle(const QString &page, const QString &title)
{
    titles_[page] = title;
    followBook();
}

// From now on the page has a tab even without records. A table made earlier for it is replaced:
// followBook prefers the view, the table ends up without a tab and is deleted there.
void TProtocolWindow::SetSheetView(const QString &page, QWidget *view)
{
    views_[page] = view;
    // The Qt::Widget flag makes a view that was a window of its own an embedded control.
    view->setParent(this, Qt::Widget);
    followBook();
}

// Null for a page that has its own view or no live records, as no table is kept for those.
QTableView *TProtocolWindow::TableOf(const QString &page) const
{
    const auto at = tables_.find(page);
    return at == tables_.end() ? nullptr : at->second;
}

// Can be called at any time and as often as needed: it compares the tabs with the pages and
// changes only what differs, so an unchanged tab keeps its widget and selection.
void TProtocolWindow::followBook()
{
    const Protocol &p = book_->Current();
    // A field being typed in is left alone, or a change elsewhere would wipe the unfinished text.
    // setText does not emit editingFinished, so filling the field does not write back to the book.
    if (!Student->hasFocus())
        Student->setText(p.header.student);
    if (!Group->hasFocus())
        Group->setText(p.header.group);
    const QString file = book_->FileName();
    SessionText->setText(
        QStringLiteral("%1. Начат: %2. ТВ: %3; монитор: %4.%5")
            .arg(p.header.labTitle,
                 p.header.started.isValid()
                     ? QLocale().toString(p.header.started, QLocale::ShortFormat)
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
    // After step i the tabs 0 to i match the pages 0 to i. With tabs A, B, C and pages A, C, step
    // 1 finds C at 2 and moves it to 1, giving A, C, B; the surplus B is cut off after the loop.
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const QString &page = pages[i];
        QWidget *tab = views_.count(page) ? views_[page] : nullptr;
        if (!tab) {
            if (!tables_.count(page)) {
                auto *table = new QTableView(this);
                table->setModel(new RecordsModel(book_, page, table));
                table->setSelectionBehavior(QAbstractItemView::SelectRows);
                table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
                table->verticalHeader()->hide();
                tables_[page] = table;
            }
            tab = tables_[page];
        }
        const QString title = titles_.count(page) ? titles_[page] : page;
        const int at = Tabs->indexOf(tab);
        if (at != int(i)) {
            if (at >= 0)
                Tabs->removeTab(at);
            Tabs->insertTab(int(i), tab, title);
        }
        Tabs->setTabText(int(i), title);
    }
    // removeTab only takes the widget out of the tabs and does not delete it, so the loop below
    // can still look at each table.
    while (Tabs->count() > int(pages.size()))
        Tabs->removeTab(Tabs->count() - 1);
    // A table whose page lost its records goes with its tab.
    for (auto it = tables_.begin(); it != tables_.end();) {
        if (Tabs->indexOf(it->second) < 0) {
            // Deletion waits for the event loop, as the change may have come from a handler still
            // working with this table.
            it->second->deleteLater();
            it = tables_.erase(it);
        } else {
            ++it;
        }
    }
    Tabs->setVisible(Tabs->count() > 0);
    Empty->setVisible(Tabs->count() == 0);
    UndoButton->setEnabled(book_->CanUndo());
}

// Acts on the current row only, even if several are selected, and does nothing without one.
void TProtocolWindow::DeleteSelected()
{
    auto *table = qobject_cast<QTableView *>(Tabs->currentWidget());
    // A sheet's own view holds its records' table among its parts.
    if (!table && Tabs->currentWidget())
        table = Tabs->currentWidget()->findChild<QTableView *>(RecordsTableName);
    if (!table || !table->currentIndex().isValid())
        return;
    // The cast is unchecked: a table found here, including one inside a sheet's own view under
    // RecordsTableName, must have a RecordsModel.
    const auto *model = static_cast<RecordsModel *>(table->model());
    // The id is fetched before the deletion, because the change that follows can remove the row or
    // the whole table.
    const int id = model->RecordId(table->currentIndex().row());
    book_->SetDeleted(id, true);
    Status->setText(QStringLiteral("Запись %1 удалена; Ctrl+Z вернёт её.").arg(id));
}

// Asks only when there are live records. The file name in the question is read before Close, while
// the book still has this protocol open.
void TProtocolWindow::Clear()
{
    const int records = int(book_->Current().Live().size());
    if (records > 0 &&
        !Confirm(QStringLiteral("Начать новый протокол? Записей в этом: %1; он останется в "
                                "файле «%2».")
                     .arg(records)
                     .arg(QDir::toNativeSeparators(book_->FileName()))))
        return;
    book_->Close();
    Status->setText(QStringLiteral("Начат новый протокол."));
}

void TProtocolWindow::saveAs()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString who = book_->Current().header.student;
    QString name =
        AskFileName({true, QStringLiteral("Сохранить протокол"),
                     QDir(folder).filePath((who.isEmpty() ? QStringLiteral("Протокол") : who) +
                                           QStringLiteral(".jsonl")),
                     ProtocolFilter});
    if (name.isEmpty())
        return;
    // A name typed as "lab" becomes "lab.jsonl", while "lab.JSONL" stays as it is.
    if (!name.endsWith(QLatin1String(".jsonl"), Qt::CaseInsensitive))
        name += QStringLiteral(".jsonl");
    // The status line is set after this call, so an exception leaves the former text instead of
    // announcing a save.
    book_->SaveAs(name);
    Status->setText(QStringLiteral("Протокол сохранён: %1").arg(QDir::toNativeSeparators(name)));
}

void TProtocolWindow::open()
{
    // The trailing slash makes the start path a folder, not a file name to propose.
    const QString name = AskFileName({false, QStringLiteral("Открыть протокол"),
                                      book_->Folder() + QStringLiteral("/"), ProtocolFilter});
    if (name.isEmpty())
        return;
    book_->Open(name);
    Status->setText(QStringLiteral("Открыт протокол: %1").arg(QDir::toNativeSeparators(name)));
}

TProtocolWindow::~TProtocolWindow()
{
    // The name fields lose the focus while the window's children are destroyed, after this
    // window has stopped being one: their editing-finished handlers must not run then.
    Student->disconnect(this);
    Group->disconnect(this);
}

// Hides a visible window; otherwise shows it where it last was. Only the first showing, with
// place_ still null, computes a place over the owner.
void TProtocolWindow::Toggle()
{
    if (isVisible()) {
        hide();
        return;
    }
    if (place_.isNull())
        place_ = FirstPlaceOver(owner_, size());
    setGeometry(place_);
    show();
    raise();
    activateWindow();
}

// Remembering the place here covers both ways of hiding, Toggle and the window's own close button.
void TProtocolWindow::hideEvent(QHideEvent *) { place_ = geometry(); }

} // namespace workbook
