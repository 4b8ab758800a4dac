/*
 * Exercises the archive backup, restore and verify routines and the cleaning of leftovers, all run
 * against the data folder of a DataModuleFixture. Free helpers build the inputs: they run unzip,
 * zip, python3 and unshare as child processes, or open their own sqlite3 connections, to make
 * archives and database states that the code must accept or refuse. The Archiving fixture seeds
 * two companies and one vehicle, opens the data and keeps a temporary work directory for archives
 * and copies. Each test then drives ArchiveBackup, ArchiveRestore or a T_arhivum directly, and
 * checks the returned ok, uzenet, reszlet and fajlok fields, the folder listings and the database
 * bytes. Two tests start the separate RESTORE_CHILD program so that a restore can be killed or run
 * inside its own mount namespace.
 */
#include "DataModuleFixture.h"
#include "datastore/arhivum.h"
#include "datastore/munkafajlok.h"
#include "datastore/sema.h"
#include "delivered_schema.h"
#include "engine/db/Query.h"
#include "zetu_config.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An unreadable or missing file gives an empty array, so content checks compare it like any other
// file.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed ASSERT here returns only from this helper; gtest records the failure, but the calling
// test goes on. Truncate makes shorter content fully replace longer content.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Output is merged with stderr so that the text shown on failure includes the tool's error
// messages. A timeout after two minutes, or a crash, gives -1; otherwise the exit code is
// returned. `out` is left untouched on a timeout.
int run(const QString& program, const QStringList& args, QByteArray* out = nullptr) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(120000)) return -1;
    if (out) *out = p.readAll();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Runs SQL on a database file through a connection of its own.
void sqlOn(const QString& file, const char* text) {
    // READWRITE without CREATE makes a mistyped path fail here instead of quietly creating an
    // empty database.
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(h, text, nullptr, nullptr, &err);
    // The message is copied before sqlite3_free releases it. The handle is closed before the
    // assertion, because a failing ASSERT returns at once and would otherwise leave the connection
    // open.
    const std::string why = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(h);
    ASSERT_EQ(rc, SQLITE_OK) << why;
}

// The journals SQLite would find beside a database file.
QStringList journalsBeside(const QString& file) {
    // Only existence is checked; the full paths are returned, so a failure message names each
    // leftover journal.
    QStringList found;
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        if (QFileInfo::exists(file + suffix)) found << file + suffix;
    return found;
}

// Writes a ZIP with Python's zipfile: each argument "name=path" stores a file, "name:text" a text.
void pythonZip(const QString& archive, const QStringList& entries, const QString& extra = {}) {
    // The script splits at the first '=' when an argument holds one, so a text entry ("name:text")
    // must not contain '='. The `extra` code runs after the entries, while `z` is still open, and
    // can add crafted entries of its own.
    const QString script = "import sys, zipfile\n"
                           "z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)\n"
                           "for a in sys.argv[2:]:\n"
                           "    if '=' in a:\n"
                           "        n, p = a.split('=', 1); z.write(p, n)\n"
                           "    else:\n"
                           "        n, t = a.split(':', 1); z.writestr(n, t)\n" +
                           extra + "z.close()\n";
    QByteArray out;
    // argv[1] is the archive and the entries follow it. A non-zero exit stops only this helper and
    // reports the Python output.
    ASSERT_EQ(run("python3", QStringList{"-c", script, archive} + entries, &out), 0) << out.toStdString();
}

// Each test starts with the data open, two companies (the first current) and one vehicle, as
// expectOpenWith and companies() expect.
class Archiving : public DataModuleFixture {
protected:
    void SetUp() override {
        DataModuleFixture::SetUp();
        ASSERT_TRUE(work.isValid());
        // Two companies make the baseline count that every expectOpenWith(2, ...) checks; the
        // vehicle belongs to the first one and is the 'ABC-123' that later restores must bring
        // back.
        sql("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('11111111-1-11', 'Első Kft')");
        sql("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('22222222-2-22', 'Második Kft')");
        sql("INSERT INTO gepjarmuvek VALUES ('11111111-1-11', 'ABC-123', NULL, NULL, NULL, 1600, 5.0, 1)");
        open();
    }
    // The database path is derived from the folder the open connection reports; "adatok.zdb" is
    // also the entry name every archive in these tests uses.
    QString data() const { return dm->adatok.directory(); }
    QString db() const { return QDir(data()).filePath("adatok.zdb"); }
    // A fresh query counts the rows through the connection, independently of where the a_cegek
    // cursor stands.
    qint64 companies() {
        db::Query q(dm->adatok);
        q.setSql("SELECT COUNT(*) AS n FROM cegek");
        q.open();
        return q.asInteger("n");
    }
    // The data as the user sees it: open, every cursor active, the first company current.
    void expectOpenWith(qint64 count, const char* what) {
        // `what` goes into every failure message, so a failure inside a loop of cases names its
        // case.
        ASSERT_TRUE(dm->adatok.isOpen()) << what;
        for (db::Table* t : {&dm->a_telepulesek, &dm->a_tavolsagok, &dm->a_cegek, &dm->a_gepjarmuvek,
                             &dm->a_gepjarmuparameterek, &dm->a_soforok, &dm->a_uticelok, &dm->a_allomasok,
                             &dm->a_nyilvantartas, &dm->a_korutnevek, &dm->a_korutak, &dm->a_uzemanyagarak})
            EXPECT_TRUE(t->isActive()) << what << " " << t->tableName().toStdString();
        EXPECT_EQ(companies(), count) << what;
        // This holds only if the company cursor is back on its first row after a backup or
        // restore.
        EXPECT_EQ(dm->a_cegek.asString("c_adoszam"), "11111111-1-11") << what;
    }
    // EXPECT rather than ASSERT, so the path comes back even after a failure and later steps
    // report what follows.
    QString backup(const char* name = "mentes.zra") {
        const QString archive = work.filePath(name);
        const T_arhivum_eredmeny r = ArchiveBackup(*dm, archive, {});
        EXPECT_TRUE(r.ok) << r.uzenet << " " << r.reszlet.toStdString();
        return archive;
    }
    // Lives apart from the data folder, so archives and crafted copies never show up in the folder
    // listings the tests compare.
    QTemporaryDir work;
};

