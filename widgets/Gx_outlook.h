#pragma once

// The navigation bar: a column of section buttons, one of them open with its
// items (large icons with captions under them) between the buttons above it
// and the buttons stacked against the bottom edge.

#include "Actions.h"
#include "FormStream.h"
#include "Graphics.h"
#include "GxOutlookItems.h"
#include "GxOutlookLayout.h"
#include "ImageList.h"
#include "SysUtils.h"
#include "Types.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

// The bar itself: sections, selection, layout, painting and the mouse.
class TEdit;

class TGXCustomOutlookBar : public QWidget
{
    Q_OBJECT
public:
    explicit TGXCustomOutlookBar(QWidget *parent = nullptr);
    ~TGXCustomOutlookBar() override;

    // ---- sections
    // Appends an empty visible section; the first one opens at once, silently.
    TGXOutlookItems *Add();
    // Removes a section (an index out of range is ignored). No event.
    void Delete(int index);
    // Removes every section and selects nothing. No event, no redraw.
    void Clear();
    int GetCount() const { return int(sections_.size()); }
    // The section at index, or the list index error.
    TGXOutlookItems *GetIcons(int index) const;
    // Copies value into the section at index.
    void SetIcons(int index, const TGXOutlookItems *value);

    int GetVisibleCount() const;
    // Number of visible sections after index.
    int GetVisibleAfter(int index) const;
    // Nearest visible section after / before index, or -1.
    int GetNextSection(int index) const;
    int GetPriorSection(int index) const;
    void IncVisibleFactor() { ++visibleFactor_; }
    void DecVisibleFactor() { --visibleFactor_; }
    // Called on every change of a section's visibility: when that section is
    // open, the nearest visible one opens instead (without sliding).
    void BarVisibleChange(TGXOutlookItems *section);

    // ---- selection
    // The open section, -1 for none. Setting it opens another section: the
    // selected item goes, the column scrolls to the top, OnChange is raised.
    int SelectedButton() const { return selectedButton_; }
    void SetSelectedButton(int value);
    // The selected item of the open section, -1 for none. Setting it scrolls
    // the column so the item is in view and raises OnChange.
    int SelectedItem() const { return selectedItem_; }
    void SetSelectedItem(int value);
    // The first item of the open section that the column shows.
    int TopItem() const { return topItem_; }
    void SetTopItem(int value);

    // Every change of a section or an item asks for a redraw here.
    virtual void UpdatePaint();
    // Raises OnChange.
    virtual void Change();
    // Raises OnItemTextChange.
    virtual void TextChange();

    // ---- layout and hit testing
    // Lays out the section buttons and the open section's items for the
    // present size and state and stores the rectangles; every paint runs it
    // first, and HitTest reads what it stored.
    void UpdateLayout();
    // The element under a point of the last layout. Index is left untouched
    // when nothing is hit.
    void HitTest(int x, int y, TGXHitResult &hitResult, int &index) const;
    // The control's rectangle less its one-pixel border: (1, 1, W - 1, H - 1).
    TRect GetClientRect() const;
    int ClientWidth() const { return GetClientRect().Right; }
    int ClientHeight() const { return GetClientRect().Bottom; }

    int ButtonHeight() const { return layout_.buttonHeight; }
    TRect SliderRect() const { return layout_.sliderRect; }
    TRect UpButtonRect() const { return layout_.upButtonRect; }
    TRect DownButtonRect() const { return layout_.downButtonRect; }
    int ItemRows() const { return layout_.itemRows; }
    const TGXOutlookLayout &Layout() const { return layout_; }
    int ScrollButtonSize() const { return scrollButtonSize_; }

    TGXHitResult PressedHit() const { return pressedHit_; }
    int PressedIndex() const { return pressedIndex_; }
    TGXHitResult HotHit() const { return hotHit_; }
    int HotIndex() const { return hotIndex_; }

    // The off-screen picture of the whole control, redrawn at every paint.
    const TBitmap &Buffer() const { return buffer_; }

