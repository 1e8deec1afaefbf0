/*
 * Shows one row of the TV picture as a line signal on a scope screen and keeps it up to date. A
 * timer polls the source for a changed picture, the controls are read together into one ScopeView,
 * and row choices go through SetRow; each leads to refreshTrace when the trace is affected. The
 * trace, the measurements and the CSV are all computed from rowPixels_, so that cache must be
 * renewed before they are. A hidden window builds no trace and only notes that it is out of date.
 */
#include "LineScope.h"

#include "Application.h"
#include "FileQuestion.h"
#include "Forms.h"
#include "TraceFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>

using namespace linescope;

namespace {

// The time bases in the order of the list.
constexpr TimeBase TimeBases[] = {TimeBase::WholeLine, TimeBase::Us10, TimeBase::Us5, TimeBase::Us2,
                                  TimeBase::Us1};
// In the order of ScaleBox's entries, which pick a value by position; the two lists must change
// together.
constexpr double Scales[] = {0.1, 0.2};
// In the order of ComponentBox's entries, for the same reason.
constexpr tvsignal::Component Components[] = {tvsignal::Component::Composite,
                                              tvsignal::Component::Luminance,
                                              tvsignal::Component::Chrominance};

// A picture that changes at 25 frames a second is followed within its frame.
constexpr int FollowMs = 20;

const QString NoReadout =
    QStringLiteral("Наведите указатель на экран: здесь будут время и уровень");

bool SameRow(const std::vector<tvsignal::Rgb> &a, const std::vector<tvsignal::Rgb> &b)
{
    // This form of std::equal compares the lengths too, so a row of another width, or a cache
    // still empty, counts as different.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const tvsignal::Rgb &p, const tvsignal::Rgb &q) {
                          return p.r == q.r && p.g == q.g && p.b == q.b;
                      });
}

} // namespace

// The order matters: settingsChanged reads the controls, so they must exist by then, and it gives
// the screen its view before pictureChanged loads the first row. The window is not visible yet, so
// the trace itself waits for showEvent, which also starts the timer.
TLineScope::TLineScope(QWidget *owner, TNotebook *tvPages, tvsignal::Standard standard)
    : QWidget(owner, Qt::Window), standard_(standard), source_(tvPages)
{
    setWindowTitle(QStringLiteral("Осциллограф ТВ-строки"));
    // Keeps this window out of Qt's rule that the program quits when its last window closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    // saveWithDialog asks through this member instead of calling the dialog itself, so the dialog
    // can be exchanged without touching the saving.
    AskSaveName = [](QWidget *parent, const QString &caption, const QString &start,
                     const QString &filters, QString *chosenFilter) {
        return QFileDialog::getSaveFileName(parent, caption, start, filters, chosenFilter);
    };
    buildControls();
    connectControls();
    follow_.setInterval(FollowMs);
    connect(&follow_, &QTimer::timeout, this, Dispatched([this] { Follow(); }));
    settingsChanged();
    pictureChanged();
}

namespace {

// The instrument's panel: dark like the bezel, light writing, the phosphor's green for the
// chosen entries.
QPalette PanelPalette(QPalette p)
{
    const QColor panel(38, 41, 45), field(24, 26, 29), text(214, 220, 216), dim(120, 126, 122);
    p.setColor(QPalette::Window, panel);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, field);
    p.setColor(QPalette::AlternateBase, panel);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(52, 56, 61));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(60, 150, 90));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Light, QColor(70, 75, 80));
    p.setColor(QPalette::Midlight, QColor(60, 64, 69));
    p.setColor(QPalette::Mid, QColor(34, 36, 40));
    p.setColor(QPalette::Dark, QColor(20, 22, 24));
    p.setColor(QPalette::Shadow, Qt::black);
    // The disabled colours come last: setColor without a group writes all groups and would
    // overwrite them.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, dim);
    p.setColor(QPalette::Disabled, QPalette::Base, panel);
    return p;
}

} // namespace