TEST_F(Archiving, RoundTripRestoresTheDataAndReopensEveryTable) {
    // A second file in the folder shows that a backup stores more than the database: fajlok is 2.
    writeFile(QDir(data()).filePath("jegyzet.txt"), "a mappa sajat fajlja");
    std::vector<int> seen;
    const QString archive = work.filePath("mentes.zra");
    const T_arhivum_eredmeny saved = ArchiveBackup(*dm, archive, [&](int p) { seen.push_back(p); });
    ASSERT_TRUE(saved.ok) << saved.reszlet.toStdString();
    EXPECT_EQ(saved.fajlok, 2);
    // Progress must never go back, and it must end at exactly 100.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 100);
    expectOpenWith(2, "after the backup");

    QByteArray out;
    // unzip -Z1 lists one entry name per line, so the expected text also fixes the order: the
    // database first, then the note.
    EXPECT_EQ(run("unzip", {"-Z1", archive}, &out), 0);
    EXPECT_EQ(out, "adatok.zdb\njegyzet.txt\n");
    // Both unzip and Python's zipfile must read the archive without error, so it is not tied to
    // one reader.
    EXPECT_EQ(run("unzip", {"-t", archive}, &out), 0) << out.toStdString();
    EXPECT_EQ(run("python3", {"-c", "import sys,zipfile; assert zipfile.ZipFile(sys.argv[1]).testzip() is None", archive},
                  &out), 0) << out.toStdString();

    // Changes after the backup: a new company, a changed note, a file the archive does not hold.
    dm->a_cegek.last();
    sql("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('33333333-3-33', 'Harmadik Kft')");
    writeFile(QDir(data()).filePath("jegyzet.txt"), "megvaltozott");
    // ujabb.txt is not in the archive, so it must survive the restore unchanged.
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
    // Only the permission bits are compared, so the file type and special bits do not matter.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(db()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u); // the permissions of the file it replaced
    // Nothing is left beside the data folder.
    EXPECT_EQ(QDir(QFileInfo(QDir::cleanPath(data())).absolutePath())
                  .entryList({"*visszatoltes*"}, QDir::Dirs | QDir::Hidden).size(), 0);
}

// While the database file is read into the archive no writer gets through, so the archive holds one state.
TEST_F(Archiving, NoWriteInterleavesWithTheBackup) {
    // A second connection of its own, outside the data module, plays another program that writes
    // while the backup runs.
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(db()).constData(), &writer, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // No staging folder exists before the backup starts.
    EXPECT_EQ(QDir(data()).entryList({"*visszatoltes*"}, QDir::Dirs | QDir::Hidden).size(), 0);
    int during = SQLITE_OK;
    const QString archive = work.filePath("mentes.zra");
    const T_arhivum_eredmeny r = ArchiveBackup(*dm, archive, [&](int) {
        // The insert is retried at each progress call until one fails, and the first failing code
        // is kept. Because the restore below must give two companies, no insert may have got into
        // the archived state: the first attempt already has to meet the lock.
        if (during == SQLITE_OK)
            during = sqlite3_exec(writer, "INSERT INTO cegek (c_adoszam, c_nev) VALUES ('33333333-3-33', 'x')",
                                  nullptr, nullptr, nullptr);
    });
    ASSERT_TRUE(r.ok) << r.reszlet.toStdString();
    EXPECT_EQ(during, SQLITE_BUSY);
    // Once the backup has returned the same writer gets through, so the lock is released and the
    // BUSY result came from the backup.
    EXPECT_EQ(sqlite3_exec(writer, "INSERT INTO cegek (c_adoszam, c_nev) VALUES ('33333333-3-33', 'x')", nullptr,
                           nullptr, nullptr), SQLITE_OK); // held off only while the file is read
    sqlite3_close(writer);
    const T_arhivum_eredmeny back = ArchiveRestore(*dm, archive, {});
    ASSERT_TRUE(back.ok) << back.reszlet.toStdString();
    // The row added after the backup is gone, and the count is back to the two of the archived
    // state.
    EXPECT_EQ(companies(), 2);
}

TEST_F(Archiving, ABackupUpdatesAnExistingArchiveKeepingItsOtherEntries) {
    const QString archive = work.filePath("regi.zra");
    // An existing archive holding a foreign entry and a stale text in place of the database.
    pythonZip(archive, {"idegen.txt:mas programe", "adatok.zdb:regi"});
    backup("regi.zra");
    QByteArray out;
    EXPECT_EQ(run("unzip", {"-Z1", archive}, &out), 0);
    // Exactly two entries: the database entry was replaced, not added beside the old one.
    EXPECT_EQ(QStringList(QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts)).size(), 2) << out.toStdString();
    EXPECT_TRUE(out.contains("idegen.txt"));
    EXPECT_EQ(run("unzip", {"-p", archive, "adatok.zdb"}, &out), 0);
    // The first 15 bytes are SQLite's file header text, so the stored entry is now a real
    // database.
    EXPECT_EQ(out.left(15), "SQLite format 3"); // replaced by the database
}

