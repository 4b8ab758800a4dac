/*
 * Checks DbError and the folder check. DbError is fed real engine failures provoked on a throwaway
 * database; it must keep SQLite's extended code, give the primary code as its low byte, and answer
 * its classifying helpers as each case lists, while errors of the layer itself carry code 0.
 * FolderCheckTest builds a sealed database, restores its bytes before each damage, and expects
 * checkFolder to name the problem and any table, column or version, leaving the file and journal
 * as they were.
 */
#include "DamagedFiles.h"
#include "ThrowawayDatabase.h"
#include "engine/db/Database.h"
#include "engine/db/DbError.h"
#include "engine/db/FolderCheck.h"
#include "engine/db/Statement.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

using db::Database;
using db::DbError;
using db::FolderProblem;

namespace {

// Three tables, a unique index on a_rsz and a meta row giving schema version 3;
// SchemaModel::fromSql reads this same text into the expected model.
constexpr const char* kSchema =
    "CREATE TABLE ceg (c_kod TEXT NOT NULL PRIMARY KEY, c_nev TEXT, c_irsz INTEGER);"
    "CREATE TABLE auto (a_ceg TEXT, a_rsz TEXT, a_km INTEGER);"
    "CREATE UNIQUE INDEX auto_rsz ON auto (a_rsz);"
    "CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT);"
    "INSERT INTO meta VALUES ('schema_version', '3');";

// The error a block raises, or a default one when it raises none.
DbError errorOf(const std::function<void()>& block) {
    // Only DbError is caught; any other exception leaves the block and fails the test.
    try {
        block();
    } catch (const DbError& e) {
        return e;
    }
    // A block that throws nothing still yields a DbError, so the loop's expectations report the
    // mismatch instead of the test stopping.
    return DbError(QStringLiteral("no error"));
}

} // namespace

