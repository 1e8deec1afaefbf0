#pragma once

// The records of the raster lab's judgements: the keys of the pages that make them, the names of
// their fields, and each sheet's inputs read back from the records. The pages write these names;
// the sheets read them, from a running session or from a file.

#include "JudgementMaths.h"
#include "Protocol.h"

#include <span>

namespace workbook::judgement {

// The pages' keys.
inline const QString MotionPage = QStringLiteral("motion");
inline const QString Flicker50Page = QStringLiteral("flicker50");
inline const QString Flicker25Page = QStringLiteral("flicker25");
inline const QString TestChartPage = QStringLiteral("testchart");
inline const QString GradationsPage = QStringLiteral("gradations");
inline const QString BandwidthPage = QStringLiteral("bandwidth");
inline const QString BarsPage = QStringLiteral("bars");

// Motion.
inline const QString Frequency = QStringLiteral("Частота перерисовки"); // Гц
inline const QString Speed = QStringLiteral("Скорость");                // the page's setting 1–3
inline const QString ObjectPicture = QStringLiteral("Объект");
inline const QString Inverted = QStringLiteral("Инвертированный фон");
inline const QString TvRefresh = QStringLiteral("Частота кадров ТВ");     // Гц
inline const QString FrameShift = QStringLiteral("Перемещение за кадр");  // пкс
inline const QString PixelSpeed = QStringLiteral("Скорость перемещения"); // пкс/с
inline const QString Grade = QStringLiteral("Оценка");

// Flicker at 50 Hz; a trial of a threshold run has the run's number and the trial's.
inline const QString Level = QStringLiteral("Уровень серого");
inline const QString Vision = QStringLiteral("Зрение");
inline const QString CentralVision = QStringLiteral("центральное");
inline const QString PeripheralVision = QStringLiteral("периферическое");
inline const QString Run = QStringLiteral("Серия");
inline const QString Trial = QStringLiteral("Проба");
inline const QString RunStart = QStringLiteral("Начало");
inline const QString FromTop = QStringLiteral("сверху");
inline const QString FromBottom = QStringLiteral("снизу");
inline const QString Seen = QStringLiteral("Мерцания видны");
// The TV's fields when a flicker answer was given: the mode on or off, the field rate shown (0:
// steady frames), the refreshes the TV dropped since the record before.
inline const QString FieldsOn = QStringLiteral("Поля кинескопа");
inline const QString FieldRate = QStringLiteral("Частота полей");               // Гц
inline const QString DroppedRefreshes = QStringLiteral("Пропущено обновлений"); // ТВ

// Flicker at 25 Hz.
inline const QString BlackLines = QStringLiteral("Высота черных полос"); // строк
inline const QString GreyLines = QStringLiteral("Высота серых полос");   // строк
inline const QString GreyLevel = QStringLiteral("Интенсивность");
inline const QString JudgedOn = QStringLiteral("Где наблюдали");
inline const QString OnTv = QStringLiteral("на экране ТВ");
inline const QString OnMonitor = QStringLiteral("на экране монитора");

// Charts: the picture, and the readings against what the chart holds.
inline const QString Picture = QStringLiteral("Изображение");
inline const QString HorizontalResolution = QStringLiteral("Четкость по горизонтали"); // ТВ-строк
inline const QString VerticalResolution = QStringLiteral("Четкость по вертикали"); // ТВ-строк
inline const QString GreySteps = QStringLiteral("Различимых градаций");
inline const QString TvLinesUnit = QStringLiteral("ТВ-строк");
// What the chart holds, beside the reading.
inline const QString HeldHorizontal = QStringLiteral("На таблице по горизонтали");
inline const QString HeldVertical = QStringLiteral("На таблице по вертикали");
inline const QString HeldSteps = QStringLiteral("Градаций на таблице");

// Bandwidth: the cut-off in MHz, or the text "Оригинал" for the unfiltered picture.
inline const QString Cutoff = QStringLiteral("Граничная частота");
inline const QString Original = QStringLiteral("Оригинал");

// Vertical bars: the scope's row and its cursors.
inline const QString ScopeRow = QStringLiteral("Строка");

// Each sheet's inputs from its page's live records; records missing a field are left out.
std::vector<MotionGrade> MotionGradesOf(std::span<const Record *const> records);
// The threshold runs, in the order they were started, each with its trials in order.
std::vector<FlickerRun> FlickerRunsOf(std::span<const Record *const> records);
std::vector<StripeJudgement> StripeJudgementsOf(std::span<const Record *const> records);
// The unfiltered picture's grades are no point of a curve: they are left out.
std::vector<BandwidthGrade> BandwidthGradesOf(std::span<const Record *const> records);

// A reading of a chart set against what the chart holds; `held` and `difference` are empty for a
// picture whose content is not known.
struct ChartReading {
    QString picture;
    QString quantity; // the reading's field name
    double reading = 0;
    std::optional<double> held;
    std::optional<double> difference; // reading - held
};
// Every reading of the test chart and gradation records, in order.
std::vector<ChartReading> ChartReadingsOf(std::span<const Record *const> records);

// The next free number of a threshold run in a protocol.
int NextRunNumber(const Protocol &protocol);

} // namespace workbook::judgement