TEST_F(Archiving, AnInfoZipArchiveOfTheFolderRestores) {
    // The data are closed so that zip reads the file while no connection of this process holds it.
    CloseDatabase(*dm);
    const QString archive = work.filePath("infozip.zra");
    QByteArray out;
    // -j stores the file without its directory, so the entry name is plain "adatok.zdb"; -9
    // chooses the strongest deflate level.
    ASSERT_EQ(run("zip", {"-q", "-9", "-j", archive, db()}, &out), 0) << out.toStdString();
    ASSERT_TRUE(OpenDatabaseIn(*dm, data()));
    open();
    // Removing the vehicle and the second company means the restore has to bring both back.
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
    // The raw bytes of the good archive; the "truncated" case writes the first half of them.
    const QByteArray goodBytes = readFile(good);
    // A plain copy of the database in the work directory, which the crafted variants start from.
    const QString copy = work.filePath("adatok.zdb");
    ASSERT_TRUE(QFile::copy(db(), copy));

    // A database of a newer version, one of another program (sealed alike, a table missing), one sealed
    // with another password, and one with damaged pages.
    ASSERT_TRUE(QFile::copy(copy, work.filePath("ujabb.zdb")));
    // A schema version above any this code knows.
    sqlOn(work.filePath("ujabb.zdb"), "UPDATE meta SET value='99' WHERE key='schema_version'");
    ASSERT_TRUE(QFile::copy(copy, work.filePath("idegen.zdb")));
    // Missing a table, it is expected to be refused as NoDatabase.
    sqlOn(work.filePath("idegen.zdb"), "DROP TABLE soforok");
    QTemporaryDir other;
    // A database built from the delivered schema, but made with a different password than the
    // table password the others use.
    db::Database::create(other.filePath("adatok.zdb"), QString::fromUtf8(kDeliveredSchemaSql), "masik-jelszo");
    QByteArray damaged = readFile(copy);
    // Needs more than three blocks of 4096 bytes, so that several of them are overwritten.
    ASSERT_GT(damaged.size(), 4096 * 3);
    // Starting at offset 4096, 8 bytes at each 4096-byte step are overwritten; the first 4096
    // bytes stay as they were. With 16384 bytes this hits offsets 4096, 8192 and 12288.
    for (int i = 4096; i < damaged.size(); i += 4096) damaged.replace(i, 8, QByteArray(8, '\xA5'));
    writeFile(work.filePath("serult.zdb"), damaged);

    // name labels the failures; message is the uzenet the refusal must carry; make writes the
    // archive to the path it is given.
    struct Case {
        const char* name;
        int message;
        std::function<void(const QString&)> make;
    };
    // Each archive holds the good database where a case needs one, so the refusal must come from
    // the added entry. "missing file" writes nothing at all, so the path it gets does not exist.
    const std::vector<Case> cases{
        {"not a zip", T_arhivum::NotZip, [](const QString& a) { writeFile(a, "ez nem zip, csak szoveg"); }},
        {"truncated", T_arhivum::NotZip,
         [&](const QString& a) { writeFile(a, goodBytes.left(goodBytes.size() / 2)); }},
        {"../x", T_arhivum::NotPlainName,
         [&](const QString& a) {
             pythonZip(a, {"adatok.zdb=" + copy, "../x:x"});
         }},
        {"/tmp/x", T_arhivum::NotPlainName,
         [&](const QString& a) {
             pythonZip(a, {"adatok.zdb=" + copy, "/tmp/x:x"});
         }},
        {"sub/x", T_arhivum::NotPlainName,
         [&](const QString& a) {
             pythonZip(a, {"adatok.zdb=" + copy, "sub/x:x"});
         }},
        {"symlink", T_arhivum::NotPlainName,
         [&](const QString& a) {
             // A Unix entry (create_system 3) whose mode bits mark it as a symbolic link, stored
             // beside the database.
             pythonZip(a, {"adatok.zdb=" + copy},
                       "i = zipfile.ZipInfo('link'); i.create_system = 3; i.external_attr = 0o120777 << 16\n"
                       "z.writestr(i, '/etc/passwd')\n");
         }},
        {"compression bomb", T_arhivum::TooLarge,
         [&](const QString& a) {
             // 200 MiB of zeros packs down to very little, but would be large if unpacked.
             pythonZip(a, {"adatok.zdb=" + copy}, "z.writestr('bomba', bytes(200 * 1024 * 1024))\n");
         }},
        {"many small bombs", T_arhivum::TooLarge,
         [&](const QString& a) {
             // Forty entries, each one byte under 1 MiB, about 40 MiB together.
             pythonZip(a, {"adatok.zdb=" + copy},
                       "for i in range(40): z.writestr('szemet%d' % i, bytes(1024 * 1024 - 1))\n");
         }},
        {"20000 entries", T_arhivum::TooLarge,
         [&](const QString& a) {
             // Twenty thousand empty entries: the size is tiny, only the count is large.
             pythonZip(a, {"adatok.zdb=" + copy}, "for i in range(20000): z.writestr('u%d' % i, b'')\n");
         }},
        {"names alike but for case", T_arhivum::NotPlainName,
         [&](const QString& a) {
             // Two names that differ only in case; on a case-insensitive file system they would
             // write to the same file.
             pythonZip(a, {"adatok.zdb=" + copy, "Jegyzet.txt:x", "jegyzet.TXT:y"});
         }},
        {"300-character name", T_arhivum::NotPlainName,
         [&](const QString& a) {
             pythonZip(a, {"adatok.zdb=" + copy, QString(300, 'n') + ":x"});
         }},
        {"newer version", T_arhivum::NewerVersion,
         [&](const QString& a) { pythonZip(a, {"adatok.zdb=" + work.filePath("ujabb.zdb")}); }},
        {"another program's database", T_arhivum::NoDatabase,
         [&](const QString& a) { pythonZip(a, {"adatok.zdb=" + work.filePath("idegen.zdb")}); }},
        {"no database", T_arhivum::NoDatabase, [](const QString& a) { pythonZip(a, {"valami.txt:x"}); }},
        {"other password", T_arhivum::OtherPassword,
         [&](const QString& a) { pythonZip(a, {"adatok.zdb=" + other.filePath("adatok.zdb")}); }},
        {"damaged database", T_arhivum::Damaged,
         [&](const QString& a) { pythonZip(a, {"adatok.zdb=" + work.filePath("serult.zdb")}); }},
        {"missing file", T_arhivum::NotZip, [](const QString&) {}},
    };
    // A third company sets the untouched data apart from the archive's two, so expectOpenWith(3,
    // ...) proves each refusal left them alone.
    sql("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('33333333-3-33', 'Harmadik Kft')");
    // The bytes are read while the database is closed, so they are what is on disk, and the final
    // check compares the file after all the cases against them.
    CloseDatabase(*dm);
    const QByteArray before = readFile(db());
    ASSERT_TRUE(OpenDatabaseIn(*dm, data()));
    open();
    for (const Case& c : cases) {
        // The index of the case names its file: "not a zip" writes rossz-0.zra, and "missing
        // file", at index 16, asks for a rossz-16.zra that was never created.
        const QString archive = work.filePath(QString("rossz-%1.zra").arg(&c - cases.data()));
        c.make(archive);
        const T_arhivum_eredmeny r = ArchiveRestore(*dm, archive, {});
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.uzenet, c.message) << c.name << ": " << r.reszlet.toStdString();
        expectOpenWith(3, c.name);
        // Verify, as a command-line check would, tells the same.
        EXPECT_EQ(T_arhivum(data(), ZETU_TABLE_PASSWORD).Verify(archive).uzenet, c.message) << c.name;
        // Names that try to climb out or go into a subfolder must not appear flattened into the
        // folder as "x".
        EXPECT_FALSE(QFileInfo::exists(QDir(data()).filePath("x"))) << c.name;
        // Fails only if /tmp/x exists and holds exactly "x"; an unrelated /tmp/x with other
        // content does not count.
        EXPECT_FALSE(QFileInfo::exists("/tmp/x") && readFile("/tmp/x") == "x") << c.name;
    }
    CloseDatabase(*dm);
    EXPECT_EQ(readFile(db()), before);
    // After the cases only the database is left: no unpacked entry and no staging folder.
    EXPECT_EQ(QDir(data()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"adatok.zdb"});
    // The same checker still accepts the good archive, so the refusals above are not refusals of
    // everything.
    EXPECT_TRUE(T_arhivum(data(), ZETU_TABLE_PASSWORD).Verify(good).ok);
}

