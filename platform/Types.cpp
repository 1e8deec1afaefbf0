/*
 * Converts between TColor values and Qt colours, reading system colours from the application
 * palette at each call, so nothing is cached.
 */
#include "Types.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

TColor FromQColor(const QColor &c) { return RGBColor(c.red(), c.green(), c.blue()); }

TColor ColorToRGB(TColor c)
{
    // Without the top bit only the low 24 bits count: clNone, 0x1FFFFFFF, comes back as white.
    if (!(c & clSystemColor))
        return c & 0xFFFFFF;
    const QPalette pal = QApplication::palette();
    switch (c) {
    case clAppWorkSpace:
        return FromQColor(pal.color(QPalette::Dark));
    case clBtnFace:
        return FromQColor(pal.color(QPalette::Button));
    case clBtnShadow:
        return FromQColor(pal.color(QPalette::Mid));
    case clWindowText:
        return FromQColor(pal.color(QPalette::WindowText));
    case clWindow:
        return FromQColor(pal.color(QPalette::Base));
    case clBtnText:
        return FromQColor(pal.color(QPalette::ButtonText));
    case clBtnHighlight:
        return FromQColor(pal.color(QPalette::Light));
    case cl3DDkShadow:
        return FromQColor(pal.color(QPalette::Shadow));
    case cl3DLight:
        return FromQColor(pal.color(QPalette::Midlight));
    case clInfoBk:
        return FromQColor(pal.color(QPalette::ToolTipBase));
    default:
        return clBlack;
    }
}

QColor ToQColor(TColor c)
{
    // Resolved first, since the channel getters would read a system colour's index as red:
    // clBtnFace as (15, 0, 0).
    const TColor rgb = ColorToRGB(c);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}
