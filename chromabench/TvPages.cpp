/*
 * Describes the TV window as data; the order of the pages matters, since the main window picks a
 * TV page by its number.
 */
#include "TvPages.h"

TvLayout ColourTvLayout()
{
    TvLayout layout;
    layout.DesignBounds = QRect(210, 195, 684, 442);
    layout.WindowSize = QSize(800, 600);
    // The image names do not follow the page captions.
    layout.Pages = {
        {QStringLiteral("Start")},
        {QStringLiteral("Exp1"), &TForm_Tv::Image_Exp1},
        {QStringLiteral("Exp2"), &TForm_Tv::Image_Exp2},
        {QStringLiteral("Exp3"), &TForm_Tv::Image_Exp5},
        {QStringLiteral("Exp4"), &TForm_Tv::Image_Exp4},
        {QStringLiteral("Exp5"), &TForm_Tv::Image_Exp3},
        {QStringLiteral("Exp6")},
        {QStringLiteral("Exp7"), &TForm_Tv::Image_Exp6},
        {QStringLiteral("Exp8"), &TForm_Tv::Image_Exp8},
        {QStringLiteral("Exp9"), &TForm_Tv::Image_Exp9},
    };
    // Counted from zero, this is "Exp3" with Image_Exp5, the picture that the main window's
    // LuminancePage (3) draws on.
    layout.InitialPage = 3;
    return layout;
}