// Targets: below a regular file, inside /proc/self, in a directory that does not exist, and over
// an existing file that is not a zip.
TEST_F(Archiving, ABackupThatCannotBeWrittenSaysSoAndLeavesTheTargetAsItWas) {
    writeFile(work.filePath("fajl"), "x");
    writeFile(work.filePath("nem-zip.zra"), "egy masik fajl, nem archivum");
    const QString targets[] = {work.filePath("fajl/mentes.zra"), "/proc/self/mentes.zra",
                               work.filePath("nincs/mentes.zra"), work.filePath("nem-zip.zra")};
    for (const QString& target : targets) {
        const T_arhivum_eredmeny r = ArchiveBackup(*dm, target, {});
        EXPECT_FALSE(r.ok) << target.toStdString();
        EXPECT_EQ(r.uzenet, T_arhivum::BackupNotWritten) << target.toStdString();
        // Each failure must carry a detail text besides its message.
        EXPECT_FALSE(r.reszlet.isEmpty());
        expectOpenWith(2, "after a failed backup");
    }
    // The existing non-zip file keeps its contents.
    EXPECT_EQ(readFile(work.filePath("nem-zip.zra")), "egy masik fajl, nem archivum");
    // Only the two files made above remain: no partial archive or temporary file is left in the
    // work directory.
    EXPECT_EQ(QDir(work.path()).entryList(QDir::Files).size(), 2);
}

// A restore killed at any moment leaves a folder that opens with the old data or the new, complete.
TEST_F(Archiving, ARestoreKilledAtAnyMomentLeavesOldOrNewDataComplete) {
    // The archive holds many rows, so the new data are told from the old by their count.
    noSettlements();
    // 3000 settlements go into the archive and are then deleted, so a count of 0 means the old
    // data and 3000 the new.
    sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO telepulesek (t_telepules) SELECT 'Település ' || i FROM n");
    const QString archive = backup();
    sql("DELETE FROM telepulesek");
    CloseDatabase(*dm);
    const QByteArray oldBytes = readFile(db());
    // The child raises SIGKILL when progress first reaches each of these percents; 100 kills it
    // after the last reported step.
    for (int percent : {1, 30, 61, 70, 71, 95, 100}) {
        // Each round starts from the old database bytes, whatever the last kill left.
        writeFile(db(), oldBytes);
        QProcess child;
        // RESTORE_CHILD is the path of the separate helper program, which restores and kills
        // itself at the given percent.
        child.start(RESTORE_CHILD, {data(), archive, ZETU_TABLE_PASSWORD, QString::number(percent)});
        ASSERT_TRUE(child.waitForFinished(60000));
        // A crash exit means the kill point was reached, so the restore really was cut at that
        // moment.
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << percent;
        ASSERT_TRUE(OpenDatabaseIn(*dm, data())) << percent;
        open();
        db::Query q(dm->adatok);
        q.setSql("SELECT COUNT(*) AS n FROM telepulesek");
        q.open();
        const qint64 n = q.asInteger("n");
        q.close();
        // Any other count would mean a mixture of old and new data.
        EXPECT_TRUE(n == 0 || n == 3000) << percent << ": " << n;
        db::Query check(dm->adatok);
        check.setSql("PRAGMA integrity_check");
        check.open();
        EXPECT_EQ(check.valueAt(0).toString(), "ok") << percent;
        check.close();
        // The old data and the new both hold the two seeded companies, so the count is 2 either
        // way.
        EXPECT_EQ(companies(), 2) << percent;
        CloseDatabase(*dm);
        // The next start cleans the staging folder away; the data stay as the kill left them.
        CleanDataFolderLeftovers(data());
        EXPECT_EQ(QDir(data()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"adatok.zdb"})
            << percent;
        // The data must still open once the folder has been cleaned.
        ASSERT_TRUE(OpenDatabaseIn(*dm, data())) << percent;
        CloseDatabase(*dm);
    }
}

