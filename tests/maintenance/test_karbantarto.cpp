/*
 * Tests the maintenance window, which opens either the data folder beside the program or the one
 * named in the settings. It runs repair or optimisation over each table of Tablak() and writes a
 * log framed by a start line and an end line, with one fixed-width line per table between them.
 * Engine errors, damaged or locked files and a folder held by another program are reported through
 * the message service, which the fixture's ScriptedMessages collects so tests can count them.
 * SetUp points the program directory at a fresh ProgramFolder, and each test builds its window
 * only after shaping that folder, since the window opens the database as it is built.
 */
#include "DamagedFiles.h"
#include "LockHolder.h"
#include "ProgramFolder.h"
#include "controls/TlfcButton.h"
#include "controls/TlfcMemo.h"
#include "controls/TlfcProgressBar.h"
#include "engine/db/FolderLock.h"
#include "engine/db/Statement.h"
#include "maintenance/karbantarto.h"
#include "services/konf_rutinok.h"
#include "services/lfcDialogs.h"
#include "services/program_dir.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

class Tool : public ::testing::Test {
protected:
    // A folder that could not be made stops the test before the program directory points at it.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        SetProgramDir(folder.path());
    }
    // Cleared so no later test finds this test's folder, which goes away with the fixture.
    void TearDown() override { SetProgramDir(QString()); }
    // An empty log still splits into one empty entry, so a test that needs "nothing written"
    // checks the plain text instead.
    QStringList logLines(const T_karbantarto& w) { return w.Naplo()->toPlainText().split('\n'); }
    // Writes a screenshot only when ZETU_SCREENSHOTS names a folder; otherwise nothing happens.
    static void save(QWidget& w, const QString& name) {
        if (const QByteArray dir = qgetenv("ZETU_SCREENSHOTS"); !dir.isEmpty())
            w.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name));
    }

    ProgramFolder folder;
    ScriptedMessages messages;
};

// The part before the status is 33 characters for every name: 35 - 2 for "OK" and 37 - 4 for
// "HIBA". For "cegek" that is 12 spaces, 5 letters, 15 spaces and a tab, 12 + 5 + 15 + 1 = 33.
TEST_F(Tool, LinesHaveTheirFixedWidthForEveryTable) {
    for (const auto& t : T_karbantarto::Tablak()) {
        EXPECT_EQ(T_karbantarto::NaploSor(t.nev, "OK").size(), 35);
        EXPECT_EQ(T_karbantarto::NaploSor(t.nev, "HIBA").size(), 37);
    }
    EXPECT_EQ(T_karbantarto::Tablak().size(), 14); // the twelve, the odometer readings and the refuellings
    EXPECT_TRUE(T_karbantarto::NaploSor("cegek", "OK")
                    .startsWith(QString(12, ' ') + "cegek" + QString(15, ' ') + "\t"));
}

TEST_F(Tool, WithoutSettingsItRepairsAndOptimisesTheFolderBesideIt) {
    T_karbantarto w;
    EXPECT_TRUE(w.Adat().isOpen());
    EXPECT_EQ(QDir(w.Adat().directory()).canonicalPath(), QDir(folder.dataDir()).canonicalPath());
    // The three runs add to one log, so their lines follow one another.
    w.RepairAll();
    w.OptimizeAll();
    w.RepairAll();
    const QStringList lines = logLines(w);
    // With 14 tables a run is 16 lines, and the three runs make 48.
    const int tables = int(T_karbantarto::Tablak().size()), run = tables + 2; // framed by two lines
    ASSERT_EQ(lines.size(), 3 * run);
    EXPECT_EQ(lines[0], QString::fromUtf8("--------==== ADATBÁZIS JAVÍTÁS MEGKEZDVE ====--------"));
    EXPECT_EQ(lines[run - 1], QString::fromUtf8("--------==== ADATBÁZIS JAVÍTÁS BEFEJEZVE ====--------"));
    EXPECT_EQ(lines[run], QString::fromUtf8("----==== ADATBÁZIS OPTIMALIZÁLÁS MEGKEZDVE ====----"));
    EXPECT_EQ(lines[2 * run], lines[0]); // the second repair run stays beside the first
    // Line i of a run belongs to table i - 1, so the log keeps the order of Tablak().
    for (int i = 1; i <= tables; ++i) {
        EXPECT_EQ(lines[i], T_karbantarto::NaploSor(T_karbantarto::Tablak()[i - 1].nev, "OK"));
        EXPECT_EQ(lines[run + i], T_karbantarto::NaploSor(T_karbantarto::Tablak()[i - 1].nev, "OK"));
    }
    // After a run the bar is back at zero, the buttons work again and no message was shown.
    EXPECT_EQ(w.Allapot()->Position(), 0);
    EXPECT_TRUE(w.Javitas()->isEnabled());
    EXPECT_TRUE(messages.shown.empty());
    w.show();
    save(w, "zetu_kar.png");
}

