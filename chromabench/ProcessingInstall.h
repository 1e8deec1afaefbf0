#pragma once

// The processing window in the colour lab, the protocol window's first tab: F3 in the main
// window opens and hides it; F5 in the main window on the luminance page, or in the window
// itself, measures the colour that page shows on the TV and records it.

#include "ProcessingWindow.h"

#include <QImage>

class TForm1;

// The page of the main window whose colour F5 measures.
constexpr int LuminancePage = 3;
// The chromaticity page, whose colour and point F5 records.
constexpr int ChromaticityPage = 4;

// Measures the luminance page's TV picture as the scope would show it: on its middle row, the
// colour of the middle stripe and the lower and upper levels of the PAL composite,
// band-limited signal over that stripe clear of its edges. A picture not drawn yet raises an
// Exception.
StripeLevels MeasureLuminanceStripe(const QImage &tvPicture);

// What F5 in the main window says it recorded.
QString RecordedText(const StripeLevels &levels);

// The PAL composite, band-limited signal of the middle row of the luminance page's TV picture.
ReportTrace LuminanceTrace(const QImage &tvPicture);

// Makes the protocol of `main` (its book, and F3, whose protocol window has the luminance sheet
// as its first tab) and F5; call once at start, after the TV window and the scope are made.
void InstallProcessing(TForm1 *main);
