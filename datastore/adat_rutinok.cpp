/*
 * Opens a data folder into a data module and works over the module's shared cursors: distance and
 * fuel-price lookups, monthly totals in exact fixed point, the non-working-day calendar, labels,
 * key checks, and multi-table deletes and copies. Every routine reads or moves the current rows of
 * the module's cursors, so its result depends on which company, vehicle or round trip is current
 * when it is called. Deletes run each step through deletionStep, which refreshes the cursors and
 * rethrows on failure. Copies and inserts use their own transaction with a similar restore.
 * Overloads without a module forward to the global adatmodul.
 */
#include "datastore/adat_rutinok.h"

#include "datastore/adatmodul.h"
#include "datastore/kmorak.h"
#include "datastore/konstansok.h"
#include "datastore/rendszam.h"
#include "datastore/sema.h"
#include "datastore/tankolasok.h"
#include "services/konf_rutinok.h"
#include "services/nyelv_rutinok.h"
#include "services/program_dir.h"
#include "zetu_config.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {
const QStringList kTestList{QStringLiteral("cegek")};
}

QString PrivateFolder() { return QDir::tempPath().left(256); }

// Closes the database first, so each attempt starts from a closed database. The result is true
// only when the open, the schema upgrade and the opening of every table in kTestList all succeed.
// A failed open is still followed by the table test, and a failure there also just gives false.
bool OpenDatabaseIn(T_adatmodul& dm, const QString& folder) {
    bool result = true;
    db::Database& adatok = dm.adatok;
    adatok.close();
    adatok.setPrivateDirectory(PrivateFolder());
    adatok.setPassword(QStringLiteral(ZETU_TABLE_PASSWORD));
    adatok.setDirectory(folder);
    try {
        adatok.open();
        UpgradeSchema(adatok); // a folder that cannot be upgraded is told apart by the schema check
    } catch (const std::exception&) {
        result = false;
    }
    db::Table test(adatok);
    for (const QString& name : kTestList) {
        try {
            test.close();
            test.setTableName(name);
            test.open();
        } catch (const std::exception&) {
            result = false;
        }
    }
    return result;
}

bool OpenDatabaseIn(const QString& folder) { return OpenDatabaseIn(*adatmodul, folder); }

// An empty key goes straight to the default folder. A configured folder that fails to open also
// falls back to it, and nothing says why.
bool OpenDatabase(T_adatmodul& dm) {
    const QString configured = ReadString(konf_kulcsok::adat);
    if (!configured.isEmpty() && OpenDatabaseIn(dm, configured)) return true;
    return OpenDatabaseIn(dm, DefaultDataFolder());
}

bool OpenDatabase() { return OpenDatabase(*adatmodul); }

void CloseDatabase(T_adatmodul& dm) { dm.adatok.close(); }

void CloseDatabase() {
    if (adatmodul) CloseDatabase(*adatmodul);
}

// --- lookups and totals ---------------------------------------------------------------------------------

namespace {

// t_id of a settlement by exact name, 0 when unknown (moves a_telepulesek).
qint64 settlementId(T_adatmodul& dm, const QString& name) {
    // Locating by exact name moves a_telepulesek; an empty or unknown name gives 0.
    if (name.isEmpty() || !dm.a_telepulesek.locate("t_telepules", name)) return 0;
    return dm.a_telepulesek.asInteger("t_id");
}

const char* const kPriceFields[] = {"ua_EN91", "ua_ESZ95", "ua_ESZ98", "ua_AB98", "ua_gazolaj", "ua_keverek"};

// Deletes the cursor's current row until none is left; from the end, so no row moves in memory.
void deleteAll(db::Table& t) {
    t.last();
    while (!t.isEmpty()) t.remove();
}

// Example: "abc-123" with the prefix becomes language text 10201 followed by " [ ABC-123 ]";
// without the prefix the value is returned unchanged.
QString label(const QString& value, bool withPrefix) {
    if (!withPrefix) return value;
    return GetLanguageText(10201) + QStringLiteral(" [ ") + value.toUpper() + QStringLiteral(" ]");
}

// Half-up division of a fixed-point numerator; floor-based, so negative values round the same way.
qint64 roundHalfUp(__int128 numerator, __int128 denominator) {
    __int128 n = numerator + denominator / 2;
    __int128 q = n / denominator;
    if (n % denominator != 0 && n < 0) --q;
    return qint64(q);
}

} // namespace

