#include "datastore/adat_rutinok.h"

#include "datastore/adatmodul.h"
#include "datastore/konstansok.h"
#include "services/konf_rutinok.h"
#include "services/nyelv_rutinok.h"
#include "services/program_dir.h"
#include "zetu_config.h"

#include <QDir>
#include <algorithm>
#include <vector>

namespace {
const QStringList kTestList{QStringLiteral("cegek")};
}

QString PrivateFolder() { return QDir::tempPath().left(256); }

bool OpenDatabaseIn(const QString& folder) {
    bool result = true;
    db::Database& adatok = adatmodul->adatok;
    adatok.close();
    adatok.setPrivateDirectory(PrivateFolder());
    adatok.setPassword(QStringLiteral(ZETU_TABLE_PASSWORD));
    adatok.setDirectory(folder);
    try {
        adatok.open();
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

bool OpenDatabase() {
    const QString configured = ReadString(konf_kulcsok::adat);
    if (!configured.isEmpty() && OpenDatabaseIn(configured)) return true;
    return OpenDatabaseIn(QDir(ProgramDir()).filePath(konstansok::ADAT_MAPPA) + QDir::separator());
}

void CloseDatabase() {
    if (adatmodul) adatmodul->adatok.close();
}

// --- lookups and totals ---------------------------------------------------------------------------------

namespace {

std::vector<QDate> calendar; // the non-working days of the year loaded last

// t_id of a settlement by exact name, 0 when unknown (moves a_telepulesek).
qint64 settlementId(const QString& name) {
    if (name.isEmpty() || !adatmodul->a_telepulesek.locate("t_telepules", name)) return 0;
    return adatmodul->a_telepulesek.asInteger("t_id");
}

const char* const kPriceFields[] = {"ua_EN91", "ua_ESZ95", "ua_ESZ98", "ua_AB98", "ua_gazolaj", "ua_keverek"};

// Deletes the cursor's current row until none is left; from the end, so no row moves in memory.
void deleteAll(db::Table& t) {
    t.last();
    while (!t.isEmpty()) t.remove();
}

QString label(const QString& value, bool withPrefix) {
    if (!withPrefix) return value;
    return GetLanguageText(10201) + QStringLiteral(" [ ") + value.toUpper() + QStringLiteral(" ]");
}

} // namespace

int FindDistance(const QString& from, const QString& to) {
    if (from.isEmpty() || to.isEmpty()) return 0;
    const qint64 a = settlementId(from);
    if (a == 0) return 0;
    const qint64 b = settlementId(to);
    if (b == 0) return 0;
    db::Table& t = adatmodul->a_tavolsagok;
    if (t.locate("v_t_id_a;v_t_id_b", QVariantList{a, b})) return int(t.asInteger("v_tavolsag"));
    if (t.locate("v_t_id_a;v_t_id_b", QVariantList{b, a})) return int(t.asInteger("v_tavolsag"));
    return 0;
}

void StoreLearnedDistance(const QString& from, const QString& to, int km) {
    if (km == 0) return;
    const qint64 a = settlementId(from);
    const qint64 b = settlementId(to);
    if (a != 0 && b != 0) adatmodul->a_tavolsagok.appendRecord({a, b, km, true});
}

int OfficialNorm(int fuelCode, int capacity) {
    static const int petrol[5] = {8, 9, 10, 12, 14};
    static const int diesel[5] = {6, 6, 7, 8, 10};
    const int band = capacity <= 1000 ? 0 : capacity <= 1500 ? 1 : capacity <= 2000 ? 2 : capacity <= 3000 ? 3 : 4;
    return fuelCode == 4 ? diesel[band] : petrol[band];
}

float FuelCostOnDate(int fuelCode, float quantity, const QDate& date) {
    db::Query& q = adatmodul->q_uzemanyagarak;
    q.setParam("datum", date);
    q.open();
    float price = 0.0f;
    if (!q.isEmpty() && fuelCode >= 0 && fuelCode <= 5) price = float(q.asFloat(kPriceFields[fuelCode]));
    q.close();
    return float(price * quantity);
}

float FuelCostOnDay(int fuelCode, int year, int month, int day, float quantity) {
    return FuelCostOnDate(fuelCode, quantity, QDate(year, month, day));
}

void MonthlyTotals(int year, int month, bool roundTrip, float& distance, float& fuel, float& cost) {
    T_adatmodul& dm = *adatmodul;
    const int fuelCode = int(dm.a_gepjarmuvek.asInteger("g_uzemanyag"));
    const int capacity = int(dm.a_gepjarmuvek.asInteger("g_hengerurtartalom"));
    const bool found = dm.a_gepjarmuparameterek.locate("p_ev", year);
    float n;
    if (found && !dm.a_gepjarmuparameterek.asBoolean("p_apeh_norma_b"))
        n = float(dm.a_gepjarmuvek.asFloat("g_norma")) / 100.0f;
    else
        n = float(OfficialNorm(fuelCode, capacity)) / 100.0f;

    db::Query& q = dm.q_ossz_tavolsag;
    if (roundTrip) {
        q.setSql(QStringList{"SELECT SUM(k_tavolsag) AS tavolsag, SUM(k_tavolsag+(k_tavolsag*(k_szorzo/100.0))) AS "
                             "tavolsag_szorzo",
                             "FROM korutak", "WHERE (k_kn_id=:id)"});
        q.setParam("id", dm.a_korutnevek.value("kn_id"));
    } else {
        q.setSql(QStringList{"SELECT SUM(n_tavolsag) AS tavolsag, SUM(n_tavolsag+(n_tavolsag*(n_szorzo/100.0))) AS "
                             "tavolsag_szorzo",
                             "FROM nyilvantartasok",
                             "WHERE (n_c_adoszam=:adoszam) AND (n_g_rendszam=:rendszam) AND (n_ev=:ev) AND (n_ho=:ho)"});
        q.setParam("adoszam", dm.a_cegek.value("c_adoszam"));
        q.setParam("rendszam", dm.a_gepjarmuvek.value("g_rendszam"));
        q.setParam("ev", year);
        q.setParam("ho", month);
    }
    q.open();
    const qint64 d = q.asInteger("tavolsag");
    const float s = float(q.asFloat("tavolsag_szorzo"));
    q.close();

    distance = float(d);
    fuel = s * n;
    cost = FuelCostOnDay(fuelCode, year, month, 1, n);
    cost = s * cost;
    // Other cost only from the year's own parameter row.
    if (found && dm.a_gepjarmuparameterek.asBoolean("p_egyeb_koltseg_b"))
        cost = float(dm.a_gepjarmuparameterek.asFloat("p_egyeb_koltseg")) * float(d) + cost;
}

void LoadCalendarYear(int year) {
    db::Query& q = adatmodul->q_naptar;
    q.setParam("tol", QDate(year, 1, 1));
    q.setParam("ig", QDate(year, 12, 31));
    q.open();
    calendar.clear();
    calendar.reserve(size_t(q.recordCount()));
    for (q.first(); !q.eof(); q.next()) calendar.push_back(q.asDate("na_datum"));
    q.close();
}

bool IsNonWorkingDay(const QDate& date) { return std::find(calendar.begin(), calendar.end(), date) != calendar.end(); }

int FirstWorkingDay(int year, int month) {
    const int days = QDate(year, month, 1).daysInMonth();
    for (int day = 1; day <= days; ++day)
        if (!IsNonWorkingDay(QDate(year, month, day))) return day;
    return 1;
}

void CompanyLabel(bool withPrefix, QString& text) { text = label(adatmodul->a_cegek.asString("c_nev"), withPrefix); }

void VehicleLabel(bool withPrefix, QString& text) {
    text = label(adatmodul->a_gepjarmuvek.asString("g_rendszam"), withPrefix);
}

void DeleteCompanyCascade() {
    T_adatmodul& dm = *adatmodul;
    // Each step is one transaction, so a step costs one disk flush instead of one a row.
    {
        db::Transaction tr(dm.adatok);
        while (!dm.a_gepjarmuvek.isEmpty()) {
            deleteAll(dm.a_gepjarmuparameterek);
            dm.a_gepjarmuvek.remove();
        }
        tr.commit();
    }
    for (db::Table* t : {&dm.a_soforok, &dm.a_uticelok}) {
        db::Transaction tr(dm.adatok);
        deleteAll(*t);
        tr.commit();
    }
    {
        db::Transaction tr(dm.adatok);
        while (!dm.a_korutnevek.isEmpty()) {
            deleteAll(dm.a_korutak);
            dm.a_korutnevek.remove();
        }
        tr.commit();
    }
    {
        db::Transaction tr(dm.adatok);
        deleteAll(dm.a_allomasok);
        tr.commit();
    }
    db::Table& ny = dm.a_nyilvantartas;
    const bool wasFiltered = ny.filtered();
    ny.close();
    ny.setFiltered(false);
    T_adatmodul::LinkDetail(ny, dm.a_cegek, "c_adoszam", "n_c_adoszam");
    ny.open();
    {
        db::Transaction tr(dm.adatok);
        deleteAll(ny);
        tr.commit();
    }
    ny.close();
    T_adatmodul::LinkDetail(ny, dm.a_gepjarmuvek, "g_c_adoszam;g_rendszam", "n_c_adoszam;n_g_rendszam");
    ny.setFiltered(wasFiltered);
    ny.open();
    dm.a_cegek.remove();
}
