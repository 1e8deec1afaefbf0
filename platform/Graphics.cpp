/*
 * Describes fonts, draws on canvases and stores pictures as QImages of 3 bytes a pixel. A canvas
 * draws either into a bitmap's pixels or through a QPainter handed to it. In bitmap mode a drawing
 * call writes the pixels and then reports the touched rectangle through its OnChange, which
 * TBitmap::Canvas ties to TBitmap::Changed; that clips the rectangle and calls the bitmap's
 * handlers. In painter mode nothing is reported. Font, pen and brush are read at each call, so
 * they must be set before drawing.
 */
#include "Graphics.h"

#include "Application.h"
#include "BmpFile.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

// ---- TFont ---------------------------------------------------------------

void TFont::changed()
{
    if (OnChange)
        OnChange();
}

// The sign is dropped, so 16 and -16 both give 16 * 72 / 96 = 12 points. Rounding goes to whole
// points: -11 gives 8.25 and is stored as 8.
void TFont::SetHeight(int height)
{
    // A negative height is the character height in pixels at 96 dots per inch.
    SetSize(int(std::lround(std::abs(height) * 72.0 / 96.0)));
}

// Like the other setters here, calls OnChange only when the value really differs, so setting the
// same value again causes no redraw or recursion through a handler.
void TFont::SetName(const QString &name)
{
    if (name_ != name) {
        name_ = name;
        changed();
    }
}

void TFont::SetSize(int points)
{
    if (size_ != points) {
        size_ = points;
        changed();
    }
}

void TFont::SetColor(TColor color)
{
    if (color_ != color) {
        color_ = color;
        changed();
    }
}

void TFont::SetBold(bool on)
{
    if (bold_ != on) {
        bold_ = on;
        changed();
    }
}

void TFont::SetItalic(bool on)
{
    if (italic_ != on) {
        italic_ = on;
        changed();
    }
}

void TFont::SetUnderline(bool on)
{
    if (underline_ != on) {
        underline_ = on;
        changed();
    }
}

// Clears the three styles with a single notice, where three separate setter calls could send up to
// three.
void TFont::ClearStyle()
{
    if (bold_ || italic_ || underline_) {
        bold_ = italic_ = underline_ = false;
        changed();
    }
}

// Copies the fields directly rather than through the setters, so OnChange runs once, after all of
// them are in place, and also when nothing differed. The other font's handler is not taken over.
void TFont::Assign(const TFont &other)
{
    name_ = other.name_;
    size_ = other.size_;
    color_ = other.color_;
    bold_ = other.bold_;
    italic_ = other.italic_;
    underline_ = other.underline_;
    changed();
}

QFont TFont::ToQFont() const
{
    QFont f(InstalledFamily(name_));
    // Qt accepts only point sizes above zero, and SetHeight(0) stores 0.
    f.setPointSize(std::max(size_, 1));
    f.setBold(bold_);
    f.setItalic(italic_);
    f.setUnderline(underline_);
    return f;
}

// ---- TCanvas -------------------------------------------------------------

TCanvas::TCanvas(TBitmap *bitmap) : bitmap_(bitmap) {}

TCanvas::TCanvas(QPainter *painter, int width, int height)
    : painter_(painter), width_(width), height_(height)
{}

int TCanvas::Width() const { return bitmap_ ? bitmap_->Width() : width_; }
int TCanvas::Height() const { return bitmap_ ? bitmap_->Height() : height_; }

void TCanvas::changed(const TRect &area)
{
    if (OnChange)
        OnChange(area);
}

// Runs a drawing function on whichever target the canvas has. `area` only serves the change
// notice; it does not clip what `f` draws.
template <class F> void TCanvas::paint(const TRect &area, F &&f)
{
    if (painter_) {
        // The painter belongs to the caller: save and restore keep the font, pen and clip set by
        // `f` from leaking into its later drawing.
        painter_->save();
        f(*painter_);
        painter_->restore();
        return;
    }
    if (!bitmap_ || bitmap_->Empty())
        return;
    QPainter p(&bitmap_->Image());
    f(p);
    // The painter is ended before the notice, so a handler finds the drawing finished and can open
    // a painter of its own on the image.
    p.end();
    changed(area);
}

