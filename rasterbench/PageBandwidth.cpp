// The bandwidth page: a picture and its copy through the chosen low-pass kernel.
#include "ComboBox.h"
#include "Unit_FormMain.h"

#include "Application.h"
#include "Extrackbar.h"
#include "Mirror.h"
#include "SettingTriple.h"
#include "System.h"
#include "Unit_FormTv.h"

void TForm1::DrawExp9Copies(int n)
{
    if (n < 0 || n >= ImageList_Exp9Picture->Count())
        return;
    Mirror(Image_Exp9Draw, Form_Tv->Image_Exp9, [this, n](TImage &image) {
        ImageList_Exp9Picture->Draw(*image.Canvas(), 50, 100, n);
        ImageList_Exp9Picture->Draw(*image.Canvas(), 400, 100, n);
    });
}

void TForm1::DrawExp9Left(const TBitmap &work)
{
    Mirror(Image_Exp9Draw, Form_Tv->Image_Exp9,
           [&work](TImage &image) { image.Canvas()->Draw(50, 100, work); });
}

void TForm1::ListBox_Exp9PicturesClick(TObject *)
{
    DrawExp9Copies(ListBox_Exp9Pictures->ItemIndex());
    Image_Exp9Draw->repaint();
    Form_Tv->Image_Exp9->repaint();
    ComboBox_Exp9Filtr->SetItemIndex(0);
}

void TForm1::ComboBox_Exp9FiltrChange(TObject *)
{
    const int e = ComboBox_Exp9Filtr->ItemIndex();
    const int n = ListBox_Exp9Pictures->ItemIndex();
    // Text pasted into the edit field selects no entry: there is no kernel to apply.
    if (e < 0 || n < 0 || n >= ImageList_Exp9Picture->Count())
        return;
    TBitmap work;
    ImageList_Exp9Picture->GetBitmap(n, work);
    if (e > 0) {
        FilterPass(work.View(), Exp9Filters[std::size_t(e - 1)], [this] {
            ProgressBar_Exp9->StepIt();
            ProgressBar_Exp9->repaint();
        });
    }
    DrawExp9Left(work);
    if (e > 0)
        ProgressBar_Exp9->SetPosition(0);
}

void TForm1::ComboBox_Exp9FiltrKeyPress(TObject *, QChar &Key)
{
    // Entries are chosen from the list only.
    Key = QChar();
}
