#pragma once
#include "engine/report/ReportTemplate.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QStringList>

namespace report {

struct ReportBand;

// How a cell's text is set on the page, shared by the layout, the renderer and the exports so that a
// wrapped cell breaks into the same lines everywhere. Painting happens in hundredths of a millimetre.
inline constexpr double kUnit = 100.0;
inline constexpr double kPointInUnits = 25.4 / 72.0 * kUnit;
inline constexpr double kPadding = 1.0 * kUnit;     // left and right of the text
inline constexpr double kWrapPadding = 0.8 * kUnit; // above and below the lines of a wrapped cell

// The cell's font, its pixel size in hundredths of a millimetre.
QFont CellFont(const CellStyle& style);

// Breaks a text into lines no wider than `width` (hundredths of a millimetre) in the font: at spaces and
// line breaks, a dash or other lone punctuation kept with the word before it; a word wider than a line
// is broken between its characters. An empty text gives no line.
QStringList WrapText(const QString& text, const QFontMetricsF& metrics, double width);

// Measures with one QFontMetricsF per font, so a long report lays out without rebuilding them.
class TextMeasure {
public:
    const QFontMetricsF& Metrics(const CellStyle& style);
    // The lines of a cell's text: wrapped within the cell's width for a wrapping cell, else the one text.
    QStringList Lines(const CellStyle& style, const QString& text);
    // The line height of the cell's font, hundredths of a millimetre.
    double LineSpacing(const CellStyle& style) { return Metrics(style).lineSpacing(); }
    // The height a band needs (millimetres): its template height, or more where a wrapping cell's lines
    // with their padding need more.
    double BandHeight(const ReportBand& band, double templateHeight);

private:
    QHash<QString, QFontMetricsF> metrics_;
};

} // namespace report
