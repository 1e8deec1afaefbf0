#include "ColourCatalogue.h"

const std::vector<CatalogueSection> &ColourCatalogue()
{
    // The leading spaces of the fourth section and the trailing space of the
    // second item are part of the captions.
    static const std::vector<CatalogueSection> catalogue = {
        {QStringLiteral("Теоретическое введение"),
         {{QStringLiteral("Основы цветного ТВ"), 0, true}}},
        {QStringLiteral("Структура экрана"),
         {{QStringLiteral("Изучение принципов формирования цветных изображений на экранах "
                          "кинескопов "),
           1, true}}},
        {QStringLiteral("ПЦТС системы PAL"),
         {{QStringLiteral("Изучение формы ПЦТС системы PAL"), 1, true}}},
        {QStringLiteral("      Сигналы яркости и цветности"),
         {{QStringLiteral("Изучение закономерностей формирования сигнала цветности"), 1, true}}},
        {QStringLiteral("Цветовой график"),
         {{QStringLiteral("Изучение цветового графика"), 1, true}}},
    };
    return catalogue;
}