    // ---- appearance
    TColor Color() const { return color_; }
    void SetColor(TColor value);
    // Font of the item captions.
    TFont &Font() { return font_; }
    const TFont &Font() const { return font_; }
    void SetFont(const TFont &value);
    TColor ButtonColor() const { return buttonColor_; }
    void SetButtonColor(TColor value);
    TFont &ButtonFont() { return buttonFont_; }
    const TFont &ButtonFont() const { return buttonFont_; }
    void SetButtonFont(const TFont &value);
    TFont &SelectedFont() { return selectedFont_; }
    const TFont &SelectedFont() const { return selectedFont_; }
    void SetSelectedFont(const TFont &value);
    // Caption font of a hovered or pressed item.
    TFont &ItemHightlightFont() { return itemHightlightFont_; }
    const TFont &ItemHightlightFont() const { return itemHightlightFont_; }
    void SetItemHightlightFont(const TFont &value);
    // Fill of a hovered or pressed item; clNone fills nothing.
    TColor ItemHightlightColor() const { return itemHightlightColor_; }
    void SetItemHightlightColor(TColor value);
    TGXOutlookFrameStyle FrameStyle() const { return frameStyle_; }
    void SetFrameStyle(TGXOutlookFrameStyle value);
    TGXScrollBtnStyle ScrollBtnStyle() const { return scrollBtnStyle_; }
    void SetScrollBtnStyle(TGXScrollBtnStyle value);
    // Removes every '&' from item captions instead of underlining accelerators.
    bool StripAccChar() const { return stripAccChar_; }
    void SetStripAccChar(bool value);
    // Wraps item captions over several centred lines instead of cutting them.
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    // Vertical gap between items, and above the first one.
    int Spacing() const { return spacing_; }
    void SetSpacing(int value);
    int TopSpacing() const { return topSpacing_; }
    void SetTopSpacing(int value);
    // Picture tiled over the item area; empty for the plain Color.
    TBitmap &Background() { return background_; }
    const TBitmap &Background() const { return background_; }
    void SetBackground(const TBitmap &value);
    void SetBackground(const QImage &value);
    // Item icons; not owned, and forgotten when the list is destroyed.
    TImageList *Images() const { return images_; }
    void SetImages(TImageList *value);

    // ---- sliding
    // Opening another section slides the buttons between the two sections
    // 5 pixels a step, ScrollDelay milliseconds apart.
    bool SmoothScrolling() const { return smoothScrolling_; }
    void SetSmoothScrolling(bool value) { smoothScrolling_ = value; }
    int ScrollDelay() const { return scrollDelay_; }
    void SetScrollDelay(int value) { scrollDelay_ = value; }
    // What the window shows while a section slides open: the last complete
    // paint with the moved strip and the opening area drawn over it. Empty
    // outside a slide.
    const TBitmap &SlidePicture() const { return slidePicture_; }
    // True while a section slides open.
    bool Sliding() const { return sliding_; }

    // ---- caption editing
    // Captions may be edited in place: a click on an item arms it, a later
    // click on its caption opens an edit box there. The row styles then
    // leave the caption out of the row's hit area.
    bool AllowEditing() const { return allowEditing_; }
    void SetAllowEditing(bool value) { allowEditing_ = value; }
    // The armed item of the open section, -1 for none.
    int EditCandidate() const { return editCandidate_; }
    bool Editing() const { return editing_; }
    // Opens the edit box over the armed item's caption, its text all selected.
    void StartEditing();
    // Closes the edit box; with commit the text becomes the caption and
    // OnItemTextChange is raised (also for an unchanged text).
    void StopEditing(bool commit);
    // The edit box, created at the first edit; none before.
    TEdit *Editor() const { return editor_; }

    // ---- form stream
    // Writes the published properties in their declared order, then the
    // sections and items as the property "List" (not for a bar without
    // sections), and the end of the property list.
    void WriteState(TWriter &writer);
    // Reads what WriteState wrote; sections are appended to those present,
    // all visible. A malformed stream raises EReadError and keeps the
    // sections read before the fault.
    void ReadState(TReader &reader);
    // Declares "List" to a reader or a writer.
    void DefineProperties(TFiler &filer);
    bool IsLoading() const { return loading_; }
    // A component the bar refers to is going: the image list, or an item's action.
    virtual void Notification(QObject *component, TOperation operation);

    // Section pictures: picture i is drawn on the button of section i. Not
    // owned; the bar is not told when the list goes.
    TImageList *ButtonImages = nullptr;