TEST_F(Tool, ConfiguredFolderIsUsedAndATableThatCannotBeRepairedSaysHiba) {
    const QString other = QDir(folder.path()).filePath("masik");
    // The copy gives the configured folder a working database of its own, apart from the one
    // beside the program.
    ProgramFolder::copyTree(folder.dataDir(), other);
    {
        // The settings are closed before the window is built, so it reads the folder just written.
        OpenSettings(QDir(folder.path()).filePath("zetu_prg"));
        WriteString(konf_kulcsok::adat, other);
        CloseSettings();
    }
    T_karbantarto w;
    EXPECT_EQ(QDir(w.Adat().directory()).canonicalPath(), QDir(other).canonicalPath());
    // With the table gone its repair fails, and its line says HIBA while the following tables are
    // still repaired.
    w.Adat().execute("DROP TABLE soforok");
    w.RepairAll();
    const QStringList lines = logLines(w);
    EXPECT_EQ(lines[8], T_karbantarto::NaploSor("soforok", "HIBA"));
    EXPECT_EQ(lines[9], T_karbantarto::NaploSor("tavolsagok", "OK")); // the run goes on
}

TEST_F(Tool, AnEngineErrorStopsTheRunAndLeavesTheToolUsable) {
    T_karbantarto w;
    // The file is closed and removed, so the optimisation fails on its first table, allomasok.
    w.Adat().close();
    QFile::remove(w.Adat().filePath());
    w.OptimizeAll();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.front().kind, TMessageKind::mkError);
    const QStringList lines = logLines(w);
    // The start line and the line of the table in progress stay; no closing line is written after
    // the error.
    EXPECT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.back(), T_karbantarto::NaploSor("allomasok", QStringLiteral("folyamatban...")));
    // Both buttons are enabled again, and with nothing running the window accepts closing.
    EXPECT_TRUE(w.Javitas()->isEnabled());
    EXPECT_TRUE(w.Optimalizalas()->isEnabled());
    QCloseEvent close;
    QApplication::sendEvent(&w, &close);
    EXPECT_TRUE(close.isAccepted());
}

TEST_F(Tool, ClosingIsRefusedWhileWorking) {
    T_karbantarto w;
    // The disabled repair button is what the window takes for a run in progress.
    w.Javitas()->setEnabled(false); // as during a run
    QCloseEvent close;
    QApplication::sendEvent(&w, &close);
    EXPECT_FALSE(close.isAccepted());
}

TEST_F(Tool, AMissingDataFolderIsReportedAndTheWindowStillOpens) {
    // Without the data folder, opening fails while the window is built, yet the window is still
    // made.
    QDir(folder.dataDir()).removeRecursively();
    T_karbantarto w;
    EXPECT_FALSE(w.Adat().isOpen());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.front().kind, TMessageKind::mkError);
}

TEST_F(Tool, TheProgressBarDrawsGreySegmentsInItsGreyBorder) {
    T_karbantarto w;
    TlfcProgressBar* bar = w.Allapot();
    // The bar is 11 pixels high, so row 5 runs through the middle of the segments.
    ASSERT_EQ(bar->size(), QSize(480, 11));
    bar->SetPosition(50);
    ASSERT_GT(bar->SegmentCount(), 1);
    const QImage image = bar->grab().toImage();
    auto at = [&](int x) { return QColor(image.pixel(x, 5)).name(); };
    EXPECT_EQ(at(0), "#808080");   // border
    EXPECT_EQ(at(5), "#808080");   // first segment
    EXPECT_EQ(at(9), "#d4d4d4");   // the gap after it
    EXPECT_EQ(at(12), "#808080");  // second segment
    EXPECT_EQ(at(470), "#d4d4d4"); // beyond the position
}

