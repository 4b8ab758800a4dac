/*
 * Before each test, SetUp opens database inside the temporary folder with kSchema; tests then run
 * SQL through exec or use database directly.
 */
#pragma once
#include "ThrowawayDatabase.h"
#include "engine/db/Database.h"
#include "engine/db/Table.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A throwaway sealed database with a small master/detail schema.
class DbFixture : public ::testing::Test {
protected:
    // auto rows are keyed by company code and plate, ut has no key, and sor numbers its rows
    // itself.
    static constexpr const char* kSchema =
        "CREATE TABLE ceg (c_kod TEXT NOT NULL PRIMARY KEY, c_nev TEXT);"
        "CREATE TABLE auto (a_ceg TEXT, a_rsz TEXT, a_km INTEGER, a_norma REAL, a_aktiv BOOLEAN, a_nap DATE,"
        "  PRIMARY KEY (a_ceg, a_rsz));"
        "CREATE INDEX a_ceg ON auto (a_ceg);"
        "CREATE TABLE ut (u_ceg TEXT, u_rsz TEXT, u_ev INTEGER, u_nap INTEGER, u_hova TEXT, u_km INTEGER);"
        "CREATE INDEX u_ceg ON ut (u_ceg);"
        "CREATE TABLE sor (s_id INTEGER PRIMARY KEY AUTOINCREMENT, s_nev TEXT);";

    void SetUp() override { openThrowawayDatabase(dir, database, kSchema); }

    void exec(const QString& sql) { database.execute(sql); }

    // Declared before database, so database is destroyed first and the folder is removed after it.
    QTemporaryDir dir;
    db::Database database;
};
