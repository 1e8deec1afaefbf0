#pragma once

#include "Graphics.h"
#include "TrackBar.h"
#include "TrackLabels.h"

#include <vector>

// A track bar that writes the values of its ticks under them: every tick whose
// value is a multiple of LabelsInterval, and the two ends of the range. Every
// slider of both lab programs is one.
//
// The labels are drawn after the bar has drawn itself, in Font, transparently
// over the background, from LabelsLeftTop pixels below the top edge (from the
// left edge on a vertical bar). A disabled bar shows them embossed. Labels
// are written only on a bar with automatic ticks: a paint that finds another
// tick style switches Labels off until the host sets it again.
class TExTrackBar : public TTrackBar
{
    Q_OBJECT
public:
    explicit TExTrackBar(QWidget *parent = nullptr);

    // The control's colour (the labels' brush; they are drawn transparently).
    // Setting it clears ParentColor.
    TColor Color() const { return color_; }
    void SetColor(TColor value);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool value);
    // The label font; any change of it clears ParentFont and repaints.
    TFont *Font() { return &font_; }
    const TFont *Font() const { return &font_; }
    void SetFont(const TFont &value);
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool value);

    // Draw the labels. Switching them on brings back automatic ticks and moves
    // ticks from the top (left) to the bottom (right).
    bool Labels() const { return labels_; }
    void SetLabels(bool value);
    // Also label Min and Max.
    bool LabelsFirstLast() const { return labelsFirstLast_; }
    void SetLabelsFirstLast(bool value);
    // Distance of the labels from the top edge (left edge when vertical), in pixels.
    int LabelsLeftTop() const { return labelsLeftTop_; }
    void SetLabelsLeftTop(int value);
    // Appended to every label, a unit for example.
    QString LabelsText() const { return labelsText_; }
    void SetLabelsText(const QString &value);
    // Every value is multiplied or divided by it before it is written; 0 is ignored.
    int LabelsFactor() const { return labelsFactor_; }
    void SetLabelsFactor(int value);
    TLabelsFactorOperation LabelsFactorOperation() const { return labelsFactorOperation_; }
    void SetLabelsFactorOperation(TLabelsFactorOperation value);
    // Only inner values that are multiples of it get a label; below 1 it becomes 1.
    int LabelsInterval() const { return labelsInterval_; }
    void SetLabelsInterval(int value);
    // Show the selection range (SelStart..SelEnd) on the channel.
    bool SelEnable() const { return selEnable_; }
    void SetSelEnable(bool value);

    // The labels as the next paint writes them, in drawing order.
    std::vector<TTrackLabel> LabelPlacement() const;

protected:
    void paintEvent(QPaintEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    std::vector<TTrackLabel> placeLabels(TCanvas &canvas) const;
    void Paint(TCanvas &canvas);

    TColor color_ = clWindow;
    bool parentColor_ = true;
    TFont font_;
    bool parentFont_ = true;
    bool labels_ = true;
    bool labelsFirstLast_ = true;
    int labelsLeftTop_ = 30;
    QString labelsText_;
    int labelsFactor_ = 1;
    TLabelsFactorOperation labelsFactorOperation_ = foMul;
    int labelsInterval_ = 1;
    bool selEnable_ = false;
};
