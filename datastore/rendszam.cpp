/*
 * Normalises typed registration plates to their stored form; PlateToFind falls back to the raw
 * text whenever CanonicalPlate rejects it.
 */
#include "datastore/rendszam.h"

#include <QRegularExpression>

QString CanonicalPlate(const QString& typed) {
    QString bare;
    for (const QChar c : typed)
        if (!c.isSpace() && c != QLatin1Char('-')) bare += c.toUpper();
    static const QRegularExpression form(QStringLiteral("^[A-Z]{3,4}[0-9]{3}$"));
    if (!form.match(bare).hasMatch()) return {};
    // Six characters mean three letters, so "ABC123" becomes "ABC-123"; seven characters, such as
    // "ABCD123", become "AB CD-123".
    if (bare.size() == 6) return bare.left(3) + QLatin1Char('-') + bare.right(3);
    return bare.left(2) + QLatin1Char(' ') + bare.mid(2, 2) + QLatin1Char('-') + bare.right(3);
}

QString PlateToFind(const QString& typed) {
    const QString plate = CanonicalPlate(typed);
    return plate.isEmpty() ? typed : plate;
}
