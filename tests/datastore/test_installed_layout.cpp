#include "DamagedFiles.h"
#include "DataFolderSql.h"
#include "ProgramFolder.h"
#include "datastore/adatmodul.h"
#include "datastore/konstansok.h"
#include "engine/db/Database.h"
#include "services/konf_rutinok.h"
#include "services/lfcDialogs.h"
#include "services/nyelv_rutinok.h"
#include "services/program_dir.h"
#include "zetu_config.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

// The installed layout (a package under /usr: the programs in usr/bin without nyelv/ beside them, the
// delivered files in usr/share/zetu) against the portable program folder, and the user's folders that the
// installed programs read and make.
class InstalledPlaces : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir().mkpath(bin()));
        const QString built = ProgramFolder::builtProgramDir();
        ASSERT_TRUE(QDir().mkpath(share()));
        for (const char* dir : {"nyelv", "szin", "jelentes", "adat.ures"})
            ASSERT_TRUE(ProgramFolder::copyTree(QDir(built).filePath(dir), QDir(share()).filePath(dir)))
                << dir;
        for (const char* file : {"telepulesek.csv", "zetu_prg.rtf"})
            ASSERT_TRUE(QFile::copy(QDir(built).filePath(file), QDir(share()).filePath(file))) << file;
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            saved.push_back(
                {name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
        qputenv("HOME", home().toUtf8());
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_DATA_HOME");
        SetProgramDir(bin());
    }
    void TearDown() override {
        CloseSettings();
        SetProgramDir(QString());
        for (const auto& [name, value] : saved)
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
    }
    QString bin() const { return root.filePath("usr/bin"); }
    QString share() const { return root.filePath("usr/share/zetu"); }
    QString home() const { return root.filePath("home"); }
    QString dataFile() const { return QDir(DefaultDataFolder()).filePath(db::Database::kFileName); }

    // Starts the data module as the register does; true when it started.
    bool start(std::vector<TShownMessage>* shown = nullptr) {
        ScriptedMessages messages;
        struct : T_inditas {
            bool LoadStartupLanguage() override { return ::LoadStartupLanguage(); }
        } steps;
        bool started = false;
        {
            T_adatmodul dm;
            started = dm.Letrehozas(steps);
            if (started) directory = dm.adatok.directory();
            dm.Megszuntetes(steps);
        }
        Languages().FreeLanguageFile();
        CloseSettings();
        if (shown) shown->assign(messages.shown.begin(), messages.shown.end());
        EXPECT_TRUE(shown || messages.shown.empty()) << messages.shown.front().text.toStdString();
        return started;
    }

    QTemporaryDir root;
    std::vector<std::pair<const char*, std::optional<QByteArray>>> saved;
    QString directory; // the data folder the last start opened
};

TEST_F(InstalledPlaces, EveryPlaceFollowsTheLayoutAndTheXdgFolders) {
    struct Case {
        const char* what;
        bool portable;
        const char* config; // XDG_CONFIG_HOME under the root, nullptr: unset
        const char* data;   // XDG_DATA_HOME under the root, nullptr: unset
        QString delivered, settings, dataFolder;
    };
    const QString r = root.path();
    const Case cases[] = {
        {"portable: everything beside the program", true, "cfg", "dat", r + "/usr/bin",
         r + "/usr/bin/zetu_prg", r + "/usr/bin/adat/"},
        {"installed, XDG folders unset", false, nullptr, nullptr, r + "/usr/share/zetu",
         r + "/home/.config/zetu/zetu_prg", r + "/home/.local/share/zetu/adat/"},
        {"installed, XDG folders set", false, "cfg", "dat", r + "/usr/share/zetu", r + "/cfg/zetu/zetu_prg",
         r + "/dat/zetu/adat/"},
        {"installed, XDG folders not made yet", false, "nincs/meg/cfg", "nincs/meg/dat",
         r + "/usr/share/zetu", r + "/nincs/meg/cfg/zetu/zetu_prg", r + "/nincs/meg/dat/zetu/adat/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.portable) {
            ASSERT_TRUE(QDir().mkpath(bin() + "/nyelv"));
        }
        for (const auto& [name, under] :
             {std::pair{"XDG_CONFIG_HOME", c.config}, std::pair{"XDG_DATA_HOME", c.data}}) {
            if (under) {
                qputenv(name, root.filePath(under).toUtf8());
            } else {
                qunsetenv(name);
            }
        }
        EXPECT_EQ(InstalledLayout(), !c.portable);
        EXPECT_EQ(DeliveredDir(), c.delivered);
        EXPECT_EQ(SettingsBase("zetu_prg"), c.settings);
        EXPECT_EQ(QDir::fromNativeSeparators(DefaultDataFolder()), c.dataFolder);
        QDir(bin() + "/nyelv").removeRecursively();
    }
}

