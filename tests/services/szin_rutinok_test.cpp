/*
 * Tests colour schemes: .zrs files in the program's szin folder whose [SZINEK] section gives
 * colour values by key. LoadColorScheme loads the choice stored under the settings key szin. It
 * falls back to szürke when that scheme is unusable, and to built-in colours when no scheme file
 * can be read. Each load hands the resulting TlfcColors to the handler set by
 * SetSchemeColorsHandler. ChangeColorScheme stores a new choice at once and loads it, and
 * SaveColorScheme writes the loaded scheme's name back to the settings.
 */
#include "services/szin_rutinok.h"

#include "engine/ini/IniFile.h"
#include "services/konf_rutinok.h"
#include "services/program_dir.h"
#include "zetu_config.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

const QString kGrey = QStringLiteral("szürke");

// A portable program folder of its own (nyelv/ beside the program) with an empty settings file and a szin
// folder the test fills.
class ColorSchemes : public ::testing::Test {
protected:
    // The nyelv folder makes the temporary folder a portable program folder, so both the settings
    // file and szin are looked up beside the program. The handler collects each applied record for
    // the assertions.
    void SetUp() override {
        ASSERT_TRUE(QDir(dir.path()).mkdir("nyelv"));
        ASSERT_TRUE(QDir(dir.path()).mkdir("szin"));
        SetProgramDir(dir.path());
        OpenSettings(dir.filePath("zetu_prg"));
        SetSchemeColorsHandler([this](const TlfcColors& colors) { applied.append(colors); });
    }
    // Saving writes to the settings, so it runs before CloseSettings. The handler is then cleared
    // so that no later load calls into a destroyed fixture.
    void TearDown() override {
        SaveColorScheme();
        SetSchemeColorsHandler({});
        CloseSettings();
        SetProgramDir({});
    }

