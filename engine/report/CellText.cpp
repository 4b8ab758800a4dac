#include "engine/report/CellText.h"

#include "engine/report/Report.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace report {

QFont CellFont(const CellStyle& s) {
    QFont font(s.family);
    font.setPixelSize(std::max(1, int(std::lround(s.size * kPointInUnits))));
    font.setBold(s.bold);
    font.setItalic(s.italic);
    return font;
}

namespace {

// A word that is only punctuation ("-", "–", ":") stays on the line of the word before it.
bool GluesToPrevious(const QString& word) {
    for (const QChar c : word)
        if (c.isLetterOrNumber()) return false;
    return true;
}

// Splits a word wider than the line into pieces that fit: after a hyphen inside it where one fits, else
// between grapheme clusters (at least one a piece).
QStringList BreakWord(const QString& word, const QFontMetricsF& metrics, double width) {
    QStringList pieces;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, word);
    qsizetype start = 0;
    qsizetype last = 0;   // the end of the last cluster that still fits
    qsizetype hyphen = 0; // the end of the last hyphen that still fits, after the piece's first letter
    for (qsizetype next = finder.toNextBoundary(); next > 0; next = finder.toNextBoundary()) {
        if (metrics.horizontalAdvance(word.mid(start, next - start)) > width && last > start) {
            const qsizetype cut = hyphen > start + 1 ? hyphen : last;
            pieces << word.mid(start, cut - start);
            start = cut;
        }
        if (word.at(next - 1) == u'-') hyphen = next;
        last = next;
    }
    if (start < word.size()) pieces << word.mid(start);
    return pieces;
}

} // namespace

QStringList WrapText(const QString& text, const QFontMetricsF& metrics, double width) {
    QStringList lines;
    if (text.isEmpty()) return lines;
    const QString space(QLatin1Char(' '));
    for (const QString& paragraph : text.split(u'\n')) {
        // the words, each punctuation-only word joined to the one before it
        QStringList words;
        for (const QString& w : paragraph.split(u' ', Qt::SkipEmptyParts)) {
            if (!words.isEmpty() && GluesToPrevious(w))
                words.last() += space + w;
            else
                words << w;
        }
        QString line;
        for (const QString& word : std::as_const(words)) {
            const QString candidate = line.isEmpty() ? word : line + space + word;
            if (metrics.horizontalAdvance(candidate) <= width) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty()) lines << line;
            line.clear();
            if (metrics.horizontalAdvance(word) <= width) {
                line = word;
                continue;
            }
            QStringList pieces = BreakWord(word, metrics, width);
            line = pieces.takeLast();
            lines << pieces;
        }
        lines << line; // an empty paragraph keeps its empty line
    }
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

const QFontMetricsF& TextMeasure::Metrics(const CellStyle& s) {
    const QString key = QStringLiteral("%1|%2|%3|%4").arg(s.family).arg(s.size).arg(s.bold).arg(s.italic);
    auto it = metrics_.find(key);
    if (it == metrics_.end()) it = metrics_.insert(key, QFontMetricsF(CellFont(s)));
    return *it;
}

QStringList TextMeasure::Lines(const CellStyle& s, const QString& text) {
    if (!s.wrap) return text.isEmpty() ? QStringList() : QStringList{text};
    return WrapText(text, Metrics(s), std::max(1.0, s.width * kUnit - 2 * kPadding));
}

double TextMeasure::BandHeight(const ReportBand& band, double templateHeight) {
    double height = templateHeight;
    for (const ReportCell& cell : band.cells) {
        if (!cell.style.wrap || cell.text.isEmpty()) continue;
        const qsizetype lines = Lines(cell.style, cell.text).size();
        if (lines <= 1) continue;
        height = std::max(height, (double(lines) * LineSpacing(cell.style) + 2 * kWrapPadding) / kUnit);
    }
    return height;
}

} // namespace report