// Both settlements must be known. The distance row is searched as (from, to) and then as (to,
// from), so one stored row serves both directions. The search moves a_telepulesek and
// a_tavolsagok.
int FindDistance(T_adatmodul& dm, const QString& from, const QString& to) {
    if (from.isEmpty() || to.isEmpty()) return 0;
    const qint64 a = settlementId(dm, from);
    if (a == 0) return 0;
    const qint64 b = settlementId(dm, to);
    if (b == 0) return 0;
    db::Table& t = dm.a_tavolsagok;
    if (t.locate("v_t_id_a;v_t_id_b", QVariantList{a, b})) return int(t.asInteger("v_tavolsag"));
    if (t.locate("v_t_id_a;v_t_id_b", QVariantList{b, a})) return int(t.asInteger("v_tavolsag"));
    return 0;
}

int FindDistance(const QString& from, const QString& to) { return FindDistance(*adatmodul, from, to); }

void StoreLearnedDistance(T_adatmodul& dm, const QString& from, const QString& to, int km) {
    // Nothing is appended for 0 km, nor unless both names are known settlements.
    if (km == 0) return;
    const qint64 a = settlementId(dm, from);
    const qint64 b = settlementId(dm, to);
    if (a != 0 && b != 0) dm.a_tavolsagok.appendRecord({a, b, km, true});
}

void StoreLearnedDistance(const QString& from, const QString& to, int km) {
    StoreLearnedDistance(*adatmodul, from, to, km);
}

// Capacity bands are up to 1000, 1500, 2000 and 3000 cm3, then above. Fuel code 4 reads the diesel
// tables and any other code the petrol ones; an invalid day counts as current. Example: petrol at
// 1600 cm3 on 1 January 2011 is band 2, giving 9.5.
double OfficialNorm(int fuelCode, int capacity, const QDate& day) {
    // Before October 2010 (diesel 2001-3000 cm3: 8, between its neighbours).
    static const double petrolOld[5] = {8, 9, 10, 12, 14};
    static const double dieselOld[5] = {6, 6, 7, 8, 10};
    // The flat-rate norms in force since 1 October 2010.
    static const double petrolNew[5] = {7.6, 8.6, 9.5, 11.4, 13.3};
    static const double dieselNew[5] = {5.7, 5.7, 6.7, 7.6, 9.5};
    const int band = capacity <= 1000 ? 0 : capacity <= 1500 ? 1 : capacity <= 2000 ? 2 : capacity <= 3000 ? 3 : 4;
    const bool current = !day.isValid() || day >= QDate(2010, 10, 1);
    if (fuelCode == 4) return current ? dieselNew[band] : dieselOld[band];
    return current ? petrolNew[band] : petrolOld[band];
}

QDate OfficialNormDay(int year) {
    const QDate today = QDate::currentDate();
    // The current year uses the norm in force today; any other year uses the one in force on its 1
    // January.
    return year == today.year() ? today : QDate(year, 1, 1);
}

// Opens q_uzemanyagarak for the date and reads the column that kPriceFields gives for the fuel
// code. A code outside 0-5, or an empty result, gives 0. The query is closed again, so each call
// runs it afresh with its own date.
double FuelPriceOnDate(T_adatmodul& dm, int fuelCode, const QDate& date) {
    db::Query& q = dm.q_uzemanyagarak;
    q.setParam("datum", date);
    q.open();
    double price = 0.0;
    if (!q.isEmpty() && fuelCode >= 0 && fuelCode <= 5) price = q.asFloat(kPriceFields[fuelCode]);
    q.close();
    return price;
}

