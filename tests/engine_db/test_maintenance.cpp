#include "DbFixture.h"

#include "engine/db/DbError.h"
#include "engine/db/Maintenance.h"
#include "engine/db/Query.h"
#include "engine/db/Statement.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <functional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

using db::Maintenance;

class MaintenanceTest : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        exec("CREATE TABLE sok (s_id INTEGER PRIMARY KEY AUTOINCREMENT, s_kulcs TEXT, s_szoveg TEXT);"
             "CREATE INDEX s_kulcs ON sok (s_kulcs);");
        exec("BEGIN");
        db::Statement ins(database.handle(), "INSERT INTO sok (s_kulcs, s_szoveg) VALUES (?1, ?2)");
        for (int i = 0; i < 3000; ++i) {
            ins.bind(1, QStringLiteral("k%1").arg((i * 7919) % 50, 2, 10, QChar('0')));
            ins.bind(2, QStringLiteral("sor %1 ").arg(i).repeated(8));
            ins.exec();
        }
        exec("INSERT INTO ceg VALUES ('A', 'Alfa'), ('B', 'Beta'), ('C', 'Ceta')");
        exec("COMMIT");
    }
    qint64 scalar(const QString& sql) {
        db::Query q(database);
        q.setSql(sql);
        q.open();
        return q.valueAt(0).toLongLong();
    }
    QByteArray digest(const QString& table) {
        QCryptographicHash h(QCryptographicHash::Sha1);
        db::Statement st(database.handle(), "SELECT * FROM " + table + " ORDER BY rowid");
        while (st.step())
            for (int c = 0; c < st.columnCount(); ++c) h.addData(st.column(c).toString().toUtf8() + '|');
        return h.result();
    }
    // Overwrites one leaf page of the table's b-tree in the middle of the file.
    void damageLeafOf(const QString& table) {
        qint64 page = 0, pageSize = scalar("PRAGMA page_size");
        {
            db::Statement st(database.handle(), "SELECT pageno FROM dbstat WHERE name = ?1 AND pagetype = 'leaf' "
                                                "ORDER BY pageno");
            st.bind(1, table);
            QList<qint64> pages;
            while (st.step()) pages << st.columnInt64(0);
            ASSERT_GT(pages.size(), 4);
            page = pages[pages.size() / 2];
        }
        database.close();
        QFile f(database.filePath());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek((page - 1) * pageSize);
        f.write(QByteArray(int(pageSize), char(0x5a)));
        f.close();
        database.open();
    }
    // Overwrites the root page of a table's b-tree, leaving every other page as it was.
    void damageRootOf(const QString& table) {
        const qint64 pageSize = scalar("PRAGMA page_size");
        db::Statement st(database.handle(), "SELECT rootpage FROM sqlite_master WHERE name = ?1");
        st.bind(1, table);
        ASSERT_TRUE(st.step());
        const qint64 page = st.columnInt64(0);
        ASSERT_GT(page, 1);
        database.close();
        QFile f(database.filePath());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek((page - 1) * pageSize);
        f.write(QByteArray(int(pageSize), char(0x5a)));
        f.close();
        database.open();
    }
    QByteArray fileBytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList keptFiles() { return QDir(dir.path()).entryList({"*.serult.zdb"}, QDir::Files); }
};

TEST_F(MaintenanceTest, RepairOfASoundTableKeepsEveryRow) {
    const QByteArray before = digest("sok");
    Maintenance m(database);
    QList<int> seen;
    m.onRepairProgress = [&](const QString&, int p) { seen << p; };
    EXPECT_TRUE(m.repairTable("sok"));
    EXPECT_EQ(digest("sok"), before);
    EXPECT_EQ(seen.front(), 0);
    EXPECT_EQ(seen.back(), 100);
    EXPECT_FALSE(m.repairTable("nincs"));
}

TEST_F(MaintenanceTest, RepairRebuildsADamagedTableFromItsReadableRows) {
    const QByteArray otherBefore = digest("ceg");
    damageLeafOf("sok");
    EXPECT_ANY_THROW(scalar("SELECT COUNT(*) FROM sok NOT INDEXED")); // really damaged
    Maintenance m(database);
    EXPECT_TRUE(m.repairTable("sok"));
    const qint64 rows = scalar("SELECT COUNT(*) FROM sok");
    EXPECT_LT(rows, 3000);
    EXPECT_GT(rows, 2900); // only the rows of the damaged page are lost
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM sok WHERE s_id IN (1, 3000)"), 2);
    EXPECT_EQ(digest("ceg"), otherBefore);
    EXPECT_EQ(database.isOpen(), true);
    EXPECT_EQ(db::Database::checkSeal(database.handle(), "titok"), true);
    // The sequence goes on: no identifier is handed out twice.
    exec("INSERT INTO sok (s_kulcs) VALUES ('uj')");
    EXPECT_EQ(scalar("SELECT MAX(s_id) FROM sok"), 3001);
    Maintenance check(database);
    EXPECT_TRUE(check.repairTable("sok"));
}

