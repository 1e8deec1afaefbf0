// The motion page: the object moved by the step timer and drawn by the draw timer.
#include "Timer.h"
#include "Unit_FormMain.h"

#include "Application.h"
#include "Extrackbar.h"
#include "Mirror.h"
#include "SettingTriple.h"
#include "System.h"
#include "TvPictures.h"
#include "Unit_FormTv.h"

#include <QElapsedTimer>

namespace {

// Nanoseconds on the steady clock, on which the motion page lays out the
// ticks of its timers.
std::int64_t MotionClock()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.nsecsElapsed();
}

} // namespace

void TForm1::Timer_Exp1StepTimer(TObject *)
{
    // The object runs over the whole TV, whatever its size; the main window's
    // picture shows the part of the TV's that it holds.
    const QSize field = Form_Tv->TvDeviceSize();
    Exp1.Step(field.width(), field.height(), [] { return Random(3); });
}

void TForm1::Timer_Exp1DrawTimer(TObject *)
{
    // The object's last place goes back to the background, then the object
    // is drawn at its new one. An opaque object covers its whole rectangle,
    // so only the rest of the last place is filled; a transparent one shows
    // the background through, so all of it is.
    const TRect last =
        Rect(Exp1.DrawnX, Exp1.DrawnY, Exp1.DrawnX + ObjectSize, Exp1.DrawnY + ObjectSize);
    const TRect covered =
        Exp1Object->Transparent
            ? TRect{}
            : Rect(Exp1.X, Exp1.Y, Exp1.X + Exp1Object->Width(), Exp1.Y + Exp1Object->Height());
    const RectParts erased = RectOutside(last, covered);
    Mirror(Image_Exp1Draw, Form_Tv->Image_Exp1, [&](TImage &image) {
        TCanvas *canvas = image.Canvas();
        for (const TRect &part : erased)
            canvas->FillRect(part);
        canvas->Draw(Exp1.X, Exp1.Y, *Exp1Object);
    });
    Exp1.DrawnX = Exp1.X;
    Exp1.DrawnY = Exp1.Y;
}

void TForm1::Timer_Exp1FrameTimer(TObject *sender)
{
    RunExp1Steps(Exp1Ticks.AtFrame(MotionClock()));
    Timer_Exp1DrawTimer(sender);
}

void TForm1::Timer_Exp1StepAloneTimer(TObject *)
{
    RunExp1Steps(Exp1Ticks.AtStepTick(MotionClock()));
}

void TForm1::SwitchExp1Timers(bool on)
{
    RunExp1Steps(Exp1Ticks.SwitchDraw(MotionClock(), on));
    RunExp1Steps(Exp1Ticks.SwitchSteps(MotionClock(), on));
    ApplyExp1Ticks();
}

void TForm1::RunExp1Steps(std::int64_t steps)
{
    for (; steps > 0; --steps)
        Timer_Exp1StepTimer(Timer_Exp1Step);
}

void TForm1::ApplyExp1Ticks()
{
    Timer_Exp1Draw->SetInterval(Exp1Ticks.DrawMs());
    Timer_Exp1Draw->SetEnabled(Exp1Ticks.DrawOn());
    Timer_Exp1Step->SetInterval(Exp1Ticks.StepMs());
    Timer_Exp1Step->SetEnabled(Exp1Ticks.StepsAlone());
}

void TForm1::TrackBar_Exp1RedrawChange(TObject *)
{
    const int p = TrackBar_Exp1Redraw->Position();
    UpDown_Exp1Redraw->SetPosition(p);
    RunExp1Steps(Exp1Ticks.SetDrawInterval(MotionClock(), RedrawIntervalMs(p)));
    ApplyExp1Ticks();
}

void TForm1::TrackBar_Exp1StepChange(TObject *)
{
    const int p = TrackBar_Exp1Step->Position();
    UpDown_Exp1Step->SetPosition(p);
    RunExp1Steps(Exp1Ticks.SetStepInterval(MotionClock(), StepIntervalMs(p)));
    ApplyExp1Ticks();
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

void TForm1::FitExp1Field()
{
    TImage *tv = Form_Tv->Image_Exp1;
    if (!FitToTv(tv))
        return;
    // The canvas keeps the background colour the check box gave it.
    TCanvas *canvas = tv->Canvas();
    canvas->FillRect(Rect(0, 0, tv->Picture().Width(), tv->Picture().Height()));
}

void TForm1::ListBox_Exp1PicturesClick(TObject *)
{
    const PictureFile &file = ChosenFile(ListBox_Exp1Pictures);
    Exp1Object->LoadFromFile(file.Path, file.Shown);
    Exp1Object->TransparentColor = clWhite;
    Exp1Object->Transparent = true;
}