float FuelCostOnDate(T_adatmodul& dm, int fuelCode, float quantity, const QDate& date) {
    // The price is narrowed to float before the multiplication, so the product is computed in
    // float.
    return float(float(FuelPriceOnDate(dm, fuelCode, date)) * quantity);
}

float FuelCostOnDay(T_adatmodul& dm, int fuelCode, int year, int month, int day, float quantity) {
    return FuelCostOnDate(dm, fuelCode, quantity, QDate(year, month, day));
}

// Reads the current vehicle's fuel and capacity and locates the year's parameter row, which moves
// a_gepjarmuparameterek. A found row whose p_apeh_norma_b is false selects the vehicle's own
// g_norma. Anything else, including no row, selects the official norm on the month's first day.
void MonthlyTotals(T_adatmodul& dm, int year, int month, bool roundTrip, float& distance, float& fuel, float& cost) {
    const int fuelCode = int(dm.a_gepjarmuvek.asInteger("g_uzemanyag"));
    const int capacity = int(dm.a_gepjarmuvek.asInteger("g_hengerurtartalom"));
    const QDate firstDay(year, month, 1);
    const bool found = dm.a_gepjarmuparameterek.locate("p_ev", year);
    const double norm = found && !dm.a_gepjarmuparameterek.asBoolean("p_apeh_norma_b")
                            ? dm.a_gepjarmuvek.asFloat("g_norma")
                            : OfficialNorm(fuelCode, capacity, firstDay);

    // S x 100 in whole numbers: each distance times (100 + its surcharge).
    db::Query& q = dm.q_ossz_tavolsag;
    // A round trip sums the legs of the current a_korutnevek row, regardless of year and month.
    // The register sums the current company's and vehicle's entries of the month. A missing
    // surcharge counts as 0; 100 km at surcharge 10 adds 11000 to tavolsag_szorzo.
    if (roundTrip) {
        q.setSql(QStringList{"SELECT SUM(k_tavolsag) AS tavolsag, "
                             "SUM(k_tavolsag*(100+COALESCE(k_szorzo,0))) AS tavolsag_szorzo",
                             "FROM korutak", "WHERE (k_kn_id=:id)"});
        q.setParam("id", dm.a_korutnevek.value("kn_id"));
    } else {
        q.setSql(
            QStringList{"SELECT SUM(n_tavolsag) AS tavolsag, "
                        "SUM(n_tavolsag*(100+COALESCE(n_szorzo,0))) AS tavolsag_szorzo",
                        "FROM nyilvantartasok",
                        "WHERE (n_c_adoszam=:adoszam) AND (n_g_rendszam=:rendszam) AND (n_ev=:ev) AND (n_ho=:ho)"});
        q.setParam("adoszam", dm.a_cegek.value("c_adoszam"));
        q.setParam("rendszam", dm.a_gepjarmuvek.value("g_rendszam"));
        q.setParam("ev", year);
        q.setParam("ho", month);
    }
    q.open();
    const qint64 d = q.asInteger("tavolsag");
    const qint64 s100 = q.asInteger("tavolsag_szorzo");
    q.close();

    // Fixed point: the norm in 1/10000 l per 100 km, prices and rates in fillér.
    const __int128 norm4 = std::llround(norm * 10000.0);
    const __int128 price2 = std::llround(FuelPriceOnDate(dm, fuelCode, firstDay) * 100.0);
    const __int128 fuelNum = __int128(s100) * norm4; // litres x 1e8
    __int128 costNum = fuelNum * price2;             // forints x 1e10
    if (found && dm.a_gepjarmuparameterek.asBoolean("p_egyeb_koltseg_b")) {
        const __int128 other2 = std::llround(dm.a_gepjarmuparameterek.asFloat("p_egyeb_koltseg") * 100.0);
        // The rate in fillér times the plain distance, scaled by 1e8 to the same forints x 1e10 as
        // costNum. Example: 15 Ft over 123 km gives 1500 * 123 * 1e8, which adds 1845 forints.
        costNum += other2 * d * __int128(100000000);
    }
    distance = float(d);
    fuel = float(double(roundHalfUp(fuelNum, 1000000)) / 100.0);
    cost = float(roundHalfUp(costNum, __int128(10000000000LL)));
}

