/*
 * Turns the file name of a chart picture into the reading to ask for, the known values to record
 * beside it, and a modal dialog that collects the student's numbers. QuestionFor fills a
 * ChartQuestion from the chart table, ChartSettings makes record fields of it, and AskChartReading
 * builds its input boxes from it. The question carries the state between them; nothing is kept
 * from one call to the next.
 */
#include "ChartReading.h"

#include "ChartFacts.h"
#include "JudgementFields.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace fields = workbook::judgement;

ChartQuestion QuestionFor(const QString &picture, bool testChartPage)
{
    ChartQuestion q;
    q.picture = picture;
    // FindChart compares UTF-8 bytes through a string_view that owns nothing, so the bytes stay in
    // a named local for the whole lookup.
    const QByteArray name = picture.toUtf8();
    if (const chartfacts::Chart *chart =
            chartfacts::FindChart(std::string_view(name.constData(), std::size_t(name.size())))) {
        q.heldHorizontal = chart->horizontalTvLines;
        q.heldVertical = chart->verticalTvLines;
        q.heldSteps = chart->greySteps;
    }
    // The page outranks the chart. Elsewhere only a chart with lines and no grey steps asks for
    // resolution, as "Таблица четкости.bmp" does (850 lines, 0 steps); the test chart picture
    // holds 8 steps, so off its own page it asks for steps, as an unknown name does.
    if (testChartPage)
        q.askResolution = true;
    else if (q.heldHorizontal > 0 && q.heldSteps == 0)
        q.askResolution = true;
    else
        q.askSteps = true;
    return q;
}

std::vector<workbook::Field> ChartSettings(const ChartQuestion &q)
{
    std::vector<workbook::Field> settings = {{fields::Picture, q.picture, {}}};
    // A held value of 0 means not known and adds no field, so an unknown picture is recorded by
    // its name alone.
    if (q.askResolution && q.heldHorizontal > 0)
        settings.push_back({fields::HeldHorizontal, q.heldHorizontal, fields::TvLinesUnit});
    if (q.askResolution && q.heldVertical > 0)
        settings.push_back({fields::HeldVertical, q.heldVertical, fields::TvLinesUnit});
    if (q.askSteps && q.heldSteps > 0)
        settings.push_back({fields::HeldSteps, q.heldSteps, {}});
    return settings;
}

std::optional<std::vector<workbook::Field>> AskChartReading(QWidget *parent, const ChartQuestion &q)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("ChartReading"));
    dialog.setWindowTitle(QStringLiteral("Запись отсчета"));
    auto *form = new QFormLayout(&dialog);
    form->addRow(new QLabel(QStringLiteral("Изображение: %1").arg(q.picture)));
    auto spin = [&](const QString &label, int max, const QString &suffix) {
        auto *box = new QSpinBox(&dialog);
        box->setRange(0, max);
        box->setSuffix(suffix);
        form->addRow(label, box);
        return box;
    };
    // One branch below runs, so either steps or the other two stay null; the returns at the end go
    // by steps.
    QSpinBox *horizontal = nullptr, *vertical = nullptr, *steps = nullptr;
    if (q.askResolution) {
        horizontal =
            spin(QStringLiteral("Четкость по горизонтали:"), 2000, QStringLiteral(" ТВ-строк"));
        vertical =
            spin(QStringLiteral("Четкость по вертикали:"), 2000, QStringLiteral(" ТВ-строк"));
        horizontal->setObjectName(QStringLiteral("Horizontal"));
        vertical->setObjectName(QStringLiteral("Vertical"));
    } else {
        steps = spin(QStringLiteral("Различимых градаций:"), 256, QString());
        steps->setObjectName(QStringLiteral("Steps"));
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Записать"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    // Cancelling gives nullopt, which keeps it apart from an accepted reading of 0, the value a
    // box starts with.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    if (steps)
        return std::vector<workbook::Field>{{fields::GreySteps, steps->value(), {}}};
    return std::vector<workbook::Field>{
        {fields::HorizontalResolution, horizontal->value(), fields::TvLinesUnit},
        {fields::VerticalResolution, vertical->value(), fields::TvLinesUnit}};
}
