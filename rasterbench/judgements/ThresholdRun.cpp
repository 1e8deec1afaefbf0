/*
 * Runs one staircase search from key presses. Start builds the staircase and the key catcher,
 * takeKey turns arrows into answers, and answer writes the trial to the workbook before it asks
 * the staircase for the next level. A run ends through finish or Stop, and an engaged staircase_
 * is what marks it as going, so both reset it and release keys_. The threshold is set by finish
 * and cleared by the next Start.
 */
#include "ThresholdRun.h"

#include "Decimals.h"
#include "JudgementFields.h"
#include "Workbook.h"

#include <QKeyEvent>
#include <QLocale>

#include <cmath>

namespace fields = workbook::judgement;

ThresholdRun::ThresholdRun(ThresholdPage page, workbook::Workbook *book, QObject *parent)
    : QObject(parent), page_(std::move(page)), book_(book)
{}

// The catcher is created without a parent, so this object has to free it; one already handed to
// deleteLater is no longer in keys_.
ThresholdRun::~ThresholdRun() { delete keys_; }

void ThresholdRun::Start(workbook::Staircase::Start from, const QString &vision)
{
    Stop();
    staircase_.emplace(from);
    vision_ = vision;
    start_ = from == workbook::Staircase::Start::Top ? fields::FromTop : fields::FromBottom;
    // Taken once per run and written with each trial, so that the run's records share one number.
    number_ = fields::NextRunNumber(book_->Current());
    threshold_.reset();
    keys_ = new workbook::WindowKeys(page_.window,
                                     [this](const QKeyEvent &key) { return takeKey(key); });
    show(staircase_->Level());
}

void ThresholdRun::Stop()
{
    if (keys_) {
        // Stopped from inside the key's handling too: the catcher goes later.
        keys_->Stop();
        keys_->deleteLater();
        keys_ = nullptr;
    }
    // With no run going there is nothing to report, so a Start on an idle object shows no
    // "stopped" line.
    if (!staircase_)
        return;
    const int answered = int(staircase_->Trials().size());
    staircase_.reset();
    status(QStringLiteral("Поиск порога остановлен после %1 проб: серия не завершена, её порог "
                          "не учитывается; пробы записаны в протокол.")
               .arg(answered));
}

bool ThresholdRun::takeKey(const QKeyEvent &key)
{
    if (!staircase_)
        return false;
    // A run answers on its own page only; another page shown ends it.
    if (!page_.shown()) {
        Stop();
        return false;
    }
    switch (key.key()) {
    case Qt::Key_Right:
    case Qt::Key_Left:
        // A held arrow answers once: each level wants its own look at the TV.
        if (!key.isAutoRepeat()) {
            // The last answer ends the run: the rest of the press must not reach the slider.
            new workbook::HeldKey(page_.window, key.key());
            answer(key.key() == Qt::Key_Right);
        }
        // A repeat is not counted as an answer but is still swallowed, so a held arrow does not
        // move the focused control.
        return true;
    case Qt::Key_Escape:
        Stop();
        return true;
    default:
        return false;
    }
}

void ThresholdRun::answer(bool seen)
{
    // Level and trial number are read before Answer moves the staircase on. Trials count from 1:
    // with 4 answers stored, this one is trial 5.
    const int level = staircase_->Level();
    const int trial = int(staircase_->Trials().size()) + 1;
    // Recorded before the staircase moves on: a failure to write stops here, and the same level
    // can be answered again.
    std::vector<workbook::Field> settings = {{fields::Level, level, {}},
                                             {fields::Vision, vision_, {}},
                                             {fields::Run, number_, {}},
                                             {fields::Trial, trial, {}},
                                             {fields::RunStart, start_, {}}};
    if (page_.recordFields) {
        for (workbook::Field &field : page_.recordFields())
            settings.push_back(std::move(field));
    }
    book_->Add(fields::Flicker50Page, settings, {{fields::Seen, seen, {}}});
    staircase_->Answer(seen);
    if (staircase_->Done())
        finish();
    else
        show(staircase_->Level());
}

void ThresholdRun::show(int level)
{
    page_.setLevel(level);
    status(QStringLiteral("Серия %1, проба %2: уровень %3. На ТВ: → — видно, ← — не видно, "
                          "Esc — остановить")
               .arg(number_)
               .arg(staircase_->Trials().size() + 1)
               .arg(level));
}

void ThresholdRun::finish()
{
    // Copied out first, because the reset below destroys the trials it is computed from.
    threshold_ = staircase_->Threshold();
    const int trials = int(staircase_->Trials().size());
    staircase_.reset();
    if (keys_) {
        // This runs inside the catcher's own call of takeKey, so the catcher is silenced now and
        // deleted later.
        keys_->Stop();
        keys_->deleteLater();
        keys_ = nullptr;
    }
    if (!threshold_) {
        status(
            QStringLiteral("Порог не найден: за %1 проб ответ ни разу не сменился.").arg(trials));
        return;
    }
    // Only the displayed level is rounded: a mean of 121.5 sets level 122, while the status line
    // and the luminance use 121.5.
    const int level = int(std::lround(*threshold_));
    page_.setLevel(level);
    const QLocale locale = workbook::ShownLocale();
    status(QStringLiteral("Порог (серия %1, %2 проб): уровень %3, относительная яркость %4.")
               .arg(number_)
               .arg(trials)
               .arg(locale.toString(*threshold_, 'f', 1))
               .arg(locale.toString(workbook::RelativeLuminance(*threshold_), 'f', 3)));
}

void ThresholdRun::status(const QString &text)
{
    if (OnStatus)
        OnStatus(text);
}