void TCanvas::FillRect(const TRect &r)
{
    const TColor colour = ColorToRGB(Brush.Color);
    if (bitmap_) {
        ::FillRect(bitmap_->View(), r, colour);
        changed(r);
        return;
    }
    if (painter_ && !r.IsEmpty())
        painter_->fillRect(QRect(r.Left, r.Top, r.Width(), r.Height()), ToQColor(colour));
}

void TCanvas::Polygon(std::span<const TPoint> points)
{
    // Pixel by pixel, so small shapes such as scroll arrows come out exactly:
    // the inside (alternate rule, sampled on the scan lines) in the brush
    // colour unless the brush is clear, then every edge stepped along its
    // longer axis, the shorter one rounded to the nearest pixel and both ends
    // included, in the pen colour.
    if (points.empty())
        return;
    const std::size_t n = points.size();
    const TColor brush = Brush.Color;
    if (Brush.Style == bsSolid) {
        const auto [low, high] =
            std::minmax_element(points.begin(), points.end(),
                                [](const TPoint &a, const TPoint &b) { return a.Y < b.Y; });
        for (int y = low->Y; y <= high->Y; ++y) {
            std::vector<double> crossings;
            for (std::size_t i = 0; i < n; ++i) {
                const TPoint a = points[i];
                const TPoint b = points[(i + 1) % n];
                // An edge covers its upper end but not its lower one, so a corner where two edges
                // meet on the way down counts once and the crossings stay in pairs. Level edges
                // are skipped, which also avoids dividing by zero below.
                if (a.Y == b.Y || y < std::min(a.Y, b.Y) || y >= std::max(a.Y, b.Y))
                    continue;
                crossings.push_back(a.X + double(y - a.Y) * (b.X - a.X) / (b.Y - a.Y));
            }
            std::sort(crossings.begin(), crossings.end());
            for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
                // Rounding both ends up makes the span half open: a pixel is inside when its x is
                // at or after the first crossing and before the second.
                const int from = int(std::ceil(crossings[k]));
                const int to = int(std::ceil(crossings[k + 1]));
                if (from < to)
                    FillRect(Rect(from, y, to, y + 1));
            }
        }
    }
    // FillRect paints in the brush colour, so the pen's colour is lent to the brush for the
    // outline; the saved colour is put back at the end.
    Brush.Color = Pen.Color;
    for (std::size_t i = 0; i < n; ++i) {
        const TPoint a = points[i];
        const TPoint b = points[(i + 1) % n];
        const int dx = b.X - a.X;
        const int dy = b.Y - a.Y;
        const int steps = std::max(std::abs(dx), std::abs(dy));
        for (int s = 0; s <= steps; ++s) {
            // A zero-length edge, from a single point or a repeated one, still draws its one pixel
            // and must not divide by zero.
            const double t = steps == 0 ? 0.0 : double(s) / steps;
            // Halves round upwards, below zero too. The edge from (0,0) to (4,2) takes 4 steps,
            // with y at 0, 0.5, 1, 1.5 and 2 giving rows 0, 1, 1, 2 and 2.
            const int x = int(std::floor(a.X + dx * t + 0.5));
            const int y = int(std::floor(a.Y + dy * t + 0.5));
            FillRect(Rect(x, y, x + 1, y + 1));
        }
    }
    Brush.Color = brush;
}

int TCanvas::TextWidth(const QString &text)
{
    return QFontMetrics(Font.ToQFont()).horizontalAdvance(text);
}

// The height of one line in the current font; the text itself plays no part.
int TCanvas::TextHeight(const QString &) { return QFontMetrics(Font.ToQFont()).height(); }

void TCanvas::TextOut(int x, int y, const QString &text)
{
    const QFont font = Font.ToQFont();
    const QFontMetrics fm(font);
    // Glyphs may reach past their advance (italics, overhangs): the whole
    // bitmap counts as touched.
    paint(Rect(0, 0, Width(), Height()), [&](QPainter &p) {
        if (Brush.Style == bsSolid)
            p.fillRect(QRect(x, y, fm.horizontalAdvance(text), fm.height()), ToQColor(Brush.Color));
        p.setFont(font);
        p.setPen(ToQColor(Font.Color()));
        // `y` is the top of the text, while QPainter places text by its baseline, hence the added
        // ascent.
        p.drawText(x, y + fm.ascent(), text);
    });
}

