#pragma once

// The five-grade impairment scale of subjective picture assessment: how much the change the
// student looks at (frames changing, a narrowed band) spoils the picture.

#include <QString>

#include <array>

namespace workbook {

constexpr int BestGrade = 5, WorstGrade = 1;

// The grade's words, from 5 down to 1; empty for a number off the scale.
inline QString GradeText(int grade)
{
    static const std::array<QString, 5> texts = {
        QStringLiteral("сильно мешает"), QStringLiteral("мешает"),
        QStringLiteral("слегка мешает"), QStringLiteral("заметно, но не мешает"),
        QStringLiteral("незаметно"),
    };
    return grade >= WorstGrade && grade <= BestGrade ? texts[grade - 1] : QString();
}

} // namespace workbook