// Each error comes from the engine on a real database; exactly the matching helper answers yes.
TEST(DbErrorCodes, EngineErrorsKeepTheirCodesAndAreToldApart) {
    QTemporaryDir dir;
    Database d;
    openThrowawayDatabase(dir, d, kSchema);
    d.execute("INSERT INTO ceg VALUES ('1', 'Egy', 1000)");
    d.execute("INSERT INTO auto VALUES ('1', 'ABC-123', 0)");
    // A busy timeout of 0 makes a locked read fail with SQLITE_BUSY at once instead of retrying.
    sqlite3_busy_timeout(d.handle(), 0);

    // extended is the expected extended code. The five flags are the expected answers of
    // isUniqueViolation, isBusy, isCorrupt, isReadOnly and isDiskError, in that order.
    struct Case {
        const char* what;
        std::function<void()> block;
        int extended;
        bool unique, busy, corrupt, readOnly, disk;
    };
    QTemporaryDir other;
    const QString otherPath = other.filePath("masik.db");
    // The ATTACH case names a file in a folder that does not exist, giving SQLITE_CANTOPEN, which
    // isDiskError also counts.
    const std::vector<Case> cases{
        {"primary key twice",
         [&] {
             // Key '1' was inserted above, so this insert hits the primary key and counts as a
             // unique violation, as does the duplicate a_rsz below. A NULL c_kod is a NOT NULL
             // failure and does not.
             db::Statement st(d.handle(), "INSERT INTO ceg (c_kod) VALUES (?1)");
             st.bind(1, "1");
             st.exec();
         },
         SQLITE_CONSTRAINT_PRIMARYKEY, true, false, false, false, false},
        {"unique index twice", [&] { d.execute("INSERT INTO auto VALUES ('1', 'ABC-123', 5)"); },
         SQLITE_CONSTRAINT_UNIQUE, true, false, false, false, false},
        {"null in a not-null key", [&] { d.execute("INSERT INTO ceg (c_nev) VALUES ('x')"); },
         SQLITE_CONSTRAINT_NOTNULL, false, false, false, false, false},
        {"locked by another connection",
         [&] {
             // A lock taken on the file from outside this connection makes the read fail busy.
             damage::Lock lock(d.filePath());
             ASSERT_TRUE(lock.held());
             db::Statement st(d.handle(), "SELECT count(*) FROM auto");
             st.step();
         },
         SQLITE_BUSY, false, true, false, false, false},
        {"read-only connection",
         [&] {
             sqlite3* h = nullptr;
             sqlite3_open_v2(QFile::encodeName(d.filePath()).constData(), &h, SQLITE_OPEN_READONLY, nullptr);
             // Closer's destructor closes the raw handle even when the Statement throws out of the
             // lambda.
             struct Closer {
                 sqlite3* h;
                 ~Closer() { sqlite3_close(h); }
             } closer{h};
             db::Statement st(h, "DELETE FROM auto");
             st.exec();
         },
         SQLITE_READONLY, false, false, false, true, false},
        {"disk full",
         [&] {
             // Capping the file at 8 pages and inserting 200 rows of 1600 hex characters runs out
             // of room, giving SQLITE_FULL, which isDiskError counts.
             d.execute("PRAGMA max_page_count=8");
             d.execute("WITH RECURSIVE s(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM s WHERE v < 200) "
                       "INSERT INTO auto SELECT '1', hex(randomblob(800)), v FROM s");
         },
         SQLITE_FULL, false, false, false, false, true},
        {"file cannot be opened",
         [&] { d.execute("ATTACH '" + QDir(other.path()).filePath("nincs/x.db") + "' AS x"); },
         SQLITE_CANTOPEN, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DbError e = errorOf(c.block);
        EXPECT_EQ(e.extendedCode(), c.extended) << e.message().toStdString();
        // The primary code is the low byte of the extended one: SQLITE_CONSTRAINT_PRIMARYKEY,
        // 1555, masks to SQLITE_CONSTRAINT, 19.
        EXPECT_EQ(e.code(), c.extended & 0xff);
        EXPECT_FALSE(e.message().isEmpty());
        EXPECT_EQ(e.isUniqueViolation(), c.unique);
        EXPECT_EQ(e.isBusy(), c.busy);
        EXPECT_EQ(e.isCorrupt(), c.corrupt);
        EXPECT_EQ(e.isReadOnly(), c.readOnly);
        EXPECT_EQ(e.isDiskError(), c.disk);
    }

    // A damaged page and a garbled header: corrupt, both of them.
    d.close();
    const QString path = dir.filePath(Database::kFileName);
    // The file is closed before its bytes change. Overwriting the root page of auto makes reading
    // that table fail.
    ASSERT_TRUE(damage::overwritePage(path, damage::rootPage(path, "auto")));
    d.open();
    const DbError page = errorOf([&] {
        db::Statement st(d.handle(), "SELECT * FROM auto");
        while (st.step()) {
        }
    });
    EXPECT_TRUE(page.isCorrupt()) << page.message().toStdString();
    EXPECT_EQ(page.code(), SQLITE_CORRUPT);
    d.close();
    // Overwriting the 16-byte header string that SQLite checks makes open fail with SQLITE_NOTADB,
    // which isCorrupt counts alongside SQLITE_CORRUPT.
    ASSERT_TRUE(damage::overwrite(path, 0, "Not a database!!"));
    const DbError header = errorOf([&] { d.open(); });
    EXPECT_TRUE(header.isCorrupt()) << header.message().toStdString();
    EXPECT_EQ(header.code(), SQLITE_NOTADB);
    EXPECT_FALSE(header.isUniqueViolation() || header.isBusy() || header.isReadOnly() ||
                 header.isDiskError());
}

TEST(DbErrorCodes, ErrorsOfTheLayerItselfCarryNoEngineCode) {
    QTemporaryDir dir;
    Database d;
    openThrowawayDatabase(dir, d, kSchema);
    // tableInfo on an unknown table is refused by the layer, not the engine, so code is 0 and no
    // helper answers yes.
    const DbError e = errorOf([&] { d.tableInfo("nincs"); });
    EXPECT_EQ(e.code(), 0);
    EXPECT_FALSE(e.isUniqueViolation() || e.isBusy() || e.isCorrupt() || e.isReadOnly() || e.isDiskError());
    const DbError locked = errorOf([&] {
        d.close();
        damage::Lock lock(d.filePath());
        d.open(); // waits for the lock, then gives up with the engine's code, not a password mismatch
    });
    EXPECT_TRUE(locked.isBusy()) << locked.message().toStdString();
}

class FolderCheckTest : public ::testing::Test {
protected:
    // Builds the data file sealed with "titok", with one ceg row and 400 auto rows. It closes the
    // file so each test reaches it only through the check or its own connection, and parses
    // kSchema into the model the check compares with.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        Database d;
        openThrowawayDatabase(dir, d, kSchema);
        d.execute("INSERT INTO ceg VALUES ('1', 'Egy', 1000)");
        d.execute("WITH RECURSIVE s(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM s WHERE v < 400) "
                  "INSERT INTO auto SELECT '1', 'R' || v, v FROM s");
        d.close();
        expected = db::SchemaModel::fromSql(kSchema);
    }
    QString path() const { return dir.filePath(Database::kFileName); }
    db::FolderCheck check() { return db::checkFolder(dir.path(), "titok", expected); }
    // Applies a statement through a fresh Database on the folder, for damage that must go through
    // a correctly sealed connection.
    void sql(const QString& text) {
        Database d;
        d.setDirectory(dir.path());
        d.setPassword("titok");
        d.open();
        d.execute(text);
    }

    QTemporaryDir dir;
    db::SchemaModel expected;
};