// Translates the DT_ flags to Qt's, then either measures or draws. Returns the height of the
// laid-out text, which may exceed that of `r` when drawing. Vertical centring and bottom alignment
// count only together with DT_SINGLELINE.
int TCanvas::DrawText(const QString &text, TRect &r, unsigned flags)
{
    const QFont font = Font.ToQFont();
    const QFontMetrics fm(font);
    int qflags = 0;
    if (flags & DT_CENTER)
        qflags |= Qt::AlignHCenter;
    else if (flags & DT_RIGHT)
        qflags |= Qt::AlignRight;
    else
        qflags |= Qt::AlignLeft;
    if (flags & DT_SINGLELINE) {
        qflags |= Qt::TextSingleLine;
        if (flags & DT_VCENTER)
            qflags |= Qt::AlignVCenter;
        else if (flags & DT_BOTTOM)
            qflags |= Qt::AlignBottom;
        else
            qflags |= Qt::AlignTop;
    } else {
        qflags |= Qt::AlignTop;
        if (flags & DT_WORDBREAK)
            qflags |= Qt::TextWordWrap;
    }
    if (!(flags & DT_NOPREFIX))
        qflags |= Qt::TextShowMnemonic;

    QString shown = text;
    // Text is not shortened while measuring, so that the caller learns the room the full text
    // needs.
    if ((flags & DT_END_ELLIPSIS) && !(flags & DT_CALCRECT))
        shown = fm.elidedText(text, Qt::ElideRight, std::max(r.Width(), 0),
                              qflags & Qt::TextShowMnemonic);

    // Measuring draws nothing and moves only the right and bottom of `r`. With word wrap the width
    // passed in is the limit; otherwise the width is practically unbounded. A text 50 by 15
    // measured at (10,20) gives right 60 and bottom 35. Empty text still counts as one line high.
    if (flags & DT_CALCRECT) {
        const int width = (qflags & Qt::TextWordWrap) ? std::max(r.Width(), 1) : 1 << 20;
        const QRect bound = fm.boundingRect(QRect(r.Left, r.Top, width, 1 << 20), qflags, shown);
        const int height = shown.isEmpty() ? fm.height() : bound.height();
        r.Right = r.Left + bound.width();
        r.Bottom = r.Top + height;
        return height;
    }
    const QRect area(r.Left, r.Top, r.Width(), r.Height());
    const QRect bound = fm.boundingRect(area, qflags, shown);
    paint(r, [&](QPainter &p) {
        // Cuts both the text and its background to `r`, since the bounding rectangle can be larger
        // than the area.
        p.setClipRect(area);
        if (Brush.Style == bsSolid)
            p.fillRect(bound, ToQColor(Brush.Color));
        p.setFont(font);
        p.setPen(ToQColor(Font.Color()));
        p.drawText(area, qflags, shown);
    });
    return bound.height();
}

