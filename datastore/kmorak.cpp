/*
 * Reads and writes a vehicle's month-end odometer readings in the kmorak table. It combines them
 * with the yearly starting and closing readings of gepjarmuparameterek and the register's summed
 * trip distances in nyilvantartasok. MonthEndReading is the base lookup; MonthStartReading builds
 * on it and on the yearly start. ReadingBelowStart checks a reading against that start, and
 * StoreMonthEndReading then upserts it, or deletes the month's row when there is no reading.
 * MonthOdometer and YearOdometer take the company and vehicle from the current rows of the data
 * module's cursors and return an OdometerSplit whose readings and business km cover the same span.
 */
#include "datastore/kmorak.h"

#include "datastore/adatmodul.h"
#include "engine/db/Statement.h"

#include <cmath>

namespace {

// ?1 company, ?2 plate, ?3 year, ?4 month
void bindMonth(db::Statement& st, const QString& company, const QString& plate, int year, int month) {
    // Parameter numbers follow the ?1 to ?4 placeholders of the kmorak queries that key a month by
    // company, plate, year and month.
    st.bind(1, company);
    st.bind(2, plate);
    st.bind(3, year);
    st.bind(4, month);
}

// The vehicle's yearly starting or closing reading; none when the year has no row or the field is empty.
std::optional<qint64> yearlyReading(T_adatmodul& dm, const QString& plate, int year, const char* field) {
    // The field is pasted into the SQL text rather than bound, so it must be a column name; the
    // row is keyed by plate and year alone, without the company.
    db::Statement st(dm.adatok.handle(),
                     QStringLiteral("SELECT %1 FROM gepjarmuparameterek WHERE p_g_rendszam=?1 AND p_ev=?2")
                         .arg(QLatin1String(field)));
    st.bind(1, plate);
    st.bind(2, year);
    // No row and a NULL column both give none; a stored 0 comes back as 0, which YearOdometer then
    // treats as not entered for the closing reading.
    if (!st.step() || st.columnIsNull(0)) return std::nullopt;
    return st.columnInt64(0);
}

// The last month of a year, up to a month, that has a reading (0 when none has).
int lastMonthWithReading(T_adatmodul& dm, const QString& company, const QString& plate, int year, int upTo) {
    db::Statement st(dm.adatok.handle(), QStringLiteral("SELECT MAX(ko_ho) FROM kmorak WHERE ko_c_adoszam=?1 AND "
                                                        "ko_g_rendszam=?2 AND ko_ev=?3 AND ko_ho<=?4"));
    bindMonth(st, company, plate, year, upTo);
    // MAX over no matching rows yields one NULL row, which maps to 0; real months run 1 to 12, so
    // 0 never clashes with one.
    return st.step() && !st.columnIsNull(0) ? int(st.columnInt64(0)) : 0;
}

QString currentValue(db::Table& t, const char* field) {
    // An inactive or empty cursor gives an empty string, which the callers treat as no current
    // company or vehicle.
    return t.isActive() && !t.isEmpty() ? t.asString(QLatin1String(field)) : QString();
}

} // namespace

std::optional<double> OdometerSplit::share() const {
    // Zero or negative odometer km gives none, which also keeps the division below from dividing
    // by zero.
    if (!known() || odometerKm() <= 0) return std::nullopt;
    // Rounded per mille, then divided by ten: 1234 business km of 5000 odometer km gives 246.8,
    // rounded 247, so 24.7.
    return std::round(double(businessKm) * 1000.0 / double(odometerKm())) / 10.0;
}

std::optional<qint64> MonthEndReading(T_adatmodul& dm, const QString& company, const QString& plate, int year,
                                      int month) {
    db::Statement st(dm.adatok.handle(), QStringLiteral("SELECT ko_zaro_km FROM kmorak WHERE ko_c_adoszam=?1 AND "
                                                        "ko_g_rendszam=?2 AND ko_ev=?3 AND ko_ho=?4"));
    bindMonth(st, company, plate, year, month);
    if (!st.step() || st.columnIsNull(0)) return std::nullopt;
    return st.columnInt64(0);
}

std::optional<qint64> MonthStartReading(T_adatmodul& dm, const QString& company, const QString& plate, int year,
                                        int month) {
    // January steps back to December of the year before: month 1 of year Y reads month 12 of year
    // Y-1.
    const int py = month == 1 ? year - 1 : year, pm = month == 1 ? 12 : month - 1;
    if (std::optional<qint64> before = MonthEndReading(dm, company, plate, py, pm)) return before;
    // no reading the month before: the year's start, if no earlier month of the year has a reading
    if (month > 1 && lastMonthWithReading(dm, company, plate, year, month - 1) > 0) return std::nullopt;
    // Reached for January without a December reading, or for a month with no earlier reading in
    // its year; none when the yearly data lack a start.
    return yearlyReading(dm, plate, year, "p_kezdo_km");
}