// Whatever another program left beside the database or is doing with it: a save cut short (a hot
// journal), a write-ahead log, a save in progress. The restore takes SQLite's exclusive lock first: it
// rolls the old file's journal back and ends its log before the new file comes, or says the data are in
// use and changes nothing. No journal of the old file is ever beside the new one.
TEST_F(Archiving, ARestoreTakesTheDatabaseFromWhatAnotherProgramLeftOrRefusesWhileItWrites) {
    // As in the kill test: the archive holds 3000 settlements and 2 companies, while the old data
    // hold 0 settlements and 3 companies.
    noSettlements();
    sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO telepulesek (t_telepules) SELECT 'Település ' || i FROM n");
    const QString archive = backup();
    sql("DELETE FROM telepulesek");
    sql("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('33333333-3-33', 'Harmadik Kft')");
    CloseDatabase(*dm);
    // Every case starts from these bytes of the old data.
    const QByteArray oldBytes = readFile(db());
    // Kept outside the cases, because "a save in progress" opens it and the loop must commit and
    // close it after the refusal.
    sqlite3* writer = nullptr;

    struct Case {
        const char* name;
        std::function<void()> leave; // what the other program leaves or holds
        bool restored;               // else refused as in use
    };
    const std::vector<Case> cases{
        {"a save cut short",
         [&] {
             QByteArray out;
             ASSERT_EQ(run("python3",
                           {"-c",
                            "import os, sqlite3, sys\n"
                            "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                            "c.execute('PRAGMA cache_size=5'); c.execute('BEGIN')\n"
                            "c.execute(\"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                            "WHERE i < 3000) "
                            "INSERT INTO telepulesek (t_telepules) SELECT printf('%0200d', i) FROM n\")\n"
                            "os._exit(0)\n",
                            db()},
                           &out),
                       0)
                 << out.toStdString();
             ASSERT_GT(QFileInfo(db() + "-journal").size(), 0);
         },
         true},
        {"a write-ahead log",
         [&] {
             // The log is made on a copy elsewhere, with the fourth company in it, and copied
             // beside the database while the connection is still open; closing it first could
             // checkpoint and remove the log.
             const QString elsewhere = work.filePath("naplos.zdb");
             QFile::remove(elsewhere);
             ASSERT_TRUE(QFile::copy(db(), elsewhere));
             sqlite3* h = nullptr;
             ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(elsewhere).constData(), &h, SQLITE_OPEN_READWRITE,
                                       nullptr),
                       SQLITE_OK);
             ASSERT_EQ(sqlite3_exec(h,
                                    "PRAGMA journal_mode=WAL; INSERT INTO cegek (c_adoszam, c_nev) "
                                    "VALUES ('44444444-4-44', 'Naplo Kft')",
                                    nullptr, nullptr, nullptr),
                       SQLITE_OK);
             ASSERT_TRUE(QFile::copy(elsewhere + "-wal", db() + "-wal"));
             sqlite3_close(h);
         },
         true},
        {"a save in progress",
         [&] {
             // BEGIN IMMEDIATE takes the write lock and keeps it across the restore, so the
             // restore must refuse with InUse.
             ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(db()).constData(), &writer, SQLITE_OPEN_READWRITE,
                                       nullptr),
                       SQLITE_OK);
             ASSERT_EQ(sqlite3_exec(writer,
                                    "BEGIN IMMEDIATE; INSERT INTO cegek (c_adoszam, c_nev) "
                                    "VALUES ('55555555-5-55', 'Iro Kft')",
                                    nullptr, nullptr, nullptr),
                       SQLITE_OK);
         },
         false},
    };
    for (const Case& c : cases) {
        writeFile(db(), oldBytes);
        c.leave();
        // Called through T_arhivum directly, because the data module is closed during these cases.
        const T_arhivum_eredmeny r = T_arhivum(data(), ZETU_TABLE_PASSWORD).Restore(archive);
        if (c.restored) {
            EXPECT_TRUE(r.ok) << c.name << ": " << r.uzenet << " " << r.reszlet.toStdString();
            // For the cases that restore, no journal, log or shared-memory file may remain beside
            // the new database.
            EXPECT_EQ(journalsBeside(db()), QStringList()) << c.name;
        } else {
            EXPECT_FALSE(r.ok) << c.name;
            EXPECT_EQ(r.uzenet, T_arhivum::InUse) << c.name << ": " << r.reszlet.toStdString();
            // After the refusal the writer can still commit, so its row lands in the old data: 3
            // companies plus one gives the 4 checked below.
            EXPECT_EQ(sqlite3_exec(writer, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK) << c.name;
            sqlite3_close(writer);
            writer = nullptr;
        }
        EXPECT_EQ(QDir(data()).entryList({"*visszatoltes*"}, QDir::Dirs | QDir::Hidden), QStringList())
            << c.name;
        ASSERT_TRUE(OpenDatabaseIn(*dm, data())) << c.name;
        open();
        db::Query q(dm->adatok);
        q.setSql("SELECT COUNT(*) AS n FROM telepulesek");
        q.open();
        // 3000 only when the archive was restored; 0 when the old data stayed.
        EXPECT_EQ(q.asInteger("n"), c.restored ? 3000 : 0) << c.name;
        q.close();
        db::Query check(dm->adatok);
        check.setSql("PRAGMA integrity_check");
        check.open();
        EXPECT_EQ(check.valueAt(0).toString(), "ok") << c.name;
        check.close();
        EXPECT_EQ(companies(), c.restored ? 2 : 4) << c.name; // the writer's row saved into the old data
        CloseDatabase(*dm);
    }
}

