#include "DamagedFiles.h"
#include "ProgramFolder.h"
#include "controls/TlfcButton.h"
#include "controls/TlfcMemo.h"
#include "controls/TlfcProgressBar.h"
#include "engine/db/Statement.h"
#include "maintenance/karbantarto.h"
#include "services/konf_rutinok.h"
#include "services/lfcDialogs.h"
#include "services/program_dir.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

class Tool : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        SetProgramDir(folder.path());
    }
    void TearDown() override { SetProgramDir(QString()); }
    QStringList logLines(const T_karbantarto& w) { return w.Naplo()->toPlainText().split('\n'); }
    static void save(QWidget& w, const QString& name) {
        if (const QByteArray dir = qgetenv("ZETU_SCREENSHOTS"); !dir.isEmpty())
            w.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name));
    }

    ProgramFolder folder;
    ScriptedMessages messages;
};

TEST_F(Tool, LinesHaveTheirFixedWidthForEveryTable) {
    for (const auto& t : T_karbantarto::Tablak()) {
        EXPECT_EQ(T_karbantarto::NaploSor(t.nev, "OK").size(), 35);
        EXPECT_EQ(T_karbantarto::NaploSor(t.nev, "HIBA").size(), 37);
    }
    EXPECT_EQ(T_karbantarto::Tablak().size(), 12);
    EXPECT_TRUE(T_karbantarto::NaploSor("cegek", "OK").startsWith(QString(12, ' ') + "cegek" + QString(15, ' ') + "\t"));
}

TEST_F(Tool, WithoutSettingsItRepairsAndOptimisesTheFolderBesideIt) {
    T_karbantarto w;
    EXPECT_TRUE(w.Adat().isOpen());
    EXPECT_EQ(QDir(w.Adat().directory()).canonicalPath(), QDir(folder.dataDir()).canonicalPath());
    w.RepairAll();
    w.OptimizeAll();
    w.RepairAll();
    const QStringList lines = logLines(w);
    ASSERT_EQ(lines.size(), 3 * 14);
    EXPECT_EQ(lines[0], QString::fromUtf8("--------==== ADATBÁZIS JAVÍTÁS MEGKEZDVE ====--------"));
    EXPECT_EQ(lines[13], QString::fromUtf8("--------==== ADATBÁZIS JAVÍTÁS BEFEJEZVE ====--------"));
    EXPECT_EQ(lines[14], QString::fromUtf8("----==== ADATBÁZIS OPTIMALIZÁLÁS MEGKEZDVE ====----"));
    EXPECT_EQ(lines[28], lines[0]); // the second repair run stays beside the first
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(lines[i], T_karbantarto::NaploSor(T_karbantarto::Tablak()[i - 1].nev, "OK"));
        EXPECT_EQ(lines[14 + i], T_karbantarto::NaploSor(T_karbantarto::Tablak()[i - 1].nev, "OK"));
    }
    EXPECT_EQ(w.Allapot()->Position(), 0);
    EXPECT_TRUE(w.Javitas()->isEnabled());
    EXPECT_TRUE(messages.shown.empty());
    w.show();
    save(w, "zetu_kar.png");
}

TEST_F(Tool, ConfiguredFolderIsUsedAndATableThatCannotBeRepairedSaysHiba) {
    const QString other = QDir(folder.path()).filePath("masik");
    ProgramFolder::copyTree(folder.dataDir(), other);
    {
        OpenSettings(QDir(folder.path()).filePath("zetu_prg"));
        WriteString(konf_kulcsok::adat, other);
        CloseSettings();
    }
    T_karbantarto w;
    EXPECT_EQ(QDir(w.Adat().directory()).canonicalPath(), QDir(other).canonicalPath());
    w.Adat().execute("DROP TABLE soforok");
    w.RepairAll();
    const QStringList lines = logLines(w);
    EXPECT_EQ(lines[8], T_karbantarto::NaploSor("soforok", "HIBA"));
    EXPECT_EQ(lines[9], T_karbantarto::NaploSor("tavolsagok", "OK")); // the run goes on
}

TEST_F(Tool, AnEngineErrorStopsTheRunAndLeavesTheToolUsable) {
    T_karbantarto w;
    w.Adat().close();
    QFile::remove(w.Adat().filePath());
    w.OptimizeAll();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.front().kind, TMessageKind::mkError);
    const QStringList lines = logLines(w);
    EXPECT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.back(), T_karbantarto::NaploSor("allomasok", QStringLiteral("folyamatban...")));
    EXPECT_TRUE(w.Javitas()->isEnabled());
    EXPECT_TRUE(w.Optimalizalas()->isEnabled());
    QCloseEvent close;
    QApplication::sendEvent(&w, &close);
    EXPECT_TRUE(close.isAccepted());
}

TEST_F(Tool, ClosingIsRefusedWhileWorking) {
    T_karbantarto w;
    w.Javitas()->setEnabled(false); // as during a run
    QCloseEvent close;
    QApplication::sendEvent(&w, &close);
    EXPECT_FALSE(close.isAccepted());
}

TEST_F(Tool, AMissingDataFolderIsReportedAndTheWindowStillOpens) {
    QDir(folder.dataDir()).removeRecursively();
    T_karbantarto w;
    EXPECT_FALSE(w.Adat().isOpen());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.front().kind, TMessageKind::mkError);
}

// A data file that does not open is told apart as the trip register tells it, and keeps every byte.
TEST_F(Tool, ADataFileThatDoesNotOpenIsToldApart) {
    const QString file = QDir(folder.dataDir()).filePath(db::Database::kFileName);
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
        const QByteArray before = damage::bytes(file);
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
    damage::Lock lock(file);
    ASSERT_TRUE(lock.held());
    T_karbantarto w;
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.front().kind, TMessageKind::mkError);
    EXPECT_TRUE(messages.shown.front().text.contains(QString::fromUtf8("másik program használja")));
    EXPECT_FALSE(messages.shown.front().text.contains(QString::fromUtf8("jelszó")));
    EXPECT_EQ(damage::bytes(file), before);
}
