/*
 * Holds the fixed table of sections and their entries, which FormCreate hands to BuildCatalogue to
 * fill the navigation bar. The table is built on the first call and the same object is returned
 * from then on, so the reference stays valid.
 */
#include "RasterCatalogue.h"

const std::vector<CatalogueSection> &RasterCatalogue()
{
    // Counted from 0 across all sections, the entries line up with the notebook pages: motion is
    // 1, the 25 Hz stripes 3, bandwidth 8. Removing or moving one, even the entry not offered,
    // would shift those after it.
    static const std::vector<CatalogueSection> catalogue = {
        {QStringLiteral("Теоретическое введение"),
         {{QStringLiteral("Принцип развертки ТВ-сигнала"), 0, true}}},
        {QStringLiteral("Передача движения"),
         {{QStringLiteral("Исследование передачи движения"), 1, true}}},
        {QStringLiteral("Заметность мерцаний"),
         {{QStringLiteral("Исследование заметности мерцаний с частотой 50 Гц"), 1, true},
          {QStringLiteral("Исследование заметности мерцаний с частотой 25 Гц"), 1, true},
          {QStringLiteral("Исследование заметности мерцаний на испытательной таблице"), 1, true}}},
        {QStringLiteral("Полный ТВ сигнал"),
         {{QStringLiteral("Изучение полного ТВ-сигнала"), 1, true},
          // The test chart page is kept in the numbering but never offered.
          {QStringLiteral("Испытательная таблица"), 1, false}}},
        {QStringLiteral("Параметры ТВ-изображен."),
         {{QStringLiteral("Оценка параметров ТВ-изображения"), 1, true}}},
        {QStringLiteral("Полоса частот ТВ-сигнала"),
         {{QStringLiteral("Исследование влияния верхней граничной частоты видеосигнала на "
                          "визуально воспринимаемое качество реального изображения"),
           1, true}}},
    };
    return catalogue;
}
