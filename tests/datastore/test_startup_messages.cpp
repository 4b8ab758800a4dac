/*
 * Checks the message that T_adatmodul's start-up shows for each reason a data folder does not
 * open, or opens only with a warning, and that the data file keeps its bytes. startUp runs one
 * Letrehozas and Megszuntetes with Steps and ScriptedMessages and returns what happened as an
 * Outcome. startUpAsAnotherUser does the same through damage::asAnotherUser and rebuilds the
 * Outcome from bytes. Expected texts come from the fixture's text, which loads the program
 * folder's language through the settings. expectStoppedWith holds the shared checks of a failed
 * start.
 */
#include "DamagedFiles.h"
#include "DataFolderSql.h"
#include "LockHolder.h"
#include "ProgramFolder.h"
#include "datastore/adatmappa.h"
#include "datastore/adatmodul.h"
#include "datastore/konstansok.h"
#include "engine/db/Database.h"
#include "engine/db/FolderLock.h"
#include "services/konf_rutinok.h"
#include "services/lfcDialogs.h"
#include "services/nyelv_rutinok.h"
#include "services/program_dir.h"
#include "zetu_config.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Loads the real language of the program folder and records the other steps.
struct Steps : T_inditas {
    QStringList log;
    bool LoadStartupLanguage() override {
        log << "language";
        // The real start-up language load decides the result; no flag here can make it fail.
        return ::LoadStartupLanguage();
    }
    void ShowSplash(int) override { log << "splash"; }
    // No screen is built and the step callback is never called; the logged "screens" only tells
    // the tests that the start-up got that far.
    void CreateScreens(const std::function<void()>&) override { log << "screens"; }
    void StoreColours() override { log << "storeColours"; }
    void SaveLanguageChoice() override { log << "saveLanguage"; }
};

// What one start-up leaves behind: whether Letrehozas returned true, the steps logged, and each
// message shown.
struct Outcome {
    bool started = false;
    QStringList log;
    std::vector<TShownMessage> shown;
};

Outcome startUp() {
    // Created before the module and destroyed after it, so messages from both Letrehozas and
    // Megszuntetes are captured; they are copied out only once the block has ended.
    ScriptedMessages messages;
    Steps steps;
    Outcome o;
    {
        T_adatmodul dm;
        o.started = dm.Letrehozas(steps);
        dm.Megszuntetes(steps);
    }
    o.log = steps.log;
    o.shown.assign(messages.shown.begin(), messages.shown.end());
    return o;
}

// The start-up as another user than root (see damage::asAnotherUser), its outcome passed back as bytes.
Outcome startUpAsAnotherUser() {
    const QByteArray in = damage::asAnotherUser([] {
        const Outcome o = startUp();
        // Encoded as "1" or "0", an ASCII record separator, the comma-joined log, then one record
        // per message: its kind as a number, an ASCII unit separator, and its text.
        QByteArray out = QByteArray(o.started ? "1" : "0") + '\x1e' + o.log.join(',').toUtf8();
        for (const auto& s : o.shown)
            out += '\x1e' + QByteArray::number(int(s.kind)) + '\x1f' + s.text.toUtf8();
        return out;
    });
    Outcome o;
    const QList<QByteArray> parts = in.split('\x1e');
    // Fewer than two records means nothing usable came back, and the default Outcome counts as not
    // started with no messages.
    if (parts.size() < 2) return o;
    o.started = parts[0] == "1";
    o.log = QString::fromUtf8(parts[1]).split(',');
    for (qsizetype i = 2; i < parts.size(); ++i) {
        const qsizetype sep = parts[i].indexOf('\x1f');
        // The message number is not passed back, so it is 0 here; the text is everything after the
        // first unit separator.
        o.shown.push_back(
            {0, QString::fromUtf8(parts[i].mid(sep + 1)), TMessageKind(parts[i].left(sep).toInt())});
    }
    return o;
}

} // namespace

