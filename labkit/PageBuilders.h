#pragma once

#include "Types.h"

#include <QString>

class QWidget;
class TGroupBox;
class TImage;
class TLabel;
class TSpeedButton;

// Building blocks of an experiment page, docked in the order they are made:
// boxes at the bottom first (the options box below the text box), then the
// drawing area that fills what is left.

// The text box of a page ("Задание" in the raster lab, "Пояснение" in the
// colour lab): a group box of the given height at the bottom of the page,
// holding one label that fills it with the text centred and word-wrapped on
// the info-background colour. On a page wider than its view the text is laid
// out in the part of the box in sight, wherever the page is scrolled.
TLabel *AddTextBox(QWidget *page, const QString &caption, int height, const QString &text,
                   TColor textColor, bool bold = false);

// A line of text across the page, docked at the bottom above what was docked
// before it (a note about the TV under the page's picture).
TLabel *AddNoteLine(QWidget *page);
// Sets a note line's text and colour; the line keeps one line's height, or
// its button's while that shows. Where the part of the line in sight (on a
// page that scrolls sideways) is too narrow for one line, the text is
// word-wrapped there and the line grows to hold it.
void SetNoteLine(TLabel *label, const QString &text, TColor textColor);
// A button at the right end of a note line (of its part in sight), hidden
// until shown; the text keeps clear of it. SetNoteLine after showing or hiding it fits the line.
TSpeedButton *AddNoteButton(TLabel *note, const QString &caption);

// The "Опции эксперимента" box at the bottom of a page.
TGroupBox *AddOptionsBox(QWidget *page, int height);

// An image filling the free area of a page. A picture the student judges on
// the monitor (lines, stripes, bars, the detail of a picture) is made in the
// screen's device pixels: one line of it is one line of the monitor at any
// desktop scale, as on the TV. It keeps at least 100 pixels of height; on a
// smaller screen the page scrolls.
enum class Pixels { Logical, Device };
TImage *AddDrawingArea(QWidget *page, Pixels pixels = Pixels::Logical);
