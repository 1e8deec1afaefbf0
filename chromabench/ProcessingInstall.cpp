#include "ProcessingInstall.h"

#include "Application.h"
#include "Chromaticity.h"
#include "ChromaticityReport.h"
#include "ColourPatterns.h"
#include "Decimals.h"
#include "KeepAtRightEnd.h"
#include "LabProtocol.h"
#include "LabScope.h"
#include "LineMeasure.h"
#include "LuminanceRecords.h"
#include "ProcessingCsv.h"
#include "ProcessingModel.h"
#include "ProcessingReport.h"
#include "ProtocolWindow.h"
#include "Unit_FormMain.h"
#include "Unit_FormTv.h"

#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
#include <QTimer>

#include <memory>

namespace {

tvsignal::LineOptions CompositeSignal(int oversampling)
{
    tvsignal::LineOptions o;
    o.standard = tvsignal::Standard::Pal;
    o.component = tvsignal::Component::Composite;
    o.bandLimited = true;
    o.oversampling = oversampling;
    return o;
}

std::vector<tvsignal::Rgb> MiddleRow(const QImage &picture)
{
    if (picture.isNull())
        throw Exception(QStringLiteral(
            "На ТВ нет картинки страницы «Сигналы яркости и цветности»: откройте её и задайте "
            "цвет, затем запишите уровни."));
    const QImage line = picture.copy(0, picture.height() / 2, picture.width(), 1)
                            .convertToFormat(QImage::Format_BGR888);
    return tvsignal::RowFromBgr(line.constScanLine(0), line.width());
}

// The luminance page's TV picture for a colour, as the page draws it: white, the colour and
// black side by side.
QImage LuminancePicture(int r, int g, int b)
{
    QImage picture(800, 600, QImage::Format_RGB32);
    const ThreeStripes s = StripeRects(0, picture.width(), picture.height());
    QPainter p(&picture);
    const auto fill = [&p](const TRect &rect, QColor colour) {
        p.fillRect(QRect(QPoint(rect.Left, rect.Top), QPoint(rect.Right - 1, rect.Bottom - 1)),
                   colour);
    };
    fill(s.White, Qt::white);
    fill(s.Colour, QColor(r, g, b));
    fill(s.Black, Qt::black);
    return picture;
}

// The last colour of the sheet with both levels: the one the report's trace shows when the TV
// shows no luminance picture (a sheet opened from a file, the TV on another page).
std::optional<std::array<int, 3>> LastMeasuredColour(const ProcessingModel &model)
{
    const auto &m = model.Measurements();
    for (auto c = m.rbegin(); c != m.rend(); ++c)
        if (c->rgb[0] && c->rgb[1] && c->rgb[2] && c->lower && c->upper)
            return std::array<int, 3>{int(*c->rgb[0]), int(*c->rgb[1]), int(*c->rgb[2])};
    return std::nullopt;
}

// Records the chromaticity page's colour and the point it shows, with the point that the
// page's own arithmetic gives for that colour beside it; returns what the note says.
QString RecordChromaticity(TForm1 *main, workbook::Workbook &book)
{
    const Rgb c{main->TrackBar_Exp3R->Position(), main->TrackBar_Exp3G->Position(),
                main->TrackBar_Exp3B->Position()};
    const Chromaticity expected = ChromaticityFromShares(LuminanceOfColour(c).shares);
    const workbook::Record &r =
        book.Add(ChromaticityPageKey,
                 {{QStringLiteral("R"), c.R, {}},
                  {QStringLiteral("G"), c.G, {}},
                  {QStringLiteral("B"), c.B, {}},
                  {QStringLiteral("яркость"), main->TrackBar_Exp3Brightness->Position(), {}}},
                 {{QStringLiteral("Xc"), main->Xc, {}},
                  {QStringLiteral("Yc"), main->Yc, {}},
                  {QStringLiteral("Xc расч."), expected.x, {}},
                  {QStringLiteral("Yc расч."), expected.y, {}}});
    return QStringLiteral("Записано в протокол (F3), запись %1: R = %2, G = %3, B = %4; Xc = %5, "
                          "Yc = %6")
        .arg(r.id)
        .arg(c.R)
        .arg(c.G)
        .arg(c.B)
        .arg(QLocale().toString(main->Xc, 'f', workbook::ChromaticityDecimals),
             QLocale().toString(main->Yc, 'f', workbook::ChromaticityDecimals));
}

// The line on a recording page's options box that names its keys, in the caption row of the
// box (right of "Опции эксперимента"), where it takes no room from the page's controls.
void AddKeyHint(QWidget *optionsBox)
{
    auto *hint =
        new QLabel(QStringLiteral("F2 — осциллограф, F5 — записать, F3 — протокол"), optionsBox);
    hint->setObjectName(QStringLiteral("KeyHint"));
    hint->setStyleSheet(QStringLiteral("QLabel { color: #404040; }"));
    KeepAtRightEnd(hint, optionsBox, 10, Qt::AlignTop);
}

} // namespace

