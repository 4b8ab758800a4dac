/*
 * Specifies through Google Test cases how ini::IniFile reads and writes settings files: sections
 * and keys are matched without regard to case, the first occurrence wins, values are trimmed and
 * cut, integers and booleans are parsed, encodings are detected and files are rewritten as UTF-8,
 * and nothing but a readable regular text file is written over. The fixture gives each test a
 * fresh QTemporaryDir and small helpers that put raw bytes into a file there and read them back,
 * so assertions compare exact bytes on disk. Most tests write the file first and then build an
 * IniFile on its path. Writes go through IniFile and are checked both on disk and through a second
 * instance.
 */
#include "engine/ini/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using ini::IniFile;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    // Every helper defaults to the same file name, so path(), write() and read() with no argument
    // all work on one file in the temporary folder; names with a folder part such as "ro/file.zrk"
    // need that folder made first.
    QString path(const QString& name = QStringLiteral("zetu_prg.zrk")) const { return dir.filePath(name); }

    void write(const QByteArray& bytes, const QString& name = QStringLiteral("zetu_prg.zrk")) const {
        QFile file(path(name));
        // ASSERT_TRUE in a void helper returns only from the helper, so a failed open ends this
        // write while the calling test goes on and fails at its own checks.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray read(const QString& name = QStringLiteral("zetu_prg.zrk")) const {
        QFile file(path(name));
        // A missing or unreadable file reads as an empty array rather than failing, and tests
        // compare that against expected bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // QTemporaryDir removes the folder and everything in it when the fixture is destroyed, so each
    // test starts with an empty folder.
    QTemporaryDir dir;
};

TEST_F(IniFileTest, MissingFileGivesTheDefaults) {
    // Every kind of read gives back its default when the file is missing, and the section list and
    // section contents come back empty rather than failing.
    const IniFile ini(path());
    EXPECT_FALSE(ini.exists());
    EXPECT_EQ(ini.readString("ALAPERTELEZETT", "nyelv", "magyar"), "magyar");
    EXPECT_EQ(ini.readInteger("BEALLITASOK", "egyeb_menu", 4), 4);
    EXPECT_TRUE(ini.readBool("BEALLITASOK", "zetu_celok", true));
    EXPECT_TRUE(ini.sectionNames().isEmpty());
    EXPECT_TRUE(ini.readSection("ALAPERTELEZETT").isEmpty());
    EXPECT_FALSE(QFile::exists(path())); // reading never creates the file
}

TEST_F(IniFileTest, FollowsTheIniLayout) {
    write("nyelv=before the first section\r\n"
          "  [ Alapertelezett ]  \r\n"
          "; nyelv=comment\r\n"
          "\r\n"
          "\tNYELV  =  angol  \r\n"
          "nyelv=second occurrence\r\n"
          "line without equals sign\r\n"
          "adat = C:\\zetu=adat\r\n"
          "[BEALLITASOK]\r\n"
          "egyeb_menu=7\r\n"
          "[alapertelezett]\r\n"
          "szin=in a repeated section\r\n");
    // The file holds a key before any section, a padded section header, a comment, a blank line, a
    // padded key in other case, a repeat of that key, a line with no '=', a value that holds '='
    // and a second header for the first section.
    const IniFile ini(path());
    EXPECT_TRUE(ini.exists());
    // Section and key match without regard to case and the value is trimmed; the first "NYELV"
    // wins over the later "nyelv", and the key standing before the first section belongs to none.
    EXPECT_EQ(ini.readString("alapertelezett", "Nyelv", "-"), "angol");
    // Only the first '=' splits key from value, so "adat = C:\zetu=adat" keeps "C:\zetu=adat"
    // whole.
    EXPECT_EQ(ini.readString("ALAPERTELEZETT", "adat", "-"), "C:\\zetu=adat");
    EXPECT_EQ(ini.readString("ALAPERTELEZETT", "line without equals sign", "-"), "-");
    // A key under a repeated section header is not found: only the first block of that section
    // counts.
    EXPECT_EQ(ini.readString("ALAPERTELEZETT", "szin", "-"), "-");
    EXPECT_EQ(ini.readInteger("beallitasok", "EGYEB_MENU", 4), 7);
    // Names keep the spelling of their first appearance, and the repeated section is listed once.
    EXPECT_EQ(ini.sectionNames(), QStringList({"Alapertelezett", "BEALLITASOK"}));
    const QList<IniFile::Entry> expected{{"NYELV", "angol"}, {"adat", "C:\\zetu=adat"}};
    // readSection gives key and value pairs in file order with the file's spelling of each key;
    // the repeated key and the line without '=' are left out.
    EXPECT_EQ(ini.readSection("ALAPERTELEZETT"), expected);
    EXPECT_FALSE(ini.hasSection("STRINGS"));
}

