/*
 * Drives T_adatmodul's start-up and shutdown against a temporary ProgramFolder and checks three
 * things: the order of steps it asks of a T_inditas, the data folder and cursors it ends with, and
 * the messages it shows. Recorder stands in for the screens and logs each call, and
 * ScriptedMessages captures the messages. The fixture points the program directory at the
 * temporary folder before each test and clears it afterwards. Settings files and extra data
 * folders are written into that folder to stage a configured folder, its fallback and each
 * failure.
 */
#include "DataFolderSql.h"
#include "ProgramFolder.h"
#include "datastore/adat_rutinok.h"
#include "datastore/adatmodul.h"
#include "engine/db/Database.h"
#include "services/konf_rutinok.h"
#include "services/lfcDialogs.h"
#include "services/nyelv_rutinok.h"
#include "services/program_dir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "zetu_config.h"

namespace {

// Records the start-up and shutdown steps in the order they run.
struct Recorder : T_inditas {
    QStringList log;
    bool languageOk = true;
    // Because of the short-circuit, with languageOk false the real language file is never loaded,
    // and the start-up sees the same false result a missing file would give.
    bool LoadStartupLanguage() override { // the program's own loading, so messages carry their texts
        log << "language";
        return languageOk && ::LoadStartupLanguage(ProgramDir());
    }
    int ScreenCount() const override { return 2; }
    void ShowSplash(int maximum) override { log << QStringLiteral("splash %1").arg(maximum); }
    void StepSplash() override { log << "step"; }
    void CloseSplash() override { log << "closeSplash"; }
    // Calls step before each of the two screens, so the log shows every "step" directly ahead of
    // its "screen".
    void CreateScreens(const std::function<void()>& step) override {
        step();
        log << "screen";
        step();
        log << "screen";
    }
    void TranslateApplication() override { log << "translate"; }
    void LoadColours() override { log << "colours"; }
    void ShowScreen(int code) override { log << QStringLiteral("show %1").arg(code); }
    void ShowMainWindow() override { log << "main"; }
    void StartWizard() override { log << "wizard"; }
    void StoreColours() override { log << "storeColours"; }
    void SaveLanguageChoice() override { log << "saveLanguage"; }
};

} // namespace