QString RecordedText(const StripeLevels &m)
{
    return QStringLiteral("Записано в протокол (F3): R = %1, G = %2, B = %3; "
                          "Uн = %4 В, Uв = %5 В")
        .arg(m.r)
        .arg(m.g)
        .arg(m.b)
        .arg(QLocale().toString(m.lowerVolts, 'f', workbook::VoltsDecimals),
             QLocale().toString(m.upperVolts, 'f', workbook::VoltsDecimals));
}

StripeLevels MeasureLuminanceStripe(const QImage &tvPicture)
{
    const std::vector<tvsignal::Rgb> row = MiddleRow(tvPicture);
    const int width = tvPicture.width();
    // The middle stripe runs from a quarter of the width to three quarters.
    const auto [t0, t1] = tvsignal::PixelSpanUs(width / 4, 3 * (width / 4), width);
    const tvsignal::LineMeasurement m =
        tvsignal::MeasureLine(row, tvPicture.height() / 2, CompositeSignal(1), t0, t1);
    const tvsignal::Rgb colour = row[std::size_t(width / 2)];
    return {colour.r, colour.g, colour.b, m.lowerVolts, m.upperVolts};
}

ReportTrace LuminanceTrace(const QImage &tvPicture)
{
    const std::vector<tvsignal::Rgb> row = MiddleRow(tvPicture);
    const int line = tvPicture.height() / 2;
    return {QStringLiteral("ПЦТС PAL средней строки (%1) ТВ на странице «Сигналы яркости и "
                           "цветности»")
                .arg(line),
            tvsignal::MakeLineSignal(row, line, CompositeSignal(4))};
}