TEST_F(IniFileTest, ReadsHungarianNamesAndValuesInBothEncodings) {
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"utf8", "[SZ\xC3\x8DNEK]\nn\xC3\xA9v=\xC5\x91r \xC5\xB1r\n"},
        {"utf8Bom", "\xEF\xBB\xBF[SZ\xC3\x8DNEK]\nn\xC3\xA9v=\xC5\x91r \xC5\xB1r\n"},
        {"windows1250", "[SZ\xCDNEK]\r\nn\xE9v=\xF5r \xFBr\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.bytes);
        // The three byte strings must read as the same section, key and value; the lookup spells
        // the section in lower case and the key in upper case, so case folding has to cover
        // accented letters too.
        const IniFile ini(path());
        EXPECT_EQ(ini.readString(QStringLiteral("színek"), QStringLiteral("NÉV"), "-"),
                  QStringLiteral("őr űr"));
    }
}

TEST_F(IniFileTest, CutsValuesAfter2047Characters) {
    // One value longer than the limit and one exactly at it: 3000 characters are cut to the first
    // 2047, while 2047 pass unchanged, both through readString and through readSection.
    write("[A]\nlong=" + QByteArray(3000, 'x') + "\nexact=" + QByteArray(2047, 'y') + "\n");
    const IniFile ini(path());
    EXPECT_EQ(ini.readString("A", "long", {}), QString(2047, u'x'));
    EXPECT_EQ(ini.readString("A", "exact", {}), QString(2047, u'y'));
    EXPECT_EQ(ini.readSection("A").first().second.size(), 2047);
}

