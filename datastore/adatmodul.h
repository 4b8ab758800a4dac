#pragma once
#include "datastore/inditas.h"
#include "engine/db/DataSource.h"
#include "engine/db/Database.h"
#include "engine/db/Query.h"
#include "engine/db/Table.h"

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
    bool ScreensCreated() const { return screensCreated_; }

    db::Database adatok;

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

    db::DataSource s_cegek;
    db::DataSource s_gepjarmuvek;
    db::DataSource s_gepjarmuparameterek;
    db::DataSource s_soforok;
    db::DataSource s_uticelok;
    db::DataSource s_allomasok;
    db::DataSource s_nyilvantartas;
    db::DataSource s_korutnevek;
    db::DataSource s_korutak;

    db::Query q_uzemanyagarak;
    db::Query q_ossz_tavolsag;
    db::Query q_naptar;

private:
    bool screensCreated_ = false;
    bool destroyed_ = false;
};

// The one data module of the running program (null before it is created and after it is gone).
extern T_adatmodul* adatmodul;