class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // The start-up finds its data folder beside the program directory, which test 95 checks
        // against folder.dataDir(), so this must be set before any T_adatmodul is built.
        SetProgramDir(folder.path());
    }
    void TearDown() override {
        // Frees the language and closes the settings before clearing the program directory, so the
        // next test starts with neither loaded.
        Languages().FreeLanguageFile();
        CloseSettings();
        SetProgramDir(QString());
    }
    QString settingsFile() const {
        // The settings file name is derived from a path inside the temporary folder that carries
        // the test executable's file name, so the settings written here belong to that folder.
        return SettingsFileNameFor(QDir(folder.path()).filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
    }
    void writeSettings(const QByteArray& text) {
        QFile f(settingsFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // A second data folder: a copy of the delivered one, or one sealed with another password.
    QString extraFolder(const QString& name, bool otherPassword) {
        // With otherPassword the folder gets a new data file holding only a cegek table, sealed
        // with "masik" rather than ZETU_TABLE_PASSWORD; otherwise it is a full copy of the
        // delivered data folder.
        const QString path = QDir(folder.path()).filePath(name);
        QDir().mkpath(path);
        if (otherPassword)
            db::Database::create(QDir(path).filePath(db::Database::kFileName), "CREATE TABLE cegek (c_adoszam TEXT)", "masik");
        else
            ProgramFolder::copyTree(folder.dataDir(), path);
        return path;
    }
    void addCompany(const QString& dir, const QString& adoszam, bool withVehicle) {
        // Opens the data file in dir with the table password and adds one company, plus a vehicle
        // with the same tax number when withVehicle is set; the first-screen tests vary exactly
        // this.
        db::Database d;
        d.setDirectory(dir);
        d.setPassword(QStringLiteral(ZETU_TABLE_PASSWORD));
        d.open();
        d.execute(QStringLiteral("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('%1', 'Ceg')").arg(adoszam));
        if (withVehicle)
            d.execute(QStringLiteral("INSERT INTO gepjarmuvek (g_c_adoszam, g_rendszam) VALUES ('%1', 'ABC-123')").arg(adoszam));
    }

    ProgramFolder folder;
    ScriptedMessages messages;
    Recorder steps;
};

TEST_F(Startup, EmptyDatabaseRunsEveryStepInOrderAndStartsTheWizard) {
    {
        // The module lives in its own block, so it is destroyed before the log is compared and
        // anything logged during destruction is included.
        T_adatmodul dm;
        ASSERT_TRUE(dm.Letrehozas(steps));
        EXPECT_TRUE(dm.a_cegek.isActive());
        EXPECT_TRUE(dm.a_korutak.isActive());
        EXPECT_EQ(QDir(dm.adatok.directory()).canonicalPath(), QDir(folder.dataDir()).canonicalPath());
        dm.Megszuntetes(steps);
        EXPECT_FALSE(dm.adatok.isOpen());
    }
    // With ScreenCount 2 the splash maximum is 3. With no company the first screen code is 34 and
    // the wizard starts. The shutdown steps storeColours and saveLanguage come last.
    EXPECT_EQ(steps.log, (QStringList{"language", "splash 3", "step", "screen", "step", "screen", "closeSplash",
                                      "translate", "colours", "show 34", "main", "wizard", "storeColours",
                                      "saveLanguage"}));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Startup, FirstCompanyDecidesTheFirstScreen) {
    struct Case {
        QStringList companies; // first in key order decides
        QList<bool> vehicles;
        QString screen;
        bool wizard;
    };
    // One company with a vehicle gives screen 1 and no wizard. With two companies the first key,
    // "11111111-1-11", has no vehicle, so screen 34 and the wizard are expected even though the
    // second company has one.
    const QList<Case> cases{
        {{"11111111-1-11"}, {true}, "show 1", false},
        {{"11111111-1-11", "22222222-2-22"}, {false, true}, "show 34", true},
    };
    for (const Case& c : cases) {
        // Each case gets its own folder and program directory, so the companies of one case never
        // reach the next; CloseSettings at the end of the body drops that folder's settings.
        ProgramFolder fresh;
        SetProgramDir(fresh.path());
        for (int i = 0; i < c.companies.size(); ++i) addCompany(fresh.dataDir(), c.companies[i], c.vehicles[i]);
        Recorder r;
        T_adatmodul dm;
        ASSERT_TRUE(dm.Letrehozas(r));
        EXPECT_TRUE(r.log.contains(c.screen)) << r.log.join(",").toStdString();
        EXPECT_EQ(r.log.contains("wizard"), c.wizard);
        dm.Megszuntetes(r);
        CloseSettings();
    }
}

TEST_F(Startup, ConfiguredFolderWinsAndABadOneFallsBackWithOneWarning) {
    const QString other = extraFolder("masik", false);
    // The configured folder holds company 33333333-3-33, so reading it as the first company proves
    // the configured folder was opened instead of the delivered one.
    addCompany(other, "33333333-3-33", true);
    writeSettings(QStringLiteral("[ALAPERTELEZETT]\nadat=%1\n").arg(other).toUtf8());
    {
        T_adatmodul dm;
        ASSERT_TRUE(dm.Letrehozas(steps));
        EXPECT_EQ(dm.a_cegek.asString("c_adoszam"), "33333333-3-33");
        dm.Megszuntetes(steps);
    }
    CloseSettings();
    const QString noCompanies = QDir(folder.path()).filePath("cegek_nelkul"); // our seal, but no cegek
    QDir().mkpath(noCompanies);
    db::Database::create(QDir(noCompanies).filePath(db::Database::kFileName), "CREATE TABLE masik (x TEXT)",
                         QStringLiteral(ZETU_TABLE_PASSWORD));
    // Each of the three bad folders (another password, a path that does not exist, a folder
    // without cegek) must bring exactly one warning naming its path and a fallback to the
    // delivered data folder.
    for (const QString& bad : {extraFolder("ures", true) /* sealed with another password */,
                               QDir(folder.path()).filePath("nincs_ilyen"), noCompanies}) {
        writeSettings(QStringLiteral("[ALAPERTELEZETT]\nadat=%1\n").arg(bad).toUtf8());
        T_adatmodul dm;
        Recorder r;
        const size_t shownBefore = messages.shown.size();
        ASSERT_TRUE(dm.Letrehozas(r));
        ASSERT_EQ(messages.shown.size(), shownBefore + 1); // the folder that did not open is named once
        EXPECT_EQ(messages.shown.back().kind, TMessageKind::mkWarning);
        EXPECT_TRUE(messages.shown.back().text.contains(QDir::toNativeSeparators(bad)));
        EXPECT_EQ(QDir(dm.adatok.directory()).canonicalPath(), QDir(folder.dataDir()).canonicalPath());
        dm.Megszuntetes(r);
        CloseSettings();
    }
    // The good configured folder showed nothing and each bad one showed one warning, giving 3.
    EXPECT_EQ(messages.shown.size(), 3u);
}

TEST_F(Startup, NoOpenableFolderShowsOneErrorAndShutsDownCleanly) {
    // With the delivered folder removed there is nothing to fall back to, so the foreign
    // configured folder is the only candidate.
    QDir(folder.dataDir()).removeRecursively();
    writeSettings(QStringLiteral("[ALAPERTELEZETT]\nadat=%1\n").arg(extraFolder("idegen", true)).toUtf8());
    T_adatmodul dm;
    EXPECT_FALSE(dm.Letrehozas(steps));
    dm.Megszuntetes(steps);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.front().kind, TMessageKind::mkError);
    // The configured folder holds another installation's data: that is what the message says.
    EXPECT_TRUE(messages.shown.front().text.startsWith(
        QString::fromUtf8("Az adatmappában egy másik telepítés adatai vannak (a táblajelszó nem egyezik)!\n")));
    // Megszuntetes still stores the colours and the language choice after a failed start, while no
    // splash, screen or cursor step runs.
    EXPECT_EQ(steps.log, (QStringList{"language", "storeColours", "saveLanguage"}));
    EXPECT_FALSE(dm.ScreensCreated());
    EXPECT_TRUE(SettingsFileName().isEmpty()); // the settings file was closed last
}

TEST_F(Startup, AMissingTableIsNamedBeforeAnyCursorOpens) {
    // Drops one table that the start-up needs from the delivered data folder.
    ExecuteIn(folder.dataDir(), "DROP TABLE korutak");
    T_adatmodul dm;
    EXPECT_FALSE(dm.Letrehozas(steps));
    dm.Megszuntetes(steps);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.front().number, 0); // the engine's own text
    EXPECT_EQ(messages.shown.front().kind, TMessageKind::mkError);
    EXPECT_TRUE(messages.shown.front().text.contains("korutak"));
    EXPECT_FALSE(dm.ScreensCreated());
    EXPECT_FALSE(dm.adatok.isOpen());
    EXPECT_EQ(steps.log, (QStringList{"language", "storeColours", "saveLanguage"}));
}

TEST_F(Startup, MissingLanguageStopsBeforeTheDatabase) {
    // Fails the language load before anything else runs.
    steps.languageOk = false;
    T_adatmodul dm;
    EXPECT_FALSE(dm.Letrehozas(steps));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.front().number, 0); // a fixed text: no language is loaded
    EXPECT_EQ(messages.shown.front().kind, TMessageKind::mkError);
    EXPECT_TRUE(messages.shown.front().text.startsWith(QString::fromUtf8("A nyelvi fájl nem érhető el!\n\nKérem")));
    // Checked before Megszuntetes: the failed language load must stop the start-up before the data
    // file is ever opened.
    EXPECT_FALSE(dm.adatok.isOpen());
    dm.Megszuntetes(steps);
    EXPECT_EQ(steps.log, (QStringList{"language", "storeColours", "saveLanguage"}));
}
