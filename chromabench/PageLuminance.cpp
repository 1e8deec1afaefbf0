// Page 3: white, colour and black stripes, so that every TV line carries the
// white level, the chosen colour and the black level for the oscilloscope.
#include "Extrackbar.h"
#include "Mirror.h"
#include "SettingTriple.h"
#include "System.h"
#include "TvPictures.h"
#include "Unit_FormMain.h"
#include "Unit_FormTv.h"

namespace {

TColor luminanceColour(const TForm1 &form)
{
    return RGBColor(form.TrackBar_Exp4R->Position(), form.TrackBar_Exp4G->Position(),
                    form.TrackBar_Exp4B->Position());
}

ThreeStripes stripesOf(TImage &image)
{
    const TCanvas *canvas = image.Canvas();
    return StripeRects(0, canvas->Width(), canvas->Height());
}

} // namespace

void TForm1::EnterLuminancePage()
{
    TImage *main = Image_Exp4Draw;
    TImage *tv = Form_Tv->Image_Exp5;
    // The monitor mirrors the TV's picture whole: the main picture is made
    // the TV's size, stripes at the TV's coordinates, and is shown stretched
    // into the page's area.
    FitToTv(tv);
    FitToTv(main, QSize(tv->Picture().Width(), tv->Picture().Height()));
    Mirror(main, tv, [](TImage &image) { Fill(image, stripesOf(image).White, clWhite); });
    Mirror(main, tv, [](TImage &image) { Fill(image, stripesOf(image).Black, clBlack); });
    const TColor colour = luminanceColour(*this);
    Mirror(main, tv, [colour](TImage &image) { Fill(image, stripesOf(image).Colour, colour); });
}

void TForm1::TrackBar_Exp4RGBChange(TObject *)
{
    UpDown_Exp4R->SetPosition(TrackBar_Exp4R->Position());
    UpDown_Exp4G->SetPosition(TrackBar_Exp4G->Position());
    UpDown_Exp4B->SetPosition(TrackBar_Exp4B->Position());
    // Only the middle stripe changes; white and black are drawn on entry.
    const TColor colour = luminanceColour(*this);
    Mirror(Image_Exp4Draw, Form_Tv->Image_Exp5,
           [colour](TImage &image) { Fill(image, stripesOf(image).Colour, colour); });
}

void TForm1::Edit_Exp4BChange(TObject *)
{
    // Red, then green, then blue: a text that is no number stops the run
    // there, and the later channels keep their values.
    EditDrivesSetting(Edit_Exp4R, TrackBar_Exp4R, UpDown_Exp4R);
    EditDrivesSetting(Edit_Exp4G, TrackBar_Exp4G, UpDown_Exp4G);
    EditDrivesSetting(Edit_Exp4B, TrackBar_Exp4B, UpDown_Exp4B);
}