// A folder of every schema version we delivered restores, upgraded as the start-up upgrades it.
TEST_F(Archiving, ABackupOfAnEarlierVersionRestoresUpgraded) {
    // Closed so the copy taken next is a settled file.
    CloseDatabase(*dm);
    const QString version1 = work.filePath("adatok.zdb");
    ASSERT_TRUE(QFile::copy(db(), version1));
    // Dropping the table kmorak and the index makes the copy look like version 1.
    sqlOn(version1, "DROP TABLE kmorak; DROP INDEX nyilvantartasok_megjegyzes");
    struct Case {
        const char* name;
        const char* sql;
    };
    for (const Case& c : {Case{"version 1 recorded", "UPDATE meta SET value='1' WHERE key='schema_version'"},
                          Case{"no version recorded", "DELETE FROM meta WHERE key='schema_version'"}}) {
        // The file names come from the length of each case name: "version 1 recorded" gives
        // regi-18.zdb and "no version recorded" gives regi-19.zdb.
        const QString old = work.filePath(QString("regi-%1.zdb").arg(QString(c.name).size()));
        ASSERT_TRUE(QFile::copy(version1, old));
        sqlOn(old, c.sql);
        const QString archive = work.filePath("regi.zra");
        QFile::remove(archive);
        pythonZip(archive, {"adatok.zdb=" + old});
        // Kept to prove at the end that the restore did not change the archive.
        const QByteArray archiveBytes = readFile(archive);
        // Verify must accept an earlier version, just as the restore does.
        EXPECT_TRUE(T_arhivum(data(), ZETU_TABLE_PASSWORD).Verify(archive).ok) << c.name;
        ASSERT_TRUE(OpenDatabaseIn(*dm, data()));
        open();
        const T_arhivum_eredmeny r = ArchiveRestore(*dm, archive, {});
        ASSERT_TRUE(r.ok) << c.name << ": " << r.uzenet << " " << r.reszlet.toStdString();
        expectOpenWith(2, c.name);
        // The restored data are upgraded to the delivered version, the table dropped from the copy
        // exists again, and the schema check passes.
        EXPECT_EQ(SchemaVersion(dm->adatok), DeliveredSchema().version) << c.name;
        EXPECT_TRUE(dm->adatok.hasTable("kmorak")) << c.name;
        EXPECT_TRUE(db::checkOpenDatabase(dm->adatok, DeliveredSchema()).ok()) << c.name;
        EXPECT_EQ(dm->a_gepjarmuvek.asString("g_rendszam"), "ABC-123") << c.name;
        EXPECT_EQ(readFile(archive), archiveBytes) << c.name; // the archive itself is only read
        CloseDatabase(*dm);
    }
}

// The restore unpacks inside the data folder: it works where only the data folder may be written, and
// nothing of it appears beside the folder.
TEST_F(Archiving, ARestoreStagesInsideTheDataFolder) {
    const QString archive = backup();
    sql("DELETE FROM gepjarmuvek");
    // The folder that holds the data folder, in which no part of the restore may appear.
    const QString parent = QFileInfo(QDir::cleanPath(data())).absolutePath();
    const QDir::Filters all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    const QStringList besideBefore = QDir(parent).entryList(all);
    QStringList besideDuring;
    // Root ignores file permissions, so the read-only parent would prove nothing; the chmod is
    // skipped then.
    const bool asRoot = ::geteuid() == 0; // the file permissions do not hold for root
    if (!asRoot) {
        // A parent that cannot be written makes the restore fail if it tried to stage anything
        // beside the data folder.
        ASSERT_EQ(::chmod(QFile::encodeName(parent).constData(), 0555), 0);
    }
    const T_arhivum_eredmeny r = ArchiveRestore(*dm, archive, [&](int percent) {
        // The parent is listed once, at the first progress call of 50 or more, while the restore
        // is still running.
        if (percent >= 50 && besideDuring.isEmpty()) besideDuring = QDir(parent).entryList(all);
    });
    // Put back before the assertions, so that a failing ASSERT does not leave the parent
    // read-only; it is set to 0755, not to its earlier mode.
    if (!asRoot) ::chmod(QFile::encodeName(parent).constData(), 0755);
    ASSERT_TRUE(r.ok) << r.uzenet << " " << r.reszlet.toStdString();
    EXPECT_EQ(besideDuring, besideBefore);
    EXPECT_EQ(QDir(parent).entryList(all), besideBefore);
    expectOpenWith(2, "after the restore");
    EXPECT_EQ(dm->a_gepjarmuvek.asString("g_rendszam"), "ABC-123");
    // Only the database is left in the folder: the staging folder is gone.
    EXPECT_EQ(QDir(data()).entryList(all), QStringList{"adatok.zdb"});
}