    void scheme(const QString& name, const QByteArray& text) const {
        QFile file(dir.filePath("szin/" + name + ".zrs"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    void greyScheme() const { scheme(kGrey, "[SZINEK]\nhatter=0x808080\n"); }
    static QString storedName() { return ReadString(konf_kulcsok::szin); }

    QTemporaryDir dir;
    QList<TlfcColors> applied;
};

TEST_F(ColorSchemes, ReadsTheValueFormsOfAColour) {
    scheme(kGrey, "[szinek]\n"
                  "decimal=255\n"
                  "dollar=$FF\n"
                  "hex=0xFF\n"
                  "hexUpper=0XfF\n"
                  "blue=16711680\n"
                  "padded =  $ff  \n"
                  "word=piros\n"
                  "broken=12abc\n"
                  "onlyDollar=$\n"
                  "badHex=0xG0\n"
                  "empty=\n");
    // The stored choice is empty, so the load falls back to szürke, which here is the file written
    // just above, with its lower-case section name.
    ASSERT_TRUE(LoadColorScheme());
    const struct {
        const char* key;
        ColorValue expected;
    } cases[] = {
        {"decimal", 255},   {"dollar", 255}, {"hex", 255}, {"HEXUPPER", 255},
        {"blue", 16711680}, {"padded", 255}, {"word", 0},  {"broken", 0},
        {"onlyDollar", 0},  {"badHex", 0},   {"empty", 0}, {"missing", 0},
    };
    // Values may be decimal, $-prefixed hexadecimal or 0x/0X-prefixed hexadecimal, with spaces
    // around key and value trimmed, and keys match in any case. A value that does not parse whole,
    // a bare prefix, an empty value and a missing key all give 0.
    for (const auto& c : cases)
        EXPECT_EQ(SchemeColor(c.key), c.expected) << c.key;
}

TEST_F(ColorSchemes, ReadsASchemeSavedWithAByteOrderMark) {
    // The comment line holds non-ASCII text and the lines end in CRLF, so each encoding must be
    // decoded correctly before the section is found.
    const QString text = QStringLiteral("; sötét\r\n[SZINEK]\r\nhatter=$FF\r\nkeret=0x00FF00\r\n");
    QStringEncoder utf16le(QStringEncoder::Utf16LE), utf16be(QStringEncoder::Utf16BE);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8", "\xEF\xBB\xBF" + text.toUtf8()},
        {"UTF-16 little endian", "\xFF\xFE" + QByteArray(utf16le.encode(text))},
        {"UTF-16 big endian", "\xFE\xFF" + QByteArray(utf16be.encode(text))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scheme("jelolt", c.bytes);
        ASSERT_TRUE(ChangeColorScheme("jelolt"));
        EXPECT_EQ(SchemeName(), "jelolt");
        EXPECT_EQ(SchemeColor("hatter"), 255u);
        EXPECT_EQ(SchemeColor("keret"), 65280u);
    }
}

TEST_F(ColorSchemes, AppliesTheRecordOfTheLoadedScheme) {
    scheme("piros", "[SZINEK]\nhatter=$FF\nkeret=16711680\nfokuszalt=0x00FF00\n");
    ASSERT_TRUE(ChangeColorScheme("piros"));
    // One scheme change applies exactly one record, and SchemeColors returns that same record.
    ASSERT_EQ(applied.size(), 1);
    const TlfcColors& colors = applied.first();
    EXPECT_EQ(colors.ColorBackground, 255u);
    EXPECT_EQ(colors.ColorBorder, 16711680u);
    EXPECT_EQ(colors.ColorFocused, 65280u);
    // Keys the scheme lacks are black.
    EXPECT_EQ(colors.ColorFrame, 0u);
    EXPECT_EQ(colors.ColorCaptionActivate, 0u);
    // ColorSelected is 16777215 in a default TlfcColors, so 0 here shows that missing keys do not
    // take the record's defaults.
    EXPECT_EQ(colors.ColorSelected, 0u);
    EXPECT_EQ(colors, SchemeColors());
}

TEST_F(ColorSchemes, FallsBackToGreyWhenTheChosenSchemeIsNotUsable) {
    greyScheme();
    scheme("nincs_szakasz", "[SZINEK_NELKUL]\nhatter=255\n");
    scheme("szemet", QByteArray("\x00\x01\xFF\xFE garbage \x80", 14));
    scheme("ures", "");
    const struct {
        const char* name;
        QString stored;
    } cases[] = {
        {"missing file", "eltunt"},   {"no SZINEK section", "nincs_szakasz"},
        {"binary garbage", "szemet"}, {"empty file", "ures"},
        {"empty name", ""},           {"path instead of a name", "../szin/" + kGrey},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        applied.clear();
        ASSERT_TRUE(WriteString(konf_kulcsok::szin, c.stored));
        EXPECT_TRUE(LoadColorScheme());
        EXPECT_EQ(SchemeName(), kGrey);
        EXPECT_EQ(SchemeColor("hatter"), 0x808080u);
        EXPECT_EQ(applied.size(), 1);
        EXPECT_EQ(storedName(), c.stored); // the choice stays until the scheme is saved
        SaveColorScheme();
        EXPECT_EQ(storedName(), kGrey);
        // Saving replaces the stored choice with the loaded scheme's name, and afterwards
        // SchemeName answers empty.
        EXPECT_EQ(SchemeName(), "");
    }
}

TEST_F(ColorSchemes, WithoutAnySchemeNothingIsLoadedOrStoredAndTheBuiltInColoursApply) {
    ASSERT_TRUE(WriteString(konf_kulcsok::szin, "eltunt"));
    // szin holds no files, so nothing loads and the result is false, yet the built-in colours are
    // still applied once.
    EXPECT_FALSE(LoadColorScheme());
    ASSERT_EQ(applied.size(), 1);
    EXPECT_EQ(applied.first(), SchemeColors()); // the built-in grey (DeliveredSchemes below)
    EXPECT_EQ(SchemeColor("hatter"), 0xA05528u);
    EXPECT_EQ(SchemeColor("keret"), 0xE6D5BEu);
    EXPECT_EQ(SchemeColor("nincs_ilyen_kulcs"), 0u);
    EXPECT_EQ(SchemeFolder(), "");
    EXPECT_EQ(SchemeName(), "");
    EXPECT_EQ(SchemeExtension(), "");
    SaveColorScheme();
    // With no scheme loaded, saving leaves the stored choice as it was.
    EXPECT_EQ(storedName(), "eltunt");
}

// The chosen scheme and szürke both unreadable: every text keeps a colour apart from its background.
TEST_F(ColorSchemes, WhenNoSchemeCanBeReadTextStaysReadable) {
    scheme("sajat", QByteArray("\x00\x01\xFF\xFE garbage", 12));
    // szürke exists but has no SZINEK section, so it is as unusable as the chosen scheme.
    scheme(kGrey, "[MAS]\nhatter=0\n");
    ASSERT_TRUE(WriteString(konf_kulcsok::szin, "sajat"));
    EXPECT_FALSE(LoadColorScheme());
    ASSERT_EQ(applied.size(), 1);
    const TlfcColors& colors = applied.first();
    const struct {
        const char* name;
        ColorValue text, background;
    } pairs[] = {
        {"caption", colors.ColorCaptionActivate, colors.ColorCaption},
        {"selected row", colors.ColorSelected, colors.ColorHighlight},
        {"frame", colors.ColorFrame, colors.ColorBackground},
        {"title bar", SchemeColor("cimsor_szoveg"), SchemeColor("cimsor_hatter")},
        {"menu", SchemeColor("menu_szoveg"), SchemeColor("menu_hatter")},
        {"note", SchemeColor("megjegyzes_szoveg"), SchemeColor("menu_hatter")},
    };
    for (const auto& p : pairs) {
        const QColor text = ToQColor(p.text), background = ToQColor(p.background);
        // QColor lightness runs from 0 to 255, so each text must differ from its background by at
        // least 100 on that scale.
        EXPECT_GE(std::abs(text.lightness() - background.lightness()), 100) << p.name;
    }
}

TEST_F(ColorSchemes, ChangingStoresTheChoiceAtOnceAndReloads) {
    greyScheme();
    scheme(QStringLiteral("sötét"), "[SZINEK]\nhatter=1\n");
    ASSERT_TRUE(LoadColorScheme());
    EXPECT_EQ(SchemeName(), kGrey);

    ASSERT_TRUE(ChangeColorScheme(QStringLiteral("sötét")));
    // The choice is read straight from the file with IniFile, which shows that ChangeColorScheme
    // wrote it to disk before loading.
    EXPECT_EQ(ini::IniFile(SettingsFileName()).readString("ALAPERTELEZETT", "szin", {}),
              QStringLiteral("sötét"));
    EXPECT_EQ(SchemeName(), QStringLiteral("sötét"));
    // The folder comes with a trailing slash and the extension with its dot, so folder, name and
    // extension join directly into the file path.
    EXPECT_EQ(SchemeFolder(), dir.filePath("szin") + "/");
    EXPECT_EQ(SchemeExtension(), ".zrs");
    EXPECT_EQ(SchemeColor("hatter"), 1u);

    // The scheme in force is read again from its file and applied again.
    scheme(QStringLiteral("sötét"), "[SZINEK]\nhatter=2\n");
    ASSERT_TRUE(ChangeColorScheme(QStringLiteral("sötét")));
    EXPECT_EQ(SchemeColor("hatter"), 2u);
    // One record comes from the initial load and one from each of the two changes.
    EXPECT_EQ(applied.size(), 3);

    // A chosen file that vanished: grey is loaded, and its name is stored when saved.
    ASSERT_TRUE(ChangeColorScheme("eltunt"));
    // ChangeColorScheme stores the vanished name at once, even though szürke is what loaded.
    EXPECT_EQ(storedName(), "eltunt");
    EXPECT_EQ(SchemeName(), kGrey);
    SaveColorScheme();
    EXPECT_EQ(storedName(), kGrey);
}

TEST_F(ColorSchemes, FindsTheSchemeFileWhateverTheCaseOfItsName) {
    greyScheme();
    scheme(QStringLiteral("Sötét"), "[SZINEK]\nhatter=3\n");
    ASSERT_TRUE(ChangeColorScheme(QStringLiteral("SÖTÉT")));
    EXPECT_EQ(SchemeColor("hatter"), 3u);
    // The scheme in force takes the spelling of the file, not that of the request.
    EXPECT_EQ(SchemeName(), QStringLiteral("Sötét"));
}

TEST_F(ColorSchemes, ListsTheSchemeFilesWithoutExtension) {
    greyScheme();
    scheme(QStringLiteral("sötét.új"), "[SZINEK]\nhatter=4\n");
    scheme(QStringLiteral("Kék"), "[SZINEK]\n");
    ASSERT_TRUE(QFile(dir.filePath("szin/olvass.txt")).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QDir(dir.filePath("szin")).mkdir("mappa.zrs"));
    // Only regular .zrs files count, so the text file and the folder named mappa.zrs are left out.
    // Only the last extension is removed.
    const QStringList expected{QStringLiteral("Kék"), kGrey, QStringLiteral("sötét.új")};

    // The list is refilled from scratch, so the entry placed in it beforehand is gone.
    QStringList list{"left over"};
    ListColorSchemes(list); // nothing loaded yet: the folder beside the program
    EXPECT_EQ(list, expected);

    // A name with a further dot loads and is remembered whole.
    ASSERT_TRUE(ChangeColorScheme(QStringLiteral("sötét.új")));
    EXPECT_EQ(SchemeName(), QStringLiteral("sötét.új"));
    EXPECT_EQ(SchemeColor("hatter"), 4u);
    // Loading does not change the listing, since the loaded scheme's folder is the same szin
    // folder.
    ListColorSchemes(list);
    EXPECT_EQ(list, expected);
    SaveColorScheme();
    EXPECT_EQ(storedName(), QStringLiteral("sötét.új"));
}

// The delivered schemes in the source tree.
class DeliveredSchemes : public ::testing::Test {
protected:
    void SetUp() override {
        // The delivered schemes are read in place, while the settings file lives in a temporary
        // folder.
        SetProgramDir(QStringLiteral(ZETU_SOURCE_DIR "/data"));
        OpenSettings(dir.filePath("zetu_prg"));
    }
    void TearDown() override {
        SaveColorScheme();
        CloseSettings();
        SetProgramDir({});
    }
    QTemporaryDir dir;
};

// The grey scheme keeps the colours designed into the screens, but for those that did not read: the
// background a shade darker and the label text lighter (1.9:1 before), the menus' mouse-over colour (white
// menu text on it read at 1.5:1) and the two dim caption buttons (below 3:1 on the black caption bar).
TEST_F(DeliveredSchemes, GreyHoldsTheDesignedColoursLiftedToRead) {
    // The settings file is new and empty, so the load falls back to the delivered szürke.
    ASSERT_TRUE(LoadColorScheme());
    EXPECT_EQ(SchemeName(), kGrey);
    // Only four slots are overridden, so the comparison also proves that every other slot equals
    // the record's default.
    TlfcColors designed;
    designed.ColorBackground = 0xA05528;
    designed.ColorBorder = 0xE6D5BE;
    designed.ColorCaptionCloseDeactivate = 0x3C3CA0;
    designed.ColorCaptionHelpDeactivate = 0xAA5555;
    EXPECT_EQ(SchemeColors(), designed);
    const struct {
        const char* key;
        ColorValue expected;
    } screenKeys[] = {
        {"cimsor_hatter", 0},      {"menu_hatter", 0},           {"cimsor_szoveg", 16777215},
        {"menu_szoveg", 16777215}, {"menu_fokuszalt", 0xA06E3C}, {"megjegyzes_szoveg", 65535},
    };
    for (const auto& c : screenKeys)
        EXPECT_EQ(SchemeColor(c.key), c.expected) << c.key;
}

// The colours in force without a scheme are those of the delivered szürke, key by key.
TEST_F(DeliveredSchemes, BuiltInColoursAreTheDeliveredGrey) {
    const ini::IniFile grey(QStringLiteral(ZETU_SOURCE_DIR "/data/szin/") + kGrey + ".zrs");
    const QList<ini::IniFile::Entry> entries = grey.readSection("SZINEK");
    ASSERT_EQ(entries.size(), 24);
    // No load has happened, so SchemeColor answers from the built-in colours.
    ASSERT_EQ(SchemeName(), "");
    for (const auto& [key, value] : entries)
        EXPECT_EQ(SchemeColor(key), ColorValue(*ini::IniFile::parseInteger(value))) << key.toStdString();
}

TEST_F(DeliveredSchemes, EverySchemeGivesEveryKeyAReadableValue) {
    QStringList names;
    ListColorSchemes(names);
    EXPECT_GE(names.size(), 4);
    EXPECT_TRUE(names.contains(kGrey));
    // The six screen keys plus the scheme key of each slot form the full key set, and each file
    // must hold exactly that many entries.
    QStringList keys{"cimsor_hatter", "cimsor_szoveg",  "menu_hatter",
                     "menu_szoveg",   "menu_fokuszalt", "megjegyzes_szoveg"};
    for (const TlfcColorSlot& slot : TlfcColorSlots)
        keys.append(slot.schemeKey);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const ini::IniFile file(QStringLiteral(ZETU_SOURCE_DIR "/data/szin/") + name + ".zrs");
        EXPECT_EQ(file.readSection("SZINEK").size(), keys.size());
        for (const QString& key : keys) {
            const std::optional<int> value = ini::IniFile::parseInteger(file.readString("SZINEK", key, {}));
            ASSERT_TRUE(value.has_value()) << key.toStdString();
            // A colour may use only the low 24 bits.
            EXPECT_EQ(*value & 0xFF000000, 0) << key.toStdString();
        }
    }
}

} // namespace
