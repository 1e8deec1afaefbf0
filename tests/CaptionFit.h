#pragma once

// Every section caption of a navigation bar fits the part of its button that
// the caption is drawn in, with the font the form font stands for here.

#include "GxOutlookPainter.h"
#include "Gx_outlook.h"

#include <QTest>

inline void CheckSectionCaptionsFit(TGXCustomOutlookBar &bar)
{
    bar.UpdateLayout();
    TBitmap bitmap;
    bitmap.SetSize(bar.width(), bar.height());
    TCanvas &canvas = *bitmap.Canvas();
    canvas.Font.Assign(bar.ButtonFont());
    const TGXOutlookPainter painter(bar, bar.Layout());
    for (int i = 0; i < bar.GetCount(); ++i) {
        const TGXOutlookItems &section = *bar.GetIcons(i);
        const TRect room = painter.CaptionRect(canvas, i, section.HeaderRect());
        const int width = canvas.TextWidth(section.Caption());
        QVERIFY2(width <= room.Width(), qPrintable(QStringLiteral("\"%1\": %2 pixels in %3")
                                                       .arg(section.Caption())
                                                       .arg(width)
                                                       .arg(room.Width())));
    }
}