void MonthlyTotals(int year, int month, bool roundTrip, float& distance, float& fuel, float& cost) {
    MonthlyTotals(*adatmodul, year, month, roundTrip, distance, fuel, cost);
}

// Replaces the module's list with the dates q_naptar returns from 1 January to 31 December of the
// year, so only that year is held afterwards.
void LoadCalendarYear(T_adatmodul& dm, int year) {
    db::Query& q = dm.q_naptar;
    q.setParam("tol", QDate(year, 1, 1));
    q.setParam("ig", QDate(year, 12, 31));
    q.open();
    dm.naptar_napok.clear();
    dm.naptar_napok.reserve(size_t(q.recordCount()));
    for (q.first(); !q.eof(); q.next()) dm.naptar_napok.push_back(q.asDate("na_datum"));
    q.close();
}

void LoadCalendarYear(int year) { LoadCalendarYear(*adatmodul, year); }

// A linear search of the loaded list. A date outside the loaded year is never found, so it counts
// as a working day.
bool IsNonWorkingDay(const T_adatmodul& dm, const QDate& date) {
    return std::find(dm.naptar_napok.begin(), dm.naptar_napok.end(), date) != dm.naptar_napok.end();
}

bool IsNonWorkingDay(const QDate& date) { return IsNonWorkingDay(*adatmodul, date); }

// Example: with the 1st and 2nd of the month listed and the 3rd not, the result is 3.
int FirstWorkingDay(const T_adatmodul& dm, int year, int month) {
    const int days = QDate(year, month, 1).daysInMonth();
    for (int day = 1; day <= days; ++day)
        if (!IsNonWorkingDay(dm, QDate(year, month, day))) return day;
    return 1;
}

int FirstWorkingDay(int year, int month) { return FirstWorkingDay(*adatmodul, year, month); }

void CompanyLabel(const T_adatmodul& dm, bool withPrefix, QString& text) {
    text = label(dm.a_cegek.asString("c_nev"), withPrefix);
}

void CompanyLabel(bool withPrefix, QString& text) { CompanyLabel(*adatmodul, withPrefix, text); }

void VehicleLabel(const T_adatmodul& dm, bool withPrefix, QString& text) {
    text = label(dm.a_gepjarmuvek.asString("g_rendszam"), withPrefix);
}

void VehicleLabel(bool withPrefix, QString& text) { VehicleLabel(*adatmodul, withPrefix, text); }

namespace {

// The register cursor linked to the company for the deletion; back to the vehicle, with its filter, on
// every way out.
class RegisterOfCompany {
public:
    explicit RegisterOfCompany(T_adatmodul& dm) : dm_(dm), wasFiltered_(dm.a_nyilvantartas.filtered()) {
        db::Table& ny = dm_.a_nyilvantartas;
        ny.close();
        ny.setFiltered(false);
        T_adatmodul::LinkDetail(ny, dm_.a_cegek, "c_adoszam", "n_c_adoszam");
        ny.open();
    }
    ~RegisterOfCompany() {
        db::Table& ny = dm_.a_nyilvantartas;
        ny.close();
        T_adatmodul::LinkDetail(ny, dm_.a_gepjarmuvek, "g_c_adoszam;g_rendszam", "n_c_adoszam;n_g_rendszam");
        ny.setFiltered(wasFiltered_);
        try {
            ny.open();
        } catch (const std::exception&) { // the error that brought us here is the one to report
        }
    }
    RegisterOfCompany(const RegisterOfCompany&) = delete;
    RegisterOfCompany& operator=(const RegisterOfCompany&) = delete;

private:
    T_adatmodul& dm_;
    bool wasFiltered_;
};

// One step of the deletion in one transaction. A rolled-back step leaves its rows in the table, so the
// cursors that dropped them read the tables again before the error goes on.
template <typename Step> void deletionStep(T_adatmodul& dm, Step step) {
    try {
        db::Transaction tr(dm.adatok);
        step();
        tr.commit();
    } catch (...) {
        for (db::Table* t : {&dm.a_cegek, &dm.a_gepjarmuvek, &dm.a_gepjarmuparameterek, &dm.a_soforok, &dm.a_uticelok,
                             &dm.a_allomasok, &dm.a_nyilvantartas, &dm.a_korutnevek, &dm.a_korutak}) {
            try {
                if (t->isActive()) {
                    if (t->state() != db::State::Browse) t->cancel();
                    t->refresh();
                }
            } catch (const std::exception&) {
            }
        }
        throw;
    }
}

// Rows being edited or entered in these cursors are given up: they belong to what is being deleted, and a
// pending row would otherwise be stored by the first move of its master, under a key that is gone.
void giveUpPendingRows(std::initializer_list<db::Table*> tables) {
    for (db::Table* t : tables)
        if (t->isActive() && (t->state() == db::State::Edit || t->state() == db::State::Insert)) t->cancel();
}

} // namespace

