#pragma once
// Rescaling a window's contents for a screen whose resolution differs from the one the window
// was designed at, while the window itself keeps its size.
#include "platform/Graphics.h"

namespace platform {

class TForm;

// value * multiplier / divisor, rounded to the nearest whole number, halves away from zero.
int scaleValue(int value, int multiplier, int divisor);

// The font's size in points on a screen of the given resolution.
int fontPointSize(const TFont& font, int pixelsPerInch);

// The font with its point size scaled by pixelsPerInch / designPixelsPerInch, as the screen of
// pixelsPerInch shows that size.
TFont scaledFont(const TFont& font, int pixelsPerInch, int designPixelsPerInch);

// Scales everything inside the window by pixelsPerInch / designPixelsPerInch: the edges of every
// control in its parent, the list columns of fixed width and the fonts (the window's and those
// of controls with a font of their own). A control aligned to an edge of its parent takes its
// scaled height (or width) there, and a client-aligned one fills what is left; a picture that
// sizes itself to its picture keeps that size. The window keeps its own size. Nothing changes
// when the two resolutions are equal.
void rescaleContents(TForm& form, int pixelsPerInch, int designPixelsPerInch);

}  // namespace platform