class StartupMessages : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // Points the program directory at the temporary folder, so the start-up and text() both
        // use the settings, language and data folder inside it.
        SetProgramDir(folder.path());
    }
    void TearDown() override {
        CloseSettings();
        SetProgramDir(QString());
    }
    QString dataFile() const { return QDir(folder.dataDir()).filePath(db::Database::kFileName); }
    QString programPath() const {
        // A path in the temporary folder with the test executable's file name; the settings file
        // name is derived from it.
        return QDir(folder.path()).filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    }
    void writeSettings(const QString& text) {
        QFile f(SettingsFileNameFor(programPath()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    // The message's text in the language of the program folder, its placeholders filled in.
    QString text(int number, const QString& arg = {}, const QString& arg2 = {}) {
        // Opening this folder's settings lets the language choice in them, written by
        // writeSettings, decide which language is loaded; test 414 relies on that for English.
        OpenSettings(programPath());
        EXPECT_TRUE(::LoadStartupLanguage(folder.path()));
        QString t = GetLanguageText(number);
        EXPECT_FALSE(t.isEmpty()) << number;
        // Placeholders are filled only when present: with %2 both arguments go in, for example
        // program and folder for UZENET_MAPPA_FOGLALT; otherwise only %1.
        if (t.contains("%2"))
            t = t.arg(arg, arg2);
        else if (t.contains("%1"))
            t = t.arg(arg);
        // Saves the language choice and closes the settings, so the next startUp opens them
        // afresh.
        SaveLanguageChoice();
        CloseSettings();
        return t;
    }
    static void expectStoppedWith(const Outcome& o, TMessageKind kind, const QString& text) {
        EXPECT_FALSE(o.started);
        // ASSERT_EQ returns only from this helper. A failed start means exactly one message, whose
        // text starts with the expected one, since more text such as the engine's own words may
        // follow.
        ASSERT_EQ(o.shown.size(), 1u);
        EXPECT_EQ(o.shown.front().kind, kind);
        EXPECT_TRUE(o.shown.front().text.startsWith(text)) << o.shown.front().text.toStdString();
        EXPECT_EQ(o.log, (QStringList{"language", "storeColours", "saveLanguage"})); // no cursor, no screen
    }

    ProgramFolder folder;
};

// What keeps the data folder from opening is named; the data file keeps every byte.
TEST_F(StartupMessages, EachProblemOfTheDataFolderHasItsOwnMessage) {
    ExecuteIn(folder.dataDir(), "INSERT INTO cegek (c_adoszam, c_nev) VALUES ('11111111-1-11', 'Ceg')");
    // The pristine file is taken after one company is added and written back before every case, so
    // each kind of damage starts from the same bytes.
    const QByteArray sound = damage::bytes(dataFile());
    ASSERT_FALSE(sound.isEmpty());
    // The damage message takes the path of zetu_kar in the program folder, in native separators,
    // as its argument.
    const QString tool = QDir::toNativeSeparators(QDir(folder.path()).filePath("zetu_kar"));
    struct Case {
        const char* what;
        std::function<void()> damageIt;
        int number;
        QString arg;
    };
    const std::vector<Case> cases{
        {"table page overwritten",
         [&] { ASSERT_TRUE(damage::overwritePage(dataFile(), damage::rootPage(dataFile(), "cegek"))); },
         konstansok::UZENET_ADAT_SERULT, tool},
        {"cut short", [&] { damage::truncate(dataFile(), sound.size() / 2); }, konstansok::UZENET_ADAT_SERULT,
         tool},
        {"garbled header", [&] { damage::overwrite(dataFile(), 0, QByteArray(100, '\x01')); },
         konstansok::UZENET_ADAT_SERULT, tool},
        {"other installation",
         [&] {
             QFile::remove(dataFile());
             db::Database::create(dataFile(), "CREATE TABLE cegek (c_adoszam TEXT)", "masik");
         },
         konstansok::UZENET_ADAT_IDEGEN,
         {}},
        {"calendar table dropped", [&] { ExecuteIn(folder.dataDir(), "DROP TABLE naptar"); },
         konstansok::UZENET_TABLA_HIANYZIK, "naptar"},
        {"company table dropped", [&] { ExecuteIn(folder.dataDir(), "DROP TABLE cegek"); },
         konstansok::UZENET_TABLA_HIANYZIK, "cegek"},
        {"column dropped",
         [&] { ExecuteIn(folder.dataDir(), "ALTER TABLE nyilvantartasok DROP COLUMN n_sofor"); },
         konstansok::UZENET_MEZO_HIANYZIK, "nyilvantartasok.n_sofor"},
        {"newer schema",
         [&] { ExecuteIn(folder.dataDir(), "UPDATE meta SET value='99' WHERE key='schema_version'"); },
         konstansok::UZENET_UJABB_VALTOZAT, "99"},
        {"no data file", [&] { QFile::remove(dataFile()); }, konstansok::UZENET_NINCS_ADATBAZIS, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // WriteOnly with Truncate recreates the file even after a case has removed it, so the
            // order of the cases does not matter.
            QFile f(dataFile());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(f.write(sound), sound.size());
        }
        c.damageIt();
        // Taken after the damage: the start-up must leave the damaged file exactly as it found it.
        const QByteArray before = damage::bytes(dataFile());
        expectStoppedWith(startUp(), TMessageKind::mkError, text(c.number, c.arg));
        EXPECT_EQ(damage::bytes(dataFile()), before);
        CloseSettings();
    }
}

// Damage the checks cannot see before the cursors open (a page of a table the test list does not read)
// still gets the damage message, not the engine's bare words.
TEST_F(StartupMessages, ADamagedPageFoundByTheCursorsGetsTheDamageMessage) {
    // The checks made before the cursors open do not read telepulesek, so the overwritten root
    // page of this table is found only when the cursors open.
    ExecuteIn(folder.dataDir(), "INSERT INTO telepulesek (t_telepules, t_megye) VALUES ('Pécs', 'Baranya')");
    ASSERT_TRUE(damage::overwritePage(dataFile(), damage::rootPage(dataFile(), "telepulesek")));
    const QByteArray before = damage::bytes(dataFile());
    ScriptedMessages messages;
    Steps steps;
    {
        T_adatmodul dm;
        EXPECT_FALSE(dm.Letrehozas(steps));
        // After this late failure the data file must be closed again.
        EXPECT_FALSE(dm.adatok.isOpen());
        dm.Megszuntetes(steps);
    }
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.front().kind, TMessageKind::mkError);
    const QString tool = QDir::toNativeSeparators(QDir(folder.path()).filePath("zetu_kar"));
    // text() is called only after the module is gone, so loading the expected text does not
    // disturb the run under test.
    EXPECT_TRUE(messages.shown.front().text.startsWith(text(konstansok::UZENET_ADAT_SERULT, tool)))
        << messages.shown.front().text.toStdString();
    EXPECT_FALSE(steps.log.contains("screens"));
    EXPECT_EQ(damage::bytes(dataFile()), before);
}

TEST_F(StartupMessages, DataInUseByAnotherProgramSaysSoInEnglishToo) {
    // nyelv=english makes both text() and the start-up load the English texts.
    writeSettings("[ALAPERTELEZETT]\nnyelv=english\n");
    const QByteArray before = damage::bytes(dataFile());
    // Holds a lock on the data file for the whole test, so the start-up meets a file another
    // program uses.
    damage::Lock lock(dataFile());
    ASSERT_TRUE(lock.held());
    const QString expected = text(konstansok::UZENET_ADAT_HASZNALATBAN);
    EXPECT_TRUE(expected.startsWith("The data file is in use by another program!"));
    const Outcome o = startUp();
    expectStoppedWith(o, TMessageKind::mkError, expected);
    // The expected text is only the start of the message; the engine's report that the file is
    // locked must follow it.
    EXPECT_TRUE(o.shown.front().text.contains("locked")); // the engine's own words below
    EXPECT_EQ(damage::bytes(dataFile()), before);
}

TEST_F(StartupMessages, AConfiguredFolderThatDoesNotOpenIsNamedOnceAndAdatBesideIsUsed) {
    const QString other = QDir(folder.path()).filePath("masik");
    ProgramFolder::copyTree(folder.dataDir(), other);
    const QString otherFile = QDir(other).filePath(db::Database::kFileName);
    // Overwriting the first 16 bytes with 'x' garbles the copy's header, so the configured folder
    // counts as damaged and the start-up falls back to the delivered folder.
    damage::overwrite(otherFile, 0, QByteArray(16, 'x'));
    const QByteArray before = damage::bytes(otherFile);
    writeSettings(QStringLiteral("[ALAPERTELEZETT]\nadat=%1\n").arg(other));
    const Outcome o = startUp();
    EXPECT_TRUE(o.started);
    ASSERT_EQ(o.shown.size(), 1u);
    EXPECT_EQ(o.shown.front().kind, TMessageKind::mkWarning);
    // The warning begins with the fallback message naming the configured folder in native
    // separators.
    EXPECT_TRUE(o.shown.front().text.startsWith(
        text(konstansok::UZENET_TARTALEK_MAPPA, QDir::toNativeSeparators(other))))
        << o.shown.front().text.toStdString();
    // the reason: the first line of the damage message
    EXPECT_TRUE(o.shown.front().text.contains(text(konstansok::UZENET_ADAT_SERULT, "x").section('\n', 0, 0)));
    // The screens were built, so the start-up went on with the fallback folder.
    EXPECT_TRUE(o.log.contains("screens"));
    EXPECT_EQ(damage::bytes(otherFile), before);
}

TEST_F(StartupMessages, AReadOnlyFolderIsShownWithOneWarning) {
    const QByteArray before = damage::bytes(dataFile());
    // In Qt's flag values 0x7555 gives the owner full access and everyone else read and execute.
    // The data file then becomes read-only for all, and 0x5555 leaves the data folder readable but
    // writable by no one.
    QFile(folder.path()).setPermissions(QFileDevice::Permissions(0x7555));
    QFile(dataFile()).setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QFile(folder.dataDir()).setPermissions(QFileDevice::Permissions(0x5555));
    const Outcome o = startUpAsAnotherUser();
    // Restored before any ASSERT can return early, so the owner can write in the data folder again
    // whatever the checks find.
    QFile(folder.dataDir()).setPermissions(QFileDevice::Permissions(0x7755));
    EXPECT_TRUE(o.started);
    ASSERT_EQ(o.shown.size(), 1u);
    EXPECT_EQ(o.shown.front().kind, TMessageKind::mkWarning);
    EXPECT_TRUE(o.shown.front().text.startsWith(text(konstansok::UZENET_CSAK_OLVASHATO)));
    EXPECT_TRUE(o.log.contains("screens"));
    EXPECT_EQ(damage::bytes(dataFile()), before);
}

TEST_F(StartupMessages, AnUnfinishedSaveInAReadOnlyFolderStops) {
    // One row with 6000 hex characters made from 3000 random bytes is doubled twice to 4 rows, and
    // the save is left unfinished with its journal beside the data file.
    ASSERT_TRUE(damage::leaveUnfinishedSave(
        dataFile(), "INSERT INTO cegek (c_adoszam, c_nev) VALUES ('1', hex(randomblob(3000)));"
                    "INSERT INTO cegek (c_adoszam, c_nev) SELECT c_adoszam || 'x', c_nev FROM cegek;"
                    "INSERT INTO cegek (c_adoszam, c_nev) SELECT c_adoszam || 'y', c_nev FROM cegek;"));
    const QByteArray before = damage::bytes(dataFile());
    const QByteArray journal = damage::bytes(dataFile() + "-journal");
    QFile(folder.path()).setPermissions(QFileDevice::Permissions(0x7555));
    // Without write access to the data folder, the other user cannot finish or undo the save, so
    // the start-up must stop instead of opening the file.
    QFile(folder.dataDir()).setPermissions(QFileDevice::Permissions(0x5555));
    const Outcome o = startUpAsAnotherUser();
    QFile(folder.dataDir()).setPermissions(QFileDevice::Permissions(0x7755));
    expectStoppedWith(o, TMessageKind::mkError, text(konstansok::UZENET_FELBEMARADT_IRAS));
    EXPECT_EQ(damage::bytes(dataFile()), before);
    // The journal, like the data file, must keep every byte.
    EXPECT_EQ(damage::bytes(dataFile() + "-journal"), journal);
}

// Every message of the start-up exists in both languages and says something of its own.
TEST_F(StartupMessages, BothLanguagesHoldEveryMessageOfTheDataFolder) {
    for (const char* language : {"magyar", "english"}) {
        // The language choice is written before the texts are read, so text() loads that language.
        writeSettings(QStringLiteral("[ALAPERTELEZETT]\nnyelv=%1\n").arg(language));
        QSet<QString> seen;
        // Walks every message number from UZENET_NINCS_ADATBAZIS to UZENET_MAPPA_NEM_ZAROLHATO
        // inclusive, filling the placeholders with "X" and "Y"; a text equal to an earlier one
        // fails as a duplicate.
        for (int n = konstansok::UZENET_NINCS_ADATBAZIS; n <= konstansok::UZENET_MAPPA_NEM_ZAROLHATO; ++n) {
            const QString t = text(n, "X", "Y");
            EXPECT_FALSE(t.isEmpty()) << language << n;
            EXPECT_FALSE(seen.contains(t)) << language << n;
            seen.insert(t);
        }
    }
    // Each folder problem must map to a message number at or above the first start-up message.
    for (auto p : {db::FolderProblem::NoDataFile, db::FolderProblem::InUse, db::FolderProblem::Damaged,
                   db::FolderProblem::OtherSeal, db::FolderProblem::MissingTable,
                   db::FolderProblem::MissingColumn, db::FolderProblem::NewerSchema,
                   db::FolderProblem::UnfinishedReadOnly, db::FolderProblem::Unreadable})
        EXPECT_GE(FolderMessageNumber(p), konstansok::UZENET_NINCS_ADATBAZIS);
}

// One writer per data folder: the register does not start on a folder another program works on, and says
// which program that is; it holds its own folder from start-up to exit.
TEST_F(StartupMessages, TheRegisterStartsOnlyOnAFolderNoOtherProgramWorksOn) {
    const QByteArray before = damage::bytes(dataFile());
    const QString where = QDir::toNativeSeparators(QDir::cleanPath(folder.dataDir()));
    {
        // A second process named zetu_kar holds the data folder, so the message must name
        // "zetu_kar" with its process id and the cleaned folder path.
        LockHolder kar(folder.dataDir(), "zetu_kar");
        ASSERT_TRUE(kar.holds());
        const Outcome o = startUp();
        expectStoppedWith(o, TMessageKind::mkError,
                          text(konstansok::UZENET_MAPPA_FOGLALT, QStringLiteral("zetu_kar (%1)").arg(kar.pid()),
                               where));
        // Ends the holder so the folder is free for the second half of the test.
        kar.kill();
    }
    EXPECT_EQ(damage::bytes(dataFile()), before);

    ScriptedMessages messages;
    Steps steps;
    // Declared outside the block and used from this process, so it shows whether the running
    // start-up holds the folder.
    db::FolderLock other;
    {
        T_adatmodul dm;
        ASSERT_TRUE(dm.Letrehozas(steps));
        // While the module runs, the folder lock is busy for any other program, and holderOf names
        // this application.
        EXPECT_EQ(other.acquire(folder.dataDir(), "zetu_cli"), db::FolderLock::Outcome::Busy);
        EXPECT_EQ(db::FolderLock::holderOf(folder.dataDir()).program, QCoreApplication::applicationName());
        LockHolder cli(folder.dataDir(), "zetu_cli"); // nor another process
        EXPECT_FALSE(cli.holds());
        dm.Megszuntetes(steps);
    }
    // After Megszuntetes the lock can be taken again, so shutdown releases the folder.
    EXPECT_EQ(other.acquire(folder.dataDir(), "zetu_cli"), db::FolderLock::Outcome::Held);
    EXPECT_TRUE(messages.shown.empty());
}

// A folder of the settings that another program is saving into is not swapped for adat beside the
// program (another data set): the start-up says the folder is in use.
TEST_F(StartupMessages, AConfiguredFolderInUseIsNotReplacedByAdatBeside) {
    const QString other = QDir(folder.path()).filePath("masik");
    ProgramFolder::copyTree(folder.dataDir(), other);
    writeSettings(QStringLiteral("[ALAPERTELEZETT]\nadat=%1\n").arg(other));
    // Locks the configured folder's data file rather than damaging it. Unlike the damaged folder
    // of test 427, a folder in use must stop the start-up with an error and must not be replaced
    // by the delivered one.
    damage::Lock lock(QDir(other).filePath(db::Database::kFileName));
    ASSERT_TRUE(lock.held());
    expectStoppedWith(startUp(), TMessageKind::mkError, text(konstansok::UZENET_ADAT_HASZNALATBAN));
}
