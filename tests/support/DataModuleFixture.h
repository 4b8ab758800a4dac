#pragma once
#include "ProgramFolder.h"
#include "datastore/adat_rutinok.h"
#include "datastore/adatmodul.h"
#include "engine/db/Statement.h"
#include "services/nyelv_rutinok.h"
#include "services/program_dir.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <memory>

// The data module on a fresh copy of the delivered database (empty but for the country's settlements),
// with the delivered Hungarian language loaded so that messages and labels carry their real texts; rows are
// added with SQL before the cursors open.
class DataModuleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        SetProgramDir(folder.path());
        ASSERT_TRUE(Languages().LoadLanguageFile(folder.file("nyelv/magyar.zrn")));
        dm = std::make_unique<T_adatmodul>();
        ASSERT_TRUE(OpenDatabaseIn(folder.dataDir()));
    }
    void TearDown() override {
        dm.reset();
        Languages().FreeLanguageFile();
        SetProgramDir(QString());
        QLocale::setDefault(numbers_); // a test that loaded a language took its numbers
    }
    void sql(const QString& text) { dm->adatok.execute(text); }
    // The settlements table as a new one: no row, identifiers from 1 (for a test that brings its own).
    void noSettlements() {
        sql("DELETE FROM telepulesek");
        sql("DELETE FROM sqlite_sequence WHERE name = 'telepulesek'");
    }
    void open() { dm->OpenCursors(); }
    // Closes the database and opens the folder again, as a new start of the program would.
    bool reopen() {
        dm->adatok.close();
        return OpenDatabaseIn(*dm, folder.dataDir());
    }
    // The first column of the first row of a query, as a whole number; -1 without a row.
    qint64 value(const char* query) {
        db::Statement st(dm->adatok.handle(), QString::fromLatin1(query));
        return st.step() ? st.columnInt64(0) : -1;
    }

    ProgramFolder folder;
    std::unique_ptr<T_adatmodul> dm;
    const QLocale numbers_; // the numbers in force before the test
};
