/*
 * Gives control tests a real database to bind against. SetUp creates it with openThrowawayDatabase
 * in the temporary directory, seeds companies and settlements, and opens those two cursors; the
 * numbered list stays closed until fillRows. Members are built in declaration order and destroyed
 * in reverse. So the directory outlives the database, the database outlives its tables, and each
 * table outlives the data source pointing at it.
 */
#pragma once
#include "ThrowawayDatabase.h"
#include "engine/db/DataSource.h"
#include "engine/db/Database.h"
#include "engine/db/Table.h"
#include "services/lfcDialogs.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A throwaway sealed database with a company-like table (one field of every type), settlements and a plain
// list, each open on a cursor with its data source; message dialogs answer from a script.
class DataControlsFixture : public ::testing::Test {
protected:
    static constexpr const char* kSchema =
        "CREATE TABLE ceg (c_adoszam TEXT NOT NULL PRIMARY KEY, c_nev TEXT, c_irsz INTEGER, c_telepules TEXT,"
        "  c_norma REAL, c_tol DATE, c_aktiv BOOLEAN, c_uzemanyag INTEGER);"
        "CREATE TABLE telepules (t_id INTEGER PRIMARY KEY AUTOINCREMENT, t_telepules TEXT, t_megye TEXT);"
        "CREATE TABLE sor (s_id INTEGER PRIMARY KEY AUTOINCREMENT, s_nev TEXT, s_szam INTEGER);";

    void SetUp() override {
        openThrowawayDatabase(dir, database, kSchema);
        database.execute(
            "INSERT INTO ceg VALUES ('11111111-1-11', 'Alfa Kft.', 9021, 'Győr', 8.5, '2024-03-15', 1, 2),"
            " ('22222222-2-22', 'Béta Bt.', 1011, 'Budapest', NULL, NULL, 0, 4),"
            " ('33333333-3-33', 'Gamma Zrt.', NULL, NULL, 6.0, '1999-07-01', NULL, NULL),"
            " ('44444444-4-44', 'Delta Kft.', 6720, 'Szeged', 7.25, '2001-01-31', 1, 0)");
        // Two names begin with Gy and two with Buda, for the search and lookup tests to step
        // between. Two rows share a county, which leaves four distinct counties.
        database.execute("INSERT INTO telepules (t_telepules, t_megye) VALUES ('Budapest', 'Pest'),"
                         " ('Győr', 'Győr-Moson-Sopron'), ('Gyula', 'Békés'), ('Szeged', 'Csongrád'),"
                         " ('Budaörs', 'Pest')");
        ceg.open();
        telepules.open();
    }

    // Generates the numbers 1 to count with a recursive query and inserts all rows in one
    // transaction; a count below 1 still inserts row 1. The cursor is opened only after the
    // commit, so it sees every row.
    void fillRows(int count) {
        db::Transaction batch(database);
        database.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                         QString::number(count) +
                         ") INSERT INTO sor (s_nev, s_szam) SELECT 'Sor ' || i, i FROM n");
        batch.commit();
        sor.open();
    }

    QTemporaryDir dir;
    db::Database database;
    db::Table ceg{database, "ceg", "a_ceg"};
    db::Table telepules{database, "telepules", "a_telepules"};
    db::Table sor{database, "sor", "a_sor"};
    db::DataSource cegSource{&ceg, "s_ceg"};
    db::DataSource telepulesSource{&telepules, "s_telepules"};
    db::DataSource sorSource{&sor, "s_sor"};
    ScriptedMessages messages;
};
