/*
 * Tests the settings service, a set of handle-free functions that work on one open settings file
 * at a time. SettingsFileNameFor derives the file name from a program path, and OpenSettings
 * selects that file. ReadString, ReadBool and ReadInteger read a key with its own default, and the
 * Write functions put each change on disk at once, reporting success. After CloseSettings, or
 * before any OpenSettings, reads give defaults and writes return false.
 */
#include "services/konf_rutinok.h"
#include "services/program_dir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

namespace k = konf_kulcsok;

// The .zrk ending replaces a trailing .exe of the file name, in any letter case. Otherwise .zrk is
// appended, so an .exe in a folder name or before another extension is kept.
TEST(SettingsFileNameFor, ReplacesTheExeExtensionOfTheProgramOnly) {
    const struct {
        const char* program;
        const char* settings;
    } cases[] = {
        {"/opt/zetu/zetu_prg.exe", "/opt/zetu/zetu_prg.zrk"},
        {"/opt/zetu/zetu_prg.EXE", "/opt/zetu/zetu_prg.zrk"},
        {"/opt/zetu/zetu_prg.ExE", "/opt/zetu/zetu_prg.zrk"},
        {"/opt/zetu/zetu_prg", "/opt/zetu/zetu_prg.zrk"},
        {"/opt/zetu.EXE/zetu_prg", "/opt/zetu.EXE/zetu_prg.zrk"},
        {"/opt/Zetu.Exe/zetu_kar.exe", "/opt/Zetu.Exe/zetu_kar.zrk"},
        {"/opt/zetu/zetu_prg.exe.bak", "/opt/zetu/zetu_prg.exe.bak.zrk"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SettingsFileNameFor(c.program), c.settings) << c.program;
}

class Settings : public ::testing::Test {
protected:
    // The settings functions take no handle, so each test closes the file to keep the next one
    // from inheriting it.
    void TearDown() override { CloseSettings(); }

    QString program() const { return dir.filePath("zetu_prg"); }
    QString settingsFile() const { return dir.filePath("zetu_prg.zrk"); }
    void writeSettings(const QByteArray& bytes) const {
        QFile file(settingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray settingsOnDisk() const {
        QFile file(settingsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Every key of the settings file read with its own default.
    static QStringList allValues() {
        // The order matches the expected lists in the tests: data folder, language, colour scheme,
        // the three switches, then the menu number.
        return {ReadString(k::adat),
                ReadString(k::nyelv),
                ReadString(k::szin),
                QString::number(ReadBool(k::zetu_oda_vissza)),
                QString::number(ReadBool(k::zetu_allomasok)),
                QString::number(ReadBool(k::zetu_celok)),
                QString::number(ReadInteger(k::egyeb_menu))};
    }

    QTemporaryDir dir;
};

// The running program's settings file: beside it in a portable program folder (one that holds nyelv/),
// else in the user's configuration folder.
TEST_F(Settings, OpenWithoutPathUsesTheRunningProgram) {
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // The variable is saved and restored so that the redirected configuration folder affects only
    // this test.
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
    SetProgramDir(dir.path());
    OpenSettings();
    // Without a nyelv folder beside the program, the file goes into the zetu subfolder of the
    // configuration folder, named after the running program.
    EXPECT_EQ(SettingsFileName(), dir.filePath("config/zetu/" + name + ".zrk"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("nyelv"));
    OpenSettings();
    EXPECT_EQ(SettingsFileName(), dir.filePath(name + ".zrk"));
    // Clearing the program folder keeps later tests from seeing this temporary one.
    SetProgramDir(QString());
    if (savedConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", savedConfig);
}

TEST_F(Settings, MissingFileGivesTheDefaultsOfEveryKey) {
    OpenSettings(program());
    EXPECT_EQ(SettingsFileName(), settingsFile());
    EXPECT_EQ(allValues(), QStringList({"", "", "", "1", "1", "1", "4"}));
    // Opening only reads; the file is created by the first write.
    EXPECT_FALSE(QFile::exists(settingsFile()));
}

TEST_F(Settings, FileWithOnlyAnEmptyDataFolderBehavesLikeNoFile) {
    OpenSettings(program());
    const QStringList withoutFile = allValues();
    writeSettings("[ALAPERTELEZETT]\r\nadat=\r\n");
    EXPECT_EQ(allValues(), withoutFile);
}

TEST_F(Settings, ReadsKeysWhateverTheirCase) {
    // Section and key names match in any case, and 0x8 is read as hexadecimal. zetu_oda_vissza is
    // absent, so it keeps its default of true.
    writeSettings("[alapertelezett]\nADAT=D:\\zetu\\adat\nNyelv=angol\n"
                  "[Beallitasok]\nZETU_CELOK=0\nEgyeb_Menu=0x8\n");
    OpenSettings(program());
    EXPECT_EQ(ReadString(k::adat), "D:\\zetu\\adat");
    EXPECT_EQ(ReadString("ALAPERTELEZETT", "nyelv", ""), "angol");
    EXPECT_FALSE(ReadBool(k::zetu_celok));
    EXPECT_TRUE(ReadBool(k::zetu_oda_vissza));
    EXPECT_EQ(ReadInteger(k::egyeb_menu), 8);
}

TEST_F(Settings, WritesReachTheDiskAtOnce) {
    OpenSettings(program());
    ASSERT_TRUE(WriteString(k::szin, QStringLiteral("sötét")));
    // The first write creates the file with its section header, LF line ends and UTF-8 text.
    EXPECT_EQ(settingsOnDisk(), QStringLiteral("[ALAPERTELEZETT]\nszin=sötét\n").toUtf8());
    ASSERT_TRUE(WriteBool(k::zetu_allomasok, false));
    ASSERT_TRUE(WriteInteger(k::egyeb_menu, 9));
    ASSERT_TRUE(WriteString("ALAPERTELEZETT", "nyelv", "angol"));
    // Booleans are stored as 0 or 1 and integers in decimal.
    EXPECT_TRUE(settingsOnDisk().contains("zetu_allomasok=0\negyeb_menu=9\n"));

    CloseSettings();
    OpenSettings(program());
    EXPECT_EQ(allValues(), QStringList({"", "angol", QStringLiteral("sötét"), "1", "0", "1", "9"}));
}

TEST_F(Settings, ValuesWrittenElsewhereAreReadAtOnce) {
    OpenSettings(program());
    EXPECT_EQ(ReadString(k::nyelv), "");
    writeSettings("[ALAPERTELEZETT]\nnyelv=angol\n");
    // Reads are not cached, so a change made by another writer shows on the next read.
    EXPECT_EQ(ReadString(k::nyelv), "angol");
}

TEST_F(Settings, WithoutAnOpenFileReadsGiveDefaultsAndWritesAreLost) {
    EXPECT_EQ(SettingsFileName(), "");
    EXPECT_EQ(ReadInteger(k::egyeb_menu), 4);
    EXPECT_EQ(ReadString("ALAPERTELEZETT", "nyelv", "magyar"), "magyar");
    EXPECT_FALSE(WriteBool(k::zetu_celok, false));
    OpenSettings(program());
    CloseSettings();
    EXPECT_FALSE(WriteString(k::szin, "zöld"));
    EXPECT_FALSE(QFile::exists(settingsFile()));
}

TEST_F(Settings, RefusedWriteIsLostWithoutError) {
    // The folder does not exist, so the write returns false and the later read still gives the
    // default.
    OpenSettings(dir.filePath("no such folder/zetu_prg"));
    EXPECT_FALSE(WriteString(k::szin, "zöld"));
    EXPECT_EQ(ReadString(k::szin), "");
}

// A settings file that is a link to the database: the program's writes and its exit leave the database as
// it was, byte for byte.
TEST_F(Settings, ALinkToTheDatabaseIsNeverWrittenThrough) {
    QFile database(dir.filePath("adatok.zdb"));
    ASSERT_TRUE(database.open(QIODevice::WriteOnly));
    // A 16-byte header (the literal plus its terminating zero) is followed by 4096 filler bytes,
    // so any write through the link would change the compared content.
    QByteArray bytes = QByteArray("SQLite format 3\0", 16);
    for (int i = 0; i < 4096; ++i)
        bytes.append(char(i * 7));
    database.write(bytes);
    database.close();
    ASSERT_TRUE(QFile::link(database.fileName(), settingsFile()));

    OpenSettings(program());
    EXPECT_FALSE(WriteString(k::szin, "zöld"));
    EXPECT_FALSE(WriteBool(k::zetu_celok, false));
    EXPECT_FALSE(WriteInteger(k::egyeb_menu, 2));
    CloseSettings();

    ASSERT_TRUE(database.open(QIODevice::ReadOnly));
    EXPECT_EQ(database.readAll(), bytes);
    // The settings path is still the link itself and has not been replaced by a regular file.
    EXPECT_TRUE(QFileInfo(settingsFile()).isSymLink());
}

} // namespace
