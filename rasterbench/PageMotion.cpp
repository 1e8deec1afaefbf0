// The motion page: the object moved by the step timer and drawn by the draw timer.
#include "Unit_FormMain.h"

#include "Application.h"
#include "Extrackbar.h"
#include "Mirror.h"
#include "SettingTriple.h"
#include "System.h"
#include "Unit_FormTv.h"

void TForm1::Timer_Exp1StepTimer(TObject *)
{
    Exp1.Step(Image_Exp1Draw->width(), Image_Exp1Draw->height(), [] { return Random(3); });
}

void TForm1::Timer_Exp1DrawTimer(TObject *)
{
    Mirror(Image_Exp1Draw, Form_Tv->Image_Exp1, [this](TImage &image) {
        TCanvas *canvas = image.Canvas();
        canvas->FillRect(Rect(Exp1.DrawnX, Exp1.DrawnY, Exp1.DrawnX + 100, Exp1.DrawnY + 100));
        canvas->Draw(Exp1.X, Exp1.Y, *Exp1Object);
    });
    Exp1.DrawnX = Exp1.X;
    Exp1.DrawnY = Exp1.Y;
}

void TForm1::TrackBar_Exp1RedrawChange(TObject *)
{
    const int p = TrackBar_Exp1Redraw->Position();
    UpDown_Exp1Redraw->SetPosition(p);
    Timer_Exp1Draw->SetInterval(RedrawIntervalMs(p));
}

void TForm1::TrackBar_Exp1StepChange(TObject *)
{
    const int p = TrackBar_Exp1Step->Position();
    UpDown_Exp1Step->SetPosition(p);
    Timer_Exp1Step->SetInterval(StepIntervalMs(p));
}

void TForm1::Edit_Exp1RedrawChange(TObject *)
{
    EditDrivesSetting(Edit_Exp1Redraw, TrackBar_Exp1Redraw, UpDown_Exp1Redraw);
}

void TForm1::Edit_Exp1StepChange(TObject *)
{
    EditDrivesSetting(Edit_Exp1Step, TrackBar_Exp1Step, UpDown_Exp1Step);
}

void TForm1::CheckBox1Click(TObject *)
{
    const TColor background = CheckBox1->Checked() ? clBlack : clWhite;
    Mirror(Image_Exp1Draw, Form_Tv->Image_Exp1, [background](TImage &image) {
        TCanvas *canvas = image.Canvas();
        canvas->Brush.Color = background;
        canvas->FillRect(Rect(0, 0, image.Width(), image.Height()));
    });
}

void TForm1::ListBox_Exp1PicturesClick(TObject *)
{
    const PictureFile &file = ChosenFile(ListBox_Exp1Pictures);
    Exp1Object->LoadFromFile(file.Path, file.Shown);
    Exp1Object->TransparentColor = clWhite;
    Exp1Object->Transparent = true;
}
