// The trip-entry rules of the data module: register filter, carry-over values, new-row defaults, the
// date, the change rules with their nesting, learning distances and the totals refresh. The same rules
// serve register entries and round-trip legs through the field names in Mezok.
#include "datastore/adat_rutinok.h"
#include "datastore/adatmodul.h"
#include "services/konf_kulcsok.h"
#include "services/lfcDialogs.h"

#include <QDate>

namespace {
constexpr int kKerdesUjHely = 40010; // "store this new station / destination?"
}

void T_adatmodul::SetNyilvantartasKepernyo(I_nyilvantartas_kepernyo* kepernyo) {
    nyilvantartas_kepernyo = kepernyo;
    NyilvantartasIdoszakValtozott();
}

int T_adatmodul::registerYear() const {
    return nyilvantartas_kepernyo ? nyilvantartas_kepernyo->Ev() : QDate::currentDate().year();
}

int T_adatmodul::registerMonth() const {
    return nyilvantartas_kepernyo ? nyilvantartas_kepernyo->Ho() : QDate::currentDate().month();
}

bool T_adatmodul::optionOdaVissza() const {
    return beallitasok_ ? beallitasok_->OdaVisszaAlapbol() : konf_kulcsok::zetu_oda_vissza.defaultValue;
}
bool T_adatmodul::optionAllomasok() const {
    return beallitasok_ ? beallitasok_->AllomasokKerdesNelkul() : konf_kulcsok::zetu_allomasok.defaultValue;
}
bool T_adatmodul::optionCelok() const {
    return beallitasok_ ? beallitasok_->CelokKerdesNelkul() : konf_kulcsok::zetu_celok.defaultValue;
}

// The register shows the current vehicle's rows of the screen's year and month; every row while the
// register screen does not exist. The condition is evaluated by the database, with the screen's values.
void T_adatmodul::a_nyilvantartas_szurese() {
    a_nyilvantartas.setFilterParam("ev", registerYear());
    a_nyilvantartas.setFilterParam("ho", registerMonth());
}

void T_adatmodul::NyilvantartasIdoszakValtozott() {
    a_nyilvantartas_szurese();
    const bool on = nyilvantartas_kepernyo != nullptr;
    if (a_nyilvantartas.filtered() != on) a_nyilvantartas.setFiltered(on); // refreshes an open cursor
    else if (a_nyilvantartas.isActive()) a_nyilvantartas.refresh();
}

void T_adatmodul::beforeInsert(const Mezok& m, bool isRegister) {
    db::Table& t = *m.tabla;
    if (t.isEmpty()) {
        if (isRegister) {
            carry_nap = FirstWorkingDay(*this, registerYear(), registerMonth());
            carry_sofor = a_soforok.recordCount() == 1 ? a_soforok.asString("s_nev") : QString();
        }
        carry_honnan.clear();
        carry_szorzo = 0;
        carry_oda_vissza = optionOdaVissza();
        return;
    }
    t.last();
    const bool odaVissza = t.asBoolean(m.oda_vissza);
    if (isRegister) {
        carry_nap = int(t.asInteger("n_nap"));
        carry_sofor = t.asString("n_sofor");
    }
    carry_honnan = odaVissza ? t.asString(m.honnan) : t.asString(m.hova);
    carry_szorzo = int(t.asInteger(m.szorzo));
    carry_oda_vissza = odaVissza;
}

void T_adatmodul::a_nyilvantartasBeforeInsert(db::Table&) { beforeInsert(register_, true); }

void T_adatmodul::a_nyilvantartasNewRecord(db::Table& t) {
    t.setValue("n_c_adoszam", a_cegek.value("c_adoszam"));
    t.setValue("n_g_rendszam", a_gepjarmuvek.value("g_rendszam"));
    t.setValue("n_ev", registerYear());
    t.setValue("n_ho", registerMonth());
    t.setValue("n_nap", carry_nap);
    t.setValue("n_honnan", carry_honnan);
    t.setValue("n_sofor", carry_sofor);
    t.setValue("n_szorzo", carry_szorzo);
    t.setValue("n_oda_vissza", carry_oda_vissza);
}

void T_adatmodul::a_nyilvantartasBeforePost(db::Table& t) {
    const QDate datum(int(t.asInteger("n_ev")), int(t.asInteger("n_ho")), int(t.asInteger("n_nap")));
    t.setValue("n_datum", datum.isValid() ? QVariant(datum) : QVariant());
}

void T_adatmodul::a_nyilvantartasAfterPost(db::Table&) { learnDistance(register_); }