// The first start makes the settings and data folders and copies the delivered database; later starts, and
// a start after the delivered files were installed again, keep the data byte for byte.
TEST_F(InstalledPlaces, TheFirstStartMakesTheDataFolderAndLaterStartsKeepIt) {
    qputenv("XDG_DATA_HOME", root.filePath("nincs/meg").toUtf8());
    ASSERT_FALSE(QFileInfo::exists(dataFile()));
    ASSERT_TRUE(start());
    EXPECT_EQ(QDir::cleanPath(directory), QDir::cleanPath(DefaultDataFolder()));
    ASSERT_TRUE(QFileInfo::exists(dataFile()));
    EXPECT_TRUE(QFileInfo(home() + "/.config/zetu").isDir());
    EXPECT_FALSE(QFileInfo::exists(dataFile() + ".uj"));

    ExecuteIn(DefaultDataFolder(), "INSERT INTO cegek (c_adoszam, c_nev) VALUES ('11111111-1-11', 'Kft')");
    const QByteArray stored = damage::bytes(dataFile());
    ASSERT_TRUE(start());
    EXPECT_EQ(damage::bytes(dataFile()), stored);
    // installed again over itself: the delivered files are replaced, the user's are not
    ASSERT_TRUE(QFile::remove(share() + "/adat.ures/adatok.zdb"));
    ASSERT_TRUE(QFile::copy(ProgramFolder::builtProgramDir() + "/adat.ures/adatok.zdb",
                            share() + "/adat.ures/adatok.zdb"));
    ASSERT_TRUE(start());
    EXPECT_EQ(damage::bytes(dataFile()), stored);
}

// A data folder named in the settings wins over the default one, which is then not made at all.
TEST_F(InstalledPlaces, ADataFolderNamedInTheSettingsWins) {
    const QString own = root.filePath("sajat");
    ASSERT_TRUE(ProgramFolder::copyTree(share() + "/adat.ures", own));
    ASSERT_TRUE(QDir().mkpath(home() + "/.config/zetu"));
    // the settings file of the running program (zetu_prg.zrk for the register)
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    QFile settings(SettingsFileNameFor(SettingsBase(name)));
    ASSERT_EQ(settings.fileName(), home() + "/.config/zetu/" + name + ".zrk");
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(QStringLiteral("[ALAPERTELEZETT]\r\nadat=%1\r\n").arg(own).toUtf8());
    settings.close();
    ASSERT_TRUE(start());
    EXPECT_EQ(QDir::cleanPath(directory), QDir::cleanPath(own));
    EXPECT_FALSE(QFileInfo::exists(QDir::cleanPath(DefaultDataFolder())));
}

// A user folder that cannot be made is named in a message: without a data folder the program does not
// start, without a settings folder it starts and says the settings are not kept. Nothing is replaced.
TEST_F(InstalledPlaces, AFolderThatCannotBeMadeIsAMessage) {
    QFile blocker(root.filePath("fajl"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("not a folder");
    blocker.close();
    CloseSettings();
    OpenSettings(bin() + "/x");
    ASSERT_TRUE(LoadStartupLanguage());
    const QString unmadeText = GetLanguageText(konstansok::UZENET_FELHASZNALOI_MAPPA).section("/e", 0, 0);
    Languages().FreeLanguageFile();
    CloseSettings();
    ASSERT_FALSE(unmadeText.isEmpty());

    qputenv("XDG_DATA_HOME", root.filePath("fajl").toUtf8());
    std::vector<TShownMessage> shown;
    EXPECT_FALSE(start(&shown));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, TMessageKind::mkError);
    EXPECT_TRUE(shown[0].text.startsWith(unmadeText)) << shown[0].text.toStdString();
    EXPECT_TRUE(shown[0].text.contains(QDir::toNativeSeparators(root.filePath("fajl/zetu/adat"))))
        << shown[0].text.toStdString();
    EXPECT_EQ(damage::bytes(root.filePath("fajl")), QByteArray("not a folder"));

    qunsetenv("XDG_DATA_HOME");
    qputenv("XDG_CONFIG_HOME", root.filePath("fajl").toUtf8());
    shown.clear();
    EXPECT_TRUE(start(&shown));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, TMessageKind::mkWarning);
    EXPECT_TRUE(shown[0].text.contains(QDir::toNativeSeparators(root.filePath("fajl/zetu"))))
        << shown[0].text.toStdString();
    EXPECT_TRUE(QFileInfo::exists(dataFile()));

    // the delivered database missing: the data folder stays empty and the message names the file
    qunsetenv("XDG_CONFIG_HOME");
    qputenv("XDG_DATA_HOME", root.filePath("masik").toUtf8());
    ASSERT_TRUE(QFile::remove(share() + "/adat.ures/adatok.zdb"));
    shown.clear();
    EXPECT_FALSE(start(&shown));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.contains("adatok.zdb")) << shown[0].text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dataFile()));
}