TEST_F(FolderCheckTest, TheSchemaModelIsReadFromTheSchemaSql) {
    // There are three tables because the index and the meta insert add none. Columns keep
    // declaration order, and the version comes from the schema_version row.
    ASSERT_EQ(expected.tables.size(), 3u);
    EXPECT_EQ(expected.tables[0].table, "ceg");
    EXPECT_EQ(expected.tables[0].columns, (QStringList{"c_kod", "c_nev", "c_irsz"}));
    EXPECT_EQ(expected.tables[2].table, "meta");
    EXPECT_EQ(expected.version, 3);
    EXPECT_EQ(db::SchemaModel::fromSql("CREATE TABLE t (a)").version, 1); // no version row: version 1
    EXPECT_THROW(db::SchemaModel::fromSql("CREATE TABLE"), DbError);
}

// Each damage is told apart, and the check never changes a byte of the file.
TEST_F(FolderCheckTest, EachProblemIsToldApartWithoutWriting) {
    // The sound bytes are written back before every case, so each damage starts from the same
    // file.
    const QByteArray sound = damage::bytes(path());
    struct Case {
        const char* what;
        std::function<void()> damageIt;
        FolderProblem problem;
        QString name;
    };
    // The expected name is the missing table, table.column for a missing column, or the newer
    // version found. A missing version row reads as an older schema and passes, and a non-numeric
    // version counts as damage. A file under another password and an unsealed plain SQLite file
    // are both OtherSeal.
    const std::vector<Case> cases{
        {"sound", [] {}, FolderProblem::None, {}},
        {"empty file", [&] { damage::truncate(path(), 0); }, FolderProblem::Damaged, {}},
        {"cut short", [&] { damage::truncate(path(), sound.size() / 2); }, FolderProblem::Damaged, {}},
        {"cut inside a page",
         [&] { damage::truncate(path(), sound.size() - 100); },
         FolderProblem::Damaged,
         {}},
        {"garbled header",
         [&] { damage::overwrite(path(), 0, QByteArray(16, '\x13')); },
         FolderProblem::Damaged,
         {}},
        {"bad page size",
         [&] { damage::overwrite(path(), 16, QByteArray("\x00\x03", 2)); },
         FolderProblem::Damaged,
         {}},
        {"table page overwritten",
         [&] { damage::overwritePage(path(), damage::rootPage(path(), "auto")); },
         FolderProblem::Damaged,
         {}},
        {"schema page overwritten",
         [&] { damage::overwrite(path(), 100, QByteArray(400, '\x07')); },
         FolderProblem::Damaged,
         {}},
        {"other password",
         [&] {
             // The file is replaced by one created with the same schema under password "masik".
             QFile::remove(path());
             Database::create(path(), kSchema, "masik");
         },
         FolderProblem::OtherSeal,
         {}},
        {"not sealed",
         [&] {
             QFile::remove(path());
             sqlite3* h = nullptr;
             // Written with the plain SQLite API, so the file has the schema but no seal.
             sqlite3_open(QFile::encodeName(path()).constData(), &h);
             sqlite3_exec(h, kSchema, nullptr, nullptr, nullptr);
             sqlite3_close(h);
         },
         FolderProblem::OtherSeal,
         {}},
        {"table dropped", [&] { sql("DROP TABLE auto"); }, FolderProblem::MissingTable, "auto"},
        {"column dropped", [&] { sql("ALTER TABLE ceg DROP COLUMN c_irsz"); }, FolderProblem::MissingColumn,
         "ceg.c_irsz"},
        {"newer schema", [&] { sql("UPDATE meta SET value='4' WHERE key='schema_version'"); },
         FolderProblem::NewerSchema, "4"},
        {"older schema",
         [&] { sql("DELETE FROM meta WHERE key='schema_version'"); },
         FolderProblem::None,
         {}},
        {"garbled version",
         [&] { sql("UPDATE meta SET value='x' WHERE key='schema_version'"); },
         FolderProblem::Damaged,
         {}},
        {"no data file", [&] { QFile::remove(path()); }, FolderProblem::NoDataFile, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            QFile f(path());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(f.write(sound), sound.size());
        }
        c.damageIt();
        // Taken after the damage, so the comparison below shows that the check itself wrote
        // nothing.
        const QByteArray before = damage::bytes(path());
        const db::FolderCheck result = check();
        EXPECT_EQ(result.problem, c.problem) << result.detail.toStdString();
        EXPECT_EQ(result.name, c.name);
        if (c.problem == FolderProblem::Damaged) {
            EXPECT_FALSE(result.detail.isEmpty());
        }
        EXPECT_EQ(damage::bytes(path()), before);
        EXPECT_FALSE(QFile::exists(path() + "-journal"));
    }
    // A folder that does not exist and an empty folder path both count as having no data file.
    EXPECT_EQ(db::checkFolder(QDir(dir.path()).filePath("nincs"), "titok", expected).problem,
              FolderProblem::NoDataFile);
    EXPECT_EQ(db::checkFolder(QString(), "titok", expected).problem, FolderProblem::NoDataFile);
}

