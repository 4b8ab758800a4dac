/*
 * Builds, starts and shuts down the shared data module, and registers screens with it for their
 * lifetime. The constructor builds every cursor, data source and query on the one database, links
 * details to masters, sets filters and SQL, and hooks the trip-entry rules and the company-change
 * handler to cursor events. Letrehozas then runs the start-up steps in order: settings, language,
 * data folder, writer lock, cursors, screens. Megszuntetes undoes them once, closing the database
 * before the lock is released. T_adatmodul_kapcsolat sets a screen pointer on construction and
 * clears it on destruction only if it is still the same pointer.
 */
#include "datastore/adatmodul.h"

#include "datastore/adat_rutinok.h"
#include "datastore/adatmappa.h"
#include "datastore/konstansok.h"
#include "datastore/munkafajlok.h"
#include "datastore/telepules_adatok.h"
#include "datastore/tankolasok.h"
#include "engine/db/Collation.h"
#include "engine/db/DbError.h"
#include "services/konf_rutinok.h"
#include "services/lfcDialogs.h"

// Set by the first module constructed and cleared only by that same module's destructor.
T_adatmodul* adatmodul = nullptr;

// Members are initialised in header declaration order, and adatok is declared before every cursor
// and query, so it exists before they are built on it.
T_adatmodul::T_adatmodul()
    : adatok(konstansok::ADATBAZIS_NEV),
      a_telepulesek(adatok, "telepulesek", "a_telepulesek"),
      a_tavolsagok(adatok, "tavolsagok", "a_tavolsagok"),
      a_cegek(adatok, "cegek", "a_cegek"),
      a_gepjarmuvek(adatok, "gepjarmuvek", "a_gepjarmuvek"),
      a_gepjarmuparameterek(adatok, "gepjarmuparameterek", "a_gepjarmuparameterek"),
      a_soforok(adatok, "soforok", "a_soforok"),
      a_uticelok(adatok, "uticelok", "a_uticelok"),
      a_allomasok(adatok, "allomasok", "a_allomasok"),
      a_nyilvantartas(adatok, "nyilvantartasok", "a_nyilvantartas"),
      a_korutnevek(adatok, "korutnevek", "a_korutnevek"),
      a_korutak(adatok, "korutak", "a_korutak"),
      a_uzemanyagarak(adatok, "uzemanyagarak", "a_uzemanyagarak"),
      a_naptar(adatok, "naptar", "a_naptar"),
      a_tankolasok(adatok, "tankolasok", "a_tankolasok"),
      s_cegek(&a_cegek, "s_cegek"),
      s_gepjarmuvek(&a_gepjarmuvek, "s_gepjarmuvek"),
      s_gepjarmuparameterek(&a_gepjarmuparameterek, "s_gepjarmuparameterek"),
      s_soforok(&a_soforok, "s_soforok"),
      s_uticelok(&a_uticelok, "s_uticelok"),
      s_allomasok(&a_allomasok, "s_allomasok"),
      s_nyilvantartas(&a_nyilvantartas, "s_nyilvantartas"),
      s_korutnevek(&a_korutnevek, "s_korutnevek"),
      s_korutak(&a_korutak, "s_korutak"),
      s_uzemanyagarak(&a_uzemanyagarak, "s_uzemanyagarak"),
      s_naptar(&a_naptar, "s_naptar"),
      s_tankolasok(&a_tankolasok, "s_tankolasok"),
      q_uzemanyagarak(adatok, "q_uzemanyagarak"),
      q_ossz_tavolsag(adatok, "q_ossz_tavolsag"),
      q_naptar(adatok, "q_naptar"),
      q_megjegyzesek(adatok, "a_megjegyzes"),
      q_tankolasi_helyek(adatok, "q_tankolasi_helyek") {
    SettlementsByName(a_telepulesek); // the order of every settlement drop-down
    // The vehicles cursor follows the current company: its rows are those whose g_c_adoszam equals
    // the company's c_adoszam, ordered by that field.
    LinkDetail(a_gepjarmuvek, a_cegek, "c_adoszam", "g_c_adoszam");
    LinkDetail(a_gepjarmuparameterek, a_gepjarmuvek, "g_rendszam", "p_g_rendszam");
    LinkDetail(a_soforok, a_cegek, "c_adoszam", "s_c_adoszam");
    LinkDetail(a_uticelok, a_cegek, "c_adoszam", "u_c_adoszam");
    LinkDetail(a_allomasok, a_cegek, "c_adoszam", "a_c_adoszam");
    // A two-field link: register rows match the current vehicle on both company tax number and
    // plate.
    LinkDetail(a_nyilvantartas, a_gepjarmuvek, "g_c_adoszam;g_rendszam", "n_c_adoszam;n_g_rendszam");
    LinkDetail(a_korutnevek, a_cegek, "c_adoszam", "kn_c_adoszam");
    // Linked by hand rather than through LinkDetail, so the legs are ordered by the index named
    // k_kn_id instead of by field names.
    a_korutak.setIndexName("k_kn_id");
    a_korutak.setMaster(&a_korutnevek, "kn_id", "k_kn_id");
    a_uzemanyagarak.setIndexName("ua_tol");
    a_naptar.setIndexName("na_datum");
    // The bounds are fixed at construction to the current year: in 2024 they are 2024-01-01 and
    // 2024-12-31.
    a_naptar.setSqlFilter("na_datum >= :tol AND na_datum <= :ig");
    a_naptar.setFiltered(true);
    a_naptar.setFilterParam("tol", QDate(QDate::currentDate().year(), 1, 1));
    a_naptar.setFilterParam("ig", QDate(QDate::currentDate().year(), 12, 31));
    a_naptar.onNewRecord = [](db::Table& t) { t.setValue("na_tipus", 2); }; // a day entered by hand: other
    LinkDetail(a_tankolasok, a_gepjarmuvek, "g_c_adoszam;g_rendszam", "ta_c_adoszam;ta_g_rendszam");
    // Must follow LinkDetail on the line above, which set only the two link fields; within one
    // vehicle, rows then run by date, with ta_id breaking ties within one day.
    a_tankolasok.setIndexFieldNames("ta_c_adoszam;ta_g_rendszam;ta_datum;ta_id");
    a_tankolasok.setSqlFilter("ta_datum >= :tol AND ta_datum <= :ig");
    a_tankolasok.setFiltered(true);
    ShowRefuellingMonth(*this, QDate::currentDate().year(), QDate::currentDate().month()); // while closed
    // A new refuelling takes company, plate and fuel from the current vehicle row.
    a_tankolasok.onNewRecord = [this](db::Table& t) { // the vehicle's, in the vehicle's fuel
        t.setValue("ta_c_adoszam", a_gepjarmuvek.value("g_c_adoszam"));
        t.setValue("ta_g_rendszam", a_gepjarmuvek.value("g_rendszam"));
        t.setValue("ta_uzemanyag", a_gepjarmuvek.value("g_uzemanyag"));
    };

    // Picks the price row whose ta-range ua_tol..ua_ig contains :datum.
    q_uzemanyagarak.setSql(QStringList{"SELECT ua_EN91, ua_ESZ95, ua_ESZ98, ua_AB98, ua_gazolaj, ua_keverek ",
                                       "FROM uzemanyagarak", "WHERE (ua_tol<=:datum) AND (ua_ig>=:datum)"});
    q_naptar.setSql("SELECT na_datum FROM naptar WHERE (na_datum>=:tol) AND (na_datum<=:ig)");
    q_megjegyzesek.setSql(QStringList{"SELECT DISTINCT n_megjegyzes FROM nyilvantartasok",
                                      "WHERE (n_c_adoszam=:c_adoszam) AND (n_megjegyzes IS NOT NULL) AND (n_megjegyzes<>'')",
                                      "ORDER BY n_megjegyzes"});
    // Stations get sort key 0 and settlements 1. A place that is both a station and a settlement
    // collapses under GROUP BY, and MIN(sor) keeps it among the stations; each group is sorted by
    // Hungarian collation.
    q_tankolasi_helyek.setSql(QStringList{"SELECT hely FROM (",
                                          "SELECT a_telepules AS hely, 0 AS sor FROM allomasok WHERE a_c_adoszam=:c_adoszam",
                                          "UNION SELECT t_telepules, 1 FROM telepulesek)",
                                          "GROUP BY hely ORDER BY MIN(sor), hely COLLATE " + QString::fromLatin1(db::kHungarian)});

    // The shared rule code reaches register rows and round-trip legs through these field-name
    // sets.
    register_ = {&a_nyilvantartas, "n_honnan", "n_hova", "n_cel", "n_oda_vissza", "n_tavolsag", "n_szorzo"};
    legs_ = {&a_korutak, "k_honnan", "k_hova", "k_cel", "k_oda_vissza", "k_tavolsag", "k_szorzo"};
    a_nyilvantartas.setFieldLimits("n_tavolsag", 0, konstansok::MAX_TAVOLSAG);
    a_korutak.setFieldLimits("k_tavolsag", 0, konstansok::MAX_TAVOLSAG);
    a_tavolsagok.setFieldLimits("v_tavolsag", 0, konstansok::MAX_TAVOLSAG);
    // Only the condition is set here; filtering is switched on by NyilvantartasIdoszakValtozott
    // once a register screen is registered.
    a_nyilvantartas.setSqlFilter("n_ev = :ev AND n_ho = :ho");
    a_nyilvantartas.beforeInsert = [this](db::Table& t) { a_nyilvantartasBeforeInsert(t); };
    a_nyilvantartas.onNewRecord = [this](db::Table& t) { a_nyilvantartasNewRecord(t); };
    a_nyilvantartas.beforePost = [this](db::Table& t) { a_nyilvantartasBeforePost(t); };
    a_nyilvantartas.afterPost = [this](db::Table& t) { a_nyilvantartasAfterPost(t); };
    s_nyilvantartas.onDataChange = [this](int field) { s_nyilvantartasDataChange(field); };
    s_nyilvantartas.onStateChange = [this] { s_nyilvantartasStateChange(); };
    a_korutak.beforeInsert = [this](db::Table& t) { a_korutakBeforeInsert(t); };
    a_korutak.onNewRecord = [this](db::Table& t) { a_korutakNewRecord(t); };
    a_korutak.afterPost = [this](db::Table& t) { a_korutakAfterPost(t); };
    s_korutak.onDataChange = [this](int field) { s_korutakDataChange(field); };
    s_korutak.onStateChange = [this] { s_korutakStateChange(); };
    a_korutnevek.afterScroll = [this](db::Table& t) { a_korutnevekAfterScroll(t); };
    // All four company events run the same check, so moving, storing, cancelling or deleting a
    // company re-checks the notes list.
    for (db::Table::Handler* h :
         {&a_cegek.afterScroll, &a_cegek.afterPost, &a_cegek.afterCancel, &a_cegek.afterDelete})
        *h = [this](db::Table&) { a_cegekValtozott(); };

    if (!adatmodul) adatmodul = this;
}

