/*
 * Shows the screens open to the TV picture in a list at the bottom of the main window and passes
 * the user's pick on to the TV form. The list is rebuilt from the form's state whenever the form
 * is placed or a rate changes, so it shows where the picture really is. A pick is saved, handed to
 * the form, and then read back by another rebuild.
 */
#include "TvScreenChoice.h"

#include "Application.h"
#include "DevicePixels.h"
#include "TvChoiceSettings.h"
#include "TvModeSwitch.h"
#include "TvPlacement.h"
#include "Unit_FormTv.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QScreen>

#include <cmath>

QString TvScreenText(const QString &name, QSize deviceSize, double refreshHz)
{
    QString text =
        QStringLiteral("%1, %2 × %3").arg(name).arg(deviceSize.width()).arg(deviceSize.height());
    if (refreshHz > 0) {
        const QLocale russian(QLocale::Russian, QLocale::Russia);
        const double whole = std::round(refreshHz);
        // 59.94 becomes "59,94" and 60.001 becomes "60"; the Russian locale supplies the comma.
        const QString hz = std::abs(refreshHz - whole) < 0.005
                               ? russian.toString(int(whole))
                               : russian.toString(refreshHz, 'f', 2);
        text += QStringLiteral(", %1 Гц").arg(hz);
    }
    return text;
}

QString NoTvNote() { return QStringLiteral("ТВ не подключён: изображение ТВ показано в окне"); }

TTvScreenChoice::TTvScreenChoice(TForm *main, TForm_Tv *tv)
    : QWidget(main), main_(main), tv_(tv), note_(new QLabel(this)), list_(new QComboBox(this))
{
    setFixedHeight(LineHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 1, 6, 1);
    row->setSpacing(6);
    row->addStretch(1);
    row->addWidget(note_);
    row->addWidget(list_);
    list_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    list_->setToolTip(QStringLiteral("Экран, на котором показано изображение ТВ"));
    // The user's pick goes through the dispatcher, like every handler.
    connect(list_, &QComboBox::activated, this,
            [this](int index) { Application()->Dispatch([this, index] { choose(index); }); });
    connect(tv_, &TForm_Tv::Placed, this, &TTvScreenChoice::refill);
    // A rate is that of the mode the output runs: after a switch to 50 Hz
    // the line says 50 at once.
    connect(tv_, &TForm_Tv::RatesChanged, this, &TTvScreenChoice::refill);
    refill();
}

void TTvScreenChoice::refill()
{
    // While this is set, choose() ignores any index, since the entries are being replaced.
    filling_ = true;
    list_->clear();
    const QScreen *mainScreen = main_->screen();
    for (const QScreen *screen : QGuiApplication::screens()) {
        // The picture is never placed on the main window's screen, so it is not offered.
        if (screen == mainScreen)
            continue;
        list_->addItem(TvScreenText(screen->name(), DeviceGeometry(screen).size(),
                                    tv_->Outputs().RateOf(screen)),
                       screen->name());
        // Each refill visits the same screens again; a plain connection would add up and run
        // refill several times per change.
        connect(screen, &QScreen::refreshRateChanged, this, &TTvScreenChoice::refill,
                Qt::UniqueConnection);
    }
    // Counted before the window entry is added, after which the list is never empty.
    const bool noTv = list_->count() == 0;
    list_->addItem(TvInWindowChoice(), TvInWindowChoice());
    const QString shown = tv_->TvScreen() ? tv_->TvScreen()->name() : TvInWindowChoice();
    // findData gives -1 when the shown screen has no entry; the first entry is then selected.
    list_->setCurrentIndex(std::max(0, list_->findData(shown)));
    // If another screen exists but the user chose the window, the short label stays.
    note_->setText(tv_->InWindow() && noTv ? NoTvNote() : QStringLiteral("ТВ:"));
    filling_ = false;
}

void TTvScreenChoice::choose(int index)
{
    if (filling_ || index < 0)
        return;
    // Taken by value before the form is told, because placing it emits Placed, which clears the
    // list. The name is kept rather than the index, which shifts as screens come and go.
    const QString choice = list_->itemData(index).toString();
    SaveTvChoice(choice);
    tv_->SetChosenScreen(choice);
    // SetChosenScreen returns without emitting Placed when the choice is unchanged or the form is
    // not yet placed, so the list is refreshed here as well.
    refill();
}

TTvScreenChoice *InstallTvScreenChoice(TForm *main, TForm_Tv *tv)
{
    // The main window is the parent and so owns the line.
    auto *line = new TTvScreenChoice(main, tv);
    SetAlign(line, alBottom);
    // The TV form counts only visible parts as kept in sight.
    line->show();
    // The way to pick another screen stays in sight of the window "ТВ".
    tv->KeepInSight(line);
    return line;
}