// The roots of two tables are overwritten: the register's rows come back from its leaves, the companies
// on the lost root are counted under their line, and the closing lines say where the damaged file is.
TEST_F(Tool, ARepairSavesWhatItCanReadAndSaysWhatWasLost) {
    T_karbantarto w;
    db::Database& d = w.Adat();
    // Two companies fit in the root page of cegek, so zeroing that page loses both of them.
    d.execute(
        "INSERT INTO cegek (c_adoszam, c_nev) VALUES ('11111111-1-11', 'Alfa'), ('22222222-2-22', 'Beta')");
    // 2500 rows spread the register over many pages, so its root only points at leaves, which stay
    // readable after the root is zeroed.
    d.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2500) "
              "INSERT INTO nyilvantartasok SELECT '11111111-1-11', 'ABC-' || (i % 5), 2024, i % 12 + 1, i % "
              "28 + 1, "
              "'2024-01-01', 'Budapest', 'Szeged', 'Tárgyalás ' || i, i % 2, 170 + i % 50, 100, 'Sofőr', "
              "NULL FROM n");
    // Reads every row with its rowid, in rowid order, so a comparison checks identifiers as well
    // as values.
    auto all = [&](const QString& table) {
        QStringList rows;
        db::Statement st(d.handle(), "SELECT rowid, * FROM " + table + " ORDER BY rowid");
        while (st.step()) {
            QStringList values;
            for (int c = 0; c < st.columnCount(); ++c)
                values << st.column(c).toString();
            rows << values.join('|');
        }
        return rows;
    };
    const QStringList register_ = all("nyilvantartasok");
    ASSERT_EQ(register_.size(), 2500);
    // Page size and root page numbers are read while the file is open. Root pages count from 1, so
    // root 3 with 4096-byte pages starts at byte 8192.
    qint64 pageSize = 0;
    QList<qint64> roots;
    {
        db::Statement ps(d.handle(), "PRAGMA page_size");
        ASSERT_TRUE(ps.step());
        pageSize = ps.columnInt64(0);
        db::Statement st(d.handle(),
                         "SELECT rootpage FROM sqlite_master WHERE name IN ('cegek', 'nyilvantartasok')");
        while (st.step())
            roots << st.columnInt64(0);
    }
    ASSERT_EQ(roots.size(), 2);
    // Closed before its bytes are overwritten, and opened again before the repair.
    d.close();
    {
        QFile f(d.filePath());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        for (qint64 root : roots) {
            f.seek((root - 1) * pageSize);
            f.write(QByteArray(int(pageSize), '\0'));
        }
    }
    d.open();
    w.RepairAll();
    const QStringList lines = logLines(w);
    // With 14 tables that is 18 lines.
    ASSERT_EQ(lines.size(), T_karbantarto::Tablak().size() + 4); // a frame, a line of losses, the kept copy
    // cegek is the second table. Its line of losses at 3 pushes nyilvantartasok to 8 and soforok
    // to 9.
    EXPECT_EQ(lines[2], T_karbantarto::NaploSor("cegek", "OK"));
    EXPECT_EQ(lines[3], QString(14, ' ') + QString::fromUtf8("megmaradt 0 sor, elveszett 2 sor"));
    EXPECT_EQ(lines[8], T_karbantarto::NaploSor("nyilvantartasok", "OK"));
    EXPECT_EQ(lines[9], T_karbantarto::NaploSor("soforok", "OK"));
    // Exactly one damaged original is kept in the data folder, under a name matching this pattern.
    const QStringList kept = QDir(folder.dataDir()).entryList({"adatok-*.serult.zdb"}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(lines[lines.size() - 2], QString::fromUtf8("A sérült adatbázis eredetije megmaradt: ") +
                                           QDir::toNativeSeparators(QDir(folder.dataDir()).filePath(kept.front())));
    EXPECT_EQ(lines.back(), QString::fromUtf8("--------==== ADATBÁZIS JAVÍTÁS BEFEJEZVE ====--------"));
    // The register comes back row for row with the same rowids, while the companies on the lost
    // root are gone.
    EXPECT_EQ(all("nyilvantartasok"), register_);
    EXPECT_TRUE(all("cegek").isEmpty());
    EXPECT_TRUE(messages.shown.empty());
}