// Screen pointers are cleared before the close, because closing fires cursor handlers that would
// otherwise call screens.
T_adatmodul::~T_adatmodul() {
    nyilvantartas_kepernyo = nullptr;
    korutak_kepernyo = nullptr;
    beallitasok_ = nullptr;
    adatok.close();
    if (adatmodul == this) adatmodul = nullptr;
}

void T_adatmodul::LinkDetail(db::Table& detail, db::Table& master, const QString& masterFields,
                             const QString& detailFields) {
    // The detail is ordered by its link fields before the master link is set.
    detail.setIndexFieldNames(detailFields);
    detail.setMaster(&master, masterFields, detailFields);
}

// Masters come before their details in the list. A DbError thrown by any open is not caught here;
// Letrehozas catches it.
void T_adatmodul::OpenCursors() {
    for (db::Table* t : {&a_telepulesek, &a_tavolsagok, &a_cegek, &a_gepjarmuvek, &a_gepjarmuparameterek, &a_soforok,
                         &a_uticelok, &a_allomasok, &a_nyilvantartas, &a_korutnevek, &a_korutak, &a_uzemanyagarak, &a_naptar,
                         &a_tankolasok})
        t->open();
}

bool T_adatmodul::Letrehozas(T_inditas& lepesek) {
    OpenSettings();
    if (!lepesek.LoadStartupLanguage()) {
        ShowMessageText(QString::fromUtf8(konstansok::NYELVI_HIBA), TMessageKind::mkError);
        return false;
    }
    // OpenDataFolder has already shown its own message when it fails.
    if (!OpenDataFolder(*this)) return false;
    // One writer per data folder: the register holds the folder from here to its exit.
    if (const QString refused = LockDataFolder(zar, adatok.directory()); !refused.isEmpty()) {
        // The database is closed before the refusal is shown, so nothing stays open on a folder
        // another writer holds.
        CloseDatabase(*this);
        ShowMessageText(refused, TMessageKind::mkError);
        return false;
    }
    // A read-only folder gives an empty refusal without taking the lock, so leftovers are never
    // cleaned there.
    if (zar.held()) CleanDataFolderLeftovers(adatok.directory()); // what a stopped job of ours left
    // The splash gets one step more than there are screens.
    lepesek.ShowSplash(lepesek.ScreenCount() + 1);
    try {
        OpenCursors();
    } catch (const db::DbError& e) { // a damaged or incomplete data folder: say so and stop
        lepesek.CloseSplash();
        CloseDatabase(*this);
        ShowDataError(e);
        return false;
    }
    lepesek.CreateScreens([&lepesek] { lepesek.StepSplash(); });
    screensCreated_ = true;
    lepesek.CloseSplash();
    lepesek.TranslateApplication();
    lepesek.LoadColours();
    // a_gepjarmuvek follows the current company, so this tests for vehicles of the current
    // company. With no company or no such vehicle, the about screen, main window and wizard are
    // shown instead of the register.
    const bool hasVehicle = !a_cegek.isEmpty() && !a_gepjarmuvek.isEmpty();
    lepesek.ShowScreen(hasVehicle ? konstansok::KOD_NYILVANTARTAS : konstansok::KOD_NEVJEGY);
    if (!hasVehicle) {
        lepesek.ShowMainWindow();
        lepesek.StartWizard();
    }
    return true;
}