// Nothing is connected yet, so the initial values set here start no handler; the constructor
// applies them afterwards through settingsChanged.
void TLineScope::buildControls()
{
    setPalette(PanelPalette(palette()));
    setAutoFillBackground(true);
    Screen = new ScopeScreen(this);
    Readout = new QLabel(NoReadout, this);
    Readout->setMinimumWidth(200);
    Picker = new RowPicker(this);
    Picker->setFixedSize(244, 190);

    // The range is left to pictureChanged, which knows the picture's height.
    RowBox = new QSpinBox(this);
    TimeBaseBox = new QComboBox(this);
    // The entries must keep the order of TimeBases, which is indexed by the position chosen here.
    TimeBaseBox->addItems({QStringLiteral("вся строка, 6,4 мкс/дел"), QStringLiteral("10 мкс/дел"),
                           QStringLiteral("5 мкс/дел"), QStringLiteral("2 мкс/дел"),
                           QStringLiteral("1 мкс/дел")});
    StartBox = new QDoubleSpinBox(this);
    StartBox->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    StartBox->setDecimals(2);
    StartBox->setSingleStep(0.5);
    ScaleBox = new QComboBox(this);
    ScaleBox->addItems({QStringLiteral("0,1 В/дел"), QStringLiteral("0,2 В/дел")});
    ScaleBox->setCurrentIndex(1);
    ZeroBox = new QSpinBox(this);
    ZeroBox->setRange(0, DivisionsY);
    ZeroBox->setValue(2);
    ZeroBox->setSuffix(QStringLiteral(" дел. от низа"));
    // Only PAL offers a choice of component. For another standard the box stays null, and its
    // users test for that.
    ComponentBox = nullptr;
    if (standard_ == tvsignal::Standard::Pal) {
        ComponentBox = new QComboBox(this);
        ComponentBox->addItems({QStringLiteral("полный сигнал (ПЦТС)"),
                                QStringLiteral("только яркость"),
                                QStringLiteral("только цветность")});
    }
    BandLimitBox = new QCheckBox(QStringLiteral("Полоса ограничена, как в кодере"), this);
    BandLimitBox->setChecked(true);
    SaveButton = new QPushButton(QStringLiteral("Сохранить…"), this);
    CursorBox = new QCheckBox(QStringLiteral("Курсоры и измерения"), this);
    CursorReadout = new QLabel(this);
    CursorReadout->setTextInteractionFlags(Qt::TextSelectableByMouse);
    CursorReadout->setVisible(false);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Строка:"), RowBox);
    form->addRow(QStringLiteral("Развёртка:"), TimeBaseBox);
    form->addRow(QStringLiteral("Начало, мкс:"), StartBox);
    form->addRow(QStringLiteral("Чувствительность:"), ScaleBox);
    form->addRow(QStringLiteral("Уровень 0 В:"), ZeroBox);
    if (ComponentBox)
        form->addRow(QStringLiteral("Сигнал:"), ComponentBox);
    form->addRow(BandLimitBox);
    form->addRow(CursorBox);

    auto *side = new QVBoxLayout;
    side->addWidget(Picker);
    side->addLayout(form);
    side->addStretch(1);
    side->addWidget(SaveButton);

    auto *left = new QVBoxLayout;
    left->addWidget(Screen, 1);
    left->addWidget(Readout);
    left->addWidget(CursorReadout);

    auto *all = new QHBoxLayout(this);
    all->addLayout(left, 1);
    all->addLayout(side);
    resize(980, 560);
}

void TLineScope::connectControls()
{
    Screen->OnReadout = [this](const QString &text) {
        Readout->setText(text.isEmpty() ? NoReadout : text);
    };
    // The sampling density depends on the screen's layout, so a new size needs a new signal, not
    // just a repaint.
    Screen->OnResize = [this] { refreshTrace(); };
    Screen->OnCursorsMoved = [this] { cursorsChanged(); };
    Picker->OnPick = [this](int row) { SetRow(row); };
    Picker->OnResize = [this] { refreshThumbnail(); };
    // The handlers of the Qt controls run through the application's dispatcher, so an exception is
    // dealt with there and does not escape into Qt's signal code.
    connect(RowBox, &QSpinBox::valueChanged, this,
            [this](int row) { Application()->Dispatch([this, row] { SetRow(row); }); });
    // One handler serves all the settings: it reads the whole set again, whichever of them
    // changed.
    const auto changed = Dispatched([this] { settingsChanged(); });
    connect(TimeBaseBox, &QComboBox::currentIndexChanged, this, changed);
    connect(StartBox, &QDoubleSpinBox::valueChanged, this, changed);
    connect(ScaleBox, &QComboBox::currentIndexChanged, this, changed);
    connect(ZeroBox, &QSpinBox::valueChanged, this, changed);
    if (ComponentBox)
        connect(ComponentBox, &QComboBox::currentIndexChanged, this, changed);
    connect(BandLimitBox, &QCheckBox::toggled, this, changed);
    connect(SaveButton, &QPushButton::clicked, this, Dispatched([this] { saveWithDialog(); }));
    connect(CursorBox, &QCheckBox::toggled, this,
            [this](bool shown) { Application()->Dispatch([this, shown] { ShowCursors(shown); }); });
}