// Detail rows go before their masters, the register is emptied under RegisterOfCompany, and the
// company row goes last. Each step commits on its own. When a step throws, the steps before it
// stay done, while the company and the rest of its rows remain.
void DeleteCompanyCascade(T_adatmodul& dm) {
    giveUpPendingRows({&dm.a_korutak, &dm.a_korutnevek, &dm.a_nyilvantartas, &dm.a_gepjarmuparameterek,
                       &dm.a_gepjarmuvek, &dm.a_soforok, &dm.a_uticelok, &dm.a_allomasok});
    deletionStep(dm, [&dm] {
        // Called here with a null plate, where the single-vehicle delete passes the vehicle's
        // plate.
        DeleteReadings(dm, dm.a_cegek.asString("c_adoszam"), QString());
        DeleteRefuellings(dm, dm.a_cegek.asString("c_adoszam"), QString());
        // Removes the current vehicle's yearly rows and then the vehicle, repeating while the
        // vehicle cursor still shows a row.
        while (!dm.a_gepjarmuvek.isEmpty()) {
            deleteAll(dm.a_gepjarmuparameterek);
            dm.a_gepjarmuvek.remove();
        }
    });
    deletionStep(dm, [&dm] { deleteAll(dm.a_soforok); });
    deletionStep(dm, [&dm] { deleteAll(dm.a_uticelok); });
    deletionStep(dm, [&dm] {
        while (!dm.a_korutnevek.isEmpty()) {
            deleteAll(dm.a_korutak);
            dm.a_korutnevek.remove();
        }
    });
    deletionStep(dm, [&dm] { deleteAll(dm.a_allomasok); });
    {
        RegisterOfCompany register_(dm);
        deletionStep(dm, [&dm] { deleteAll(dm.a_nyilvantartas); });
    }
    deletionStep(dm, [&dm] { dm.a_cegek.remove(); });
}

void DeleteCompanyCascade() { DeleteCompanyCascade(*adatmodul); }

void DeleteVehicleWithYearlyData(T_adatmodul& dm) {
    // Without a current vehicle nothing is done.
    if (dm.a_gepjarmuvek.isEmpty()) return;
    deletionStep(dm, [&dm] {
        DeleteReadings(dm, dm.a_cegek.asString("c_adoszam"), dm.a_gepjarmuvek.asString("g_rendszam"));
        DeleteRefuellings(dm, dm.a_cegek.asString("c_adoszam"), dm.a_gepjarmuvek.asString("g_rendszam"));
        deleteAll(dm.a_gepjarmuparameterek);
        dm.a_gepjarmuvek.remove();
    });
}

namespace {
// Anchored: eight digits (captured for the check), a hyphen, one digit, a hyphen and two digits,
// with nothing before or after.
const QRegularExpression& taxNumberForm() {
    static const QRegularExpression form(QStringLiteral("^(\\d{8})-\\d-\\d{2}$"));
    return form;
}
} // namespace

