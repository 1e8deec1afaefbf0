// Page 4: the chromaticity diagram with the current colour's point, left of
// white, colour and black stripes, and the same stripes on the TV. The colour
// is set by the three colour settings, by the brightness slider (which scales
// it at constant chromaticity), by a click or drag inside the colour triangle,
// or at random. The arithmetic lives in Chromaticity.h; these handlers read
// and set the real sliders, whose change handlers run nested.
#include "Chromaticity.h"
#include "Extrackbar.h"
#include "Mirror.h"
#include "System.h"
#include "TvPictures.h"
#include "Unit_FormMain.h"
#include "Unit_FormTv.h"

#include <QScopedValueRollback>

#include <cstdlib>

namespace {

// The stripes start right of the diagram on the main picture and at the left
// edge of the TV picture.
ThreeStripes stripesOf(const TForm1 &form, TImage &image)
{
    const int left = &image == form.Image_Exp3Draw ? DiagramWidth : 0;
    const TCanvas *canvas = image.Canvas();
    return StripeRects(left, canvas->Width(), canvas->Height());
}

Rgb colourOf(const TForm1 &form)
{
    return {form.TrackBar_Exp3R->Position(), form.TrackBar_Exp3G->Position(),
            form.TrackBar_Exp3B->Position()};
}

// The sliders of the page as the click loop drives them. Each setting that
// moves a colour slider runs the colour handler in full.
struct ClickSliders {
    TForm1 &form;
    int Brightness() const { return form.TrackBar_Exp3Brightness->Position(); }
    void SetChannels(const Rgb &c)
    {
        form.TrackBar_Exp3R->SetPosition(c.R);
        form.TrackBar_Exp3G->SetPosition(c.G);
        form.TrackBar_Exp3B->SetPosition(c.B);
    }
    Rgb Channels() const { return colourOf(form); }
    void LowerBrightness() { form.TrackBar_Exp3Brightness->SetPosition(Brightness() - 1); }
};

// Whether the pixel (X, Y) of the page's picture picks a colour: it shows one
// of the triangle's inside colours (so not the red mark, a blue click mark or
// anything outside the diagram), and its point lies inside the triangle above
// y = 0, where the click loop is sure to end. Without a diagram nothing picks.
bool picksColour(TForm1 &form, int X, int Y, Shares *click)
{
    if (form.DiagramBitmap->Empty() || X < 0 || Y < 0 || X >= DiagramWidth || Y >= DiagramHeight)
        return false;
    const TColor c = form.Image_Exp3Draw->Canvas()->Pixel(X, Y);
    if (c == clNone || !IsInsideColour({GetRValue(c), GetGValue(c), GetBValue(c)}))
        return false;
    return TakesClick(X, Y, click);
}

// An edit's number; an emptied edit counts as 0.
int editValue(const TEdit *edit)
{
    const QString text = edit->Text();
    return StrToInt(text.isEmpty() ? QStringLiteral("0") : text);
}

} // namespace

void TForm1::EnterChromaticityPage()
{
    DrawChromaticityStripes();
    SpeedButton_Exp3NewColorClick(SpeedButton_Exp3NewColor);
}

void TForm1::DrawChromaticityStripes()
{
    TImage *main = Image_Exp3Draw;
    TImage *tv = Form_Tv->Image_Exp4;
    FitToTv(tv);
    const Rgb c = colourOf(*this);
    const TColor colour = RGBColor(c.R, c.G, c.B);
    Mirror(main, tv,
           [this](TImage &image) { Fill(image, stripesOf(*this, image).White, clWhite); });
    Mirror(main, tv,
           [this](TImage &image) { Fill(image, stripesOf(*this, image).Black, clBlack); });
    Mirror(main, tv,
           [this, colour](TImage &image) { Fill(image, stripesOf(*this, image).Colour, colour); });
}

