// The flicker pages: the 50 Hz uniform field and the 25 Hz interlace stripes.
#include "Unit_FormMain.h"

#include "Application.h"
#include "Extrackbar.h"
#include "Mirror.h"
#include "SettingTriple.h"
#include "System.h"
#include "TvPictures.h"
#include "Unit_FormTv.h"

void TForm1::TrackBar_Exp2RGBChange(TObject *)
{
    const int p = TrackBar_Exp2RGB->Position();
    UpDown_Exp2RGB->SetPosition(p);
    Mirror(Label_Exp2Draw, Form_Tv->Label_Exp2,
           [p](TLabel &field) { field.SetColor(RGBColor(p, p, p)); });
}

void TForm1::Edit_Exp2RGBChange(TObject *)
{
    EditDrivesSetting(Edit_Exp2RGB, TrackBar_Exp2RGB, UpDown_Exp2RGB);
}

// ---- Flicker at 25 Hz -----------------------------------------------------

void TForm1::RedrawExp3Stripes(int intensity)
{
    // The pass fills every stripe here and then on the TV, so it takes both
    // pictures at once; their drawing surfaces are made on first use.
    TImage *main = Image_Exp3Draw;
    TImage *tv = Form_Tv->Image_Exp3;
    FitToTv(tv);
    Mirror(main, tv, [](TImage &image) { image.Canvas(); });
    RedrawStripes(Exp3Stripes, TrackBar_Exp3Black->Position(), TrackBar_Exp3White->Position(),
                  intensity, main->Picture().View(), tv->Picture().View());
    Mirror(main, tv, [](TImage &image) { image.Picture().Changed(); });
}

void TForm1::TrackBar_Exp3BlackChange(TObject *)
{
    UpDown_Exp3Black->SetPosition(TrackBar_Exp3Black->Position());
    RedrawExp3Stripes(UpDown_Exp3Light->Position());
}

void TForm1::TrackBar_Exp3WhiteChange(TObject *)
{
    UpDown_Exp3White->SetPosition(TrackBar_Exp3White->Position());
    RedrawExp3Stripes(UpDown_Exp3Light->Position());
}

void TForm1::Edit_Exp3BlackChange(TObject *)
{
    EditDrivesSetting(Edit_Exp3Black, TrackBar_Exp3Black, UpDown_Exp3Black);
}

void TForm1::Edit_Exp3WhiteChange(TObject *)
{
    EditDrivesSetting(Edit_Exp3White, TrackBar_Exp3White, UpDown_Exp3White);
}

void TForm1::Edit_Exp3LightChange(TObject *)
{
    if (Edit_Exp3Light->Text().isEmpty())
        return;
    UpDown_Exp3Light->SetPosition(StrToInt(Edit_Exp3Light->Text()));
}

void TForm1::UpDown_Exp3LightChanging(TObject *, bool &, int NewValue)
{
    // The up-down asks before it takes the new intensity; the stripes show
    // the intensity that the setting is about to have.
    RedrawExp3Stripes(NewValue);
}