// A data file that does not open is told apart as the trip register tells it, and keeps every byte.
TEST_F(Tool, ADataFileThatDoesNotOpenIsToldApart) {
    const QString file = QDir(folder.dataDir()).filePath(db::Database::kFileName);
    // The intact file, written back before each case so the damage of one case does not reach the
    // next.
    const QByteArray sound = damage::bytes(file);
    struct Case {
        const char* what;
        std::function<void()> damageIt;
        const char* says;
    };
    const std::vector<Case> cases{
        {"empty", [&] { damage::truncate(file, 0); }, "megsérült"},
        {"cut short", [&] { damage::truncate(file, sound.size() / 2); }, "megsérült"},
        {"garbled header", [&] { damage::overwrite(file, 0, QByteArray(32, '\x7f')); }, "megsérült"},
        {"other password",
         [&] {
             QFile::remove(file);
             // A fresh database under another password takes the data file's place.
             db::Database::create(file, "CREATE TABLE cegek (c_adoszam TEXT)", "masik");
         },
         "táblajelszó nem egyezik"},
        {"no data file", [&] { QFile::remove(file); }, "nincs adatállomány"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(f.write(sound), sound.size());
        }
        c.damageIt();
        // Taken after the damage, so comparing with it at the end shows that building the window
        // neither repaired, recreated nor deleted the file.
        const QByteArray before = damage::bytes(file);
        // Cleared for each case, since each window must report exactly once.
        messages.shown.clear();
        T_karbantarto w;
        EXPECT_FALSE(w.Adat().isOpen());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown.front().kind, TMessageKind::mkError);
        EXPECT_TRUE(messages.shown.front().text.contains(QString::fromUtf8(c.says)))
            << messages.shown.front().text.toStdString();
        EXPECT_EQ(damage::bytes(file), before);
    }
}

TEST_F(Tool, ALockedDataFileIsInUseNotAWrongPassword) {
    const QString file = QDir(folder.dataDir()).filePath(db::Database::kFileName);
    const QByteArray before = damage::bytes(file);
    // The lock stays held while the window is built. The message must say the file is in use and
    // must not blame a password.
    damage::Lock lock(file);
    ASSERT_TRUE(lock.held());
    T_karbantarto w;
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.front().kind, TMessageKind::mkError);
    EXPECT_TRUE(messages.shown.front().text.contains(QString::fromUtf8("másik program használja")));
    EXPECT_FALSE(messages.shown.front().text.contains(QString::fromUtf8("jelszó")));
    EXPECT_EQ(damage::bytes(file), before);
}

// One writer per data folder: a run is refused while another program holds the folder (the register
// deletes and updates rows by identifiers an optimisation renumbers), and holds the folder while it works.
TEST_F(Tool, ARunNeedsTheFolderToItselfAndHoldsItWhileItWorks) {
    const QString file = QDir(folder.dataDir()).filePath(db::Database::kFileName);
    T_karbantarto w;
    ASSERT_TRUE(w.Adat().isOpen());
    const QByteArray before = damage::bytes(file);
    {
        // While another program holds the folder, both runs are refused with an error naming that
        // program and its process id. They write no log line, leave both buttons enabled and leave
        // the file untouched.
        LockHolder prg(folder.dataDir(), "zetu_prg");
        ASSERT_TRUE(prg.holds());
        // Pointers to the two members, so the same checks run for each.
        for (auto run : {&T_karbantarto::OptimizeAll, &T_karbantarto::RepairAll}) {
            messages.shown.clear();
            (w.*run)();
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown.front().kind, TMessageKind::mkError);
            EXPECT_TRUE(messages.shown.front().text.contains(QStringLiteral("zetu_prg (%1)").arg(prg.pid())))
                << messages.shown.front().text.toStdString();
            EXPECT_TRUE(w.Naplo()->toPlainText().isEmpty()); // nothing started
            EXPECT_TRUE(w.Javitas()->isEnabled());
            EXPECT_TRUE(w.Optimalizalas()->isEnabled());
        }
        EXPECT_EQ(damage::bytes(file), before);
    }
    messages.shown.clear();
    db::FolderLock other;
    std::optional<db::FolderLock::Outcome> duringRun;
    // The zero timer fires only if OptimizeAll lets events run while it works. The value it leaves
    // proves that it did, and Busy shows the folder was held at that moment.
    QTimer::singleShot(0, [&] { duringRun = other.acquire(folder.dataDir(), "zetu_cli"); });
    w.OptimizeAll();
    ASSERT_TRUE(duringRun.has_value());
    EXPECT_EQ(*duringRun, db::FolderLock::Outcome::Busy);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(other.acquire(folder.dataDir(), "zetu_cli"),
              db::FolderLock::Outcome::Held); // let go at the end
}
