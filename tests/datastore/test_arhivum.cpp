#include "DataModuleFixture.h"
#include "datastore/arhivum.h"
#include "delivered_schema.h"
#include "engine/db/Query.h"
#include "zetu_config.h"

#include <QCryptographicHash>
#include <QDir>
#include <algorithm>
#include <functional>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

int run(const QString& program, const QStringList& args, QByteArray* out = nullptr) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(120000)) return -1;
    if (out) *out = p.readAll();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Writes a ZIP with Python's zipfile: each argument "name=path" stores a file, "name:text" a text.
void pythonZip(const QString& archive, const QStringList& entries, const QString& extra = {}) {
    const QString script = "import sys, zipfile\n"
                           "z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)\n"
                           "for a in sys.argv[2:]:\n"
                           "    if '=' in a:\n"
                           "        n, p = a.split('=', 1); z.write(p, n)\n"
                           "    else:\n"
                           "        n, t = a.split(':', 1); z.writestr(n, t)\n" +
                           extra + "z.close()\n";
    QByteArray out;
    ASSERT_EQ(run("python3", QStringList{"-c", script, archive} + entries, &out), 0) << out.toStdString();
}

class Archiving : public DataModuleFixture {
protected:
    void SetUp() override {
        DataModuleFixture::SetUp();
        ASSERT_TRUE(work.isValid());
        sql("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('11111111-1-11', 'Első Kft')");
        sql("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('22222222-2-22', 'Második Kft')");
        sql("INSERT INTO gepjarmuvek VALUES ('11111111-1-11', 'ABC-123', NULL, NULL, NULL, 1600, 5.0, 1)");
        open();
    }
    QString data() const { return dm->adatok.directory(); }
    QString db() const { return QDir(data()).filePath("adatok.zdb"); }
    qint64 companies() {
        db::Query q(dm->adatok);
        q.setSql("SELECT COUNT(*) AS n FROM cegek");
        q.open();
        return q.asInteger("n");
    }
    // The data as the user sees it: open, every cursor active, the first company current.
    void expectOpenWith(qint64 count, const char* what) {
        ASSERT_TRUE(dm->adatok.isOpen()) << what;
        for (db::Table* t : {&dm->a_telepulesek, &dm->a_tavolsagok, &dm->a_cegek, &dm->a_gepjarmuvek,
                             &dm->a_gepjarmuparameterek, &dm->a_soforok, &dm->a_uticelok, &dm->a_allomasok,
                             &dm->a_nyilvantartas, &dm->a_korutnevek, &dm->a_korutak, &dm->a_uzemanyagarak})
            EXPECT_TRUE(t->isActive()) << what << " " << t->tableName().toStdString();
        EXPECT_EQ(companies(), count) << what;
        EXPECT_EQ(dm->a_cegek.asString("c_adoszam"), "11111111-1-11") << what;
    }
    QString backup(const char* name = "mentes.zra") {
        const QString archive = work.filePath(name);
        const T_arhivum_eredmeny r = ArchiveBackup(*dm, archive, {});
        EXPECT_TRUE(r.ok) << r.uzenet << " " << r.reszlet.toStdString();
        return archive;
    }
    QTemporaryDir work;
};

