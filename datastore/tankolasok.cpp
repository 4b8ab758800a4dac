#include "datastore/tankolasok.h"

#include "datastore/adat_rutinok.h"
#include "datastore/adatmodul.h"
#include "engine/db/Statement.h"

#include <QDate>

namespace {

QString monthFrom(int year, int month) {
    return QDate(year, month, 1).toString(Qt::ISODate);
}
QString monthTo(int year, int month) {
    const QDate first(year, month, 1);
    return first.addDays(first.daysInMonth() - 1).toString(Qt::ISODate);
}

// ?1 company, ?2 plate, ?3 first day, ?4 last day
void bindMonth(db::Statement& st, const QString& company, const QString& plate, int year, int month) {
    st.bind(1, company);
    st.bind(2, plate);
    st.bind(3, monthFrom(year, month));
    st.bind(4, monthTo(year, month));
}

} // namespace

std::optional<double> FuelReconciliation::averagePrice() const {
    if (boughtLitres <= 0) return std::nullopt;
    return boughtAmount / boughtLitres;
}

BoughtFuel MonthBought(T_adatmodul& dm, const QString& company, const QString& plate, int year, int month) {
    db::Statement st(
        dm.adatok.handle(),
        QStringLiteral("SELECT COUNT(*), TOTAL(ta_liter), TOTAL(ta_osszeg) FROM tankolasok WHERE "
                       "ta_c_adoszam=?1 AND ta_g_rendszam=?2 AND ta_datum BETWEEN ?3 AND ?4"));
    bindMonth(st, company, plate, year, month);
    BoughtFuel bought;
    if (st.step()) {
        bought.refuellings = int(st.columnInt64(0));
        bought.litres = st.column(1).toDouble();
        bought.amount = st.column(2).toDouble();
    }
    return bought;
}

FuelReconciliation MonthRefuelling(T_adatmodul& dm, int year, int month) {
    FuelReconciliation r;
    if (dm.a_cegek.isEmpty() || dm.a_gepjarmuvek.isEmpty()) return r;
    const QString company = dm.a_cegek.asString("c_adoszam");
    const QString plate = dm.a_gepjarmuvek.asString("g_rendszam");
    const int fuelCode = int(dm.a_gepjarmuvek.asInteger("g_uzemanyag"));

    // The year's difference month by month, each at the price its norm cost takes.
    for (int m = 1; m <= month; ++m) {
        float distance = 0, fuel = 0, cost = 0;
        MonthlyTotals(dm, year, m, false, distance, fuel, cost);
        const BoughtFuel bought = MonthBought(dm, company, plate, year, m);
        const double price = FuelPriceOnDate(dm, fuelCode, QDate(year, m, 1));
        r.yearDiffLitres += bought.litres - double(fuel);
        r.yearDiffForints += (bought.litres - double(fuel)) * price;
        if (m == month) {
            r.refuellings = bought.refuellings;
            r.boughtLitres = bought.litres;
            r.boughtAmount = bought.amount;
            r.normLitres = double(fuel);
            r.normCost = double(cost);
            r.officialPrice = price;
        }
    }

    db::Statement st(
        dm.adatok.handle(),
        QStringLiteral("SELECT ta_liter, ta_km, ta_uzemanyag FROM tankolasok WHERE ta_c_adoszam=?1 AND "
                       "ta_g_rendszam=?2 AND ta_datum BETWEEN ?3 AND ?4 ORDER BY ta_datum, ta_km, ta_id"));
    bindMonth(st, company, plate, year, month);
    std::optional<qint64> firstKm, lastKm;
    double sinceFirst = 0, upToLast = 0; // litres after the first reading, and up to the last one
    while (st.step()) {
        const double litres = st.column(0).toDouble();
        if (!st.columnIsNull(2) && int(st.columnInt64(2)) != fuelCode) ++r.otherFuel;
        if (firstKm) sinceFirst += litres;
        if (st.columnIsNull(1)) continue;
        if (!firstKm) {
            firstKm = st.columnInt64(1);
        } else {
            lastKm = st.columnInt64(1);
            upToLast = sinceFirst;
        }
    }
    if (firstKm && lastKm && *lastKm > *firstKm)
        r.realConsumption = upToLast * 100.0 / double(*lastKm - *firstKm);
    return r;
}

void DeleteRefuellings(T_adatmodul& dm, const QString& company, const QString& plate) {
    db::Statement st(
        dm.adatok.handle(),
        QStringLiteral("DELETE FROM tankolasok WHERE ta_c_adoszam=?1 AND (?2 IS NULL OR ta_g_rendszam=?2)"));
    st.bind(1, company);
    st.bind(2, plate.isEmpty() ? QVariant() : QVariant(plate));
    st.exec();
}
