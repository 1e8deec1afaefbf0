/*
 * Describes the TV window as data: its geometry, its page table and a handler that fills the chart
 * page when the window is created. Nothing is loaded while the layout is being built.
 */
#include "TvPages.h"

TvLayout RasterTvLayout(const TBitmap *mainChart)
{
    TvLayout layout;
    layout.DesignBounds = QRect(156, 138, 684, 442);
    layout.WindowSize = QSize(1024, 768);
    // The position is the page number, so Exp9 stands at index 8, as no Exp8 exists. Exp2 names a
    // label in place of an image.
    layout.Pages = {
        {QStringLiteral("Start")},
        {QStringLiteral("Exp1"), &TForm_Tv::Image_Exp1},
        {QStringLiteral("Exp2"), nullptr, &TForm_Tv::Label_Exp2},
        {QStringLiteral("Exp3"), &TForm_Tv::Image_Exp3},
        {QStringLiteral("Exp4"), &TForm_Tv::Image_Exp4},
        {QStringLiteral("Exp5"), &TForm_Tv::Image_Exp5},
        {QStringLiteral("Exp6"), &TForm_Tv::Image1, nullptr, true},
        {QStringLiteral("Exp7"), &TForm_Tv::Image_Exp7},
        {QStringLiteral("Exp9"), &TForm_Tv::Image_Exp9},
    };
    layout.InitialPage = 0;
    // Only the pointer is captured, so the bitmap must still exist when the handler runs.
    layout.FormCreate = [mainChart](TForm_Tv &tv) {
        // The pixels are shared until either copy is drawn on.
        if (mainChart && !mainChart->Empty()) {
            tv.Image_Exp4->Picture().Assign(*mainChart);
            return;
        }
        // Looked up from the current folder, like the main window's copy.
        tv.Image_Exp4->Picture().LoadFromFile(
            QStringLiteral("Изображения/Эксперемент 4/Испытательная таблица.bmp"));
    };
    return layout;
}
