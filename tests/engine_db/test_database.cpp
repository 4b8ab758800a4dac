/*
 * Exercises the database layer on a fixture that supplies an open `database` sealed with password
 * "titok" in the temporary folder `dir`, together with `exec` and `kSchema`. The tests cover which
 * opens are refused, Query parameter binding and field access, Transaction rollback when it is not
 * committed, and Database::create refusing anything already at its path and leaving no file when
 * its schema fails.
 */
#include "DbFixture.h"

#include "engine/db/DbError.h"
#include "engine/db/Query.h"

#include <QFile>
#include <QFileInfo>

using db::Database;
using db::DbError;
using db::Query;
using db::Table;

// Each refused open throws DbError: a wrong password on the real file, a folder with no data file,
// and 4096 junk bytes under the data file's name. The right password in the original folder then
// opens.
TEST_F(DbFixture, SealRefusesOtherPasswordMissingFileAndNonDatabase) {
    database.close();
    Database other;
    other.setDirectory(dir.path());
    other.setPassword("masik");
    EXPECT_THROW(other.open(), DbError);
    EXPECT_FALSE(other.isOpen());

    QTemporaryDir empty;
    other.setDirectory(empty.path());
    other.setPassword("titok");
    EXPECT_THROW(other.open(), DbError);

    QFile junk(empty.filePath(Database::kFileName));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_THROW(other.open(), DbError);

    other.setDirectory(dir.path());
    EXPECT_NO_THROW(other.open());
    // The schema's table is ceg, so hasTable matches names regardless of case.
    EXPECT_TRUE(other.hasTable("CEG"));
    EXPECT_FALSE(other.hasTable("meta_nincs"));
}

TEST_F(DbFixture, OpeningAMissingTableFails) {
    Table t(database, "nincs");
    EXPECT_THROW(t.open(), DbError);
    EXPECT_FALSE(t.isActive());
}

TEST_F(DbFixture, QueryNamedParametersSumAndDistinct) {
    exec("INSERT INTO ut VALUES ('A','X',2024,1,'Gyor',100),('A','X',2024,2,'Gyor',50),"
         "('A','Y',2024,1,'Pecs',7),('B','X',2024,1,NULL,1)");
    Query q(database, "q");
    q.setSql(QStringList{"SELECT SUM(u_km) AS km, SUM(u_km + u_km * (10/100.0)) AS szorzo FROM ut",
                         "WHERE (u_ceg=:ceg) AND (u_rsz=:rsz)"});
    q.setParam("ceg", "A");
    // Both spellings, with and without the leading colon, name the same parameter.
    q.setParam(":rsz", "X");
    q.open();
    // The rows for A and X hold 100 and 50 km, so km is 150 and szorzo is 150 plus 10 percent,
    // 165; "SZORZO" shows that field lookup ignores case.
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.asInteger("km"), 150);
    EXPECT_DOUBLE_EQ(q.asFloat("SZORZO"), 165.0);

    q.setParam("ceg", "nincs");
    q.open();
    EXPECT_TRUE(q.isNull("km")); // SUM over no rows
    // asInteger turns the NULL sum into 0.
    EXPECT_EQ(q.asInteger("km"), 0);

    q.setSql("SELECT DISTINCT u_hova FROM ut WHERE u_hova IS NOT NULL ORDER BY u_hova");
    q.open();
    QStringList seen;
    for (q.first(); !q.eof(); q.next()) seen << q.asString("u_hova");
    EXPECT_EQ(seen, (QStringList{"Gyor", "Pecs"}));
    EXPECT_THROW(q.value("nincs"), DbError);

    q.setSql("SELEKT rossz");
    // setSql accepts the invalid text; the error only comes from open.
    EXPECT_THROW(q.open(), DbError);
}

TEST_F(DbFixture, ParametersCannotChangeTheStatement) {
    exec("INSERT INTO ceg VALUES ('1','Egy'),('2','Ketto')");
    Query q(database);
    q.setSql("SELECT COUNT(*) AS n FROM ceg WHERE c_kod = :kod");
    // The value is bound, not spliced into the SQL: compared as one literal key it matches no row,
    // whereas spliced in it would make the WHERE true for both rows.
    q.setParam("kod", "1' OR '1'='1");
    q.open();
    EXPECT_EQ(q.asInteger("n"), 0);
}

TEST_F(DbFixture, TransactionRollsBackUnlessCommitted) {
    {
        // Leaving the scope without commit rolls the insert back, so the count below is 0.
        db::Transaction t(database);
        exec("INSERT INTO ceg VALUES ('9','Kilenc')");
    }
    Query q(database);
    q.setSql("SELECT COUNT(*) AS n FROM ceg");
    q.open();
    EXPECT_EQ(q.asInteger("n"), 0);
    {
        db::Transaction t(database);
        exec("INSERT INTO ceg VALUES ('9','Kilenc')");
        // After commit the row survives the Transaction's destruction; reopening q reruns the
        // count.
        t.commit();
    }
    q.open();
    EXPECT_EQ(q.asInteger("n"), 1);
}

// Five kinds of existing entry sit at the target path, including links and a folder. Create must
// throw "already exists" and leave each one untouched, must not bring the dangling link's missing
// target into being, and the closed fixture database must still open.
TEST_F(DbFixture, CreateNeverReplacesWhatStandsAtThePath) {
    exec("INSERT INTO ceg VALUES ('1', 'Megmarad')");
    database.close();
    const QString dataFile = dir.filePath(Database::kFileName);
    QFile::link(dataFile, dir.filePath("link.zdb"));
    QFile::link(dir.filePath("nincs.zdb"), dir.filePath("dangling.zdb"));
    QFile text(dir.filePath("text.zdb"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a database");
    text.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.zdb"));
    const auto bytes = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray dataBefore = bytes(dataFile);

    const struct {
        const char* name;
        QString path;
    } cases[] = {
        {"a database", dataFile},
        {"a link to a database", dir.filePath("link.zdb")},
        {"a dangling link", dir.filePath("dangling.zdb")},
        {"another file", dir.filePath("text.zdb")},
        {"a folder", dir.filePath("folder.zdb")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Database::create(c.path, kSchema, "titok");
            ADD_FAILURE() << "created over what stood there";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().contains("already exists")) << e.message().toStdString();
        }
    }
    EXPECT_EQ(bytes(dataFile), dataBefore);
    EXPECT_EQ(bytes(dir.filePath("text.zdb")), QByteArray("not a database"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("nincs.zdb")));
    database.open();
    EXPECT_TRUE(database.hasTable("ceg"));
}

// An incomplete CREATE TABLE makes create throw and leaves no file, so a later create with a valid
// schema at the same path succeeds.
TEST(DatabaseCreate, AFailedSchemaLeavesNoFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(Database::kFileName);
    EXPECT_THROW(Database::create(path, "CREATE TABLE hibas (", "titok"), DbError);
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_NO_THROW(Database::create(path, "CREATE TABLE jo (x TEXT)", "titok"));
    EXPECT_TRUE(QFileInfo(path).isFile());
}