void InstallProcessing(TForm1 *main)
{
    LabTools &tools = main->Tools;
    InstallLabProtocol(tools, main, QStringLiteral("chromabench"),
                       QStringLiteral("Исследование свойств изображений и сигналов цветного ТВ"));
    workbook::Workbook *book = tools.Book;
    ScopeKey *scope = tools.Scope;
    // The luminance picture on the TV, or none while the TV shows another page's picture.
    const auto tvPicture = [] {
        return Form_Tv->Notebook->PageIndex() == LuminancePage
                   ? Form_Tv->Image_Exp5->Picture().Image()
                   : QImage();
    };
    // The luminance sheet is the protocol window's first tab, made with it; until then what F5
    // records is in the book, and the sheet shows it when it is made.
    const auto sheet = std::make_shared<QPointer<TProcessingWindow>>();
    tools.Protocol->WhenMade([main, book, scope, sheet,
                              tvPicture](workbook::TProtocolWindow *protocol) {
        auto *window = new TProcessingWindow(main);
        *sheet = window;
        window->Bind(book);
        window->Embed();
        protocol->SetPageTitle(processing::LuminancePageKey, QStringLiteral("Сигнал яркости"));
        protocol->SetSheetView(processing::LuminancePageKey, window);
        // The luminance sheet's CSV is the table of colours that "Открыть…" reads back.
        protocol->SetSheetCsv(processing::LuminancePageKey,
                              [window] { return processing::SheetCsv(window->Model->Columns()); });
        protocol->SetPageTitle(ChromaticityPageKey, QStringLiteral("Цветовой график"));
        protocol->SetSheetReport(
            processing::LuminancePageKey,
            [window](const workbook::Protocol &) { return window->ReportSection(); });
        protocol->SetSheetReport(ChromaticityPageKey, [main](const workbook::Protocol &p) {
            return ChromaticitySection(p, main->DiagramBitmap->Image());
        });
        window->MeasureStripe = [tvPicture] { return MeasureLuminanceStripe(tvPicture()); };
        window->CurrentTrace = [scope, window, tvPicture] {
            // The scope's trace when the scope is open; otherwise the line that F5 measures, or
            // that of the last colour measured when the TV shows no luminance picture.
            const TLineScope *shown = scope->Made();
            if (shown && shown->isVisible())
                return ReportTrace{QStringLiteral("Осциллограф: строка %1").arg(shown->Row()),
                                   shown->ClockSamples()};
            const QImage picture = tvPicture();
            if (!picture.isNull())
                return LuminanceTrace(picture);
            const auto colour = LastMeasuredColour(*window->Model);
            if (!colour)
                return ReportTrace{};
            ReportTrace trace =
                LuminanceTrace(LuminancePicture((*colour)[0], (*colour)[1], (*colour)[2]));
            trace.title = QStringLiteral("ПЦТС PAL строки для последнего измеренного цвета "
                                         "R = %1, G = %2, B = %3")
                              .arg((*colour)[0])
                              .arg((*colour)[1])
                              .arg((*colour)[2]);
            return trace;
        };
    });
    for (QWidget *options : {static_cast<QWidget *>(main->GroupBox_Exp4),
                             static_cast<QWidget *>(main->GroupBox4_Exp3)})
        AddKeyHint(options);

    // What F5 recorded shows for a while over the page's options: a label of the main window,
    // not a tool tip, whose popup window could take the next key (F3 pressed at once).
    auto *note = new QLabel(main);
    note->setObjectName(QStringLiteral("RecordedNote"));
    note->setStyleSheet(QStringLiteral("QLabel { background: #ffffdc; color: black; border: 1px "
                                       "solid #808080; padding: 2px 6px; }"));
    note->hide();
    auto *noteTimer = new QTimer(note);
    noteTimer->setSingleShot(true);
    noteTimer->setInterval(4000);
    QObject::connect(noteTimer, &QTimer::timeout, note, &QWidget::hide);
    auto *f5 = new QShortcut(QKeySequence(Qt::Key_F5), main);
    f5->setContext(Qt::WindowShortcut);
    QObject::connect(
        f5, &QShortcut::activated, main, [main, sheet, book, tvPicture, note, noteTimer] {
            Application()->Dispatch([main, sheet, book, tvPicture, note, noteTimer] {
                QString said;
                if (main->Notebook->PageIndex() == LuminancePage) {
                    // Into the sheet's table when it is made; else into the book, which the
                    // sheet shows when F3 makes it.
                    if (TProcessingWindow *window = *sheet) {
                        said = RecordedText(window->Record());
                    } else {
                        const StripeLevels m = MeasureLuminanceStripe(tvPicture());
                        const processing::RecordFields f =
                            processing::MeasuredFields(m.r, m.g, m.b, m.lowerVolts, m.upperVolts);
                        book->Add(processing::LuminancePageKey, f.settings, f.answer);
                        said = RecordedText(m);
                    }
                } else if (main->Notebook->PageIndex() == ChromaticityPage)
                    said = RecordChromaticity(main, *book);
                else {
                    said = QStringLiteral("На этой странице записывать нечего: F5 записывает на "
                                          "страницах «Сигналы яркости и цветности».");
                }
                // The window stays as it is (it would cover the sliders).
                note->setText(said);
                note->adjustSize();
                const QPoint options = main->GroupBox_Exp4->mapTo(main, QPoint(0, 0));
                note->move(options.x() + main->GroupBox_Exp4->width() - note->width() - 8,
                           options.y());
                note->raise();
                note->show();
                noteTimer->start();
            });
        });
}
