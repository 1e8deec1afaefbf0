/*
 * Ties a workbook of session records to the program: its folder, the description of the screens,
 * the F3 window and the closing at exit. InstallLabProtocol() makes the book and hands it the
 * callbacks for describing the screens and asking for a folder. AskToResumeSession() is a separate
 * step, which passes a message box to OfferOpenSession() as its question, so that function itself
 * shows no window.
 */
#include "LabProtocol.h"

#include "Application.h"
#include "FileQuestion.h"
#include "ProtocolWindow.h"
#include "SessionFile.h"
#include "TvChoiceSettings.h"
#include "TvModeSwitch.h"
#include "Unit_FormTv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace {

QString &FolderOverride()
{
    // Made on first use and kept until the program ends; both the reading and the overriding
    // function work on this one string.
    static QString folder;
    return folder;
}

workbook::ScreenInfo InfoOf(const QScreen *screen, QSize deviceSize, double refreshHz)
{
    // Without a screen the size and the rate are dropped too, and the header gets an empty entry.
    if (!screen)
        return {};
    return {screen->name(), deviceSize, refreshHz};
}

QString RecordsWord(int n)
{
    const int tens = n % 100, ones = n % 10;
    // 1 and 21 give "запись", but 11 does not; 2 and 22 give "записи", while 12 to 14 fall through
    // to "записей".
    if (ones == 1 && tens != 11)
        return QStringLiteral("запись");
    if (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14))
        return QStringLiteral("записи");
    return QStringLiteral("записей");
}

} // namespace

QString ProtocolFolder()
{
    return FolderOverride().isEmpty() ? workbook::DefaultProtocolFolder() : FolderOverride();
}

// InstallLabProtocol() asks for the folder once, when it makes the book, so an override has to
// come before it.
void OverrideProtocolFolder(const QString &folder) { FolderOverride() = folder; }

void DescribeScreens(workbook::SessionHeader &header)
{
    // The rates are those of the modes the outputs run (a TV switched to
    // 50 Hz says 50), as the pages and the line under them say.
    if (Form_Tv) {
        // A widget has no window handle until its native window is made; the TV's entry is then
        // empty.
        const QWindow *tv = Form_Tv->windowHandle();
        header.tv =
            InfoOf(tv ? tv->screen() : nullptr, Form_Tv->TvDeviceSize(), Form_Tv->RefreshRate());
    }
    const QScreen *monitor = QGuiApplication::primaryScreen();
    if (monitor)
        header.monitor =
            InfoOf(monitor, (QSizeF(monitor->size()) * monitor->devicePixelRatio()).toSize(),
                   Form_Tv ? Form_Tv->Outputs().RateOf(monitor) : monitor->refreshRate());
}

bool OfferOpenSession(workbook::Workbook &book, const std::function<bool(const QString &)> &ask)
{
    // Looks for the lab named in the book's current header, so the header must be filled in before
    // this call.
    const std::optional<workbook::OpenSession> open =
        workbook::FindOpenSession(book.Folder(), book.Current().header.lab);
    if (!open)
        return false;
    const workbook::Protocol &p = open->reading.protocol;
    const int records = int(p.Live().size());
    // The name brings its own space and brackets, so the question reads well without one.
    const QString who =
        p.header.student.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(p.header.student);
    QString question =
        QStringLiteral("Продолжить протокол от %1%2? В нём %3 %4; программа была закрыта, не "
                       "завершив его.")
            .arg(QLocale().toString(p.header.started, QLocale::ShortFormat), who)
            .arg(records)
            .arg(RecordsWord(records));
    if (const QString skipped = workbook::SkippedText(open->reading); !skipped.isEmpty())
        question += QLatin1Char(' ') + skipped;
    if (ask(question)) {
        book.Resume(*open);
        return true;
    }
    // Declined: the session is ended where it is, and its file keeps every record.
    workbook::Workbook left(p.header, book.Folder());
    left.Resume(*open);
    left.Close();
    return false;
}

void InstallLabProtocol(LabTools &tools, QWidget *main, const QString &lab, const QString &labTitle)
{
    workbook::SessionHeader header;
    header.lab = lab;
    header.labTitle = labTitle;
    header.program = lab;
    header.version = QStringLiteral(TVLAB_VERSION);
    auto *book = new workbook::Workbook(header, ProtocolFolder(), main);
    book->DescribeEquipment = DescribeScreens;
    // F3: the protocol window, made on the first press; what F5 recorded before is in it.
    tools.Book = book;
    // The lambda runs at the first need of the window, long after this function returns, so it
    // holds the pointers by value; the book and the key both belong to main.
    tools.Protocol = new ProtocolKey(main, QKeySequence(Qt::Key_F3), [book, main] {
        return new workbook::TProtocolWindow(book, main);
    });
    book->ChooseFolder = [main](const QString &problem) {
        return AskProtocolFolder(main, problem);
    };
    // A session the program ends is closed; one a crash ends stays open and is offered back.
    workbook::CloseWhenProgramEnds(book);
    // The file dialogs start where the last file of the last run went.
    RestoreDialogFolder();
    // With the book as context, the connection ends when the book is deleted.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, book, [] { SaveDialogFolder(); });
}

QString AskProtocolFolder(QWidget *main, const QString &problem)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Протокол"), problem,
                    QMessageBox::NoButton, main);
    QPushButton *choose = box.addButton(QStringLiteral("Выбрать папку…"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("Позже"), QMessageBox::RejectRole);
    box.setDefaultButton(choose);
    box.exec();
    // Closing the box counts as "Позже". That, the button itself and a cancelled folder dialog all
    // return an empty string, so the caller need not tell them apart.
    if (box.clickedButton() != choose)
        return {};
    const QString folder = QFileDialog::getExistingDirectory(
        main, QStringLiteral("Папка для протокола"), workbook::DialogFolder());
    if (!folder.isEmpty())
        workbook::RememberDialogFolder(QDir(folder).filePath(QStringLiteral("protocol")));
    return folder;
}

void AskToResumeSession(QWidget *main, workbook::Workbook &book)
{
    OfferOpenSession(book, [main](const QString &question) {
        // Escape answers No here, and so ends the old session just as the button does.
        return QMessageBox::question(main, QStringLiteral("Протокол"), question) ==
               QMessageBox::Yes;
    });
}
