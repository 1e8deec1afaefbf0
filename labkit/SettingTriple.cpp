/*
 * Builds the edit, up-down and slider of a numeric setting, and passes a typed number on to the
 * slider and the up-down. The handlers that close the circle come from the caller.
 */
#include "SettingTriple.h"

#include "Controls.h"
#include "Extrackbar.h"

void AddEditUpDown(QWidget *parent, TEdit *&edit, TUpDown *&upDown, QRect editPlace,
                   QRect upDownPlace, int min, int max, int position, const QString &text)
{
    edit = new TEdit(parent);
    edit->setGeometry(editPlace);
    edit->setText(text);
    upDown = new TUpDown(parent);
    upDown->setGeometry(upDownPlace);
    upDown->SetMin(min);
    upDown->SetMax(max);
    upDown->SetAssociate(edit);
    // Set last, when the range and the edit it writes to are in place.
    upDown->SetPosition(position);
}

void EditDrivesSetting(TEdit *edit, TTrackBar *bar, TUpDown *upDown)
{
    bar->SetPosition(StrToInt(edit->Text()));
    upDown->SetPosition(StrToInt(edit->Text()));
}

void SetUpSlider(const SliderSetup &s)
{
    TExTrackBar *bar = s.Bar;
    bar->setParent(s.Parent);
    bar->resize(s.Width, bar->height());
    bar->move(s.Left, s.Top);
    bar->resize(bar->width(), s.Height);
    bar->SetMin(s.Min);
    bar->SetMax(s.Max);
    // Negative means not given: 0 is a start position that gets set, -1 leaves the bar's own.
    if (s.Position >= 0)
        bar->SetPosition(s.Position);
    bar->Font()->SetName(QStringLiteral("MS Serif"));
    bar->Font()->SetSize(7);
    if (s.LabelsInterval > 0)
        bar->SetLabelsInterval(s.LabelsInterval);
    if (s.Frequency > 0)
        bar->SetFrequency(s.Frequency);
    bar->OnChange = s.Change;
    bar->show();
}
