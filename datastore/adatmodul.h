#pragma once
#include "datastore/inditas.h"
#include "datastore/kepernyo_kapcsolatok.h"
#include "engine/db/DataSource.h"
#include "engine/db/Database.h"
#include "engine/db/FolderLock.h"
#include "engine/db/Query.h"
#include "engine/db/Table.h"

#include <QDate>
#include <vector>

// The shared data module: the database connection, one cursor per table linked master to detail, their
// data sources and the three queries, alive from start-up to exit. Screens show and move these cursors,
// so the current company, vehicle and round-trip template are the same everywhere.
class T_adatmodul {
public:
    T_adatmodul();
    ~T_adatmodul();
    T_adatmodul(const T_adatmodul&) = delete;
    T_adatmodul& operator=(const T_adatmodul&) = delete;

    // Start-up in its fixed order; false when it stopped (no language file, no database).
    bool Letrehozas(T_inditas& lepesek);
    // Shutdown in its fixed order; safe after a failed start-up.
    void Megszuntetes(T_inditas& lepesek);

    // Opens the cursors masters first; the same order serves a reopening after a restore.
    void OpenCursors();
    // Links a detail cursor to its master, ordered by its link fields.
    static void LinkDetail(db::Table& detail, db::Table& master, const QString& masterFields,
                           const QString& detailFields);
    bool ScreensCreated() const { return screensCreated_; }

    db::Database adatok;
    // The writer lock of the data folder, held by the register from start-up to exit.
    db::FolderLock zar;

    db::Table a_telepulesek;
    db::Table a_tavolsagok;
    db::Table a_cegek;
    db::Table a_gepjarmuvek;
    db::Table a_gepjarmuparameterek;
    db::Table a_soforok;
    db::Table a_uticelok;
    db::Table a_allomasok;
    db::Table a_nyilvantartas;
    db::Table a_korutnevek;
    db::Table a_korutak;
    db::Table a_uzemanyagarak; // by first day
    db::Table a_naptar;        // one year's days (OpenCalendarYear), by date
    db::Table a_tankolasok;    // the current vehicle's refuellings of one month (ShowRefuellingMonth), by date

    db::DataSource s_cegek;
    db::DataSource s_gepjarmuvek;
    db::DataSource s_gepjarmuparameterek;
    db::DataSource s_soforok;
    db::DataSource s_uticelok;
    db::DataSource s_allomasok;
    db::DataSource s_nyilvantartas;
    db::DataSource s_korutnevek;
    db::DataSource s_korutak;
    db::DataSource s_uzemanyagarak;
    db::DataSource s_naptar;
    db::DataSource s_tankolasok;

    db::Query q_uzemanyagarak;
    db::Query q_ossz_tavolsag;
    db::Query q_naptar;
    // The current company's notes of its trips, for the register's note column (OpenNotesList).
    db::Query q_megjegyzesek;
    // The places a refuelling offers: the company's stations, then the settlements (OpenRefuellingPlaces).
    db::Query q_tankolasi_helyek;

    // The non-working days of the year loaded last (LoadCalendarYear); empty until then.
    std::vector<QDate> naptar_napok;

    // Screens the trip-entry rules read from (null until they exist). Screens register through
    // T_adatmodul_kapcsolat, which unregisters them when they go.
    void SetNyilvantartasKepernyo(I_nyilvantartas_kepernyo* kepernyo);
    void SetKorutakKepernyo(I_korutak_kepernyo* kepernyo) { korutak_kepernyo = kepernyo; }
    void SetBeallitasok(I_beallitasok* beallitasok) { beallitasok_ = beallitasok; }
    I_nyilvantartas_kepernyo* NyilvantartasKepernyo() const { return nyilvantartas_kepernyo; }
    I_korutak_kepernyo* KorutakKepernyo() const { return korutak_kepernyo; }
    I_beallitasok* Beallitasok() const { return beallitasok_; }
    // The register screen's year or month changed: show that month's rows.
    void NyilvantartasIdoszakValtozott();

    // Trip-entry rules (handlers of the cursors and data sources).
    void a_nyilvantartas_szurese();
    void a_nyilvantartasBeforeInsert(db::Table& t);
    void a_nyilvantartasNewRecord(db::Table& t);
    void a_nyilvantartasBeforePost(db::Table& t);
    void a_nyilvantartasAfterPost(db::Table& t);
    void s_nyilvantartasDataChange(int field);
    void s_nyilvantartasStateChange();
    void a_korutakBeforeInsert(db::Table& t);
    void a_korutakNewRecord(db::Table& t);
    void a_korutakAfterPost(db::Table& t);
    void s_korutakDataChange(int field);
    void s_korutakStateChange();
    void a_korutnevekAfterScroll(db::Table& t);
    // The current company may be another one (the cursor moved, a company was stored, given up or deleted):
    // the notes list, once open, is re-run for it.
    void a_cegekValtozott();

private:
    // The fields one set of rules works on: register entries or round-trip legs.
    struct Mezok {
        db::Table* tabla;
        const char* honnan;
        const char* hova;
        const char* cel;
        const char* oda_vissza;
        const char* tavolsag;
        const char* szorzo;
    };
    void beforeInsert(const Mezok& m, bool isRegister);
    void changeRules(const Mezok& m, int field);
    void learnDistance(const Mezok& m);
    void stationRule(const QString& value);
    bool askOrAllow(bool withoutAsking);
    int registerYear() const;
    int registerMonth() const;
    bool optionOdaVissza() const;
    bool optionAllomasok() const;
    bool optionCelok() const;

    Mezok register_;
    Mezok legs_;
    I_nyilvantartas_kepernyo* nyilvantartas_kepernyo = nullptr;
    I_korutak_kepernyo* korutak_kepernyo = nullptr;
    I_beallitasok* beallitasok_ = nullptr;

    // Carry-over values between an insertion's announcement and the new row's initialisation.
    int carry_nap = 0;
    QString carry_honnan;
    QString carry_sofor;
    int carry_szorzo = 0;
    bool carry_oda_vissza = false;

    bool screensCreated_ = false;
    bool destroyed_ = false;
};

// The one data module of the running program: the first one created (null before it and after it is
// gone). A second module, such as one that checks a restored folder, leaves it alone.
extern T_adatmodul* adatmodul;

// Registers one interface of a screen with the data module for the guard's lifetime.
class T_adatmodul_kapcsolat {
public:
    T_adatmodul_kapcsolat(T_adatmodul& dm, I_nyilvantartas_kepernyo* kepernyo);
    T_adatmodul_kapcsolat(T_adatmodul& dm, I_korutak_kepernyo* kepernyo);
    T_adatmodul_kapcsolat(T_adatmodul& dm, I_beallitasok* beallitasok);
    ~T_adatmodul_kapcsolat();
    T_adatmodul_kapcsolat(const T_adatmodul_kapcsolat&) = delete;
    T_adatmodul_kapcsolat& operator=(const T_adatmodul_kapcsolat&) = delete;

private:
    T_adatmodul& dm_;
    I_nyilvantartas_kepernyo* nyilvantartas_ = nullptr;
    I_korutak_kepernyo* korutak_ = nullptr;
    I_beallitasok* beallitasok_ = nullptr;
};
