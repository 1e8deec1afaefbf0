#pragma once

#include <QRect>

class QWidget;
class TEdit;
class TUpDown;
class TExTrackBar;
class TTrackBar;

// A numeric setting shown three ways: an edit, an up-down bound to it and a
// labelled slider. The slider's change handler sets the up-down (which writes
// the number into the edit); the edit's handler drives the slider and then
// the up-down. The cycle ends because neither reports a value it already holds.

// Makes the edit and its up-down of a setting box.
void AddEditUpDown(QWidget *parent, TEdit *&edit, TUpDown *&upDown, QRect editPlace,
                   QRect upDownPlace, int min, int max, int position, const QString &text);

// A setting's edit drives its slider, then its up-down, each from the text as
// it stands at that moment: the slider's handler may already have rewritten
// it. A text that is no whole number raises the conversion error and changes
// nothing.
void EditDrivesSetting(TEdit *edit, TTrackBar *bar, TUpDown *upDown);

// Where a main window puts one of its run-time sliders, and how it sets it
// up. A field left at its default is not set.
struct SliderSetup {
    TExTrackBar *Bar;
    QWidget *Parent;
    int Left, Top, Width, Height;
    int Min, Max;
    int Position = -1;
    int LabelsInterval = 0;
    int Frequency = 0;
    TNotifyEvent Change;
};

// Sets a slider up in the order the forms do: parent, width, place, height,
// range, position, label font "MS Serif" 7, labels, ticks, and the change
// handler last, so that the start position raises nothing.
void SetUpSlider(const SliderSetup &setup);
