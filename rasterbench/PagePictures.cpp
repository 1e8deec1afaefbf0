// The picture pages: the lists of a picture folder and the chosen file on both windows.
#include "Unit_FormMain.h"

#include "Application.h"
#include "Extrackbar.h"
#include "Mirror.h"
#include "PictureFolders.h"
#include "SettingTriple.h"
#include "System.h"
#include "Unit_FormTv.h"

#include <QFile>

// The list box, PictureFiles[list] and the store, when given, grow in step, so one index finds the
// same picture in each. Nothing is cleared first: FormCreate calls this once for each list.
void TForm1::ListFolder(int folder, TListBox *list, TImageList *store)
{
    const QString dir = PictureFolder(folder);
    const QByteArray nativeDir = QFile::encodeName(dir);
    std::vector<PictureFile> &files = PictureFiles[list];
    for (const TSearchRec &entry : FindFiles(dir, QStringLiteral("*.bmp"))) {
        PictureFile file{nativeDir + entry.NativeName, dir + entry.Name};
        if (store) {
            TBitmap picture;
            picture.LoadFromFile(file.Path, file.Shown);
            store->Add(picture);
        }
        list->AddItem(entry.Name);
        files.push_back(std::move(file));
    }
}

// Rejects a list that was never filled, index -1 when nothing is chosen, and an index past the
// end. ListIndexError must not return, since the lookup after it is unchecked.
const TForm1::PictureFile &TForm1::ChosenFile(const TListBox *list) const
{
    const int index = list->ItemIndex();
    const auto files = PictureFiles.find(list);
    if (files == PictureFiles.end() || index < 0 || index >= int(files->second.size()))
        ListIndexError(index);
    return files->second[std::size_t(index)];
}

void TForm1::LoadChosenPicture(TListBox *list, TImage *main, TImage *tv)
{
    const PictureFile &file = ChosenFile(list);
    Mirror(main, tv,
           [&file](TImage &image) { image.Picture().LoadFromFile(file.Path, file.Shown); });
}

// Each entry to the page goes back to the first picture. An empty folder leaves before ChosenFile
// could raise the index error.
void TForm1::EnterPicturePage(TListBox *list, TImage *main, TImage *tv)
{
    if (list->Count() == 0)
        return;
    list->SetItemIndex(0);
    LoadChosenPicture(list, main, tv);
}

void TForm1::ListBox_5Click(TObject *)
{
    LoadChosenPicture(ListBox_5, Image_Exp5Draw, Form_Tv->Image_Exp5);
}

// The numbers differ here: FormCreate fills this list from folder 6, while its pictures belong to
// page 7.
void TForm1::ListBox_7Click(TObject *)
{
    LoadChosenPicture(ListBox_7, Image_Exp7Draw, Form_Tv->Image_Exp7);
}