void TCanvas::Draw(int x, int y, const TBitmap &bitmap)
{
    if (bitmap.Empty())
        return;
    if (painter_) {
        // The QImage copy shares its pixels until it is written to, so clearing the key colour
        // below leaves the bitmap's own picture as it was.
        QImage image = bitmap.Image();
        if (bitmap.Transparent) {
            image = image.convertToFormat(QImage::Format_ARGB32);
            const QRgb key = ToQColor(bitmap.TransparentColor).rgb();
            for (int row = 0; row < image.height(); ++row) {
                // Alpha is forced to opaque for the comparison because the key from QColor::rgb()
                // carries full alpha; a match becomes 0, a fully transparent pixel.
                auto *line = reinterpret_cast<QRgb *>(image.scanLine(row));
                for (int col = 0; col < image.width(); ++col)
                    if ((line[col] | 0xFF000000u) == key)
                        line[col] = 0;
            }
        }
        painter_->drawImage(x, y, image);
        return;
    }
    if (!bitmap_ || bitmap_->Empty())
        return;
    // Straight row copies, clipped to both bitmaps.
    const int left = std::max(0, -x);
    const int top = std::max(0, -y);
    // The bounds are in source coordinates. With x = -3, a source 10 wide and a target 5 wide,
    // left is 3 and right is min(10, 8) = 8, so source columns 3 to 7 land on target columns 0 to
    // 4.
    const int right = std::min(bitmap.Width(), bitmap_->Width() - x);
    const int bottom = std::min(bitmap.Height(), bitmap_->Height() - y);
    if (left >= right || top >= bottom)
        return;
    // This reference is taken before the target's View, whose bits() then detaches shared pixels.
    // Drawing a bitmap onto itself, or onto one assigned from it, therefore reads the old pixels
    // and memcpy never overlaps.
    QImage source = bitmap.Image();
    if (source.format() != QImage::Format_BGR888)
        source = source.convertToFormat(QImage::Format_BGR888);
    const TColor key = ColorToRGB(bitmap.TransparentColor);
    // Pixels lie in memory as blue, green, red, the order in which the key is compared below.
    const std::uint8_t kb = GetBValue(key), kg = GetGValue(key), kr = GetRValue(key);
    // The target's rows taken once: asked for row by row, the picture would
    // check each time whether it is shared.
    const BitmapView target = bitmap_->View();
    const std::uint8_t *sourceRows = source.constBits();
    const qsizetype sourceStride = source.bytesPerLine();
    for (int row = top; row < bottom; ++row) {
        const std::uint8_t *from = sourceRows + row * sourceStride + 3 * left;
        std::uint8_t *to = target.row(y + row) + 3 * (x + left);
        const int n = right - left;
        if (!bitmap.Transparent) {
            std::memcpy(to, from, std::size_t(3 * n));
            continue;
        }
        for (int i = 0; i < n; ++i, from += 3, to += 3) {
            if (from[0] == kb && from[1] == kg && from[2] == kr)
                continue;
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
        }
    }
    // The full rectangle is reported, unclipped; TBitmap::Changed cuts it to the bitmap.
    changed(Rect(x, y, x + bitmap.Width(), y + bitmap.Height()));
}

void TCanvas::DrawImage(int x, int y, const QImage &image)
{
    paint(Rect(x, y, x + image.width(), y + image.height()),
          [&](QPainter &p) { p.drawImage(x, y, image); });
}

void TCanvas::CopyRect(const TRect &dest, const TBitmap &source, const TRect &sourceRect)
{
    // The source rectangle in the source's own coordinates: a picture in a
    // screen's device pixels holds `ratio` pixels of them per unit.
    const qreal ratio = source.Image().devicePixelRatio();
    // At ratio 2, a source rectangle at (10,5) of 20 by 10 reads the pixels at (20,10) of 40 by
    // 20. The painter scales them when `dest` has another size.
    const QRectF from(sourceRect.Left * ratio, sourceRect.Top * ratio, sourceRect.Width() * ratio,
                      sourceRect.Height() * ratio);
    paint(dest, [&](QPainter &p) {
        p.drawImage(QRectF(dest.Left, dest.Top, dest.Width(), dest.Height()), source.Image(), from);
    });
}

// Gives clNone outside the bitmap, and for a canvas on a painter, whose pixels cannot be read back
// here.
TColor TCanvas::Pixel(int x, int y) const
{
    if (!bitmap_ || x < 0 || y < 0 || x >= bitmap_->Width() || y >= bitmap_->Height())
        return clNone;
    const std::uint8_t *p = bitmap_->Image().constScanLine(y) + 3 * x;
    return RGBColor(p[2], p[1], p[0]);
}

// Draws `width` nested one-pixel rings and leaves `r` as the space inside them: (0,0,10,6) with
// width 2 becomes (2,2,8,4).
void Frame3D(TCanvas &canvas, TRect &r, TColor top, TColor bottom, int width)
{
    const TColor saved = canvas.Brush.Color;
    for (int i = 0; i < width; ++i) {
        const int L = r.Left, T = r.Top, R = r.Right, B = r.Bottom;
        canvas.Brush.Color = top;
        canvas.FillRect(Rect(L, T, L + 1, B));
        canvas.FillRect(Rect(L, T, R - 1, T + 1));
        canvas.Brush.Color = bottom;
        canvas.FillRect(Rect(R - 1, T, R, B - 1));
        // Drawn last, over the end of the left column, so the bottom left corner takes the bottom
        // colour, as the top right one does.
        canvas.FillRect(Rect(L, B - 1, R, B));
        r = Rect(L + 1, T + 1, R - 1, B - 1);
    }
    canvas.Brush.Color = saved;
}