    TNotifyEvent OnChange;
    TGXOutlookChangingEvent OnChanging;
    TNotifyEvent OnItemClick;
    TNotifyEvent OnItemTextClick;
    TNotifyEvent OnItemTextChange;
    // Buttons other than the left one, and double clicks, are the host's.
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnDblClick;

protected:
    virtual void Paint();
    virtual void PaintBorder(TCanvas &canvas);
    virtual void PaintButton(TCanvas &canvas, int index, TRect rect, TGXButtonState state);
    virtual void PaintSlider(TCanvas &canvas, int index, TRect rect);
    // Tiles Background over rect; false, drawing nothing, without a picture.
    virtual bool PaintBackground(TCanvas &canvas, const TRect &rect);
    void SetButtonHeight(TCanvas &canvas);

    virtual void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    virtual void MouseMove(Qt::KeyboardModifiers shift, int x, int y);
    virtual void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    virtual void CMMouseLeave();

    // Opens section value with the slide; ends as a change without one.
    virtual void DoSlide(int value);
    // The pause after each slide step: ScrollDelay milliseconds, waited
    // without processing messages.
    virtual void SlideWait();

    // Enter (13) commits the edit, Escape (27) cancels it; other keys go to
    // the edit box. A handled key is set to 0.
    virtual void EditKeyPress(TObject *sender, QChar &key);
    bool eventFilter(QObject *watched, QEvent *event) override;

    // After reading: items take their action's values where they still
    // hold the defaults, and a selection the sections lack is dropped.
    virtual void Loaded();
    void ReadData(TReader &reader);
    void WriteData(TWriter &writer);
    bool DoWrite() const { return GetCount() > 0; }

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    TGXItemLook LookOf(int index) const;
    const TFont &CaptionFontOf(const TGXItemLook &look) const;
    void LayoutItems(TCanvas &canvas, int section, const TRect &slider);
    void FontChange();
    void BackgroundChange();
    void OpenSection(int value);
    void ShowSlideStep();
    void UpdateEditCandidate(TGXHitResult hit, int index);
    // A left click on the edit box is handled as the bar's click at that
    // point; true when the event was such a click.
    bool ForwardEditorClick(QEvent *event);
    void WriteProperties(TWriter &writer);
    void ReadProperty(TReader &reader, const QString &name);
    int SectionIndex(const TGXOutlookItems *section) const;

    std::vector<std::unique_ptr<TGXOutlookItems>> sections_;
    TBitmap buffer_;
    TBitmap background_;
    TFont font_;
    TFont buttonFont_;
    TFont selectedFont_;
    TFont itemHightlightFont_;
    QPointer<TImageList> images_;

    int selectedButton_ = -1;
    int selectedItem_ = -1;
    int topItem_ = 0;
    int visibleFactor_ = 0;

    TGXOutlookLayout layout_;

    TGXHitResult pressedHit_ = hrNone;
    int pressedIndex_ = -1;
    TGXHitResult hotHit_ = hrNone;
    int hotIndex_ = -1;
    int scrollButtonSize_ = 0;

    TColor color_ = clBtnShadow;
    TColor buttonColor_ = clBtnFace;
    TColor itemHightlightColor_ = clNone;
    TGXOutlookFrameStyle frameStyle_ = fsButton;
    TGXScrollBtnStyle scrollBtnStyle_ = sbButton;
    bool stripAccChar_ = true;
    bool wordWrap_ = false;
    int spacing_ = 10;
    int topSpacing_ = 4;
    bool smoothScrolling_ = true;
    int scrollDelay_ = 5;
    bool allowEditing_ = false;

    // Set while the bar is read from a form: the selection setters then only
    // store, and nothing is raised or redrawn.
    bool loading_ = false;
    // Set while a section slides open: the item area then shows only its
    // background and frame, and the window shows slidePicture_.
    bool sliding_ = false;
    TBitmap slidePicture_;

    int editCandidate_ = -1;
    bool editing_ = false;
    TEdit *editor_ = nullptr;
    // The item whose caption is being edited; gone when a handler removed it.
    QPointer<TGXOutlookItem> editedItem_;
};

// The bar as the main windows create it.
class TFEGXOutlookBar : public TGXCustomOutlookBar
{
    Q_OBJECT
public:
    using TGXCustomOutlookBar::TGXCustomOutlookBar;
};