bool TaxNumberComplete(const QString& taxNumber) {
    // The text is matched untrimmed, so surrounding blanks make it incomplete, although the
    // check-digit test trims them.
    return taxNumberForm().match(taxNumber).hasMatch();
}

// Example: the first seven digits 1234567 give 9+14+9+4+45+42+21 = 144, and (10 - 4) % 10 = 6, so
// 12345676-... passes. A sum ending in 0 needs check digit 0, through the outer % 10.
bool TaxNumberCheckDigitValid(const QString& taxNumber) {
    const QRegularExpressionMatch m = taxNumberForm().match(taxNumber.trimmed());
    if (!m.hasMatch()) return false;
    const QString d = m.captured(1);
    static const int weights[7] = {9, 7, 3, 1, 9, 7, 3};
    int sum = 0;
    for (int i = 0; i < 7; ++i) sum += weights[i] * d[i].digitValue();
    return (10 - sum % 10) % 10 == d[7].digitValue();
}

bool PlateFormValid(const QString& plate) {
    // Valid only when CanonicalPlate returns the text unchanged, so any spelling it would rewrite
    // is refused.
    return !plate.isEmpty() && CanonicalPlate(plate) == plate;
}

QVariant VehicleOfCurrentCompany(const T_adatmodul& dm) {
    const db::Table& c = dm.a_cegek;
    const db::Table& g = dm.a_gepjarmuvek;
    // a company being entered still shows the vehicles of the company before it
    if (!StoredRow(c) || !StoredRow(g) ||
        g.value(QStringLiteral("g_c_adoszam")) != c.value(QStringLiteral("c_adoszam")))
        return QVariant();
    return g.value(QStringLiteral("g_rendszam"));
}

void OpenNotesList(T_adatmodul& dm) {
    db::Query& q = dm.q_megjegyzesek;
    // The query is closed before the parameter changes, so the open reads the current company's
    // notes.
    q.close();
    q.setParam("c_adoszam", dm.a_cegek.value("c_adoszam"));
    q.open();
}

bool HasYearlyData(T_adatmodul& dm, int year) {
    // An inactive cursor gives false without a search.
    return dm.a_gepjarmuparameterek.isActive() && dm.a_gepjarmuparameterek.locate("p_ev", year);
}

void StoreVehicleWithFirstYear(T_adatmodul& dm, const FirstYearValues& v) {
    db::Table& g = dm.a_gepjarmuvek;
    db::Table& p = dm.a_gepjarmuparameterek;
    // The typed values and the plate are taken before post, because after a failed transaction the
    // vehicle row is rebuilt from them.
    const db::Record typed = g.record();
    try {
        db::Transaction tr(dm.adatok);
        const QString plate = g.asString("g_rendszam");
        g.post();
        p.appendRecord({plate, v.ev, v.kezdoKm, QVariant(), v.apehNorma, v.egyebKoltsegB, v.egyebKoltseg, false, 0});
        tr.commit();
    } catch (...) {
        // A vehicle still in insert state failed at its own post and keeps its typed values.
        // Otherwise the pending yearly row is dropped, both cursors are reread, and a new vehicle
        // row gets the typed values back field by field. Failures of that restore are ignored, so
        // the original error is the one rethrown.
        if (g.state() != db::State::Insert) { // the vehicle's row went back with the transaction
            try {
                if (p.state() != db::State::Browse) p.cancel();
                g.refresh();
                p.refresh();
                g.append();
                for (int i = 0; i < typed.count(); ++i) g.setValueAt(i, typed.at(i));
            } catch (const std::exception&) {
            }
        }
        throw;
    }
}

