// Page 4: the chromaticity diagram left of white, colour and black stripes,
// and the same stripes on the TV. The diagram's handlers are still empty:
// until they come the page picks no colour and draws no diagram.
#include "Extrackbar.h"
#include "System.h"
#include "Unit_FormMain.h"
#include "Unit_FormTv.h"

namespace {

// The diagram takes the first 360 columns of the main picture.
constexpr int DiagramWidth = 360;

ThreeStripes stripesOf(TImage &image, int left)
{
    return StripeRects(left, image.Canvas()->Width(), ScreenHeight());
}

} // namespace

void TForm1::EnterChromaticityPage()
{
    TImage *main = Image_Exp3Draw;
    TImage *tv = Form_Tv->Image_Exp4;
    const TColor colour = RGBColor(TrackBar_Exp3R->Position(), TrackBar_Exp3G->Position(),
                                   TrackBar_Exp3B->Position());
    Fill(*main, stripesOf(*main, DiagramWidth).White, clWhite);
    Fill(*tv, stripesOf(*tv, 0).White, clWhite);
    Fill(*main, stripesOf(*main, DiagramWidth).Black, clBlack);
    Fill(*tv, stripesOf(*tv, 0).Black, clBlack);
    Fill(*main, stripesOf(*main, DiagramWidth).Colour, colour);
    Fill(*tv, stripesOf(*tv, 0).Colour, colour);
    SpeedButton_Exp3NewColorClick(SpeedButton_Exp3NewColor);
}

void TForm1::TrackBar_Exp3RGBChange(TObject *) {}

void TForm1::TrackBar_Exp3BrightnessChange(TObject *) {}

void TForm1::Edit_Exp3RChange(TObject *) {}

void TForm1::Image_Exp3DrawMouseDown(TObject *, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}

void TForm1::Image_Exp3DrawMouseMove(TObject *, Qt::MouseButtons, Qt::KeyboardModifiers, int, int)
{}

void TForm1::SpeedButton_Exp3NewColorClick(TObject *) {}
