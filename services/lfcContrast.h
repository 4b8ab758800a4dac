#pragma once
#include "services/TlfcColors.h"

#include <QColor>

// Legibility of colours on colours, by the WCAG 2 contrast ratio: 1 (the same luminance) to 21 (black on
// white). Text wants at least 4.5:1 against the colour it is drawn on, borders and focus marks 3:1.
inline constexpr double kTextContrast = 4.5;
inline constexpr double kHighTextContrast = 7.0;
inline constexpr double kMarkContrast = 3.0;

// The relative luminance of an sRGB colour, 0 (black) to 1 (white).
double RelativeLuminance(const QColor& color);
// (lighter + 0.05) / (darker + 0.05) of the two luminances.
double ContrastRatio(const QColor& a, const QColor& b);

// Black or white, whichever reads better on the fill (at least 4.58:1 on any fill).
QColor ContrastText(const QColor& fill);

// The colour nearest to `wanted` (mixed towards black or towards white, whichever needs less) that reaches
// `minimum` on the fill; `wanted` itself when it already does. A fill on which neither end reaches the
// minimum gets black or white. Keeps the hue of a fixed colour (a red day, a warning) readable on any scheme.
QColor ReadableOn(const QColor& wanted, const QColor& fill, double minimum);

// A disabled control's text: the enabled text mixed towards the fill until its contrast falls to 1/2.5 of
// the enabled contrast, but never below `minimum`; so it looks fainter than enabled text and still reads.
QColor FadedOn(const QColor& text, const QColor& fill, double minimum);

// The contrast the program's own colours (faded, red, warning and calendar texts) keep under a colour
// record: 7 when the record's labels (ColorBorder on ColorBackground) read at 7:1 or more, as in a
// high-contrast scheme, else 4.5.
double TextContrastFloor(const TlfcColors& colors);
