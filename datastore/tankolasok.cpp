/*
 * Stores refuellings of vehicles and reconciles them with the norm consumption the trip register
 * computes. Month bounds are handed to SQL as ISO date texts, which the range conditions compare
 * with ta_datum. MonthRefuelling walks from January to the asked month, combining MonthlyTotals,
 * MonthBought and the fuel price, then derives the real consumption from the odometer readings
 * that ListRefuellings returns. StoreRefuellings inserts a batch in one transaction and skips rows
 * whose receipt the vehicle already has. ShowRefuellingMonth and OpenRefuellingPlaces only set new
 * parameters on the data module's table and query.
 */
#include "datastore/tankolasok.h"

#include "datastore/adat_rutinok.h"
#include "datastore/adatmodul.h"
#include "datastore/kmorak.h"
#include "engine/db/Database.h"
#include "engine/db/Statement.h"

#include <QDate>
#include <QStringList>
#include <QVariant>

namespace {

QString monthFrom(int year, int month) {
    // The first day as ISO text, for example 2002-05-01.
    return QDate(year, month, 1).toString(Qt::ISODate);
}
QString monthTo(int year, int month) {
    const QDate first(year, month, 1);
    // The last day, found by adding daysInMonth - 1 to the first day: February 2024 gives
    // 2024-02-29.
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
    // With no litres bought there is no average, rather than a division by zero.
    if (boughtLitres <= 0) return std::nullopt;
    return boughtAmount / boughtLitres;
}

std::optional<double> FuelReconciliation::normConsumption() const {
    if (normDistance <= 0) return std::nullopt;
    // Norm litres per 100 km over the norm distance: 45 l over 500 km gives 9.
    return normLitres * 100.0 / normDistance;
}

BoughtFuel MonthBought(T_adatmodul& dm, const QString& company, const QString& plate, int year, int month) {
    db::Statement st(
        dm.adatok.handle(),
        QStringLiteral("SELECT COUNT(*), TOTAL(ta_liter), TOTAL(ta_osszeg) FROM tankolasok WHERE "
                       "ta_c_adoszam=?1 AND ta_g_rendszam=?2 AND ta_datum BETWEEN ?3 AND ?4"));
    bindMonth(st, company, plate, year, month);
    BoughtFuel bought;
    // An aggregate query always returns one row, and TOTAL gives 0.0 rather than NULL over no
    // rows, so an empty month reads as 0 refuellings, 0 litres and 0 Ft.
    if (st.step()) {
        bought.refuellings = int(st.columnInt64(0));
        bought.litres = st.column(1).toDouble();
        bought.amount = st.column(2).toDouble();
    }
    return bought;
}

FuelReconciliation MonthRefuelling(T_adatmodul& dm, int year, int month) {
    FuelReconciliation r;
    // Without a current company and vehicle, every figure stays at its default.
    if (dm.a_cegek.isEmpty() || dm.a_gepjarmuvek.isEmpty()) return r;
    const QString company = dm.a_cegek.asString("c_adoszam");
    const QString plate = dm.a_gepjarmuvek.asString("g_rendszam");
    const int fuelCode = int(dm.a_gepjarmuvek.asInteger("g_uzemanyag"));

    // The year's difference month by month, each at the price its norm cost takes.
    for (int m = 1; m <= month; ++m) {
        float distance = 0, fuel = 0, cost = 0;
        MonthlyTotals(dm, year, m, false, distance, fuel, cost);
        const BoughtFuel bought = MonthBought(dm, company, plate, year, m);
        // Each month's difference is valued at the price on its first day. For example, 50 l
        // bought against a 45 l norm at 400 Ft gives +5 l and +2000 Ft.
        const double price = FuelPriceOnDate(dm, fuelCode, QDate(year, m, 1));
        r.yearDiffLitres += bought.litres - double(fuel);
        r.yearDiffForints += (bought.litres - double(fuel)) * price;
        r.yearRefuellings += bought.refuellings;
        // Only the asked month fills the month fields; earlier months feed the year sums alone.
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

    std::optional<qint64> firstKm, lastKm;
    double sinceFirst = 0, upToLast = 0; // litres after the first reading, and up to the last one
    // The rows come ordered by date, then km, then id, so the odometer readings are met in that
    // order.
    for (const RefuellingRow& t : ListRefuellings(dm, company, plate, year, month)) {
        // A refuelling whose fuel code differs from the vehicle's is counted; one without a code
        // is not.
        if (t.fuel && *t.fuel != fuelCode) ++r.otherFuel;
        // Litres are added only after a first reading has been seen, and before the row's own
        // reading is checked. So the refuelling that gave the first reading is left out, and each
        // later refuelling up to the last reading is included.
        if (firstKm) sinceFirst += t.litres;
        if (!t.km) continue;
        if (!firstKm) {
            firstKm = t.km;
        } else {
            // upToLast takes the litres up to the latest reading, so later refuellings without a
            // reading are not counted.
            lastKm = t.km;
            upToLast = sinceFirst;
        }
    }
    // Example: readings at 10000 and 10600 km, then 20 l without a reading and 28 l at the second
    // reading, give 48 * 100 / 600 = 8 l/100 km. A last reading that is not higher than the first
    // gives no real consumption.
    if (firstKm && lastKm && *lastKm > *firstKm)
        r.realConsumption = upToLast * 100.0 / double(*lastKm - *firstKm);
    return r;
}

void DeleteRefuellings(T_adatmodul& dm, const QString& company, const QString& plate) {
    db::Statement st(
        dm.adatok.handle(),
        QStringLiteral("DELETE FROM tankolasok WHERE ta_c_adoszam=?1 AND (?2 IS NULL OR ta_g_rendszam=?2)"));
    st.bind(1, company);
    // An empty plate binds NULL, which matches every vehicle, so all of the company's refuellings
    // are deleted.
    st.bind(2, plate.isEmpty() ? QVariant() : QVariant(plate));
    st.exec();
}

void ShowRefuellingMonth(T_adatmodul& dm, int year, int month) {
    db::Table& t = dm.a_tankolasok;
    // The month goes to the table as its tol and ig filter parameters; an inactive table is not
    // refreshed.
    t.setFilterParam(QStringLiteral("tol"), monthFrom(year, month));
    t.setFilterParam(QStringLiteral("ig"), monthTo(year, month));
    if (t.isActive()) t.refresh();
}

QDate DefaultRefuellingDate(int year, int month, const QDate& today) {
    // In the current month the default is today; in any other month it is the month's first day.
    if (today.year() == year && today.month() == month) return today;
    return QDate(year, month, 1);
}

RefuellingProblem CheckRefuelling(const db::Record& row, int year, int month) {
    if (row.isNull(QStringLiteral("ta_datum"))) return RefuellingProblem::NoDate;
    const QDate day = row.asDate(QStringLiteral("ta_datum"));
    if (!day.isValid()) return RefuellingProblem::NoDate;
    // The checks run in a fixed order, so a row with several problems reports the first of: no
    // date, outside the month, litres, amount.
    if (day.year() != year || day.month() != month) return RefuellingProblem::OutsideMonth;
    const double litres = row.asFloat(QStringLiteral("ta_liter"));
    // Litres must be present, above zero and at most kMaxLitres.
    if (row.isNull(QStringLiteral("ta_liter")) || litres <= 0 || litres > RefuellingRow::kMaxLitres)
        return RefuellingProblem::Litres;
    // A zero amount passes; only a missing or negative amount is refused.
    if (row.isNull(QStringLiteral("ta_osszeg")) || row.asFloat(QStringLiteral("ta_osszeg")) < 0)
        return RefuellingProblem::Amount;
    return RefuellingProblem::None;
}

bool ReadingOutsideMonth(T_adatmodul& dm, const QString& company, const QString& plate, int year, int month,
                         qint64 km) {
    const std::optional<qint64> start = MonthStartReading(dm, company, plate, year, month);
    const std::optional<qint64> end = MonthEndReading(dm, company, plate, year, month);
    // A missing start or end reading leaves that side unchecked, so with neither reading no km
    // counts as outside.
    return (start && km < *start) || (end && km > *end);
}

void OpenRefuellingPlaces(T_adatmodul& dm) {
    db::Query& q = dm.q_tankolasi_helyek;
    q.close();
    // Without an active company, the query gets a null c_adoszam.
    q.setParam(QStringLiteral("c_adoszam"),
               dm.a_cegek.isActive() ? dm.a_cegek.value(QStringLiteral("c_adoszam")) : QVariant());
    q.open();
}

std::optional<double> RefuellingRow::unitPrice() const {
    if (litres <= 0) return std::nullopt;
    return amount / litres;
}

namespace {
QVariant textOrNull(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}
template <typename T> QVariant optionalValue(const std::optional<T>& v) {
    return v ? QVariant::fromValue(*v) : QVariant();
}
} // namespace

std::vector<RefuellingRow> ListRefuellings(T_adatmodul& dm, const QString& company, const QString& plate,
                                           int year, int month) {
    // only the conditions given, so that the index serves a vehicle's month; a year (and month) as a range
    // of dates, a month of any year by its number
    QStringList where{QStringLiteral("1")};
    // The list of conditions starts with 1, so added conditions join with AND; with none at all,
    // WHERE 1 lists every row.
    QVariantList values;
    // Placeholder numbers follow the order of adding, for example company ?1, plate ?2, first day
    // ?3.
    auto condition = [&](const char* sql, const QVariant& value) {
        values << value;
        where << QString::fromLatin1(sql).arg(values.size());
    };
    if (!company.isEmpty()) condition("ta_c_adoszam=?%1", company);
    if (!plate.isEmpty()) condition("ta_g_rendszam=?%1", plate);
    if (year > 0) {
        // A year without a month spans 1 January to 31 December; with a month, it spans only that
        // month.
        condition("ta_datum>=?%1", monthFrom(year, month ? month : 1));
        condition("ta_datum<=?%1", monthTo(year, month ? month : 12));
    } else if (month) {
        // Without a year, a month number matches that month of every year, read from characters 6
        // to 7 of the date text.
        condition("CAST(substr(ta_datum, 6, 2) AS INTEGER)=?%1", month);
    }
    db::Statement st(
        dm.adatok.handle(),
        QStringLiteral("SELECT ta_id, ta_c_adoszam, ta_g_rendszam, ta_datum, ta_liter, ta_osszeg, "
                       "ta_uzemanyag, ta_km, ta_hely, ta_bizonylat, ta_megjegyzes FROM tankolasok "
                       "WHERE ") +
            where.join(QStringLiteral(" AND ")) +
            QStringLiteral(" ORDER BY ta_c_adoszam, ta_g_rendszam, ta_datum, ta_km, ta_id"));
    // The values are bound by position, matching the placeholder numbers the conditions were
    // given.
    for (int i = 0; i < values.size(); ++i)
        st.bind(i + 1, values[i]);
    std::vector<RefuellingRow> rows;
    while (st.step()) {
        RefuellingRow t;
        t.id = st.columnInt64(0);
        t.company = st.column(1).toString();
        t.plate = st.column(2).toString();
        t.date = QDate::fromString(st.column(3).toString(), Qt::ISODate);
        t.litres = st.columnDouble(4);
        t.amount = st.columnDouble(5);
        // A NULL fuel or km leaves the optional unset, which is how MonthRefuelling tells a row
        // with no reading.
        if (!st.columnIsNull(6)) t.fuel = int(st.columnInt64(6));
        if (!st.columnIsNull(7)) t.km = st.columnInt64(7);
        t.place = st.column(8).toString();
        t.receipt = st.column(9).toString();
        t.note = st.column(10).toString();
        rows.push_back(t);
    }
    return rows;
}

StoredRefuellings StoreRefuellings(T_adatmodul& dm, const std::vector<RefuellingRow>& rows,
                                   const std::function<void(int done, int total)>& progress) {
    StoredRefuellings result;
    db::Transaction tr(dm.adatok);
    {
        // only the receipt's key is let go quietly: every other constraint of the table still refuses
        db::Statement st(
            dm.adatok.handle(),
            QStringLiteral(
                "INSERT INTO tankolasok (ta_c_adoszam, ta_g_rendszam, ta_datum, ta_liter, ta_osszeg, "
                "ta_uzemanyag, ta_km, ta_hely, ta_bizonylat, ta_megjegyzes) VALUES (?1, ?2, ?3, ?4, ?5, "
                "COALESCE(?6, (SELECT g_uzemanyag FROM gepjarmuvek WHERE g_c_adoszam=?1 AND "
                "g_rendszam=?2)), ?7, ?8, ?9, ?10) ON CONFLICT (ta_c_adoszam, ta_g_rendszam, "
                "ta_bizonylat) DO NOTHING RETURNING ta_id"));
        const int total = int(rows.size());
        for (const RefuellingRow& t : rows) {
            st.bind(1, t.company);
            st.bind(2, t.plate);
            st.bind(3, t.date.toString(Qt::ISODate));
            st.bind(4, t.litres);
            st.bind(5, t.amount);
            // An unset fuel binds NULL, so the COALESCE in the insert takes the vehicle's own fuel
            // from gepjarmuvek.
            st.bind(6, optionalValue(t.fuel));
            st.bind(7, optionalValue(t.km));
            st.bind(8, textOrNull(t.place));
            // An empty receipt is stored as NULL, and NULLs never equal each other in a unique
            // key, so rows without a receipt are never skipped as duplicates.
            st.bind(9, textOrNull(t.receipt));
            st.bind(10, textOrNull(t.note));
            // RETURNING yields a row only when the insert happens; a receipt conflict yields none,
            // so the row counts as skipped.
            if (st.step())
                ++result.stored;
            else
                ++result.skipped;
            // The reset readies the same prepared statement for the next row.
            st.reset();
            // progress gets the rows handled so far and the batch size after each row, for example
            // 3 and 10.
            if (progress) progress(result.stored + result.skipped, total);
        }
    }
    // The insert statement has been destroyed at the end of its scope before the commit.
    tr.commit();
    return result;
}
