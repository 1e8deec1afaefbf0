#pragma once

#include <QSize>

class TImage;

// Makes a drawn picture of a TV page `tvSize` big (the TV window's client size
// in device pixels), keeping what it shows at the top-left, new pixels white;
// true when its size changed. A picture that has not been made yet is made.
bool FitToTv(TImage *image, QSize tvSize);

// The same for the TV window of the running program at its present size.
bool FitToTv(TImage *image);
