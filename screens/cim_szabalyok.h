#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The postcode and the settlement of an address fill each other from the country list's postcodes, and
// never overwrite what the user typed: only an empty input, or one that was filled this way, gets a value.

// What a typed postcode does to the settlement input: choose its one settlement, offer its several ones in
// the settlement list, or nothing.
struct PostcodeSettlement {
    enum class Kind { Nothing, Choose, Offer };
    Kind kind = Kind::Nothing;
    QStringList settlements;
};

// typed: the postcode input's text; settlement: the settlement input's text, filledFromPostcode when a
// postcode put it there; stored: the stored settlements that the country list gives that postcode.
inline PostcodeSettlement SettlementForPostcode(const QString& typed, const QString& settlement,
                                                bool filledFromPostcode, const QStringList& stored) {
    PostcodeSettlement p;
    const QString code = typed.trimmed();
    bool digits = code.size() == 4;
    for (const QChar c : code)
        digits = digits && c.isDigit();
    if (!digits || stored.isEmpty()) return p;
    if (!settlement.isEmpty() && (!filledFromPostcode || stored.contains(settlement))) return p;
    p.kind = stored.size() == 1 ? PostcodeSettlement::Kind::Choose : PostcodeSettlement::Kind::Offer;
    p.settlements = stored;
    return p;
}

// The postcode a chosen settlement fills in: its only one, when the postcode input is empty or was filled
// by a settlement before; 0 for none.
inline int PostcodeForSettlement(const QString& postcode, bool filledFromSettlement,
                                 const QList<int>& postcodes) {
    if (!postcode.trimmed().isEmpty() && !filledFromSettlement) return 0;
    return postcodes.size() == 1 ? postcodes.first() : 0;
}