void T_adatmodul::Megszuntetes(T_inditas& lepesek) {
    // A second call, or a call after a failed start-up, does nothing further.
    if (destroyed_) return;
    destroyed_ = true;
    // No handler may reach a screen once the shutdown has begun: closing the tables fires them.
    nyilvantartas_kepernyo = nullptr;
    korutak_kepernyo = nullptr;
    beallitasok_ = nullptr;
    lepesek.StoreColours();
    // The lock is released only after the database is closed, so no other writer can get in while
    // this one's data is still open.
    CloseDatabase(*this);
    zar.release();
    lepesek.SaveLanguageChoice();
    CloseSettings();
}

// Registering the register screen also switches the register to that screen's year and month.
T_adatmodul_kapcsolat::T_adatmodul_kapcsolat(T_adatmodul& dm, I_nyilvantartas_kepernyo* kepernyo)
    : dm_(dm), nyilvantartas_(kepernyo) {
    dm_.SetNyilvantartasKepernyo(kepernyo);
}

T_adatmodul_kapcsolat::T_adatmodul_kapcsolat(T_adatmodul& dm, I_korutak_kepernyo* kepernyo)
    : dm_(dm), korutak_(kepernyo) {
    dm_.SetKorutakKepernyo(kepernyo);
}

T_adatmodul_kapcsolat::T_adatmodul_kapcsolat(T_adatmodul& dm, I_beallitasok* beallitasok)
    : dm_(dm), beallitasok_(beallitasok) {
    dm_.SetBeallitasok(beallitasok);
}

// Only a pointer still set to this guard's interface is cleared; a screen that registered later
// stays registered.
T_adatmodul_kapcsolat::~T_adatmodul_kapcsolat() {
    if (nyilvantartas_ && dm_.NyilvantartasKepernyo() == nyilvantartas_) {
        // Clearing the register screen refilters the cursor, which can throw, and the exception is
        // swallowed so that it cannot leave the destructor.
        try {
            dm_.SetNyilvantartasKepernyo(nullptr); // the register shows every month again
        } catch (const std::exception&) {
        }
    }
    if (korutak_ && dm_.KorutakKepernyo() == korutak_) dm_.SetKorutakKepernyo(nullptr);
    if (beallitasok_ && dm_.Beallitasok() == beallitasok_) dm_.SetBeallitasok(nullptr);
}

void T_adatmodul::a_cegekValtozott() {
    if (!q_megjegyzesek.isActive()) return; // the register opens it when it is made
    // If the query already ran for the current company's tax number, it is not re-run. Scrolling
    // within one company's rows therefore re-runs nothing.
    if (q_megjegyzesek.param(QStringLiteral("c_adoszam")) == a_cegek.value(QStringLiteral("c_adoszam")))
        return;
    OpenNotesList(*this);
}