TEST_F(Archiving, RoundTripRestoresTheDataAndReopensEveryTable) {
    writeFile(QDir(data()).filePath("jegyzet.txt"), "a mappa sajat fajlja");
    std::vector<int> seen;
    const QString archive = work.filePath("mentes.zra");
    const T_arhivum_eredmeny saved = ArchiveBackup(*dm, archive, [&](int p) { seen.push_back(p); });
    ASSERT_TRUE(saved.ok) << saved.reszlet.toStdString();
    EXPECT_EQ(saved.fajlok, 2);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 100);
    expectOpenWith(2, "after the backup");

    QByteArray out;
    EXPECT_EQ(run("unzip", {"-Z1", archive}, &out), 0);
    EXPECT_EQ(out, "adatok.zdb\njegyzet.txt\n");
    EXPECT_EQ(run("unzip", {"-t", archive}, &out), 0) << out.toStdString();
    EXPECT_EQ(run("python3", {"-c", "import sys,zipfile; assert zipfile.ZipFile(sys.argv[1]).testzip() is None", archive},
                  &out), 0) << out.toStdString();

    // Changes after the backup: a new company, a changed note, a file the archive does not hold.
    dm->a_cegek.last();
    sql("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('33333333-3-33', 'Harmadik Kft')");
    writeFile(QDir(data()).filePath("jegyzet.txt"), "megvaltozott");
    writeFile(QDir(data()).filePath("ujabb.txt"), "marad");
    ::chmod(QFile::encodeName(db()).constData(), 0640);
    ASSERT_EQ(companies(), 3);

    seen.clear();
    const T_arhivum_eredmeny back = ArchiveRestore(*dm, archive, [&](int p) { seen.push_back(p); });
    ASSERT_TRUE(back.ok) << back.uzenet << " " << back.reszlet.toStdString();
    EXPECT_EQ(back.fajlok, 2);
    EXPECT_EQ(seen.back(), 100);
    expectOpenWith(2, "after the restore");
    EXPECT_EQ(readFile(QDir(data()).filePath("jegyzet.txt")), "a mappa sajat fajlja");
    EXPECT_EQ(readFile(QDir(data()).filePath("ujabb.txt")), "marad");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(db()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u); // the permissions of the file it replaced
    // Nothing is left beside the data folder.
    EXPECT_EQ(QDir(QFileInfo(QDir::cleanPath(data())).absolutePath())
                  .entryList({"*visszatoltes*"}, QDir::Dirs | QDir::Hidden).size(), 0);
}

// While the database file is read into the archive no writer gets through, so the archive holds one state.
TEST_F(Archiving, NoWriteInterleavesWithTheBackup) {
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(db()).constData(), &writer, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    int during = SQLITE_OK;
    const QString archive = work.filePath("mentes.zra");
    const T_arhivum_eredmeny r = ArchiveBackup(*dm, archive, [&](int) {
        if (during == SQLITE_OK)
            during = sqlite3_exec(writer, "INSERT INTO cegek (c_adoszam, c_nev) VALUES ('33333333-3-33', 'x')",
                                  nullptr, nullptr, nullptr);
    });
    ASSERT_TRUE(r.ok) << r.reszlet.toStdString();
    EXPECT_EQ(during, SQLITE_BUSY);
    EXPECT_EQ(sqlite3_exec(writer, "INSERT INTO cegek (c_adoszam, c_nev) VALUES ('33333333-3-33', 'x')", nullptr,
                           nullptr, nullptr), SQLITE_OK); // held off only while the file is read
    sqlite3_close(writer);
    const T_arhivum_eredmeny back = ArchiveRestore(*dm, archive, {});
    ASSERT_TRUE(back.ok) << back.reszlet.toStdString();
    EXPECT_EQ(companies(), 2);
}

TEST_F(Archiving, ABackupUpdatesAnExistingArchiveKeepingItsOtherEntries) {
    const QString archive = work.filePath("regi.zra");
    pythonZip(archive, {"idegen.txt:mas programe", "adatok.zdb:regi"});
    backup("regi.zra");
    QByteArray out;
    EXPECT_EQ(run("unzip", {"-Z1", archive}, &out), 0);
    EXPECT_EQ(QStringList(QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts)).size(), 2) << out.toStdString();
    EXPECT_TRUE(out.contains("idegen.txt"));
    EXPECT_EQ(run("unzip", {"-p", archive, "adatok.zdb"}, &out), 0);
    EXPECT_EQ(out.left(15), "SQLite format 3"); // replaced by the database
}

