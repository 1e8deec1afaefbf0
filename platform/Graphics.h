#pragma once

#include "BitmapView.h"
#include "SysUtils.h"
#include "Types.h"

#include <QFont>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <span>

class QPainter;
class TBitmap;

// A font as the forms set it: name, point size, style and colour. The owner
// learns of every change through OnChange.
class TFont
{
public:
    QString Name() const { return name_; }
    int Size() const { return size_; }
    // The height in pixels as the form files give it (negative: character height).
    void SetHeight(int height);
    TColor Color() const { return color_; }
    bool Bold() const { return bold_; }
    bool Italic() const { return italic_; }
    bool Underline() const { return underline_; }

    void SetName(const QString &name);
    void SetSize(int points);
    void SetColor(TColor color);
    void SetBold(bool on);
    void SetItalic(bool on);
    void SetUnderline(bool on);
    // Plain, not bold, italic or underlined.
    void ClearStyle();
    void Assign(const TFont &other);

    QFont ToQFont() const;
    std::function<void()> OnChange;

private:
    void changed();
    QString name_ = QStringLiteral("MS Sans Serif");
    int size_ = 8;
    TColor color_ = clWindowText;
    bool bold_ = false;
    bool italic_ = false;
    bool underline_ = false;
};

enum TBrushStyle { bsSolid, bsClear };

// Text flags of DrawText.
enum : unsigned {
    DT_LEFT = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    DT_WORDBREAK = 0x10,
    DT_SINGLELINE = 0x20,
    DT_CALCRECT = 0x400,
    DT_NOPREFIX = 0x800,
    DT_END_ELLIPSIS = 0x8000,
};

// A drawing surface: either a bitmap (solid fills go straight to its rows) or
// a control's paint pass (through a borrowed painter).
class TCanvas
{
public:
    explicit TCanvas(TBitmap *bitmap);
    TCanvas(QPainter *painter, int width, int height);

    struct {
        TColor Color = clWhite;
        TBrushStyle Style = bsSolid;
    } Brush;
    struct {
        TColor Color = clBlack;
    } Pen;
    TFont Font;

    // Fills with the brush colour; right and bottom edges excluded, clipped.
    void FillRect(const TRect &r);
    // A polygon set pixel by pixel: inside in the brush colour (unless the
    // brush is clear), outline with both ends of every edge in the pen colour.
    void Polygon(std::span<const TPoint> points);
    // Text at (x, y), its background filled with the brush unless the brush is clear.
    void TextOut(int x, int y, const QString &text);
    int TextWidth(const QString &text);
    int TextHeight(const QString &text);
    // Draws text in r with DT_* flags and returns the text height. With
    // DT_CALCRECT nothing is drawn and r's right and bottom are set to the text's extent.
    int DrawText(const QString &text, TRect &r, unsigned flags);
    // Draws a bitmap with its top-left corner at (x, y); a transparent bitmap
    // leaves the pixels of its transparent colour alone.
    void Draw(int x, int y, const TBitmap &bitmap);
    // Draws a picture with alpha (an icon drawn by its mask), greyed when disabled.
    void DrawImage(int x, int y, const QImage &image);
    // Copies the source rectangle of a bitmap into dest (same size), both in
    // their pictures' own coordinates (a picture in a scaled screen's device
    // pixels holds more than one pixel per unit).
    void CopyRect(const TRect &dest, const TBitmap &source, const TRect &sourceRect);
    TColor Pixel(int x, int y) const;

    int Width() const;
    int Height() const;

    // Called after every drawing operation on a bitmap canvas, with the
    // rectangle the operation may have touched (not yet clipped to the bitmap).
    std::function<void(const TRect &area)> OnChange;

private:
    template <class F> void paint(const TRect &area, F &&f);
    void changed(const TRect &area);
    TBitmap *bitmap_ = nullptr;
    QPainter *painter_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

// The 3D frame: top colour on the left and top lines, bottom colour on the
// right and bottom lines, each one pixel wide; r then shrinks by `width` on
// every side so what comes next lies inside the frame.
void Frame3D(TCanvas &canvas, TRect &r, TColor top, TColor bottom, int width);

// A 24-bit bitmap with direct access to its rows (blue, green, red per pixel).
class TBitmap
{
public:
    TBitmap() = default;
    TBitmap(int width, int height);
    TBitmap(const TBitmap &) = delete;
    TBitmap &operator=(const TBitmap &) = delete;
    ~TBitmap();

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    bool Empty() const { return image_.isNull(); }
    // Resizes, keeping the old content at the top-left; new pixels are white.
    void SetSize(int width, int height);
    std::uint8_t *ScanLine(int y);
    BitmapView View();

    // Loads a BMP file, reading no more of it than the picture needs. A file
    // that cannot be opened raises EFOpenError with the cause (missing, a
    // folder, no permission); a file that holds no BMP we can read, whatever
    // its name, or one shorter than its header says, raises EInvalidGraphic.
    // Both name the file.
    void LoadFromFile(const QString &fileName);
    // The same for a file given by its path's own bytes (a name that is no
    // valid UTF-8); the errors name it as `shownName`.
    void LoadFromFile(const QByteArray &nativePath, const QString &shownName);
    void Assign(const TBitmap &other);
    void Assign(const QImage &image);

    bool Transparent = false;
    // The colour left out when the bitmap is drawn transparent.
    TColor TransparentColor = clWhite;

    TCanvas *Canvas();
    const QImage &Image() const { return image_; }
    QImage &Image() { return image_; }

    // Raised after every change of the picture (load, resize, drawing).
    std::function<void()> OnChange;
    // Raised with OnChange: the part of the picture that changed, clipped to
    // it, or no rectangle when all of it may have (a load, a resize, rows
    // written directly).
    std::function<void(const std::optional<TRect> &area)> OnAreaChange;
    // All of the picture changed (after direct writes to its rows).
    void Changed();
    // Only `area` changed (clipped to the picture here).
    void Changed(const TRect &area);

private:
    QImage image_;
    std::unique_ptr<TCanvas> canvas_;
};
