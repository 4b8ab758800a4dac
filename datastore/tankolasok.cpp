#include "datastore/tankolasok.h"

#include "datastore/adat_rutinok.h"
#include "datastore/adatmodul.h"
#include "datastore/kmorak.h"
#include "datastore/konstansok.h"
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

std::optional<double> FuelReconciliation::normConsumption() const {
    if (normDistance <= 0) return std::nullopt;
    return normLitres * 100.0 / normDistance;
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
        r.yearRefuellings += bought.refuellings;
        r.yearDiffLitres += bought.litres - double(fuel);
        r.yearDiffForints += (bought.litres - double(fuel)) * price;
        if (m == month) {
            r.refuellings = bought.refuellings;
            r.boughtLitres = bought.litres;
            r.boughtAmount = bought.amount;
            r.normLitres = double(fuel);
            r.normCost = double(cost);
            r.normDistance = double(distance);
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

void ShowRefuellingMonth(T_adatmodul& dm, int year, int month) {
    db::Table& t = dm.a_tankolasok;
    t.setFilterParam(QStringLiteral("tol"), monthFrom(year, month));
    t.setFilterParam(QStringLiteral("ig"), monthTo(year, month));
    if (t.isActive()) t.refresh();
}

QDate DefaultRefuellingDate(int year, int month, const QDate& today) {
    if (today.year() == year && today.month() == month) return today;
    return QDate(year, month, 1);
}

RefuellingProblem CheckRefuelling(const db::Record& row, int year, int month) {
    if (row.isNull(QStringLiteral("ta_datum"))) return RefuellingProblem::NoDate;
    const QDate day = row.asDate(QStringLiteral("ta_datum"));
    if (!day.isValid()) return RefuellingProblem::NoDate;
    if (day.year() != year || day.month() != month) return RefuellingProblem::OutsideMonth;
    const double litres = row.asFloat(QStringLiteral("ta_liter"));
    if (row.isNull(QStringLiteral("ta_liter")) || litres <= 0 || litres > konstansok::MAX_TANKOLAS_LITER)
        return RefuellingProblem::Litres;
    if (row.isNull(QStringLiteral("ta_osszeg")) || row.asFloat(QStringLiteral("ta_osszeg")) < 0)
        return RefuellingProblem::Amount;
    return RefuellingProblem::None;
}

bool ReadingOutsideMonth(T_adatmodul& dm, const QString& company, const QString& plate, int year, int month,
                         qint64 km) {
    const std::optional<qint64> start = MonthStartReading(dm, company, plate, year, month);
    const std::optional<qint64> end = MonthEndReading(dm, company, plate, year, month);
    return (start && km < *start) || (end && km > *end);
}

void OpenRefuellingPlaces(T_adatmodul& dm) {
    db::Query& q = dm.q_tankolasi_helyek;
    q.close();
    q.setParam(QStringLiteral("c_adoszam"),
               dm.a_cegek.isActive() ? dm.a_cegek.value(QStringLiteral("c_adoszam")) : QVariant());
    q.open();
}