void TForm1::TrackBar_Exp3RGBChange(TObject *)
{
    const Rgb c = colourOf(*this);
    UpDown_Exp3R->SetPosition(c.R);
    UpDown_Exp3G->SetPosition(c.G);
    UpDown_Exp3B->SetPosition(c.B);
    // A colour set by the brightness handler keeps the shares that handler
    // took from the point; any other colour brings its own.
    if (!FromBrightness) {
        const ColourLuminance l = LuminanceOfColour(c);
        r = l.shares.r;
        g = l.shares.g;
        b = l.shares.b;
        // Lowered again when the setting returns, also when a handler nested in it fails.
        const QScopedValueRollback guard(FromColour, true);
        TrackBar_Exp3Brightness->SetPosition(l.brightness);
    }
    // At 255 a channel cannot follow a brighter setting any more.
    SetEnabled(TrackBar_Exp3Brightness, !AnyChannelAt255(c));
    if (!DiagramBitmap->Empty())
        Image_Exp3Draw->Canvas()->Draw(0, 0, *DiagramBitmap);
    const TColor colour = RGBColor(c.R, c.G, c.B);
    Mirror(Image_Exp3Draw, Form_Tv->Image_Exp4,
           [this, colour](TImage &image) { Fill(image, stripesOf(*this, image).Colour, colour); });
    const Chromaticity point = ChromaticityFromShares({r, g, b});
    Yc = point.y;
    Xc = point.x;
    // The red mark goes on the diagram only: without one there is nothing to
    // mark, and marks would pile up on the empty area.
    if (!DiagramBitmap->Empty()) {
        const DiagramPixel mark = PixelFromChromaticity(point);
        Fill(*Image_Exp3Draw, Rect(mark.X - 2, mark.Y - 2, mark.X + 2, mark.Y + 2), clRed);
    }
    Label_Exp3YC->setText(YcLabelText(Yc));
    Label_Exp3XC->setText(XcLabelText(Xc));
}

void TForm1::TrackBar_Exp3BrightnessChange(TObject *)
{
    if (FromColour)
        return;
    const Shares s = SharesFromChromaticity({Xc, Yc});
    r = s.r;
    g = s.g;
    b = s.b;
    const Rgb c = ChannelsAtBrightness(s, TrackBar_Exp3Brightness->Position());
    {
        const QScopedValueRollback guard(FromBrightness, true);
        TrackBar_Exp3R->SetPosition(c.R);
    }
    {
        const QScopedValueRollback guard(FromBrightness, true);
        TrackBar_Exp3G->SetPosition(c.G);
    }
    {
        const QScopedValueRollback guard(FromBrightness, true);
        TrackBar_Exp3B->SetPosition(c.B);
    }
}

void TForm1::Edit_Exp3RChange(TObject *)
{
    // Red, then green, then blue, each edit read as it stands at that moment
    // (the slider's handler may have rewritten it): a text that is no number
    // stops the run there, and the later channels keep their values.
    const struct {
        TEdit *edit;
        TExTrackBar *bar;
        TUpDown *upDown;
    } channels[] = {{Edit_Exp3R, TrackBar_Exp3R, UpDown_Exp3R},
                    {Edit_Exp3G, TrackBar_Exp3G, UpDown_Exp3G},
                    {Edit_Exp3B, TrackBar_Exp3B, UpDown_Exp3B}};
    for (const auto &channel : channels) {
        channel.bar->SetPosition(editValue(channel.edit));
        channel.upDown->SetPosition(editValue(channel.edit));
    }
}

void TForm1::Image_Exp3DrawMouseDown(TObject *, Qt::MouseButton, Qt::KeyboardModifiers, int X,
                                     int Y)
{
    Shares click;
    if (!picksColour(*this, X, Y, &click))
        return;
    // The blue mark shows where the click went until the first colour change
    // redraws the diagram.
    Fill(*Image_Exp3Draw, Rect(X - 2, Y - 2, X + 2, Y + 2), clBlue);
    ClickSliders sliders{*this};
    RunClickLoop(click, sliders);
}

void TForm1::Image_Exp3DrawMouseMove(TObject *sender, Qt::MouseButtons Buttons,
                                     Qt::KeyboardModifiers Shift, int X, int Y)
{
    if (!picksColour(*this, X, Y, nullptr)) {
        Image_Exp3Draw->SetCursor(crDefault);
        return;
    }
    Image_Exp3Draw->SetCursor(crCross);
    // Dragging with the left button picks colours all the way.
    if (Buttons & Qt::LeftButton)
        Image_Exp3DrawMouseDown(sender, Qt::LeftButton, Shift, X, Y);
}

void TForm1::SpeedButton_Exp3NewColorClick(TObject *)
{
    // Red, then green, then blue, each the generator's next number.
    TrackBar_Exp3R->SetPosition(std::rand() % 256);
    TrackBar_Exp3G->SetPosition(std::rand() % 256);
    TrackBar_Exp3B->SetPosition(std::rand() % 256);
}