TEST_F(FolderCheckTest, ALockIsTheOtherProgramsAndChangesNothing) {
    const QByteArray before = damage::bytes(path());
    // The lock is held outside the check, which must report InUse with a detail and leave the
    // bytes alone.
    damage::Lock lock(path());
    ASSERT_TRUE(lock.held());
    const db::FolderCheck result = check();
    EXPECT_EQ(result.problem, FolderProblem::InUse);
    EXPECT_FALSE(result.detail.isEmpty());
    EXPECT_EQ(damage::bytes(path()), before);
}

TEST_F(FolderCheckTest, TheOpenDatabaseIsCheckedForLengthSchemaAndVersion) {
    Database d;
    d.setDirectory(dir.path());
    d.setPassword("titok");
    d.open();
    EXPECT_TRUE(db::checkOpenDatabase(d, expected).ok());
    EXPECT_FALSE(db::checkOpenDatabase(d, expected).readOnly);
    d.execute("ALTER TABLE auto DROP COLUMN a_km");
    const db::FolderCheck column = db::checkOpenDatabase(d, expected);
    EXPECT_EQ(column.problem, FolderProblem::MissingColumn);
    EXPECT_EQ(column.name, "auto.a_km");
    d.execute("UPDATE meta SET value='9' WHERE key='schema_version'");
    // Removing auto, at index 1, from the model takes away the dropped column, so only version 9
    // against the model's 3 is left to report.
    db::SchemaModel fewer = expected;
    fewer.tables.erase(fewer.tables.begin() + 1);
    EXPECT_EQ(db::checkOpenDatabase(d, fewer).problem, FolderProblem::NewerSchema);
    d.close();
    // Once closed, the database counts as having no data file.
    EXPECT_EQ(db::checkOpenDatabase(d, expected).problem, FolderProblem::NoDataFile);
}

// The folder's modes hold for another user than root; the check runs as one.
TEST_F(FolderCheckTest, AReadOnlyFolderOpensForReadingAndAnUnfinishedSaveInItIsTold) {
    const auto open =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    const auto readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    auto checkAsAnotherUser = [&] {
        // The folder turns read-only only while the other user's check runs, and is writable again
        // afterwards for the setup below and the temporary folder's removal. The answer is the
        // problem number followed by ro or rw.
        QFile(dir.path()).setPermissions(readOnly);
        const QByteArray answer = damage::asAnotherUser([&] {
            const db::FolderCheck c = check();
            return QByteArray::number(int(c.problem)) + (c.readOnly ? " ro" : " rw");
        });
        QFile(dir.path()).setPermissions(open);
        return answer;
    };
    // The file is readable by others but writable only by its owner, so the other user's check
    // finds it sound and read-only.
    QFile(path()).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    EXPECT_EQ(checkAsAnotherUser(), QByteArray::number(int(FolderProblem::None)) + " ro");

    // Leaves the journal of an interrupted DELETE beside the file.
    ASSERT_TRUE(damage::leaveUnfinishedSave(path(), "DELETE FROM auto"));
    const QByteArray before = damage::bytes(path());
    const QByteArray journal = damage::bytes(path() + "-journal");
    // The other user can neither roll the journal back nor write in the folder, so the check
    // reports UnfinishedReadOnly and changes neither file.
    EXPECT_EQ(checkAsAnotherUser(), QByteArray::number(int(FolderProblem::UnfinishedReadOnly)) + " rw");
    EXPECT_EQ(damage::bytes(path()), before);
    EXPECT_EQ(damage::bytes(path() + "-journal"), journal);
    // Where the folder lets it, the unfinished save is rolled back as any opening would, and all is well.
    EXPECT_TRUE(check().ok());
    EXPECT_FALSE(QFile::exists(path() + "-journal"));
}
