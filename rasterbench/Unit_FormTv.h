#pragma once

#include "Controls.h"
#include "Forms.h"

// The TV output window: a borderless window over the display right of the
// primary one, with one page for each page of the main window. The main
// window draws on its images; the window itself only loads the test chart.
class TForm_Tv : public TForm
{
    Q_OBJECT
public:
    explicit TForm_Tv(QWidget *parent = nullptr);

    TNotebook *Notebook;
    TImage *Image_Exp1;
    TLabel *Label_Exp2;
    TImage *Image_Exp3;
    TImage *Image_Exp4;
    TImage *Image_Exp5;
    TImage *Image1;
    TImage *Image_Exp7;
    TImage *Image_Exp9;

    void FormCreate(TObject *Sender);
    // Covers the display right of the primary one: at x = primary width, y = 0,
    // with the primary display's size.
    void PlaceOnTv();
};

extern TForm_Tv *Form_Tv;