TEST_F(MaintenanceTest, OptimiseOrdersByTheIndexKeepingIdsAndEqualKeyOrder) {
    exec("CREATE TABLE sima (k TEXT, n INTEGER); CREATE INDEX sima_k ON sima (k);"
         "INSERT INTO sima VALUES ('b', 1), ('a', 2), ('b', 3), ('a', 4), ('c', 5);");
    exec("DELETE FROM sok WHERE s_id > 2500 OR s_id % 2 = 0");
    // ids above 2500 are gone, but the sequence stays at 3000: none of them is handed out again
    const qint64 rows = scalar("SELECT COUNT(*) FROM sok");
    const qint64 sizeBefore = QFileInfo(database.filePath()).size();
    Maintenance m(database);
    QList<int> seen;
    m.onOptimizeProgress = [&](int p) { seen << p; };
    m.optimizeTable("sima", "sima_k");
    m.optimizeTable("sok", "s_kulcs");
    EXPECT_EQ(seen.back(), 100);

    QStringList order;
    db::Statement st(database.handle(), "SELECT k, n FROM sima ORDER BY rowid");
    while (st.step()) order << st.column(0).toString() + st.column(1).toString();
    EXPECT_EQ(order, (QStringList{"a2", "a4", "b1", "b3", "c5"}));

    EXPECT_EQ(scalar("SELECT COUNT(*) FROM sok"), rows);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM sok WHERE s_id % 2 = 0"), 0); // ids kept
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 's_kulcs'"), 1);
    EXPECT_LT(QFileInfo(database.filePath()).size(), sizeBefore); // freed space given back
    exec("INSERT INTO sok (s_kulcs) VALUES ('uj')");
    EXPECT_EQ(scalar("SELECT MAX(s_id) FROM sok"), 3001);
    EXPECT_THROW(m.optimizeTable("sok", "nincs_ilyen"), db::DbError);
}

TEST_F(MaintenanceTest, KillingTheProcessDuringOptimiseLosesNoRow) {
    const QByteArray before = digest("sok");
    database.close();
    for (int delayMs : {0, 15, 40}) {
        QProcess child;
        child.start(QStringLiteral(OPTIMIZE_CHILD), {dir.path(), "titok", "sok", "s_kulcs"});
        ASSERT_TRUE(child.waitForStarted());
        if (delayMs == 0) ASSERT_TRUE(child.waitForReadyRead(20000)); // at least one round done
        else QThread::msleep(delayMs);
        child.kill();
        child.waitForFinished();
        database.open();
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM sok"), 3000);
        EXPECT_EQ(scalar("SELECT SUM(s_id) FROM sok"), 3000LL * 3001 / 2);
        Maintenance m(database);
        EXPECT_TRUE(m.repairTable("sok"));
        database.close();
    }
    database.open();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM sok"), 3000);
    (void)before;
}