TEST_F(Archiving, AnInfoZipArchiveOfTheFolderRestores) {
    CloseDatabase(*dm);
    const QString archive = work.filePath("infozip.zra");
    QByteArray out;
    ASSERT_EQ(run("zip", {"-q", "-9", "-j", archive, db()}, &out), 0) << out.toStdString();
    ASSERT_TRUE(OpenDatabaseIn(*dm, data()));
    open();
    sql("DELETE FROM gepjarmuvek");
    sql("DELETE FROM cegek WHERE c_adoszam='22222222-2-22'");
    const T_arhivum_eredmeny r = ArchiveRestore(*dm, archive, {});
    ASSERT_TRUE(r.ok) << r.reszlet.toStdString();
    expectOpenWith(2, "Info-ZIP");
    EXPECT_EQ(dm->a_gepjarmuvek.asString("g_rendszam"), "ABC-123");
}

// Each broken or hostile archive is refused with its message before anything is written, and the data
// stay as they were, open.
TEST_F(Archiving, HostileOrBrokenArchivesLeaveTheDataUntouchedAndOpen) {
    const QString good = backup("jo.zra");
    const QByteArray goodBytes = readFile(good);
    const QString copy = work.filePath("adatok.zdb");
    ASSERT_TRUE(QFile::copy(db(), copy));

    // A database sealed with another password, and one with damaged pages.
    QTemporaryDir other;
    db::Database::create(other.filePath("adatok.zdb"), QString::fromUtf8(kDeliveredSchemaSql), "masik-jelszo");
    QByteArray damaged = readFile(copy);
    ASSERT_GT(damaged.size(), 4096 * 3);
    for (int i = 4096; i < damaged.size(); i += 4096) damaged.replace(i, 8, QByteArray(8, '\xA5'));
    writeFile(work.filePath("serult.zdb"), damaged);

    struct Case {
        const char* name;
        int message;
        std::function<void(const QString&)> make;
    };
    const std::vector<Case> cases{
        {"not a zip", T_arhivum::NotZip, [](const QString& a) { writeFile(a, "ez nem zip, csak szoveg"); }},
        {"truncated", T_arhivum::NotZip, [&](const QString& a) { writeFile(a, goodBytes.left(goodBytes.size() / 2)); }},
        {"../x", T_arhivum::NotPlainName, [&](const QString& a) { pythonZip(a, {"adatok.zdb=" + copy, "../x:x"}); }},
        {"/tmp/x", T_arhivum::NotPlainName, [&](const QString& a) { pythonZip(a, {"adatok.zdb=" + copy, "/tmp/x:x"}); }},
        {"sub/x", T_arhivum::NotPlainName, [&](const QString& a) { pythonZip(a, {"adatok.zdb=" + copy, "sub/x:x"}); }},
        {"symlink", T_arhivum::NotPlainName,
         [&](const QString& a) {
             pythonZip(a, {"adatok.zdb=" + copy},
                       "i = zipfile.ZipInfo('link'); i.create_system = 3; i.external_attr = 0o120777 << 16\n"
                       "z.writestr(i, '/etc/passwd')\n");
         }},
        {"compression bomb", T_arhivum::TooLarge,
         [&](const QString& a) {
             pythonZip(a, {"adatok.zdb=" + copy}, "z.writestr('bomba', bytes(200 * 1024 * 1024))\n");
         }},
        {"no database", T_arhivum::NoDatabase, [](const QString& a) { pythonZip(a, {"valami.txt:x"}); }},
        {"other password", T_arhivum::OtherPassword,
         [&](const QString& a) { pythonZip(a, {"adatok.zdb=" + other.filePath("adatok.zdb")}); }},
        {"damaged database", T_arhivum::Damaged,
         [&](const QString& a) { pythonZip(a, {"adatok.zdb=" + work.filePath("serult.zdb")}); }},
        {"missing file", T_arhivum::NotZip, [](const QString&) {}},
    };
    sql("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('33333333-3-33', 'Harmadik Kft')");
    CloseDatabase(*dm);
    const QByteArray before = readFile(db());
    ASSERT_TRUE(OpenDatabaseIn(*dm, data()));
    open();
    for (const Case& c : cases) {
        const QString archive = work.filePath(QString("rossz-%1.zra").arg(&c - cases.data()));
        c.make(archive);
        const T_arhivum_eredmeny r = ArchiveRestore(*dm, archive, {});
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.uzenet, c.message) << c.name << ": " << r.reszlet.toStdString();
        expectOpenWith(3, c.name);
        // Verify, as a command-line check would, tells the same.
        EXPECT_EQ(T_arhivum(data(), ZETU_TABLE_PASSWORD).Verify(archive).uzenet, c.message) << c.name;
        EXPECT_FALSE(QFileInfo::exists(QDir(data()).filePath("x"))) << c.name;
        EXPECT_FALSE(QFileInfo::exists("/tmp/x") && readFile("/tmp/x") == "x") << c.name;
    }
    CloseDatabase(*dm);
    EXPECT_EQ(readFile(db()), before);
    EXPECT_EQ(QDir(data()).entryList(QDir::Files | QDir::Hidden), QStringList{"adatok.zdb"});
    EXPECT_TRUE(T_arhivum(data(), ZETU_TABLE_PASSWORD).Verify(good).ok);
}

