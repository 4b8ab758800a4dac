#pragma once
#include <QLocale>
#include <QString>
#include <cmath>

// The figures of the totals, on the screen and on paper: whole numbers with digit grouping (",0"), the fuel
// with at most two decimals and no trailing zeros (",0.##"). The locale is the program's (its language's,
// set as the default when the language loads).
inline QString TotalText(double value, bool twoDecimals, const QLocale& locale = QLocale()) {
    if (!twoDecimals) return locale.toString(std::llround(value));
    QString text = locale.toString(value, 'f', 2);
    const QString point = locale.decimalPoint();
    if (text.endsWith(point + QStringLiteral("00")))
        text.chop(2 + point.size());
    else if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text;
}

// A consumption norm in litres per 100 km, wherever it is shown: with its decimals, at most two and no
// trailing zeros (9.5 reads "9,5" in Hungarian, 10 reads "10"), as the totals compute with it.
inline QString NormText(double norm, const QLocale& locale = QLocale()) {
    return TotalText(norm, true, locale);
}

// A difference, as TotalText writes it with its sign in front: "+12,5", "-3", and "0" for what rounds to
// nothing.
inline QString DifferenceText(double value, bool twoDecimals, const QLocale& locale = QLocale()) {
    const double shown = twoDecimals ? std::round(value * 100.0) / 100.0 : double(std::llround(value));
    if (shown == 0) return TotalText(0, twoDecimals, locale);
    const QString text = TotalText(std::fabs(shown), twoDecimals, locale);
    return (shown < 0 ? locale.negativeSign() : locale.positiveSign()) + text;
}
