/*
 * Reads protocol records back into the typed inputs of the judgement sheets and finds the next run
 * number. The readers keep the order of the records and skip what lacks a needed number or answer,
 * so a partly filled record adds no made-up zeros. Threshold trials are also grouped into runs by
 * their run number.
 */
#include "JudgementFields.h"

#include <algorithm>

namespace workbook::judgement {

std::vector<MotionGrade> MotionGradesOf(std::span<const Record *const> records)
{
    std::vector<MotionGrade> grades;
    for (const Record *r : records) {
        const auto speed = r->Number(Speed), frequency = r->Number(Frequency),
                   grade = r->Number(Grade);
        if (speed && frequency && grade)
            grades.push_back({int(*speed), *frequency, *grade});
    }
    return grades;
}

std::vector<FlickerRun> FlickerRunsOf(std::span<const Record *const> records)
{
    std::vector<int> numbers;
    std::vector<FlickerRun> runs;
    for (const Record *r : records) {
        const auto run = r->Number(Run), level = r->Number(Level);
        // Tested for being present, not for being true: "not seen" is an answer too and must stay
        // in the run.
        const QVariant seen = r->Value(Seen);
        if (!run || !level || !seen.isValid())
            continue;
        // numbers[i] is the run number of runs[i], so both vectors must grow together for the
        // position found here to fit runs.
        const auto at = std::find(numbers.begin(), numbers.end(), int(*run));
        FlickerRun *target = nullptr;
        if (at == numbers.end()) {
            numbers.push_back(int(*run));
            // Vision and start come from the first usable record of the run; later records add
            // only their trial.
            runs.push_back(
                {r->Value(Vision).toString(), {}, int(*run), r->Value(RunStart).toString()});
            target = &runs.back();
        } else {
            target = &runs[at - numbers.begin()];
        }
        target->trials.push_back({int(*level), seen.toBool(), false});
    }
    return runs;
}

std::vector<StripeJudgement> StripeJudgementsOf(std::span<const Record *const> records)
{
    std::vector<StripeJudgement> judgements;
    for (const Record *r : records) {
        const auto black = r->Number(BlackLines), grey = r->Number(GreyLines),
                   level = r->Number(GreyLevel);
        const QVariant seen = r->Value(Seen);
        if (!black || !grey || !level || !seen.isValid())
            continue;
        // Only the exact text OnMonitor gives false here; a record without this field counts as
        // judged on the TV.
        judgements.push_back({int(*black), int(*grey), int(*level),
                              r->Value(JudgedOn).toString() != OnMonitor, seen.toBool()});
    }
    return judgements;
}

std::vector<BandwidthGrade> BandwidthGradesOf(std::span<const Record *const> records)
{
    std::vector<BandwidthGrade> grades;
    for (const Record *r : records) {
        const auto cutoff = r->Number(Cutoff), grade = r->Number(Grade);
        if (cutoff && grade)
            grades.push_back({r->Value(Picture).toString(), *cutoff, *grade});
    }
    return grades;
}

std::vector<ChartReading> ChartReadingsOf(std::span<const Record *const> records)
{
    const std::pair<QString, QString> pairs[] = {{HorizontalResolution, HeldHorizontal},
                                                 {VerticalResolution, HeldVertical},
                                                 {GreySteps, HeldSteps}};
    std::vector<ChartReading> readings;
    for (const Record *r : records) {
        // One record can yield up to three readings, one for each quantity it holds.
        for (const auto &[quantity, heldName] : pairs) {
            const auto reading = r->Number(quantity);
            if (!reading)
                continue;
            ChartReading c{
                r->Value(Picture).toString(), quantity, *reading, r->Number(heldName), {}};
            // Without a held value the difference stays empty. A reading of 400 against 450 held
            // gives -50.
            if (c.held)
                c.difference = c.reading - *c.held;
            readings.push_back(c);
        }
    }
    return readings;
}

int NextRunNumber(const Protocol &protocol)
{
    // Goes through protocol.records itself, not the Live selection that the charts draw. Runs 1
    // and 3 give 4, so gaps are not filled, and a protocol without runs gives 1.
    int last = 0;
    for (const Record &r : protocol.records)
        if (r.page == Flicker50Page)
            last = std::max(last, int(r.Number(Run).value_or(0)));
    return last + 1;
}

} // namespace workbook::judgement