// Collects the signal settings from the controls at the moment of the call. The trace asks for the
// oversampling its layout needs; measurements and the CSV pass 1.
tvsignal::LineOptions TLineScope::options(int oversampling) const
{
    tvsignal::LineOptions o;
    o.standard = standard_;
    // A combo box without a current entry reports -1, which the clamp turns into the first
    // component.
    if (ComponentBox)
        o.component = Components[std::clamp(ComponentBox->currentIndex(), 0, 2)];
    o.bandLimited = BandLimitBox->isChecked();
    o.oversampling = oversampling;
    return o;
}

void TLineScope::showEvent(QShowEvent *)
{
    // The arrow keys move the row marker at once.
    Picker->setFocus();
    // What happened on the TV while the window was hidden shows at once.
    Application()->Dispatch([this] {
        Follow();
        // Follow sees only changes of the picture. A row or setting changed while hidden, or the
        // trace the constructor could not draw, is known by this flag alone.
        if (traceStale_)
            refreshTrace();
    });
    follow_.start();
}

// A hidden window does not poll; the Follow in showEvent catches up in one step.
void TLineScope::hideEvent(QHideEvent *) { follow_.stop(); }

void TLineScope::resizeEvent(QResizeEvent *)
{
    // Without a window manager nothing stops the window system from making the window as
    // big as it is asked to be; every pixel of the screen widget costs memory and time, so
    // the window goes back within the screen it is on.
    const QMargins frame = FrameMargins(this);
    const QRect area = ScreenFreeArea(this);
    const QSize room = area.marginsRemoved(frame).size();
    // Lowering the maximum can shrink the window and so enter this handler again; setting it only
    // when it differs lets that settle.
    if (maximumSize() != room)
        setMaximumSize(room);
    // The size limit does not bring back a window that hangs over an edge. geometry() leaves out
    // the frame, so it is compared with the free area less the frame: 1920x1040 with margins of 1,
    // 30, 1 and 1 leaves 1918x1009.
    if (isVisible() && !area.marginsRemoved(frame).contains(geometry()))
        Application()->Dispatch(
            [this, frame, area] { setGeometry(FitFrameInto(geometry(), frame, area)); });
}