// The free space is asked of the data folder itself, not of its parent, which may lie on another file
// system that tells nothing useful about it (a chroot without a mount table; here a full one): the data
// folder is mounted into a small, full file system, in a mount namespace of the test's own.
TEST_F(Archiving, ARestoreAsksTheDataFolderItselfForItsFreeSpace) {
    const QString archive = backup();
    sql("DELETE FROM gepjarmuvek");
    CloseDatabase(*dm);
    // Without a private user and mount namespace the test cannot build its small file system, so
    // it is skipped.
    if (run("unshare", {"-rm", "true"}) != 0) GTEST_SKIP() << "no private mount namespace here";
    const QString full = work.filePath("tele");
    ASSERT_TRUE(QDir().mkpath(full));
    QByteArray out;
    // Inside the namespace: a 64 KiB tmpfs is mounted on `full` and filled with zeros until no
    // space is left, the real data folder is bind-mounted at adat, and the child restores there.
    // Percent 101 is never reached by progress, so the child is not killed and exits 0 only if the
    // restore succeeded.
    const int status =
        run("unshare",
            {"-rm", "sh", "-c",
             "mount -t tmpfs -o size=64k none \"$1\" && mkdir \"$1/adat\" && "
             "{ cat /dev/zero > \"$1/tele\" 2>/dev/null; true; } && mount --bind \"$2\" \"$1/adat\" && "
             "exec \"$0\" \"$1/adat\" \"$3\" \"$4\" 101",
             RESTORE_CHILD, full, data(), archive, ZETU_TABLE_PASSWORD},
            &out);
    // Exit 0 means the restore found enough space, measured on the bind-mounted data folder and
    // not on the full tmpfs around it.
    EXPECT_EQ(status, 0) << out.toStdString();
    // The data are opened again outside the namespace, where the restored file is visible at its
    // usual path.
    ASSERT_TRUE(OpenDatabaseIn(*dm, data()));
    open();
    expectOpenWith(2, "after the restore");
    EXPECT_EQ(dm->a_gepjarmuvek.asString("g_rendszam"), "ABC-123");
}

// A database that is a link to a file elsewhere: the backup stores the file, the restore writes into it,
// and the link stays. A link that leads nowhere is nothing to back up or to restore into.
TEST_F(Archiving, ADatabaseLinkIsFollowedAndKept) {
    CloseDatabase(*dm);
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("valodi.zdb");
    // The real file is moved elsewhere and the database path becomes a symbolic link to it.
    ASSERT_TRUE(QFile::rename(db(), target));
    ASSERT_TRUE(QFile::link(target, db()));
    ASSERT_TRUE(OpenDatabaseIn(*dm, data()));
    open();

    const QString archive = work.filePath("mentes.zra");
    const T_arhivum_eredmeny saved = ArchiveBackup(*dm, archive, {});
    ASSERT_TRUE(saved.ok) << saved.uzenet << " " << saved.reszlet.toStdString();
    // Only the database is in the folder, so one file is stored.
    EXPECT_EQ(saved.fajlok, 1);
    QByteArray out;
    EXPECT_EQ(run("unzip", {"-p", archive, "adatok.zdb"}, &out), 0);
    // The archive holds the bytes of the linked file.
    EXPECT_EQ(out, readFile(target));

    dm->a_cegek.last();
    sql("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('33333333-3-33', 'Harmadik Kft')");
    const T_arhivum_eredmeny back = ArchiveRestore(*dm, archive, {});
    ASSERT_TRUE(back.ok) << back.uzenet << " " << back.reszlet.toStdString();
    expectOpenWith(2, "after the restore");
    // The link itself stays, with the same target, and the restored bytes are written into that
    // target.
    EXPECT_TRUE(QFileInfo(db()).isSymLink());
    EXPECT_EQ(QFileInfo(db()).symLinkTarget(), target);
    EXPECT_EQ(readFile(target), out);
    const QDir::Filters all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    // Nothing is staged or left beside the target either.
    EXPECT_EQ(QDir(elsewhere.path()).entryList(all), QStringList{"valodi.zdb"});
    EXPECT_EQ(QDir(data()).entryList(all), QStringList{"adatok.zdb"});

    CloseDatabase(*dm);
    // The link now leads nowhere.
    ASSERT_TRUE(QFile::remove(target));
    T_arhivum job(data(), ZETU_TABLE_PASSWORD);
    const T_arhivum_eredmeny nothing = job.Backup(work.filePath("ures.zra"));
    EXPECT_FALSE(nothing.ok);
    EXPECT_EQ(nothing.uzenet, T_arhivum::NothingToSave);
    // A backup with nothing to store creates no archive file.
    EXPECT_FALSE(QFileInfo::exists(work.filePath("ures.zra")));
    const T_arhivum_eredmeny refused = job.Restore(archive);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.uzenet, T_arhivum::DatabaseLink);
    EXPECT_TRUE(QFileInfo(db()).isSymLink());
    // The refused restore does not create the missing target.
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_EQ(QDir(data()).entryList(all), QStringList{"adatok.zdb"});
}