// The root of a table is lost: its rows come back from its leaf pages, and the damaged file stays beside
// the new one byte for byte.
TEST_F(MaintenanceTest, ADamagedRootLosesNoRowThatALeafStillHolds) {
    ASSERT_GT(scalar("SELECT COUNT(*) FROM dbstat WHERE name = 'sok' AND pagetype = 'internal'"), 0);
    const QByteArray before = digest("sok");
    const QByteArray otherBefore = digest("ceg");
    damageRootOf("sok");
    EXPECT_ANY_THROW(scalar("SELECT COUNT(*) FROM sok NOT INDEXED"));
    const QByteArray damagedBytes = fileBytes(database.filePath());
    Maintenance m(database);
    EXPECT_TRUE(m.repairTable("sok"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM sok"), 3000);
    EXPECT_EQ(digest("sok"), before);
    EXPECT_EQ(digest("ceg"), otherBefore);
    EXPECT_TRUE(m.lastReport().rebuilt);
    EXPECT_EQ(m.lastReport().kept, 3000);
    EXPECT_EQ(m.lastReport().lost, 0);
    EXPECT_FALSE(m.lastReport().lostUnknown);
    ASSERT_EQ(m.keptOriginals().size(), 1);
    const QString kept = m.keptOriginals().front();
    EXPECT_TRUE(QRegularExpression("^adatok-\\d{8}-\\d{6}\\.serult\\.zdb$")
                    .match(QFileInfo(kept).fileName())
                    .hasMatch())
        << kept.toStdString();
    EXPECT_EQ(QFileInfo(kept).absolutePath(), QFileInfo(database.filePath()).absolutePath());
    EXPECT_EQ(fileBytes(kept), damagedBytes);
    exec("INSERT INTO sok (s_kulcs) VALUES ('uj')");
    EXPECT_EQ(scalar("SELECT MAX(s_id) FROM sok"), 3001);
}

// A small table whose root is its only leaf: the rows are gone, and the report says how many.
TEST_F(MaintenanceTest, RowsLostWithADamagedLeafRootAreCounted) {
    damageRootOf("ceg");
    Maintenance m(database);
    EXPECT_TRUE(m.repairTable("ceg"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ceg"), 0);
    EXPECT_TRUE(m.lastReport().rebuilt);
    EXPECT_EQ(m.lastReport().kept, 0);
    EXPECT_EQ(m.lastReport().lost, 3); // its key index still knew them
    EXPECT_FALSE(m.lastReport().lostUnknown);
    EXPECT_EQ(keptFiles().size(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM sok"), 3000);
}

// Two damaged tables: the first rebuild saves both, the second table is reported with what it kept.
TEST_F(MaintenanceTest, SeveralDamagedTablesAreRepairedInOneRun) {
    exec("BEGIN");
    for (int i = 0; i < 400; ++i)
        exec(QStringLiteral("INSERT INTO ut VALUES ('A', 'R%1', 2024, %2, 'Hova %1', %1)")
                 .arg(i)
                 .arg(i % 28 + 1));
    exec("COMMIT");
    const QByteArray sokBefore = digest("sok"), utBefore = digest("ut");
    damageRootOf("ut");
    damageRootOf("sok");
    Maintenance m(database);
    EXPECT_TRUE(m.repairTable("sok"));
    EXPECT_EQ(m.lastReport().lost, 0);
    EXPECT_TRUE(m.repairTable("ut"));
    EXPECT_TRUE(m.lastReport().rebuilt);
    EXPECT_EQ(m.lastReport().kept, 400);
    EXPECT_EQ(m.lastReport().lost, 0);
    EXPECT_EQ(digest("sok"), sokBefore);
    EXPECT_EQ(digest("ut"), utBefore);
    EXPECT_EQ(m.keptOriginals().size(), 1);
    EXPECT_TRUE(m.repairTable("ceg"));
    EXPECT_FALSE(m.lastReport().rebuilt);
}

TEST_F(MaintenanceTest, TheRebuiltFileKeepsTheOriginalsPermissions) {
    const QByteArray path = QFile::encodeName(database.filePath());
    ASSERT_EQ(::chmod(path.constData(), 0600), 0);
    damageRootOf("sok");
    Maintenance m(database);
    EXPECT_TRUE(m.repairTable("sok"));
    struct stat now {};
    ASSERT_EQ(::stat(path.constData(), &now), 0);
    EXPECT_EQ(now.st_mode & 07777, 0600u);
    EXPECT_EQ(now.st_uid, ::getuid());
    ASSERT_EQ(m.keptOriginals().size(), 1);
    ASSERT_EQ(::stat(QFile::encodeName(m.keptOriginals().front()).constData(), &now), 0);
    EXPECT_EQ(now.st_mode & 07777, 0600u);
}

// Pages of two damaged tables of one shape: each page goes to the table whose index knows its rows.
TEST_F(MaintenanceTest, TablesOfOneShapeEachGetTheirOwnRowsBack) {
    exec("CREATE TABLE elso (e_nev TEXT, e_szam INTEGER); CREATE INDEX e_nev ON elso (e_nev);"
         "CREATE TABLE masodik (m_nev TEXT, m_szam INTEGER); CREATE INDEX m_nev ON masodik (m_nev);");
    exec("BEGIN");
    for (int i = 0; i < 600; ++i) {
        exec(QStringLiteral("INSERT INTO elso VALUES ('elso %1 %2', %1)").arg(i).arg(QString(40, 'e')));
        exec(QStringLiteral("INSERT INTO masodik VALUES ('masodik %1 %2', %1)").arg(i).arg(QString(40, 'm')));
    }
    exec("COMMIT");
    const QByteArray first = digest("elso"), second = digest("masodik");
    damageRootOf("elso");
    damageRootOf("masodik");
    Maintenance m(database);
    EXPECT_TRUE(m.repairTable("elso"));
    EXPECT_EQ(m.lastReport().lost, 0);
    EXPECT_TRUE(m.repairTable("masodik"));
    EXPECT_EQ(m.lastReport().lost, 0);
    EXPECT_EQ(digest("elso"), first);
    EXPECT_EQ(digest("masodik"), second);
}

// Another program saving while a damaged table is rebuilt: the repair holds SQLite's exclusive lock
// from its check to the swap, so the other program waits (here: is told busy at once) instead of saving
// a row into the old file that the new one would lack, or leaving its journal beside the new file.
TEST_F(MaintenanceTest, NoOtherProgramSavesIntoTheOldFileWhileItIsRebuilt) {
    struct Case {
        const char* name;
        const char* save; // what the other program does once the first table is copied
    };
    for (const Case& c : {Case{"a whole save", "INSERT INTO ceg VALUES ('W', 'Writer')"},
                          Case{"a save left open", "BEGIN; INSERT INTO ceg VALUES ('W', 'Writer')"}}) {
        damageRootOf("sok");
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(database.filePath()).constData(), &other,
                                  SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        int saved = -1;
        Maintenance m(database);
        m.onRepairProgress = [&](const QString& step, int) {
            if (step == "copy" && saved == -1) saved = sqlite3_exec(other, c.save, nullptr, nullptr, nullptr);
        };
        EXPECT_TRUE(m.repairTable("sok")) << c.name;
        EXPECT_TRUE(m.lastReport().rebuilt) << c.name;
        EXPECT_EQ(saved, SQLITE_BUSY) << c.name;
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            EXPECT_FALSE(QFileInfo::exists(database.filePath() + suffix)) << c.name << suffix;
        EXPECT_FALSE(QFileInfo::exists(database.filePath() + Maintenance::kRebuildSuffix)) << c.name;
        if (!sqlite3_get_autocommit(other)) sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM sok"), 3000) << c.name;
        // Afterwards the other program saves into the new file.
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(database.filePath()).constData(), &other,
                                  SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(other, "INSERT INTO ceg VALUES ('W', 'Writer')", nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << c.name;
        sqlite3_close(other);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM ceg WHERE c_kod = 'W'"), 1) << c.name;
        exec("DELETE FROM ceg WHERE c_kod = 'W'");
    }
}

// A repair cannot have the database while another program saves into it: it says so (busy) and changes
// nothing; once the other program is done, it repairs.
TEST_F(MaintenanceTest, ARepairWhileAnotherProgramSavesIsRefusedAsBusy) {
    damageRootOf("sok");
    const QByteArray before = fileBytes(database.filePath());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(database.filePath()).constData(), &other,
                              SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO ceg VALUES ('W', 'Writer')", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    Maintenance m(database);
    try {
        m.repairTable("sok");
        ADD_FAILURE() << "the repair went ahead";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.isBusy()) << e.message().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(database.filePath() + Maintenance::kRebuildSuffix));
    EXPECT_TRUE(keptFiles().isEmpty());
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_NE(fileBytes(database.filePath()), before); // the other program's row is in
    EXPECT_TRUE(m.repairTable("sok"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM sok"), 3000);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ceg WHERE c_kod = 'W'"), 1);
}

// A database that is a link to a file elsewhere: the rebuilt file replaces the file the link names, the
// damaged original stays beside it, and the link stays a link.
TEST_F(MaintenanceTest, ARebuildOfALinkedDatabaseReplacesTheFileTheLinkNames) {
    database.close();
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("valodi.zdb");
    ASSERT_TRUE(QFile::rename(database.filePath(), target));
    ASSERT_TRUE(QFile::link(target, database.filePath()));
    database.open();
    const QByteArray before = digest("sok");
    damageRootOf("sok");
    Maintenance m(database);
    EXPECT_TRUE(m.repairTable("sok"));
    EXPECT_EQ(digest("sok"), before);
    EXPECT_TRUE(QFileInfo(database.filePath()).isSymLink());
    EXPECT_EQ(QFileInfo(database.filePath()).symLinkTarget(), target);
    ASSERT_EQ(m.keptOriginals().size(), 1);
    EXPECT_EQ(QFileInfo(m.keptOriginals().front()).absolutePath(), elsewhere.path());
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden).size(),
              2); // the file and the original
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{db::Database::kFileName});
}
