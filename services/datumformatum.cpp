/*
 * Keeps one date pattern for the whole program in a file-scope string. SetDateFormat stores it,
 * DateFormat falls back to the default locale's short format while it is empty, and DateText
 * formats valid dates with it.
 */
#include "services/datumformatum.h"

#include <QLocale>

namespace {
QString pattern; // empty: the default locale's short date
} // namespace

void SetDateFormat(const QString& text) {
    const QString p = text.trimmed();
    // A pattern lacking any of y, M or d is dropped: "yyyy.MM.dd." is kept, while "MM.dd" leaves
    // the pattern empty.
    pattern = p.contains(u'y') && p.contains(u'M') && p.contains(u'd') ? p : QString();
}

QString DateFormat() {
    return pattern.isEmpty() ? QLocale().dateFormat(QLocale::ShortFormat) : pattern;
}

QString DateText(const QDate& date) {
    return date.isValid() ? QLocale().toString(date, DateFormat()) : QString();
}