// Nothing happens without a current round trip. The new name row takes the current company's tax
// number and vehicle's plate. Each leg is appended as the new kn_id followed by the seven copied
// fields, in the order listed.
void CopyRoundTrip(T_adatmodul& dm) {
    db::Table& names = dm.a_korutnevek;
    db::Table& legs = dm.a_korutak;
    if (names.isEmpty()) return;
    // The legs as they are, read before the copy becomes current.
    std::vector<QVariantList> rows;
    for (legs.first(); !legs.eof(); legs.next()) {
        QVariantList values;
        for (const char* f : {"k_honnan", "k_hova", "k_cel", "k_tavolsag", "k_szorzo", "k_oda_vissza", "k_megjegyzes"})
            values << legs.value(QLatin1String(f));
        rows.push_back(values);
    }
    const QString name = names.asString("kn_nev") + QString::fromUtf8(" MÁSOLAT");
    db::Transaction tr(dm.adatok);
    try {
        names.append();
        names.setValue("kn_c_adoszam", dm.a_cegek.value("c_adoszam"));
        names.setValue("kn_g_rendszam", dm.a_gepjarmuvek.value("g_rendszam"));
        names.setValue("kn_nev", name);
        names.post();
        const QVariant id = names.value("kn_id");
        for (const QVariantList& r : rows) legs.appendRecord(QVariantList{id} + r);
        tr.commit();
    } catch (...) {
        // An insert that never reached the store is cancelled; both cursors are then reread and
        // the error goes on.
        if (names.state() == db::State::Insert) names.cancel();
        names.refresh();
        legs.refresh();
        throw;
    }
}

// Nothing happens without a current round trip. Pending edits of its legs are dropped before the
// single deletion step.
void DeleteRoundTripWithLegs(T_adatmodul& dm) {
    if (dm.a_korutnevek.isEmpty()) return;
    giveUpPendingRows({&dm.a_korutak});
    deletionStep(dm, [&dm] {
        deleteAll(dm.a_korutak);
        dm.a_korutnevek.remove();
    });
}

namespace {
// Holds back a cursor's notifications to its data sources (and so the change rules) for its lifetime.
class ControlsHeld {
public:
    explicit ControlsHeld(db::Table& t) : t_(t) { t_.disableControls(); }
    ~ControlsHeld() {
        try {
            t_.enableControls();
        } catch (...) { // what a screen does with the held notifications is not this routine's error
        }
    }
    ControlsHeld(const ControlsHeld&) = delete;
    ControlsHeld& operator=(const ControlsHeld&) = delete;

private:
    db::Table& t_;
};
} // namespace

// Returns the number of legs appended. On an error the count is lost and the exception is
// rethrown.
int InsertRoundTripLegs(T_adatmodul& dm, int day) {
    db::Table& legs = dm.a_korutak;
    db::Table& ny = dm.a_nyilvantartas;
    ny.checkBrowseMode(); // an entry being typed is stored (or dropped) under its own rules first
    int added = 0;
    // From before the first append: neither the new entries' defaults nor the legs' values run the
    // field-change rules (no distance looked up, no station or destination added or asked about).
    const ControlsHeld quiet(ny);
    // quiet is declared outside the try, so the notifications are still held while the catch
    // refreshes the register. They are released only when the function returns or the error leaves
    // it.
    try {
        db::Transaction tr(dm.adatok); // all the legs or none, in one write to the disk
        // The isEmpty test ends the loop at once for a round trip without legs, which returns 0.
        for (legs.first(); !legs.isEmpty() && !legs.eof(); legs.next()) {
            ny.append();
            ny.setValue("n_nap", day);
            ny.setValue("n_oda_vissza", legs.value("k_oda_vissza"));
            ny.setValue("n_honnan", legs.value("k_honnan"));
            ny.setValue("n_hova", legs.value("k_hova"));
            ny.setValue("n_cel", legs.value("k_cel"));
            ny.setValue("n_tavolsag", legs.value("k_tavolsag"));
            ny.setValue("n_szorzo", legs.value("k_szorzo"));
            ny.setValue("n_megjegyzes", legs.value("k_megjegyzes"));
            ny.post();
            ++added;
        }
        tr.commit();
    } catch (...) {
        if (ny.state() == db::State::Insert) ny.cancel();
        ny.refresh(); // the legs stored before the failure are rolled back by now
        throw;
    }
    return added;
}