TEST_F(Archiving, ABackupThatCannotBeWrittenSaysSoAndLeavesTheTargetAsItWas) {
    writeFile(work.filePath("fajl"), "x");
    writeFile(work.filePath("nem-zip.zra"), "egy masik fajl, nem archivum");
    const QString targets[] = {work.filePath("fajl/mentes.zra"), "/proc/self/mentes.zra",
                               work.filePath("nincs/mentes.zra"), work.filePath("nem-zip.zra")};
    for (const QString& target : targets) {
        const T_arhivum_eredmeny r = ArchiveBackup(*dm, target, {});
        EXPECT_FALSE(r.ok) << target.toStdString();
        EXPECT_EQ(r.uzenet, T_arhivum::BackupNotWritten) << target.toStdString();
        EXPECT_FALSE(r.reszlet.isEmpty());
        expectOpenWith(2, "after a failed backup");
    }
    EXPECT_EQ(readFile(work.filePath("nem-zip.zra")), "egy masik fajl, nem archivum");
    EXPECT_EQ(QDir(work.path()).entryList(QDir::Files).size(), 2);
}

// A restore killed at any moment leaves a folder that opens with the old data or the new, complete.
TEST_F(Archiving, ARestoreKilledAtAnyMomentLeavesOldOrNewDataComplete) {
    // The archive holds many rows, so the new data are told from the old by their count.
    noSettlements();
    sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO telepulesek (t_telepules) SELECT 'Település ' || i FROM n");
    const QString archive = backup();
    sql("DELETE FROM telepulesek");
    CloseDatabase(*dm);
    const QByteArray oldBytes = readFile(db());
    for (int percent : {1, 30, 61, 70, 71, 95, 100}) {
        writeFile(db(), oldBytes);
        QProcess child;
        child.start(RESTORE_CHILD, {data(), archive, ZETU_TABLE_PASSWORD, QString::number(percent)});
        ASSERT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << percent;
        ASSERT_TRUE(OpenDatabaseIn(*dm, data())) << percent;
        open();
        db::Query q(dm->adatok);
        q.setSql("SELECT COUNT(*) AS n FROM telepulesek");
        q.open();
        const qint64 n = q.asInteger("n");
        q.close();
        EXPECT_TRUE(n == 0 || n == 3000) << percent << ": " << n;
        db::Query check(dm->adatok);
        check.setSql("PRAGMA integrity_check");
        check.open();
        EXPECT_EQ(check.valueAt(0).toString(), "ok") << percent;
        check.close();
        EXPECT_EQ(companies(), 2) << percent;
        CloseDatabase(*dm);
    }
}

} // namespace
