#pragma once

// The protocol window "Протокол лабораторной работы" (F3 in either lab): who works, the
// session and its equipment, and a tab for each sheet that has records (a sheet's own view,
// or its records as a table). Records can be deleted and the deletion undone (Ctrl+Z); the
// protocol can be started anew, saved as a file and opened from one.

#include "FileQuestion.h"
#include "ProtocolReport.h"

#include <QWidget>

#include <functional>
#include <map>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace workbook {

class Workbook;

// The object name of the records' table (a RecordsModel's view) inside a sheet's own view: the
// record selected there is the one Delete deletes.
inline const QString RecordsTableName = QStringLiteral("Records");

class TProtocolWindow : public QWidget
{
    Q_OBJECT
public:
    TProtocolWindow(Workbook *book, QWidget *owner);
    ~TProtocolWindow() override;

    // The page's tab caption; a page without one shows its key. The tabs go in the order the
    // pages were first titled, those without a title after them.
    void SetPageTitle(const QString &page, const QString &title);
    // The page's own view of its sheet, shown as its tab whether or not it has records.
    void SetSheetView(const QString &page, QWidget *view);
    // The page's own section of the report (a sheet's records with their processing and plots);
    // a page without one is reported as its records.
    void SetSheetReport(const QString &page, report::SheetReport section);
    // Writes the report of the whole protocol as a PDF; a failure raises an Exception naming
    // the file.
    void WriteReport(const QString &fileName);
    // Deletes the record selected in the tab shown (Delete).
    void DeleteSelected();
    // Starts a new protocol, after asking; the one shown stays in its file.
    void Clear();
    // The page whose tab is shown; empty with no tab.
    QString ShownPage() const;
    // The page's sheet in a CSV file ("CSV…" saves the shown tab's): its records as a table
    // (RecordsCsv), or what the page's own sheet writes (SetSheetCsv).
    void SaveCsv(const QString &page, const QString &fileName) const;
    void SetSheetCsv(const QString &page, std::function<QByteArray()> csv);

    QLineEdit *Student;
    QLineEdit *Group;
    QLabel *SessionText;
    QLabel *Empty;
    QTabWidget *Tabs;
    QPushButton *DeleteButton;
    QPushButton *UndoButton;
    QPushButton *ClearButton;
    QPushButton *OpenButton;
    QPushButton *SaveButton;
    QPushButton *CsvButton;
    QPushButton *ReportButton;
    QLabel *Status;

    std::function<bool(const QString &question)> Confirm;
    std::function<QString(const FileQuestion &)> AskFileName;
    // Says what the user should know (lines of an opened protocol passed over).
    std::function<void(const QString &message)> Tell;

    // The table of a page's records, when the page has its tab as a table.
    QTableView *TableOf(const QString &page) const;

private:
    void followBook();
    // Ctrl+Z: undoes the last deletion or record, and says which.
    void undo();
    // Asks AskFileName, and keeps the folder of the file chosen for the next dialog.
    QString ask(FileQuestion question);
    void saveAs();
    void open();
    void saveCsv();
    void reportWithDialog();

    Workbook *book_;
    std::map<QString, QString> titles_;
    // The titled pages in the order their titles came: the order of the lab's pages.
    std::vector<QString> order_;
    // The file a protocol shown was opened from; it has no session file until it is changed.
    QString opened_;
    std::map<QString, QWidget *> views_;
    std::map<QString, QTableView *> tables_;
    std::map<QString, std::function<QByteArray()>> csvs_;
    std::map<QString, report::SheetReport> reports_;
};

} // namespace workbook
