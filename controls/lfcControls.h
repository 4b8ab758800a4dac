#pragma once
#include "services/TlfcColors.h"
#include "services/lfcContrast.h"

#include <QColor>
#include <QFlags>
#include <QRect>

class QObject;
class QPainter;
class QPixmap;
class QWidget;

// Shared types, drawing helpers and colour routines of the control library.

enum class TlfcBorder { bLeft = 0x1, bTop = 0x2, bRight = 0x4, bBottom = 0x8 };
Q_DECLARE_FLAGS(TlfcBorders, TlfcBorder)
Q_DECLARE_OPERATORS_FOR_FLAGS(TlfcBorders)
inline constexpr TlfcBorders AllBorders =
    TlfcBorders(TlfcBorder::bLeft) | TlfcBorder::bTop | TlfcBorder::bRight | TlfcBorder::bBottom;

enum class TlfcArrows { aNone, aLeft, aTop, aRight, aBottom };
enum class TlfcButtonLayout { blGlyphLeft, blGlyphRight };

// Draws `width` nested one-pixel lines on each chosen side, from the outside in; the rectangle's right and
// bottom edges are exclusive. Line k (from 0) of the left side is column left + k and of the right side
// column right - 1 - k, both over rows top..bottom - 2; of the top side row top + k over columns
// left..right - 2; of the bottom side row bottom - 1 - k over columns left..right - 1.
void DrawBorders(QPainter& canvas, const QRect& rect, TlfcBorders sides, const QColor& color, int width);
// The same on the whole widget (call it from the widget's own paint event).
void DrawWindowBorders(QWidget* window, const QRect& rect, TlfcBorders sides, const QColor& color, int width);
// The widget's outer rectangle at 0,0, and the same shrunk by 2 pixels on every side.
QRect GetWindowArea(const QWidget* window);
QRect GetWindowInnerArea(const QWidget* window);
// Draws the glyph at x, y. A glyph without an alpha channel is colour-keyed: its bottom-left pixel's colour
// is transparent. A disabled glyph is blended with the palette's highlight colour.
void DrawGlyph(QPainter& canvas, const QPixmap& glyph, int x, bool enabled, int y);
// A filled triangle in the square of `size` pixels at x, y pointing the given way, in ColorArrow when
// enabled and ColorBorder otherwise; aNone draws nothing.
void DrawArrow(QPainter& canvas, int x, int y, bool enabled, const TlfcColors& colors, TlfcArrows direction,
               int size);

// A user's text (a company name, a plate) as a control's caption: every "&" doubled, so that it shows as
// typed instead of underlining the next letter and making it an accelerator.
QString LiteralCaption(const QString& text);

// The record in force: every new control starts from it.
const TlfcColors& CurrentColors();
// Stores the colour into the record's field of that index (0-17); other indexes change nothing.
void SetColorByIndex(TlfcColors& colors, int index, ColorValue color);
// Sets each of the eighteen colour properties that the component declares to the record's value, then does
// the same for every child, recursively.
void ApplyColors(QObject* component, const TlfcColors& colors);
// Puts the record in force and applies it to every window of the application.
void SetCurrentColors(const TlfcColors& colors);
// Fixed colours for the themed controls of a pop-up window (white backgrounds, navy borders).
void ApplyPopupColors(QWidget* form);