void TLineScope::keyPressEvent(QKeyEvent *event)
{
    // Keys that the focused control leaves alone move the row marker.
    int row = row_;
    // The steps are not limited here, as SetRow does that: Page Up from row 5 asks for -5 and
    // lands on row 0.
    switch (event->key()) {
    case Qt::Key_Up:
        row -= 1;
        break;
    case Qt::Key_Down:
        row += 1;
        break;
    case Qt::Key_PageUp:
        row -= 10;
        break;
    case Qt::Key_PageDown:
        row += 10;
        break;
    case Qt::Key_Home:
        row = 0;
        break;
    case Qt::Key_End:
        row = pictureSize_.height() - 1;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    Application()->Dispatch([this, row] { SetRow(row); });
}

void TLineScope::SetRow(int row)
{
    row = std::clamp(row, 0, pictureSize_.height() - 1);
    // The test for an empty cache lets the first call through even when the row asked for is the
    // one already stored in row_.
    if (row == row_ && !rowPixels_.empty())
        return;
    row_ = row;
    {
        // Without the blocker, setValue would come back into SetRow through valueChanged.
        const QSignalBlocker quiet(RowBox);
        RowBox->setValue(row_);
    }
    Picker->SetRow(row_);
    Screen->SetHeader(HeaderText(row_, Screen->View()));
    // Kept so that a change of settings can redraw the trace without reading the picture again.
    rowPixels_ = source_.Row(row_);
    refreshTrace();
}

void TLineScope::settingsChanged()
{
    ScopeView view;
    view.timeBase = TimeBases[std::clamp(TimeBaseBox->currentIndex(), 0, 4)];
    {
        // A new range can push the value to its limit, and the signal for that would enter this
        // method again halfway through.
        const QSignalBlocker quiet(StartBox);
        StartBox->setRange(MinStartUs(view.timeBase), MaxStartUs(view.timeBase));
        StartBox->setEnabled(view.timeBase != TimeBase::WholeLine);
    }
    // Read after setRange, so the view gets a start that is valid for the new time base.
    view.startUs = StartBox->value();
    view.voltsPerDiv = Scales[std::clamp(ScaleBox->currentIndex(), 0, 1)];
    view.zeroDivision = ZeroBox->value();
    Screen->SetView(view);
    Screen->SetHeader(HeaderText(row_, view));
    refreshTrace();
}

void TLineScope::Follow()
{
    // Comparing stamps keeps an idle tick cheap: no pixels are read until the stamp differs. At 20
    // ms there are two ticks to each 40 ms frame.
    const PictureStamp stamp = source_.Stamp();
    if (stamp == stamp_)
        return;
    // Stored before the update, so a picture that makes pictureChanged throw is not tried again at
    // each tick.
    stamp_ = stamp;
    pictureChanged();
}

void TLineScope::pictureChanged()
{
    const QSize size = source_.Size();
    const bool resized = size != pictureSize_;
    if (resized) {
        pictureSize_ = size;
        // A smaller range may change the box's value; the blocker keeps that from reaching SetRow,
        // since the row is settled further down.
        const QSignalBlocker quiet(RowBox);
        RowBox->setRange(0, pictureSize_.height() - 1);
    }
    // The program's span for the page is for the picture as big as it is now.
    if (const int page = source_.Stamp().page; page != page_ || resized) {
        page_ = page;
        placeSpanForPage();
    }
    refreshThumbnail();
    // A smaller picture may no longer have the chosen row: row 500 becomes 479 at a height of 480,
    // and SetRow then brings box, marker and header along.
    const int row = std::clamp(row_, 0, pictureSize_.height() - 1);
    std::vector<tvsignal::Rgb> pixels = source_.Row(row);
    if (row != row_) {
        SetRow(row);
    } else if (!SameRow(pixels, rowPixels_)) {
        // Only a change of the chosen row redraws the trace: a moving object elsewhere in
        // the picture costs the small picture alone.
        rowPixels_ = std::move(pixels);
        refreshTrace();
    }
}

void TLineScope::refreshThumbnail()
{
    // The small picture is fetched at the size the picker will show it, so it is needed again
    // after a resize of the picker as well as after a change of the picture.
    const QSize shown = PickerPictureRect(Picker->size(), pictureSize_).size();
    Picker->SetPicture(source_.Thumbnail(shown), pictureSize_);
}

void TLineScope::refreshTrace()
{
    // Signals are not computed for a window nobody sees; showEvent reads the flag and makes up for
    // it.
    if (!isVisible()) {
        traceStale_ = true;
        return;
    }
    traceStale_ = false;
    const ScopeView &view = Screen->View();
    const ScreenLayout &layout = Screen->Layout();
    const tvsignal::LineOptions o = options(OversamplingFor(layout, view, standard_));
    const std::vector<tvsignal::LineSample> line = tvsignal::MakeLineSignal(rowPixels_, row_, o);

    // The screen may reach into the lines either side: they carry the same row, a PAL line
    // with the other V sign.
    const double left = LeftEdgeUs(view);
    const double right = left + UsPerDivision(view.timeBase) * DivisionsX;
    // One sample period in microseconds. Keeping samples this far past both edges lets the trace
    // run up to the edge instead of stopping at the last sample inside.
    const double margin = 1 / tvsignal::SampleRateMHz;
    // Stays empty when the screen lies within the line, which saves a second signal and leaves the
    // loops over it nothing to do. One neighbour serves both sides, because the V sign alternates
    // and so is the same in the line before and the line after.
    std::vector<tvsignal::LineSample> neighbour;
    if (left < 0 || right > tvsignal::LineUs)
        neighbour = standard_ == tvsignal::Standard::Mono
                        ? line
                        : tvsignal::MakeLineSignal(rowPixels_, row_ + 1, o);
    // Filled with the line before, the line itself and the line after, so time keeps rising across
    // the joins. With a line of 64 us, a neighbour's sample at 63 us goes to -1 us on the left and
    // to 127 us on the right.
    std::vector<tvsignal::LineSample> shown;
    shown.reserve(line.size());
    for (const tvsignal::LineSample &s : neighbour)
        if (s.timeUs - tvsignal::LineUs >= left - margin)
            shown.push_back({s.timeUs - tvsignal::LineUs, s.volts});
    for (const tvsignal::LineSample &s : line)
        if (s.timeUs >= left - margin && s.timeUs <= right + margin)
            shown.push_back(s);
    for (const tvsignal::LineSample &s : neighbour)
        if (s.timeUs + tvsignal::LineUs <= right + margin)
            shown.push_back({s.timeUs + tvsignal::LineUs, s.volts});
    Screen->SetSamples(std::move(shown));
    // The measurements depend on the same row and options, so they are renewed with the trace.
    cursorsChanged();
}

void TLineScope::ShowCursors(bool shown)
{
    {
        // This is called by the box's own signal and may be called from code too; the tick is set
        // either way without calling back in here.
        const QSignalBlocker quiet(CursorBox);
        CursorBox->setChecked(shown);
    }
    ScopeCursors cursors = Screen->Cursors();
    if (cursors.shown == shown)
        return;
    cursors.shown = shown;
    // Only switching on adjusts the cursors, to the layout and view of now; switching off leaves
    // their positions for the next time.
    if (shown)
        KeepCursorsOnScreen(Screen->Layout(), Screen->View(), cursors);
    Screen->SetCursors(cursors);
    CursorReadout->setVisible(shown);
    cursorsChanged();
}

void TLineScope::SetMeasuringSpans(SpanForPage spans)
{
    spans_ = std::move(spans);
    // Applied at once for the page already shown, because pictureChanged asks for a span only when
    // the page or the picture size changes.
    placeSpanForPage();
}

void TLineScope::placeSpanForPage()
{
    if (!spans_)
        return;
    const std::optional<std::pair<double, double>> span = spans_(page_, pictureSize_);
    // A page without a span leaves the cursors where they are. With one, they are placed even
    // while hidden, ready for when they are switched on.
    if (!span)
        return;
    ScopeCursors cursors = Screen->Cursors();
    cursors.timeUs[0] = span->first;
    cursors.timeUs[1] = span->second;
    Screen->SetCursors(cursors);
    cursorsChanged();
}

void TLineScope::cursorsChanged()
{
    const ScopeCursors &cursors = Screen->Cursors();
    if (!cursors.shown)
        return;
    // Measured at oversampling 1, as the CSV is, so the numbers do not depend on the zoom or the
    // window's size.
    const tvsignal::LineOptions o = options(1);
    // The first cursor may stand to the right of the second; MeasureLine is given the earlier time
    // first.
    measured_ =
        tvsignal::MeasureLine(rowPixels_, row_, o, std::min(cursors.timeUs[0], cursors.timeUs[1]),
                              std::max(cursors.timeUs[0], cursors.timeUs[1]));
    // True for PAL with colour in the signal, composite or chrominance alone; luminance and the
    // other standards go without.
    const bool envelope =
        o.standard == tvsignal::Standard::Pal && o.component != tvsignal::Component::Luminance;
    // The user's number format; a system without one (the C locale) gets the Russian one
    // that the rest of the window writes.
    const QLocale numbers =
        locale().language() == QLocale::C ? QLocale(QLocale::Russian, QLocale::Russia) : locale();
    CursorReadout->setText(CursorText(cursors, numbers) + QLatin1Char('\n') +
                           MeasurementText(measured_, envelope, numbers));
}

// The whole line at one sample per clock, whatever part the screen shows; the component and band
// limit chosen in the window still apply.
std::vector<tvsignal::LineSample> TLineScope::ClockSamples() const
{
    return tvsignal::MakeLineSignal(rowPixels_, row_, options(1));
}

void TLineScope::SaveCsv(const QString &fileName) const
{
    const std::vector<tvsignal::LineSample> samples = ClockSamples();
    SaveTraceCsv(fileName, samples);
}

// Unlike the CSV, this saves the screen's picture, so the time base, start and scale decide what
// is in the file.
void TLineScope::SavePng(const QString &fileName) { SaveTracePng(fileName, Screen->Picture()); }

QString TLineScope::SaveFolder() const
{
    // A trace is a picture: the first dialog starts in the pictures folder. The program's own
    // folder may be one the user cannot write to (an installed program).
    return workbook::DialogFolder(
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
}

void TLineScope::saveWithDialog()
{
    const QString png = QStringLiteral("Рисунок PNG (*.png)");
    const QString csv = QStringLiteral("Таблица CSV: время, мкс; уровень, В (*.csv)");
    // Goes both ways: it preselects PNG in the dialog and comes back holding the filter the user
    // chose.
    QString filter = png;
    const QString start = QDir(SaveFolder()).filePath(QStringLiteral("Строка %1.png").arg(row_));
    QString name = AskSaveName(this, QStringLiteral("Сохранить осциллограмму"), start,
                               png + QStringLiteral(";;") + csv, &filter);
    // An empty name means the dialog was cancelled; the remembered folder then stays as it was.
    if (name.isEmpty())
        return;
    // Remembered before the file is written, so after a failed save the next dialog still has this
    // folder.
    workbook::RememberDialogFolder(name);
    if (FormatForName(name, filter == csv ? TraceFormat::Csv : TraceFormat::Png) ==
        TraceFormat::Csv)
        SaveCsv(name);
    else
        SavePng(name);
}