TEST(IniFileParseInteger, ReadsDecimalAndHexadecimal) {
    // Decimal text may carry a minus sign, and '0x', '0X' or '$' starts hexadecimal. Hexadecimal
    // is taken as a 32-bit pattern, so "0xFFFFFFFF" gives -1, while decimal must fit an int:
    // 2147483647 passes and 2147483648 does not. Nine hex digits, a prefix with no digits, a bad
    // digit, trailing text, a decimal point, a word and an empty string all give no value.
    const struct {
        const char* text;
        std::optional<int> expected;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"-7", -7},
        {"0x1F", 31},
        {"0X1f", 31},
        {"$FF", 255},
        {"0xFFFFFFFF", -1},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"0x123456789", std::nullopt},
        {"0x", std::nullopt},
        {"$", std::nullopt},
        {"0xG1", std::nullopt},
        {"12abc", std::nullopt},
        {"1.5", std::nullopt},
        {"igen", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IniFile::parseInteger(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST_F(IniFileTest, ReadsIntegersAndBooleansWithTheirDefaults) {
    write("[B]\nnine=9\nhex=0x10\nzero=0\ntwo=2\nminus=-1\nword=igen\nempty=\n");
    const IniFile ini(path());
    // readInteger falls back to its default, 99, when the value is no number, an empty value
    // included; readBool takes 0 as false and any other number as true, negatives included, and
    // takes its default for words, empty values and missing keys.
    const struct {
        const char* key;
        int integer; // read with default 99
        bool whenDefaultTrue;
        bool whenDefaultFalse;
    } cases[] = {
        {"nine", 9, true, true},    {"hex", 16, true, true},      {"zero", 0, false, false},
        {"two", 2, true, true},     {"minus", -1, true, true},    {"word", 99, true, false},
        {"empty", 99, true, false}, {"missing", 99, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The section is asked for as "b", though the file writes "[B]".
        EXPECT_EQ(ini.readInteger("b", c.key, 99), c.integer);
        EXPECT_EQ(ini.readBool("b", c.key, true), c.whenDefaultTrue);
        EXPECT_EQ(ini.readBool("b", c.key, false), c.whenDefaultFalse);
    }
}

TEST_F(IniFileTest, FirstWriteCreatesTheFileOnDisk) {
    IniFile ini(path());
    // No file exists yet, so the first write creates it.
    ASSERT_TRUE(ini.writeString("ALAPERTELEZETT", "szin", QStringLiteral("sötét")));
    ASSERT_TRUE(ini.writeInteger("BEALLITASOK", "egyeb_menu", -3));
    ASSERT_TRUE(ini.writeBool("BEALLITASOK", "zetu_celok", false));
    ASSERT_TRUE(ini.writeBool("BEALLITASOK", "zetu_allomasok", true));
    // A new file gets "\n" line ends, a blank line between sections, each new key after the last
    // key of its section and booleans as 0 and 1; "sötét" is stored as UTF-8.
    EXPECT_EQ(QString::fromUtf8(read()), QStringLiteral("[ALAPERTELEZETT]\nszin=sötét\n\n[BEALLITASOK]\n"
                                                        "egyeb_menu=-3\nzetu_celok=0\nzetu_allomasok=1\n"));
    // A second instance reads the file from disk, which shows the values survived on disk and not
    // only in the first instance's memory.
    const IniFile other(path());
    EXPECT_EQ(other.readString("ALAPERTELEZETT", "szin", {}), QStringLiteral("sötét"));
    EXPECT_EQ(other.readInteger("BEALLITASOK", "egyeb_menu", 4), -3);
    EXPECT_FALSE(other.readBool("BEALLITASOK", "zetu_celok", true));
}

TEST_F(IniFileTest, WriteKeepsCommentsOtherKeysAndLineEnds) {
    write("; settings\r\n"
          "[ALAPERTELEZETT]\r\n"
          "Adat=D:\\adat ; kept\r\n"
          "nyelv=magyar\r\n"
          "\r\n"
          "; about the options\r\n"
          "[BEALLITASOK]\r\n"
          "egyeb_menu=4\r\n");
    // The file has CRLF line ends, a comment before the first section, and a blank line and a
    // comment before the second.
    IniFile ini(path());
    ASSERT_TRUE(ini.writeString("alapertelezett", "NYELV", "angol"));               // replaced in place
    ASSERT_TRUE(ini.writeString("ALAPERTELEZETT", "szin", QStringLiteral("zöld"))); // after the last key
    ASSERT_TRUE(ini.writeString("UJ", "kulcs", "first\nsecond"));                   // new section, one line
    // The replaced line keeps the file's spelling "nyelv". The new key goes before the blank line
    // and comment that lead into [BEALLITASOK], and the new section follows a blank line. Every
    // added line takes the file's CRLF, and the newline inside "first\nsecond" becomes a space, so
    // the value stays on one line.
    EXPECT_EQ(QString::fromUtf8(read()), QStringLiteral("; settings\r\n"
                                                        "[ALAPERTELEZETT]\r\n"
                                                        "Adat=D:\\adat ; kept\r\n"
                                                        "nyelv=angol\r\n"
                                                        "szin=zöld\r\n"
                                                        "\r\n"
                                                        "; about the options\r\n"
                                                        "[BEALLITASOK]\r\n"
                                                        "egyeb_menu=4\r\n"
                                                        "\r\n"
                                                        "[UJ]\r\n"
                                                        "kulcs=first second\r\n"));
    // A ';' after a value is part of the value, not a comment.
    EXPECT_EQ(ini.readString("ALAPERTELEZETT", "adat", {}), "D:\\adat ; kept");
}

TEST_F(IniFileTest, WritingAWindows1250FileKeepsItsTextAsUtf8) {
    // The file's only value is not valid UTF-8; after the write, that existing line is stored as
    // UTF-8 bytes along with the new line, and the CRLF line ends stay.
    write("[A]\r\nnev=\xF5r\r\n");
    IniFile ini(path());
    ASSERT_TRUE(ini.writeString("A", "masik", QStringLiteral("űr")));
    EXPECT_EQ(read(), QByteArray("[A]\r\nnev=\xC5\x91r\r\nmasik=\xC5\xB1r\r\n"));
}

TEST_F(IniFileTest, RefusedWriteIsLostWithoutError) {
    // A folder named like a settings file stands where the file would go.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.zrk"));
    const struct {
        const char* name;
        QString file;
    } cases[] = {
        {"folder does not exist", path("missing/zetu_prg.zrk")},
        {"a folder stands at the file's place", path("folder.zrk")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IniFile ini(c.file);
        // The write reports failure instead of throwing, and a later read still gives the default,
        // so the refused value was not kept in memory either.
        EXPECT_FALSE(ini.writeString("A", "kulcs", "new"));
        EXPECT_EQ(ini.readString("A", "kulcs", "default"), "default");
    }
    // The missing folder was not created on the way.
    EXPECT_FALSE(QDir(path("missing")).exists());
}

// Needs a user whom file permissions bind (not root).
TEST_F(IniFileTest, WriteInReadOnlyPlacesIsLostWithoutError) {
    // Read and execute only: the folder can be entered and listed but not written to.
    const QFile::Permissions readOnly =
        QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QDir(dir.path()).mkdir("ro"));
    write("[A]\nkulcs=old\n", "ro/file.zrk");
    write("[A]\nkulcs=old\n", "ro/writable.zrk");
    ASSERT_TRUE(QFile::setPermissions(path("ro/file.zrk"), readOnly));
    ASSERT_TRUE(QFile::setPermissions(path("ro"), readOnly));
    // If this user can still open the read-only file for writing, as root can, there is nothing to
    // check and the test is skipped.
    QFile probe(path("ro/file.zrk"));
    if (probe.open(QIODevice::WriteOnly | QIODevice::Append))
        GTEST_SKIP() << "file permissions do not bind this user";

    IniFile readOnlyFile(path("ro/file.zrk"));
    EXPECT_FALSE(readOnlyFile.writeString("A", "kulcs", "new"));
    // After the refused write, the instance still reads the old value.
    EXPECT_EQ(readOnlyFile.readString("A", "kulcs", "default"), "old");
    EXPECT_EQ(read("ro/file.zrk"), QByteArray("[A]\nkulcs=old\n"));

    // A file that does not exist yet cannot be made in the read-only folder, and none is left
    // behind.
    IniFile newFile(path("ro/new.zrk"));
    EXPECT_FALSE(newFile.writeString("A", "kulcs", "new"));
    EXPECT_FALSE(QFile::exists(path("ro/new.zrk")));

    // A writable file in a read-only folder cannot be replaced through a temporary file: it stays as it was.
    IniFile writable(path("ro/writable.zrk"));
    EXPECT_FALSE(writable.writeString("A", "kulcs", "new"));
    EXPECT_EQ(read("ro/writable.zrk"), QByteArray("[A]\nkulcs=old\n"));
    // Giving write permission back to the owner lets QTemporaryDir remove the folder and its files
    // when the fixture ends.
    QFile::setPermissions(path("ro"), readOnly | QFile::WriteOwner);
}

TEST_F(IniFileTest, ReReadsTheFileWhenItChangedOnDisk) {
    write("[A]\nkulcs=1\n");
    const IniFile live(path());
    // live keeps the default reload behaviour and snapshot uses Reload::Never; both read the file
    // once before it changes.
    const IniFile snapshot(path(), IniFile::Reload::Never);
    EXPECT_EQ(live.readInteger("A", "kulcs", 0), 1);
    EXPECT_EQ(snapshot.readInteger("A", "kulcs", 0), 1);

    IniFile writer(path());
    // A third instance writes the file; live, though const, sees 22 on its next read, while
    // snapshot keeps the 1 it read first.
    ASSERT_TRUE(writer.writeInteger("A", "kulcs", 22));
    EXPECT_EQ(live.readInteger("A", "kulcs", 0), 22);
    EXPECT_EQ(snapshot.readInteger("A", "kulcs", 0), 1);

    ASSERT_TRUE(QFile::remove(path()));
    // Once the file is deleted, live falls back to the default 0 and reports the file missing,
    // while snapshot still gives 1.
    EXPECT_EQ(live.readInteger("A", "kulcs", 0), 0);
    EXPECT_FALSE(live.exists());
    EXPECT_EQ(snapshot.readInteger("A", "kulcs", 0), 1);
}

TEST_F(IniFileTest, ReadsALargeSectionInFileOrder) {
    QByteArray text = "[STRINGS]\n";
    // Keys run from 5000 down to 1, so a result in file order is the reverse of numeric order.
    for (int i = 5000; i > 0; --i)
        text += QByteArray::number(i) + "=text " + QByteArray::number(i) + "\n";
    write(text);
    const IniFile ini(path());
    const QList<IniFile::Entry> entries = ini.readSection("strings");
    ASSERT_EQ(entries.size(), 5000);
    EXPECT_EQ(entries.first(), IniFile::Entry("5000", "text 5000"));
    EXPECT_EQ(entries.last(), IniFile::Entry("1", "text 1"));
    EXPECT_EQ(ini.readString("STRINGS", "2500", {}), "text 2500");
}

// What stands at the settings file's place and is not a regular text file is never written over.
TEST_F(IniFileTest, WritesOnlyARegularTextFile) {
    // The content begins with SQLite's header text and holds NUL bytes, with text in INI form
    // after them, so only its binary content can stop it from being written.
    const QByteArray database =
        QByteArray("SQLite format 3\0", 16) + QByteArray("\x10\x00\x01\x01[A]\nkulcs=1\n", 16);
    write(database, "adatok.zdb");
    write(database, "binary.zrk");
    ASSERT_TRUE(QFile::link(path("adatok.zdb"), path("link.zrk")));
    // One link points at the database copy and one at a file that does not exist.
    ASSERT_TRUE(QFile::link(path("nincs.zrk"), path("dangling.zrk")));
    // A named pipe at a settings path; 0600 gives the owner read and write.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo.zrk")).constData(), 0600), 0);
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"link to a database", "link.zrk"},
        {"dangling link", "dangling.zrk"},
        {"binary file", "binary.zrk"},
        {"named pipe", "fifo.zrk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QFileInfo before(path(c.file));
        IniFile ini(path(c.file));
        // Two writes, a string and an integer to different sections, must both be refused.
        EXPECT_FALSE(ini.writeString("A", "kulcs", "2"));
        EXPECT_FALSE(ini.writeInteger("B", "szam", 3));
        const QFileInfo after(path(c.file));
        // Each entry keeps its kind: a link is not replaced by a regular file, and nothing appears
        // where there was nothing.
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.isFile(), before.isFile());
        EXPECT_EQ(after.exists(), before.exists());
    }
    // The link's target and the binary file still hold their original bytes, and the dangling
    // link's target was not created.
    EXPECT_EQ(read("adatok.zdb"), database);
    EXPECT_EQ(read("binary.zrk"), database);
    EXPECT_FALSE(QFileInfo::exists(path("nincs.zrk")));
    // The five entries are the two files, the two links and the pipe; QDir::System is what lists
    // the pipe and the dangling link.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System).size(), 5); // no temporary file left
}

// A file that can be written but not read keeps its keys: it is not replaced by the one key written.
TEST_F(IniFileTest, AFileThatCannotBeReadIsNotWrittenOver) {
    const QByteArray text = "[ALAPERTELEZETT]\nadat=/srv/zetu\nnyelv=english\n";
    write(text);
    // Write permission alone, for every class of user: the file can be written but not read.
    ASSERT_TRUE(QFile::setPermissions(path(), QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
    // Root reads every file: the write is then tried by an unprivileged user in a child process.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::Permissions(0x7777)));
    const auto writeAsUser = [this] {
        // Exit code 3 means the child could not drop root, 4 that it can still read the file so
        // the case cannot be tested, and 1 that the write went through; only 0, a refused write,
        // passes.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(3);
        QFile probe(path());
        if (probe.open(QIODevice::ReadOnly)) std::_Exit(4);
        IniFile ini(path());
        std::_Exit(ini.writeString("ALAPERTELEZETT", "szin", "zöld") ? 1 : 0);
    };
    // EXPECT_EXIT runs the lambda in a child process, so the dropped privileges never reach the
    // test process.
    EXPECT_EXIT(writeAsUser(), ::testing::ExitedWithCode(0), "");
    // Read permission is restored so the parent can compare the bytes, which must be unchanged.
    ASSERT_TRUE(QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_EQ(read(), text);
}

// A settings file as Windows editors save it is read whatever its encoding, and a write keeps every key and
// leaves a file that reads the same (UTF-8, with a byte order mark where the original had one).
TEST_F(IniFileTest, ReadsAndRewritesEveryEncoding) {
    const QString text = QStringLiteral(
        "[ALAPERTELEZETT]\r\nadat=C:\\Zetu adat\r\nszin=zöld ő\r\n[BEALLITASOK]\r\negyeb_menu=3\r\n");
    QStringEncoder cp1250("windows-1250");
    // The Windows-1250 case needs a Qt that can encode it; without one the encoder is invalid and
    // the test stops here.
    ASSERT_TRUE(cp1250.isValid());
    QStringEncoder utf16le(QStringEncoder::Utf16LE), utf16be(QStringEncoder::Utf16BE);
    const struct {
        const char* name;
        QByteArray bytes;
        bool bom;
    } cases[] = {
        {"UTF-8", text.toUtf8(), false},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + text.toUtf8(), true},
        {"UTF-16 little endian", "\xFF\xFE" + QByteArray(utf16le.encode(text)), true},
        {"UTF-16 big endian", "\xFE\xFF" + QByteArray(utf16be.encode(text)), true},
        {"Windows-1250", cp1250.encode(text), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.bytes);
        IniFile ini(path());
        EXPECT_TRUE(ini.exists());
        EXPECT_EQ(ini.sectionNames(), QStringList({"ALAPERTELEZETT", "BEALLITASOK"}));
        EXPECT_EQ(ini.readString("ALAPERTELEZETT", "szin", {}), QStringLiteral("zöld ő"));
        EXPECT_EQ(ini.readInteger("BEALLITASOK", "egyeb_menu", 0), 3);

        ASSERT_TRUE(ini.writeString("ALAPERTELEZETT", "nyelv", QStringLiteral("űr")));
        const QByteArray written = read();
        // Only files that began with a mark, UTF-8 or UTF-16, get a UTF-8 mark back; the UTF-16
        // cases are rewritten as UTF-8, so no NUL bytes remain.
        EXPECT_EQ(written.startsWith("\xEF\xBB\xBF"), c.bom);
        EXPECT_FALSE(written.contains('\0'));
        const IniFile again(path());
        EXPECT_EQ(again.sectionNames(), QStringList({"ALAPERTELEZETT", "BEALLITASOK"}));
        // Every key survives the rewrite, and the new key follows the existing ones in their
        // section.
        EXPECT_EQ(again.readSection("ALAPERTELEZETT"),
                  QList<IniFile::Entry>({{"adat", "C:\\Zetu adat"},
                                         {"szin", QStringLiteral("zöld ő")},
                                         {"nyelv", QStringLiteral("űr")}}));
        EXPECT_EQ(again.readInteger("BEALLITASOK", "egyeb_menu", 0), 3);
        // Each case then starts without the file left by the one before.
        ASSERT_TRUE(QFile::remove(path()));
    }
}

} // namespace
