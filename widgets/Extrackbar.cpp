#include "Extrackbar.h"

#include "Application.h"

#include <QEvent>
#include <QPainter>

TExTrackBar::TExTrackBar(QWidget *parent) : TTrackBar(parent)
{
    // Labels every page by default: the interval is the bar's page size as it
    // stands now, not as it may be set later.
    labelsInterval_ = PageSize();
    font_.OnChange = [this] {
        parentFont_ = false;
        update();
    };
}

void TExTrackBar::SetColor(TColor value)
{
    parentColor_ = false;
    if (value == color_)
        return;
    color_ = value;
    update();
}

void TExTrackBar::SetParentColor(bool value)
{
    if (value == parentColor_)
        return;
    parentColor_ = value;
    update();
}

void TExTrackBar::SetFont(const TFont &value) { font_.Assign(value); }

void TExTrackBar::SetParentFont(bool value)
{
    if (value == parentFont_)
        return;
    parentFont_ = value;
    update();
}

void TExTrackBar::SetLabels(bool value)
{
    if (value == labels_)
        return;
    labels_ = value;
    if (value) {
        // Labels go under the ticks, so the ticks must be automatic and on the
        // bottom (right) side.
        if (TickMarks() == tmTopLeft)
            SetTickMarks(tmBottomRight);
        if (TickStyle() != tsAuto)
            SetTickStyle(tsAuto);
    }
    update();
}

void TExTrackBar::SetLabelsFirstLast(bool value)
{
    if (value == labelsFirstLast_)
        return;
    labelsFirstLast_ = value;
    update();
}

void TExTrackBar::SetLabelsLeftTop(int value)
{
    if (value == labelsLeftTop_)
        return;
    labelsLeftTop_ = value;
    update();
}

void TExTrackBar::SetLabelsText(const QString &value)
{
    if (value == labelsText_)
        return;
    labelsText_ = value;
    update();
}

void TExTrackBar::SetLabelsFactor(int value)
{
    if (value == 0 || value == labelsFactor_)
        return;
    labelsFactor_ = value;
    update();
}

void TExTrackBar::SetLabelsFactorOperation(TLabelsFactorOperation value)
{
    if (value == labelsFactorOperation_)
        return;
    labelsFactorOperation_ = value;
    update();
}

void TExTrackBar::SetLabelsInterval(int value)
{
    value = std::max(value, 1);
    if (value == labelsInterval_)
        return;
    labelsInterval_ = value;
    update();
}

void TExTrackBar::SetSelEnable(bool value)
{
    if (value == selEnable_)
        return;
    selEnable_ = value;
    SetSelRangeShown(value);
}

std::vector<TTrackLabel> TExTrackBar::placeLabels(TCanvas &canvas) const
{
    TTrackLabelsInput in;
    in.Min = Min();
    in.Max = Max();
    in.Frequency = Frequency();
    in.Interval = labelsInterval_;
    in.Factor = labelsFactor_;
    in.Operation = labelsFactorOperation_;
    in.Text = labelsText_;
    in.FirstLast = labelsFirstLast_;
    in.LeftTop = labelsLeftTop_;
    in.Vertical = Orientation() == trVertical;
    in.Channel = ChannelRect();
    in.Thumb = ThumbRect();
    in.Width = width();
    in.Height = height();
    in.TickPos = [this](int index) { return TicPos(index); };
    in.TextWidth = [&canvas](const QString &s) { return canvas.TextWidth(s); };
    in.TextHeight = [&canvas](const QString &s) { return canvas.TextHeight(s); };
    return LayoutTrackLabels(in);
}

std::vector<TTrackLabel> TExTrackBar::LabelPlacement() const
{
    // A canvas only for measuring, with the font the labels are drawn in.
    TCanvas canvas(nullptr, width(), height());
    canvas.Font.Assign(font_);
    return placeLabels(canvas);
}

void TExTrackBar::Paint(TCanvas &canvas)
{
    canvas.Brush.Color = color_;
    canvas.Brush.Style = bsClear;
    canvas.Font.Assign(font_);
    const bool enabled = isEnabled();
    for (const TTrackLabel &label : placeLabels(canvas)) {
        if (enabled) {
            canvas.TextOut(label.X, label.Y, label.Text);
            continue;
        }
        // Embossed: a light copy one pixel down and right, the shadow over it.
        canvas.Font.SetColor(clBtnHighlight);
        canvas.TextOut(label.X + 1, label.Y + 1, label.Text);
        canvas.Font.SetColor(clBtnShadow);
        canvas.TextOut(label.X, label.Y, label.Text);
    }
}

void TExTrackBar::paintEvent(QPaintEvent *e)
{
    TTrackBar::paintEvent(e);
    Application()->Dispatch([this] {
        if (!labels_)
            return;
        if (TickStyle() != tsAuto) {
            // Labels belong to automatic ticks only; they stay off until the
            // host switches them on again.
            labels_ = false;
            return;
        }
        QPainter painter(this);
        TCanvas canvas(&painter, width(), height());
        Paint(canvas);
    });
}

void TExTrackBar::changeEvent(QEvent *e)
{
    TTrackBar::changeEvent(e);
    // A disabled bar writes its labels embossed.
    if (e->type() == QEvent::EnabledChange)
        update();
}
