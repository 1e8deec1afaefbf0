#pragma once

// Protocols of both labs made by the labs' own code (the workbook, the pages' field names, the
// luminance sheet's records), for the suites of the group's summary.

#include "ChromaticityReport.h"
#include "JudgementFields.h"
#include "LuminanceRecords.h"
#include "Staircase.h"
#include "Workbook.h"

#include <QFile>

#include <span>

namespace groupprotocols {

using namespace workbook;
namespace f = workbook::judgement;

inline SessionHeader Header(const QString &lab, const QString &student, const QString &group)
{
    SessionHeader header;
    header.lab = header.program = lab;
    header.student = student;
    header.group = group;
    return header;
}

// A threshold run as the 50 Hz page records it, answered by an observer who sees flicker above
// `observer`; `stopAfter` trials, or to the run's own end.
inline std::vector<StaircaseTrial> RecordRun(Workbook &book, int number, const QString &vision,
                                             int observer, int stopAfter = -1)
{
    Staircase run(Staircase::Start::Top);
    for (int trial = 1; !run.Done() && trial != stopAfter + 1; ++trial) {
        const bool seen = run.Level() > observer;
        book.Add(f::Flicker50Page,
                 {{f::Level, run.Level(), {}},
                  {f::Vision, vision, {}},
                  {f::Run, number, {}},
                  {f::Trial, trial, {}},
                  {f::RunStart, f::FromTop, {}}},
                 {{f::Seen, seen, {}}});
        run.Answer(seen);
    }
    return run.Trials();
}

// A raster lab session: a run ended by its rule and one stopped after three trials, motion
// grades, 25 Hz stripes, a bandwidth picture and the test chart read.
inline QString RasterProtocol(const QString &folder, const QString &student, int observer,
                              bool close)
{
    Workbook book(Header(QStringLiteral("rasterbench"), student, QStringLiteral("ТВ-31")), folder);
    RecordRun(book, 1, f::CentralVision, observer);
    RecordRun(book, 2, f::PeripheralVision, observer, 3);
    for (const auto &[hz, grade] : {std::pair{5, 2}, {10, 4}, {15, 5}})
        book.Add(f::MotionPage, {{f::Frequency, hz, QStringLiteral("Гц")}, {f::Speed, 1, {}}},
                 {{f::Grade, grade, {}}});
    for (const auto &[level, seen] : {std::pair{90, false}, {120, true}, {180, true}})
        book.Add(f::Flicker25Page,
                 {{f::BlackLines, 2, {}},
                  {f::GreyLines, 1, {}},
                  {f::GreyLevel, level, {}},
                  {f::JudgedOn, f::OnTv, {}}},
                 {{f::Seen, seen, {}}});
    for (const auto &[cutoff, grade] : {std::pair{1.5, 2}, {3.0, 4}, {5.0, 5}})
        book.Add(f::BandwidthPage,
                 {{f::Picture, QStringLiteral("Лицо.bmp"), {}}, {f::Cutoff, cutoff, {}}},
                 {{f::Grade, grade, {}}});
    book.Add(f::TestChartPage,
             {{f::Picture, QStringLiteral("Испытательная таблица.bmp"), {}},
              {f::HeldHorizontal, 650, {}},
              {f::HeldVertical, 576, {}}},
             {{f::HorizontalResolution, 450, {}}, {f::VerticalResolution, 600, {}}});
    const QString file = book.FileName();
    if (close)
        book.Close();
    return file;
}

// A colour lab session: colours measured on the luminance page, two points of the diagram.
inline QString ColourProtocol(const QString &folder,
                              std::span<const processing::ColourMeasurement> colours)
{
    Workbook book(Header(QStringLiteral("chromabench"), QStringLiteral("Петрова А."),
                         QStringLiteral("ТВ-32")),
                  folder);
    for (const processing::ColourMeasurement &c : colours) {
        const processing::RecordFields fields = processing::MeasuredFields(
            int(*c.rgb[0]), int(*c.rgb[1]), int(*c.rgb[2]), *c.lower, *c.upper);
        book.Add(processing::LuminancePageKey, fields.settings, fields.answer);
    }
    for (const auto &[x, y] : {std::pair{0.31, 0.32}, {0.45, 0.41}})
        book.Add(ChromaticityPageKey, {{QStringLiteral("R"), 200, {}}},
                 {{QStringLiteral("Xc"), x, {}}, {QStringLiteral("Yc"), y, {}}});
    return book.FileName();
}

inline QByteArray ReadAll(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(fileName));
    return file.readAll();
}

} // namespace groupprotocols