// ---- TBitmap -------------------------------------------------------------

TBitmap::TBitmap(int width, int height) { SetSize(width, height); }

TBitmap::~TBitmap() = default;

// Reports a change to the whole picture: the area handler receives no rectangle. OnChange runs
// before OnAreaChange, here and in the overload below.
void TBitmap::Changed()
{
    if (OnChange)
        OnChange();
    if (OnAreaChange)
        OnAreaChange(std::nullopt);
}

void TBitmap::Changed(const TRect &area)
{
    const TRect clipped = Rect(std::max(area.Left, 0), std::max(area.Top, 0),
                               std::min(area.Right, Width()), std::min(area.Bottom, Height()));
    if (OnChange)
        OnChange();
    if (OnAreaChange)
        OnAreaChange(clipped);
}

// Keeps the top left part that fits both sizes and makes new pixels white: going from 4 by 4 to 6
// by 2 keeps two rows of four pixels and adds two white columns. A zero or negative side leaves
// the bitmap empty. An unchanged size sends no notice.
void TBitmap::SetSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == Width() && height == Height() && !image_.isNull())
        return;
    QImage next;
    if (width > 0 && height > 0) {
        next = QImage(width, height, QImage::Format_BGR888);
        next.fill(Qt::white);
        if (!image_.isNull()) {
            const int w = std::min(width, image_.width());
            const int h = std::min(height, image_.height());
            // Copied row by row because the two images can differ in row stride; the count relies
            // on 3 bytes a pixel in both.
            for (int y = 0; y < h; ++y)
                std::memcpy(next.scanLine(y), image_.constScanLine(y), std::size_t(3 * w));
        }
    }
    image_ = next;
    Changed();
}

// Writing through this pointer, or through View, sends no notice: the caller has to call Changed
// afterwards. Both point into the current image and go stale once SetSize, LoadFromFile or Assign
// replaces it.
std::uint8_t *TBitmap::ScanLine(int y) { return image_.scanLine(y); }

BitmapView TBitmap::View()
{
    if (image_.isNull())
        return {};
    return BitmapView{image_.bits(), image_.width(), image_.height(), image_.bytesPerLine()};
}

void TBitmap::LoadFromFile(const QString &fileName)
{
    LoadFromFile(QFile::encodeName(fileName), fileName);
}

// `nativePath` opens the file and `shownName` appears only in messages. Both failures throw before
// the image is replaced, so the bitmap keeps its former picture and no notice is sent.
void TBitmap::LoadFromFile(const QByteArray &nativePath, const QString &shownName)
{
    const QString shown = QDir::toNativeSeparators(shownName);
    // Straight into the bitmap's rows, reading no more than the picture needs.
    // Only BMP content is a valid bitmap, even one Qt could show otherwise; a
    // pipe or a device reads as no picture.
    BmpFileResult read = ReadBmpFile(nativePath, {QImage::Format_BGR888});
    if (read.failure == BmpFileResult::CannotOpen)
        throw EFOpenError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(shown, SysErrorMessage(read.error)));
    if (read.failure != BmpFileResult::None)
        throw EInvalidGraphic(QStringLiteral("Bitmap image is not valid: \"%1\"").arg(shown));
    image_ = std::move(read.image);
    Changed();
}

// A null image empties the bitmap. Anything else is brought to the 3-byte format that the row
// copies and Pixel count on.
void TBitmap::Assign(const QImage &image)
{
    image_ = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_BGR888);
    Changed();
}

// The transparency settings go first because assigning the image sends the notice, and handlers
// should see both. Handlers and canvas stay those of this bitmap.
void TBitmap::Assign(const TBitmap &other)
{
    Transparent = other.Transparent;
    TransparentColor = other.TransparentColor;
    Assign(other.image_);
}

// Made at the first call and owned by the bitmap; later calls return the same canvas with its
// font, pen and brush. It holds the bitmap's address, so the bitmap must not move. Replacing the
// canvas's OnChange would cut drawing off from the bitmap's notices.
TCanvas *TBitmap::Canvas()
{
    if (!canvas_) {
        canvas_ = std::make_unique<TCanvas>(this);
        canvas_->OnChange = [this](const TRect &area) { Changed(area); };
    }
    return canvas_.get();
}
