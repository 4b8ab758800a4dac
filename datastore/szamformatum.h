#pragma once
#include <QLocale>
#include <QString>
#include <cmath>

// The figures of the totals, on the screen and on paper: whole numbers with digit grouping (",0"), the fuel
// with at most two decimals and no trailing zeros (",0.##").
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