// Our work files (the writer lock, the build's copy, a repair's new file, journals, staging folders) are
// never stored by a backup, and never put into the folder by a restore, nor do they make a verify and a
// restore of one archive disagree.
TEST_F(Archiving, WorkFilesStayOutOfBackupsAndRestores) {
    CloseDatabase(*dm);
    writeFile(QDir(data()).filePath("jegyzet.txt"), "sajat");
    // The writer lock file of the data, with its own contents.
    writeFile(QDir(data()).filePath(kWriterLockName), "zar");
    // A hard link, so the ".uj" file has the same bytes as the database without a copy.
    ASSERT_EQ(::link(QFile::encodeName(db()).constData(), QFile::encodeName(db() + ".uj").constData()), 0);
    writeFile(db() + ".javitas", "felbemaradt javitas");
    writeFile(db() + "-journal", "");
    // A staging folder left inside the data folder, holding a file of its own.
    ASSERT_TRUE(QDir(data()).mkpath(".visszatoltes-abc123/uj"));
    writeFile(QDir(data()).filePath(".visszatoltes-abc123/uj/adatok.zdb"), "felbemaradt");
    const QString archive = work.filePath("mentes.zra");
    // Run without the data module, which was closed above.
    const T_arhivum_eredmeny saved = T_arhivum(data(), ZETU_TABLE_PASSWORD).Backup(archive);
    ASSERT_TRUE(saved.ok) << saved.reszlet.toStdString();
    EXPECT_EQ(saved.fajlok, 2);
    QByteArray out;
    EXPECT_EQ(run("unzip", {"-Z1", archive}, &out), 0);
    // Only the database and the note are stored, not one of the work files made above.
    EXPECT_EQ(out, "adatok.zdb\njegyzet.txt\n");

    // An archive made by other means holds them all.
    const QString copy = work.filePath("adatok.zdb");
    ASSERT_TRUE(QFile::copy(db(), copy));
    const QString foreign = work.filePath("idegen.zra");
    // An archive made outside this code that holds every work-file name as well as the database
    // and the note.
    pythonZip(foreign,
              {"adatok.zdb=" + copy, "jegyzet.txt:az archivume", QString(kWriterLockName) + ":idegen zar",
               "adatok.zdb.uj:x", "adatok.zdb.javitas:x", "adatok.zdb-wal:x", "adatok.zdb-shm:x",
               "adatok.zdb-journal:x", ".visszatoltes-zzzzzz:x"});
    // The leftovers are removed from the folder first, so the listing after the restore shows what
    // the restore wrote beside the lock file.
    for (const char* name : {"adatok.zdb.uj", "adatok.zdb.javitas", "adatok.zdb-journal"})
        QFile::remove(QDir(data()).filePath(name));
    ASSERT_TRUE(QDir(QDir(data()).filePath(".visszatoltes-abc123")).removeRecursively());
    T_arhivum job(data(), ZETU_TABLE_PASSWORD);
    const T_arhivum_eredmeny verified = job.Verify(foreign);
    EXPECT_TRUE(verified.ok) << verified.uzenet << " " << verified.reszlet.toStdString();
    const T_arhivum_eredmeny restored = job.Restore(foreign);
    EXPECT_TRUE(restored.ok) << restored.uzenet << " " << restored.reszlet.toStdString();
    // Verify and restore must agree: both count only the database and the note.
    EXPECT_EQ(verified.fajlok, 2);
    EXPECT_EQ(restored.fajlok, 2);
    EXPECT_EQ(QDir(data()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              (QStringList{"adatok.zdb", kWriterLockName, "jegyzet.txt"}));
    // The lock file in the folder keeps its contents; the archive's entry of that name is not
    // written.
    EXPECT_EQ(readFile(QDir(data()).filePath(kWriterLockName)), "zar");
    // The note in the archive replaces the folder's own note.
    EXPECT_EQ(readFile(QDir(data()).filePath("jegyzet.txt")), "az archivume");
    ASSERT_TRUE(OpenDatabaseIn(*dm, data()));
    open();
    expectOpenWith(2, "after the restore");
}

// What stopped jobs left goes at the next start; the data, their journals and the lock file stay.
TEST_F(Archiving, LeftoversOfStoppedJobsAreCleanedAway) {
    CloseDatabase(*dm);
    const QDir folder(data());
    const QString parent = QFileInfo(QDir::cleanPath(data())).absolutePath();
    writeFile(folder.filePath("jegyzet.txt"), "sajat");
    // The lock file and the journal must survive the cleaning.
    writeFile(folder.filePath(kWriterLockName), "");
    writeFile(db() + "-journal", "");
    // A hard link to the database, so removing it later must leave the database bytes as they
    // were.
    ASSERT_EQ(::link(QFile::encodeName(db()).constData(), QFile::encodeName(db() + ".uj").constData()), 0);
    writeFile(db() + ".javitas", "felbemaradt javitas");
    // A staging folder whose file is another hard link to the database.
    ASSERT_TRUE(folder.mkpath(".visszatoltes-abc123/elozo"));
    ASSERT_EQ(::link(QFile::encodeName(db()).constData(),
                     QFile::encodeName(folder.filePath(".visszatoltes-abc123/elozo/adatok.zdb")).constData()),
              0);
    // A staging folder beside the data folder, and an unrelated folder that must stay.
    ASSERT_TRUE(QDir(parent).mkpath(".adat-visszatoltes-qwerty/sub"));
    ASSERT_TRUE(QDir(parent).mkpath("masik-mappa"));
    const QByteArray before = readFile(db());

    // The four removed are the ".uj" link, the ".javitas" file, the staging folder inside the data
    // folder and the one beside it.
    const QStringList removed = CleanDataFolderLeftovers(data());
    EXPECT_EQ(removed.size(), 4) << removed.join(", ").toStdString();
    const QDir::Filters all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    EXPECT_EQ(folder.entryList(all),
              (QStringList{"adatok.zdb", "adatok.zdb-journal", kWriterLockName, "jegyzet.txt"}));
    EXPECT_FALSE(QFileInfo::exists(QDir(parent).filePath(".adat-visszatoltes-qwerty")));
    EXPECT_TRUE(QFileInfo::exists(QDir(parent).filePath("masik-mappa")));
    // Removing the two hard links leaves the database content unchanged.
    EXPECT_EQ(readFile(db()), before);

    // A database that is a link: its repair and restore leftovers beside the file it names go too.
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("valodi.zdb");
    ASSERT_TRUE(QFile::rename(db(), target));
    ASSERT_TRUE(QFile::link(target, db()));
    // Leftovers beside the file the link names, together with an unrelated file that must stay.
    writeFile(target + ".javitas", "x");
    ASSERT_TRUE(QDir(elsewhere.path()).mkpath(".visszatoltes-xyz789/uj"));
    writeFile(elsewhere.filePath("mas.txt"), "marad");
    // Two are removed: the ".javitas" and the staging folder beside the target; mas.txt stays.
    EXPECT_EQ(CleanDataFolderLeftovers(data()).size(), 2);
    EXPECT_EQ(QDir(elsewhere.path()).entryList(all), (QStringList{"mas.txt", "valodi.zdb"}));
    EXPECT_EQ(readFile(target), before);
    ASSERT_TRUE(OpenDatabaseIn(*dm, data()));
    open();
    expectOpenWith(2, "after cleaning");
}

} // namespace
