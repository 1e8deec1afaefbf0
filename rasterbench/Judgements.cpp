/*
 * Turns F5 into one protocol record for the lab page being shown, and F6 into a threshold run on
 * the 50 Hz page. Record() picks a method by the notebook's page. The motion, flicker and
 * bandwidth pages put a question in their answer strip and add the record in its callback, when
 * the answer comes; the chart and bars pages add theirs before the method returns. Either way the
 * record goes through book_->Add and then recorded(), which shows what was stored. Changes of the
 * book drive showSheets(), which fills the protocol window once that exists.
 */
#include "Judgements.h"

#include "Application.h"
#include "ComboBox.h"
#include "Decimals.h"
#include "Extrackbar.h"
#include "FieldsMode.h"
#include "JudgementFields.h"
#include "JudgementReport.h"
#include "JudgementSheetView.h"
#include "LineScope.h"
#include "ProtocolWindow.h"
#include "RecordsModel.h"
#include "RecordsTable.h"
#include "ScopeWidgets.h"
#include "Unit_FormMain.h"
#include "Unit_FormTv.h"
#include "Workbook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>

#include <cmath>

namespace fields = workbook::judgement;
using workbook::Field;

namespace {

// The values are page indices of main's Notebook and also the keys of Strips, so they must follow
// the notebook's page order. An index not listed here, such as 6, falls to the default branch of
// Record().
enum RasterPage {
    MotionPage = 1,
    Flicker50Page = 2,
    Flicker25Page = 3,
    TestChartPage = 4,
    BarsPage = 5,
    GradationsPage = 7,
    BandwidthPage = 8,
};

// The shown name of a list's chosen entry; empty with none chosen.
QString ChosenName(const TListBox *list)
{
    const int index = list->ItemIndex();
    return index >= 0 ? list->item(index)->text() : QString();
}

// Scales up, rounds to a whole number and scales back: 49.976 with 2 decimals becomes 4997.6, then
// 4998, then 49.98. Halves go away from zero, so negative values round symmetrically to positive
// ones.
double Rounded(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// What a flicker record says of the TV's fields, and the dropped refreshes counted again from
// it. A main window without the mode records none.
std::vector<Field> TvFieldsFields(const TForm1 *main)
{
    // Looked up by type at each call; with no mode the list is empty and the callers, which append
    // it to their own settings, add nothing.
    auto *mode = main->findChild<FieldsMode *>();
    if (!mode)
        return {};
    // Call this only when a record is really being made: taking the record restarts the count of
    // dropped refreshes, so an extra call would take drops away from the next record. That is why
    // the flicker methods call it in the answer's callback and not when they ask.
    const FieldsRecord record = mode->TakeRecord();
    return {{fields::TvRefresh, Rounded(record.RefreshHz, 2), QStringLiteral("Гц")},
            {fields::FieldsOn, record.On, {}},
            {fields::FieldRate, Rounded(record.FieldHz, 2), QStringLiteral("Гц")},
            {fields::DroppedRefreshes, int(record.DroppedSinceLast), {}}};
}

} // namespace

TJudgements::TJudgements(TForm1 *main, const LabTools &tools)
    : QObject(main), main_(main), book_(tools.Book), tools_(tools)
{
    setObjectName(QStringLiteral("Judgements"));
    // Created before buildControls(), which hangs the status label on Run->OnStatus. The callbacks
    // capture main and not this, and read the page and the TV's state at the moment they are
    // called.
    Run = new ThresholdRun({main, [main] { return main->Notebook->PageIndex() == Flicker50Page; },
                            [main](int level) { main->TrackBar_Exp2RGB->SetPosition(level); },
                            [main] { return TvFieldsFields(main); }},
                           book_, this);
    Note = new workbook::PageNote(main);
    buildControls();
    // Only the four pages that ask through a strip get one. Strips.at() throws for a page without
    // an entry, so a new page that asks must be added here first.
    Strips[MotionPage] = new workbook::AnswerStrip(main->GroupBox_Exp1Redraw->parentWidget());
    Strips[Flicker50Page] = new workbook::AnswerStrip(main->GroupBox_Exp2RGB->parentWidget());
    Strips[Flicker25Page] = new workbook::AnswerStrip(main->GroupBox4);
    Strips[BandwidthPage] = new workbook::AnswerStrip(main->ComboBox_Exp9Filtr->parentWidget());

    // The sheets go into the protocol window when F3 first makes it, and follow the book then.
    tools_.Protocol->WhenMade([this](workbook::TProtocolWindow *) { showSheets(); });
    // The book may change many times over; showSheets() remembers what it has already set up, so
    // repeated calls do no harm to existing sheets.
    connect(book_, &workbook::Workbook::Changed, this, [this] { showSheets(); });
    // A note of the last record belongs to its page.
    connect(main->Notebook, &QStackedWidget::currentChanged, Note, &QWidget::hide);
    // A window shortcut works whichever control of the main window has the focus, but not while
    // another top-level window is the active one.
    auto *f5 = new QShortcut(QKeySequence(Qt::Key_F5), main);
    f5->setContext(Qt::WindowShortcut);
    connect(f5, &QShortcut::activated, this,
            [this] { Application()->Dispatch([this] { Record(); }); });
    auto *f6 = new QShortcut(QKeySequence(Qt::Key_F6), main);
    f6->setContext(Qt::WindowShortcut);
    // F6 is heard on each page of the window, so the page is tested here. The button needs no such
    // test, as it lies on the 50 Hz page itself.
    connect(f6, &QShortcut::activated, this, [this] {
        Application()->Dispatch([this] {
            if (main_->Notebook->PageIndex() == Flicker50Page)
                FindThreshold();
        });
    });
}

// The widgets are children of the page's options panel, which owns them; the members are plain
// pointers for later reading. Positions are fixed pixels within that panel.
void TJudgements::buildControls()
{
    // The 50 Hz page: the vision judged with, and the threshold run, in a row under the level.
    QWidget *options50 = main_->GroupBox_Exp2RGB->parentWidget();
    auto *visionLabel = new QLabel(QStringLiteral("Зрение:"), options50);
    visionLabel->setGeometry(8, 117, 50, 17);
    VisionBox = new QComboBox(options50);
    VisionBox->setObjectName(QStringLiteral("VisionBox"));
    VisionBox->addItems({fields::CentralVision, fields::PeripheralVision});
    VisionBox->setGeometry(60, 114, 130, 22);
    auto *startLabel = new QLabel(QStringLiteral("Начать:"), options50);
    startLabel->setGeometry(200, 117, 50, 17);
    StartBox = new QComboBox(options50);
    StartBox->setObjectName(QStringLiteral("StartBox"));
    // The order matters: FindThreshold() reads index 0 as a start from the top and any other as a
    // start from the bottom.
    StartBox->addItems({fields::FromTop, fields::FromBottom});
    StartBox->setGeometry(252, 114, 90, 22);
    ThresholdButton = new QPushButton(QStringLiteral("Найти порог (F6)"), options50);
    ThresholdButton->setObjectName(QStringLiteral("ThresholdButton"));
    ThresholdButton->setGeometry(352, 112, 130, 26);
    ThresholdStatus = new QLabel(options50);
    ThresholdStatus->setObjectName(QStringLiteral("ThresholdStatus"));
    ThresholdStatus->setGeometry(8, 16, 800, 20);
    connect(ThresholdButton, &QPushButton::clicked, this,
            [this] { Application()->Dispatch([this] { FindThreshold(); }); });
    Run->OnStatus = [this](const QString &text) { ThresholdStatus->setText(text); };
}

// Safe to repeat: titled_ holds the pages that have their title and report, sheets_ those that
// have their view. Before the window is made it does nothing, and the WhenMade callback runs it
// again then.
void TJudgements::showSheets()
{
    workbook::TProtocolWindow *window = tools_.Protocol->Made();
    if (!window)
        return;
    const QString pages[] = {fields::MotionPage,    fields::Flicker50Page, fields::Flicker25Page,
                             fields::TestChartPage, fields::BarsPage,      fields::GradationsPage,
                             fields::BandwidthPage};
    const auto reports = fields::SheetReports();
    for (const QString &page : pages) {
        // Titled first: a window made after the records shows each sheet under its title (and
        // reports it with its processing).
        if (!titled_.count(page)) {
            window->SetPageTitle(page, workbook::JudgementSheetTitle(page));
            // A page added to the list above needs its own entry in SheetReports() too, since at()
            // has no default to give.
            window->SetSheetReport(page, reports.at(page));
            titled_.insert(page);
        }
        // The vertical bars' records have no processing: the window's table of them is all.
        if (page == fields::BarsPage || sheets_.count(page) || book_->Current().Live(page).empty())
            continue;
        // Reached once for a page, at the first call that finds live records on it. The entry in
        // sheets_ is not removed afterwards, so the view stays even if the page's records are
        // later gone.
        QTableView *records = workbook::NewRecordsTable(book_, page);
        records->setObjectName(workbook::RecordsTableName);
        auto *view = new workbook::JudgementSheetView(book_, page, records);
        sheets_[page] = view;
        window->SetSheetView(page, view);
    }
}

// The run is tested before the page, so while a threshold search goes on F5 records nothing,
// whichever page is shown.
void TJudgements::Record()
{
    if (Run->Running()) {
        Note->Show(QStringLiteral("Идет поиск порога: ответьте → или ←, Esc — остановить"),
                   ThresholdStatus);
        return;
    }
    switch (main_->Notebook->PageIndex()) {
    case MotionPage:
        return recordMotion();
    case Flicker50Page:
        return recordFlicker50();
    case Flicker25Page:
        return recordFlicker25();
    case TestChartPage:
        return recordChart(true);
    case GradationsPage:
        return recordChart(false);
    case BandwidthPage:
        return recordBandwidth();
    case BarsPage:
        return recordBars();
    default:
        Note->Show(QStringLiteral("На этой странице записывать нечего"), main_->Notebook);
    }
}

void TJudgements::FindThreshold()
{
    // With the fields on a TV whose rate is no multiple of 50 Hz, a run would measure nothing.
    if (const auto *mode = main_->findChild<FieldsMode *>(); mode && !mode->Refusal().isEmpty()) {
        Note->Show(mode->Refusal(), main_->Notebook);
        return;
    }
    main_->Notebook->setFocus(); // the arrows must not move a slider while they answer
    // Start and vision are read here and handed over as values, so the run gets the choices as
    // they stood when it began.
    Run->Start(StartBox->currentIndex() == 0 ? workbook::Staircase::Start::Top
                                             : workbook::Staircase::Start::Bottom,
               VisionBox->currentText());
}

// The common path of the motion, 50 Hz and bandwidth pages, whose settings do not depend on the
// answer. `page` picks the strip, `pageKey` the page of the book, and `settings` is called only
// when an answer comes.
void TJudgements::ask(int page, const QString &question, std::vector<workbook::Choice> choices,
                      std::function<std::vector<Field>()> settings, const QString &answerName,
                      const QString &pageKey)
{
    // The answer's name decides its type: under Seen any nonzero value is stored as true and zero
    // as false, while a grade of 4 stays the number 4.
    const bool seen = answerName == fields::Seen;
    workbook::AnswerStrip *strip = Strips.at(page);
    Note->hide();
    // The callback outlives this call, so it captures copies; holding the reference parameters by
    // reference would leave them dangling by the time the student answers.
    strip->Ask(question, std::move(choices), [=, this](int value) {
        // The settings as they are when the answer comes: the student may have asked first.
        const QVariant answer = seen ? QVariant(value != 0) : QVariant(value);
        recorded(book_->Add(pageKey, settings(), {{answerName, answer, {}}}),
                 strip->parentWidget());
    });
}

// Lists the answer's fields only, not the settings, as "name: value unit" joined by commas. A unit
// is added to numbers alone: text and yes/no values are shown without it.
void TJudgements::recorded(const workbook::Record &record, QWidget *over)
{
    QString answer;
    for (const Field &f : record.answer) {
        if (!answer.isEmpty())
            answer += QStringLiteral(", ");
        // The same text as the protocol's table shows.
        const bool number =
            f.value.typeId() != QMetaType::QString && f.value.typeId() != QMetaType::Bool;
        answer += f.name + QStringLiteral(": ") + workbook::ShownValue(f.value, f.unit) +
                  (f.unit.isEmpty() || !number ? QString() : QStringLiteral(" ") + f.unit);
    }
    // The id is put in first and the answer last, so a percent sign within the answer's text is
    // not taken for a place to fill.
    Note->Show(QStringLiteral("Записано в протокол (F3), запись %1: %2").arg(record.id).arg(answer),
               over);
}

void TJudgements::recordMotion()
{
    TForm1 *m = main_;
    const auto settings = [m] {
        const int frequency = m->TrackBar_Exp1Redraw->Position();
        const int speed = m->TrackBar_Exp1Step->Position();
        // The list's choice counts only for a transparent object; with any other, or none, the
        // fixed picture name is recorded whatever the list shows.
        const QString object = m->Exp1Object && m->Exp1Object->Transparent
                                   ? ChosenName(m->ListBox_Exp1Pictures)
                                   : QStringLiteral("Объект 1.bmp");
        const double refresh = Form_Tv->RefreshRate();
        // The object moves by (StepX, StepY) at every step tick; a frame shows where the steps
        // since the last frame took it.
        const double perStep = std::hypot(m->Exp1.StepX, m->Exp1.StepY);
        // With StepX 2 and StepY -1 a step is 2.236 pixels, the sign making no difference. At
        // speed 2 a step falls every 20 ms, giving 111.8 pixels a second; at 25 Hz a frame lasts
        // 40 ms, giving 4.5 pixels a frame. The speed must stay within 1 to 3, as 4 would make the
        // interval zero. Steps are drawn anew at the edges, so the figures hold for the moment of
        // the answer.
        const double perSecond = perStep * 1000.0 / StepIntervalMs(speed);
        const double perFrame = perSecond * RedrawIntervalMs(frequency) / 1000.0;
        return std::vector<Field>{
            {fields::Frequency, frequency, QStringLiteral("Гц")},
            {fields::Speed, speed, {}},
            {fields::ObjectPicture, object, {}},
            {fields::Inverted, m->CheckBox1->Checked(), {}},
            {fields::TvRefresh, Rounded(refresh, 2), QStringLiteral("Гц")},
            {fields::FrameShift, Rounded(perFrame, 1), QStringLiteral("пкс")},
            {fields::PixelSpeed, Rounded(perSecond, 1), QStringLiteral("пкс/с")},
        };
    };
    // The question keeps the frequency of the moment it was asked; the record takes the slider's
    // position at the answer.
    ask(MotionPage,
        QStringLiteral("Заметность смены кадров при %1 Гц: клавиши 1–5 или щелчок, Esc — отмена")
            .arg(m->TrackBar_Exp1Redraw->Position()),
        workbook::GradeChoices(), settings, fields::Grade, fields::MotionPage);
}

void TJudgements::recordFlicker50()
{
    TForm1 *m = main_;
    QComboBox *vision = VisionBox;
    const auto settings = [m, vision] {
        // The combo box is captured as a pointer, so the vision stored is the one chosen when the
        // answer comes.
        std::vector<Field> settings{{fields::Level, m->TrackBar_Exp2RGB->Position(), {}},
                                    {fields::Vision, vision->currentText(), {}}};
        for (Field &field : TvFieldsFields(m))
            settings.push_back(std::move(field));
        return settings;
    };
    ask(Flicker50Page,
        QStringLiteral("Видны ли мерцания при уровне %1 (%2 зрение)? → — видно, ← — не видно, "
                       "Esc — отмена")
            .arg(m->TrackBar_Exp2RGB->Position())
            .arg(VisionBox->currentText()),
        workbook::SeenChoices(), settings, fields::Seen, fields::Flicker50Page);
}

// Does not go through ask(): there the settings are made without knowing the answer, while here
// one of them, the place judged on, comes from the answer itself.
void TJudgements::recordFlicker25()
{
    // Flicker is judged on the TV, and for the task's last question on the monitor: the place is
    // part of the answer, the arrows ← → for the TV, ↓ ↑ for the monitor.
    std::vector<workbook::Choice> choices = {
        {Qt::Key_Left, QStringLiteral("←"), QStringLiteral("не видно на ТВ"), 0},
        {Qt::Key_Right, QStringLiteral("→"), QStringLiteral("видно на ТВ"), 1},
        {Qt::Key_Down, QStringLiteral("↓"), QStringLiteral("не видно на мониторе"), 2},
        {Qt::Key_Up, QStringLiteral("↑"), QStringLiteral("видно на мониторе"), 3},
    };
    TForm1 *m = main_;
    workbook::AnswerStrip *strip = Strips.at(Flicker25Page);
    Note->hide();
    strip->Ask(
        QStringLiteral("Мерцания полос %1/%2 строк при интенсивности %3: клавиши со "
                       "стрелками или щелчок, Esc — отмена")
            .arg(m->TrackBar_Exp3Black->Position())
            .arg(m->TrackBar_Exp3White->Position())
            .arg(m->UpDown_Exp3Light->Position()),
        std::move(choices), [this, m, strip](int value) {
            // One number carries two facts: below 2 means the TV and otherwise the monitor, and an
            // odd value means flicker was seen. So 3 is stored as seen on the monitor and 0 as not
            // seen on the TV. The choices' values must keep this pattern.
            std::vector<Field> settings = {
                {fields::BlackLines, m->TrackBar_Exp3Black->Position(), QStringLiteral("строк")},
                {fields::GreyLines, m->TrackBar_Exp3White->Position(), QStringLiteral("строк")},
                {fields::GreyLevel, m->UpDown_Exp3Light->Position(), {}},
                {fields::JudgedOn, value < 2 ? fields::OnTv : fields::OnMonitor, {}}};
            for (Field &field : TvFieldsFields(m))
                settings.push_back(std::move(field));
            recorded(
                book_->Add(fields::Flicker25Page, settings, {{fields::Seen, value % 2 == 1, {}}}),
                strip->parentWidget());
        });
}

// The test chart has a fixed picture name, so only the gradation page can lack one. The reading
// comes back from AskReading directly, and an empty result leaves the book untouched.
void TJudgements::recordChart(bool testChart)
{
    QString picture =
        testChart ? QStringLiteral("Испытательная таблица.bmp") : ChosenName(main_->ListBox_7);
    if (picture.isEmpty()) {
        Note->Show(QStringLiteral("Нет изображения: выберите файл"), main_->ListBox_7);
        return;
    }
    const ChartQuestion question = QuestionFor(picture, testChart);
    const auto answer = AskReading(main_, question);
    if (!answer)
        return;
    // The two widgets have different types; the cast gives the conditional a common one.
    QWidget *over = testChart ? static_cast<QWidget *>(main_->Image_Exp4Draw) : main_->ListBox_7;
    recorded(book_->Add(testChart ? fields::TestChartPage : fields::GradationsPage,
                        ChartSettings(question), *answer),
             over);
}

// The picture is checked before asking, so that no grade is given to an empty page. Picture and
// filter are both read again at the answer.
void TJudgements::recordBandwidth()
{
    TForm1 *m = main_;
    if (ChosenName(m->ListBox_Exp9Pictures).isEmpty()) {
        Note->Show(QStringLiteral("Нет изображения: в папке «Эксперемент 8» нет картинок"),
                   m->ListBox_Exp9Pictures);
        return;
    }
    const auto settings = [m] {
        // The list has the unfiltered entry in front of the filters, so entry 1 is Exp9Filters[0]
        // and entry 3 is Exp9Filters[2].
        const int entry = m->ComboBox_Exp9Filtr->ItemIndex();
        // Entry 0 and no entry both show the picture unfiltered.
        const QVariant cutoff =
            entry >= 1 ? QVariant(m->Exp9Filters[entry - 1][0]) : QVariant(fields::Original);
        // In МГц for the unfiltered picture too: the sheet's column has one unit.
        return std::vector<Field>{{fields::Picture, ChosenName(m->ListBox_Exp9Pictures), {}},
                                  {fields::Cutoff, cutoff, QStringLiteral("МГц")}};
    };
    const int entry = m->ComboBox_Exp9Filtr->ItemIndex();
    ask(BandwidthPage,
        QStringLiteral("Качество изображения при граничной частоте %1: клавиши 1–5 или щелчок, "
                       "Esc — отмена")
            .arg(entry >= 1 ? m->ComboBox_Exp9Filtr->Text() + QStringLiteral(" МГц")
                            : QStringLiteral("— без фильтрации")),
        workbook::GradeChoices(), settings, fields::Grade, fields::BandwidthPage);
}

// Asks nothing: the answer is what the scope reads at this moment, so it has to be made, visible
// and showing its cursors.
void TJudgements::recordBars()
{
    TLineScope *scope = tools_.Scope->Made();
    if (!scope || !scope->isVisible() || !scope->CursorBox->isChecked()) {
        Note->Show(QStringLiteral("Откройте осциллограф (F2) и включите курсоры, чтобы записать "
                                  "их отсчет"),
                   main_->ListBox_5);
        return;
    }
    const linescope::ScopeCursors &c = scope->Screen->Cursors();
    const tvsignal::LineMeasurement &m = scope->Measurement();
    const QString us = QStringLiteral("мкс"), volts = QStringLiteral("В");
    std::vector<Field> settings = {{fields::Picture, ChosenName(main_->ListBox_5), {}},
                                   {fields::ScopeRow, scope->Row(), {}}};
    // Differences are signed, second cursor minus first, and rounded from the full values. They
    // can differ in the last digit from the rounded readings: at two decimals 1.004 and 2.006 show
    // as 1.00 and 2.01, yet their difference shows as 1.00.
    std::vector<Field> answer = {
        {QStringLiteral("t1"), Rounded(c.timeUs[0], workbook::MicrosecondsDecimals), us},
        {QStringLiteral("t2"), Rounded(c.timeUs[1], workbook::MicrosecondsDecimals), us},
        {QStringLiteral("Δt"), Rounded(c.timeUs[1] - c.timeUs[0], workbook::MicrosecondsDecimals),
         us},
        {QStringLiteral("U1"), Rounded(c.volts[0], workbook::VoltsDecimals), volts},
        {QStringLiteral("U2"), Rounded(c.volts[1], workbook::VoltsDecimals), volts},
        {QStringLiteral("ΔU"), Rounded(c.volts[1] - c.volts[0], workbook::VoltsDecimals), volts},
        {QStringLiteral("Uмин"), Rounded(m.minVolts, workbook::VoltsDecimals), volts},
        {QStringLiteral("Uмакс"), Rounded(m.maxVolts, workbook::VoltsDecimals), volts},
        {QStringLiteral("Uср"), Rounded(m.meanVolts, workbook::VoltsDecimals), volts},
    };
    recorded(book_->Add(fields::BarsPage, settings, answer), main_->ListBox_5);
}

// The result is a child of `main` and is deleted with it. A second call for the same window would
// add a second set of controls and shortcuts, and Qt reports a key claimed twice as ambiguous
// instead of activating it.
TJudgements *InstallJudgements(TForm1 *main, const LabTools &tools)
{
    return new TJudgements(main, tools);
}