void T_adatmodul::s_nyilvantartasDataChange(int field) { changeRules(register_, field); }

void T_adatmodul::s_nyilvantartasStateChange() {
    if (nyilvantartas_kepernyo && a_nyilvantartas.isActive()) nyilvantartas_kepernyo->OsszesitesFrissitese();
}

void T_adatmodul::a_korutakBeforeInsert(db::Table&) { beforeInsert(legs_, false); }

void T_adatmodul::a_korutakNewRecord(db::Table& t) {
    t.setValue("k_kn_id", a_korutnevek.value("kn_id"));
    t.setValue("k_honnan", carry_honnan);
    t.setValue("k_szorzo", carry_szorzo);
    t.setValue("k_oda_vissza", carry_oda_vissza);
}

void T_adatmodul::a_korutakAfterPost(db::Table&) { learnDistance(legs_); }

void T_adatmodul::s_korutakDataChange(int field) { changeRules(legs_, field); }

void T_adatmodul::s_korutakStateChange() {
    if (korutak_kepernyo && a_korutak.isActive()) korutak_kepernyo->OsszesitesFrissitese();
}

void T_adatmodul::a_korutnevekAfterScroll(db::Table&) {
    if (korutak_kepernyo) korutak_kepernyo->OsszesitesFrissitese();
}

bool T_adatmodul::askOrAllow(bool withoutAsking) {
    return withoutAsking || ShowMessageNumber(kKerdesUjHely, TMessageKind::mkQuestion);
}

// An empty settlement is never a station and asks nothing.
void T_adatmodul::stationRule(const QString& value) {
    if (value.isEmpty() || a_allomasok.locate("a_telepules", value)) return;
    if (askOrAllow(optionAllomasok()))
        a_allomasok.appendRecord({a_cegek.value("c_adoszam"), a_gepjarmuvek.value("g_rendszam"), value});
}

// Runs for one changed field; a field set here runs its own rules at once, nested, before the rest of
// the outer change continues. Values are read afresh at each rule for that reason.
void T_adatmodul::changeRules(const Mezok& m, int field) {
    db::Table& t = *m.tabla;
    if (field < 0 || t.state() == db::State::Browse || t.state() == db::State::Inactive) return;
    const QString name = t.fieldName(field);
    auto is = [&name](const char* f) { return name.compare(QLatin1String(f), Qt::CaseInsensitive) == 0; };

    if (is(m.honnan) || is(m.hova)) { // 1: distance of the pair, doubled there and back
        qint64 km = FindDistance(*this, t.asString(m.honnan), t.asString(m.hova));
        if (t.asBoolean(m.oda_vissza)) km *= 2;
        t.setValue(m.tavolsag, km);
    }
    if (is(m.hova) && t.asString(m.cel).isEmpty()) { // 2: destination from the settlement
        const QString hova = t.asString(m.hova);
        if (!hova.isEmpty() && a_uticelok.locate("u_telepules", hova)) t.setValue(m.cel, a_uticelok.asString("u_cel"));
    }
    if (is(m.honnan)) stationRule(t.asString(m.honnan)); // 3
    if (is(m.hova)) stationRule(t.asString(m.hova));     // 4
    if (is(m.cel)) {                                      // 5: settlement from the destination
        const QString cel = t.asString(m.cel);
        if (!cel.isEmpty() && a_uticelok.locate("u_cel", cel)) t.setValue(m.hova, a_uticelok.asString("u_telepules"));
    }
    if (is(m.oda_vissza)) { // 6
        const qint64 km = t.asInteger(m.tavolsag);
        t.setValue(m.tavolsag, t.asBoolean(m.oda_vissza) ? km * 2 : km / 2);
    }
    if (is(m.cel)) { // 7: a new destination is stored
        const QString cel = t.asString(m.cel);
        if (!cel.isEmpty() && !a_uticelok.locate("u_cel", cel) && askOrAllow(optionCelok()))
            a_uticelok.appendRecord({a_cegek.value("c_adoszam"), a_gepjarmuvek.value("g_rendszam"), cel, QVariant(),
                                     t.value(m.hova), QVariant()});
    }
}

void T_adatmodul::learnDistance(const Mezok& m) {
    db::Table& t = *m.tabla;
    const QString honnan = t.asString(m.honnan);
    const QString hova = t.asString(m.hova);
    if (FindDistance(*this, honnan, hova) != 0) return;
    const qint64 km = t.asInteger(m.tavolsag);
    StoreLearnedDistance(*this, honnan, hova, int(t.asBoolean(m.oda_vissza) ? km / 2 : km));
}