std::optional<qint64> ReadingBelowStart(T_adatmodul& dm, const QString& company, const QString& plate,
                                        int year, int month, std::optional<qint64> reading) {
    if (!reading) return std::nullopt;
    const std::optional<qint64> start = MonthStartReading(dm, company, plate, year, month);
    // A reading equal to the start passes; only a strictly lower one is reported, and the value
    // returned is the start it fell below.
    if (start && *reading < *start) return start;
    return std::nullopt;
}

void StoreMonthEndReading(T_adatmodul& dm, const QString& company, const QString& plate, int year, int month,
                          std::optional<qint64> reading) {
    if (!reading) {
        // A missing reading deletes the month's row instead of storing NULL, so MonthEndReading
        // gives none either way.
        db::Statement st(dm.adatok.handle(), QStringLiteral("DELETE FROM kmorak WHERE ko_c_adoszam=?1 AND "
                                                            "ko_g_rendszam=?2 AND ko_ev=?3 AND ko_ho=?4"));
        st.bind(1, company);
        st.bind(2, plate);
        st.bind(3, year);
        st.bind(4, month);
        st.exec();
        return;
    }
    // The ON CONFLICT target needs a unique key over the four key columns; an existing month has
    // only its end reading replaced.
    db::Statement st(dm.adatok.handle(),
                     QStringLiteral("INSERT INTO kmorak (ko_c_adoszam, ko_g_rendszam, ko_ev, ko_ho, ko_zaro_km) "
                                    "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (ko_c_adoszam, ko_g_rendszam, ko_ev, "
                                    "ko_ho) DO UPDATE SET ko_zaro_km=excluded.ko_zaro_km"));
    bindMonth(st, company, plate, year, month);
    st.bind(5, *reading);
    st.exec();
}

void DeleteReadings(T_adatmodul& dm, const QString& company, const QString& plate) {
    db::Statement st(dm.adatok.handle(),
                     QStringLiteral("DELETE FROM kmorak WHERE ko_c_adoszam=?1 AND (COALESCE(?2, '')='' OR ko_g_rendszam=?2)"));
    st.bind(1, company);
    st.bind(2, plate);
    st.exec();
}

qint64 BusinessKm(T_adatmodul& dm, const QString& company, const QString& plate, int year, int firstMonth,
                  int lastMonth) {
    // COALESCE turns the SUM over no rows into 0; BETWEEN includes both firstMonth and lastMonth.
    db::Statement st(dm.adatok.handle(),
                     QStringLiteral("SELECT COALESCE(SUM(n_tavolsag), 0) FROM nyilvantartasok WHERE n_c_adoszam=?1 "
                                    "AND n_g_rendszam=?2 AND n_ev=?3 AND n_ho BETWEEN ?4 AND ?5"));
    st.bind(1, company);
    st.bind(2, plate);
    st.bind(3, year);
    st.bind(4, firstMonth);
    st.bind(5, lastMonth);
    // The aggregate always returns one row, so the result of step is not checked.
    st.step();
    return st.columnInt64(0);
}

OdometerSplit MonthOdometer(T_adatmodul& dm, int year, int month) {
    const QString company = currentValue(dm.a_cegek, "c_adoszam");
    const QString plate = currentValue(dm.a_gepjarmuvek, "g_rendszam");
    OdometerSplit s;
    // No current vehicle gives the default split: no readings and 0 business km.
    if (plate.isEmpty()) return s;
    s.end = MonthEndReading(dm, company, plate, year, month);
    // The start is looked up only when the month has an end reading, since without one the split
    // cannot be known.
    if (s.end) s.start = MonthStartReading(dm, company, plate, year, month);
    s.businessKm = BusinessKm(dm, company, plate, year, month, month);
    return s;
}

OdometerSplit YearOdometer(T_adatmodul& dm, int year) {
    const QString company = currentValue(dm.a_cegek, "c_adoszam");
    const QString plate = currentValue(dm.a_gepjarmuvek, "g_rendszam");
    OdometerSplit s;
    if (plate.isEmpty()) return s;
    s.businessKm = BusinessKm(dm, company, plate, year, 1, 12);
    s.start = yearlyReading(dm, plate, year, "p_kezdo_km");
    s.end = yearlyReading(dm, plate, year, "p_zaro_km");
    if (s.end && *s.end == 0) s.end.reset(); // a closing reading not yet entered
    if (!s.end) {
        // Example: with readings stored through August, last is 8, so end becomes August's reading
        // and business km covers months 1 to 8, the same span as the odometer.
        const int last = lastMonthWithReading(dm, company, plate, year, 12);
        if (last > 0) {
            s.end = MonthEndReading(dm, company, plate, year, last);
            s.businessKm = BusinessKm(dm, company, plate, year, 1, last); // up to that month only
        }
    }
    return s;
}
