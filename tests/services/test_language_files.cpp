// The delivered language files: every text number and field-name key the program uses, in both languages.
#include "engine/ini/IniFile.h"
#include "engine/richtext/RtfReader.h"
#include "services/lfcLanguages.h"
#include "zetu_config.h"

#include <QFile>
#include <QImage>
#include <QSet>
#include <QStringDecoder>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// An inclusive span of text numbers; expand turns {10, 18} into the nine numbers 10 to 18 and
// {10118, 10118} into just 10118.
struct Range {
    int first, last;
};

// Numbers that code asks for: dialog captions and buttons, fuel kinds, weekdays, months, holidays (92 is
// Good Friday), the new vehicle's kind, the heading word, the settings tree; and the numbered messages.
const Range codeTexts[] = {{10, 18}, {50, 55},       {60, 66},       {70, 81},
                           {83, 92}, {10118, 10118}, {10201, 10201}, {30001, 30015}};
// Each of these must read back as a bare caption; MessagesAreWholeCaptions fails for any whose
// value also carries a hint or items.
const int messages[] = {100,   10014, 10015, 10115, 10116, 10163, 10211,
                        10311, 10412, 10508, 20008, 20214, 40010, 40014};

// Tags of the screens' components.
const Range componentTags[] = {{200, 214},     {1000, 1011},   {1013, 1019},   {1021, 1022},   {2000, 2001},
                               {2050, 2051},   {3000, 3002},   {3004, 3014},   {10000, 10013}, {10100, 10114},
                               {10150, 10162}, {10200, 10200}, {10202, 10210}, {10300, 10300}, {10302, 10310},
                               {10400, 10405}, {10407, 10411}, {10450, 10454}, {10500, 10507}, {20000, 20003},
                               {20005, 20007}, {20100, 20105}, {20200, 20213}, {20300, 20304}, {20400, 20405},
                               {30000, 30000}, {30002, 30002}, {30015, 30015}, {30020, 30023}, {30100, 30100},
                               {30200, 30200}, {30300, 30300}, {30307, 30307}, {40000, 40009}, {40011, 40013},
                               {40015, 40015}, {40100, 40109}, {45000, 45001}, {50000, 50014}};

// Looked up with GetFieldTitle in each delivered language; a title counts as present when its raw
// value is non-empty.
const char* const fieldNames[] = {"a_telepules",
                                  "c_adoszam",
                                  "c_irsz",
                                  "c_nev",
                                  "c_telepules",
                                  "c_utca",
                                  "g_fajtaja",
                                  "g_gyartmany",
                                  "g_hengerurtartalom",
                                  "g_norma",
                                  "g_rendszam",
                                  "g_tipus",
                                  "k_cel",
                                  "k_honnan",
                                  "k_hova",
                                  "k_megjegyzes",
                                  "k_oda_vissza",
                                  "k_szorzo",
                                  "k_tavolsag",
                                  "kn_nev",
                                  "n_cel",
                                  "n_honnan",
                                  "n_hova",
                                  "n_megjegyzes",
                                  "n_nap",
                                  "n_oda_vissza",
                                  "n_sofor",
                                  "n_szorzo",
                                  "n_tavolsag",
                                  "na_datum",
                                  "na_megjegyzes",
                                  "na_tipus",
                                  "p_apeh_norma_b",
                                  "p_egyeb_koltseg",
                                  "p_egyeb_koltseg_b",
                                  "p_ev",
                                  "p_kezdo_km",
                                  "p_teli_szorzo",
                                  "p_teli_szorzo_b",
                                  "p_zaro_km",
                                  "s_irsz",
                                  "s_nev",
                                  "s_telepules",
                                  "s_utca",
                                  "t_megye",
                                  "t_telepules",
                                  "u_cel",
                                  "u_irsz",
                                  "u_telepules",
                                  "u_utca",
                                  "ua_AB98",
                                  "ua_EN91",
                                  "ua_ESZ95",
                                  "ua_ESZ98",
                                  "ua_gazolaj",
                                  "ua_ig",
                                  "ua_keverek",
                                  "ua_tol"};

// Appended to the language name to form the explanatory RTF files; for example "magyar" plus
// "_fajta" gives magyar_fajta.rtf in nyelvFolder, and each file must parse and give more than 40
// characters of plain text.
const char* const rtfSuffixes[] = {"_arhivalas",
                                   "_varazslo",
                                   "_varazslo_ceg",
                                   "_varazslo_ceg_uj",
                                   "_varazslo_ceg_valaszt",
                                   "_varazslo_gepjarmu",
                                   "_varazslo_gepjarmu_uj",
                                   "_varazslo_sofor",
                                   "_varazslo_sofor_uj",
                                   "_varazslo_uticel",
                                   "_varazslo_uticel_uj",
                                   "_fajta"};

// ZETU_SOURCE_DIR comes from zetu_config.h, so the tests read the files in the source tree; the
// trailing slash lets file names be appended directly.
const QString nyelvFolder = QStringLiteral(ZETU_SOURCE_DIR "/data/nyelv/");

// Flattens the ranges in order with both ends included; a range whose first is greater than its
// last adds nothing, and numbers that appear in two ranges are kept twice.
template <size_t N> QList<int> expand(const Range (&ranges)[N]) {
    QList<int> result;
    for (const Range& range : ranges)
        for (int n = range.first; n <= range.last; ++n)
            result << n;
    return result;
}

// Reads the raw keys of the STRINGS section through IniFile instead of lfcLanguages, so number
// keys and field-name keys are compared exactly as written.
QSet<QString> keysOf(const QString& language) {
    QSet<QString> keys;
    const ini::IniFile file(nyelvFolder + language + QStringLiteral(".zrn"), ini::IniFile::Reload::Never);
    for (const auto& entry : file.readSection(QStringLiteral("STRINGS")))
        keys.insert(entry.first);
    return keys;
}

// Runs each test once per delivered language named by the parameter; a failed ASSERT in SetUp
// stops the test body from running at all.
class DeliveredLanguage : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(languages_.LoadLanguageFile(nyelvFolder + GetParam() + QStringLiteral(".zrn")));
    }
    QString name() const { return QString::fromLatin1(GetParam()); }
    lfcLanguages languages_;
};

TEST_P(DeliveredLanguage, IsUtf8) {
    QFile file(nyelvFolder + name() + QStringLiteral(".zrn"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The whole file is decoded only to learn whether any invalid UTF-8 sequence was met; the
    // decoded text is thrown away.
    QStringDecoder utf8(QStringDecoder::Utf8);
    utf8.decode(file.readAll());
    EXPECT_FALSE(utf8.hasError());
}

TEST_P(DeliveredLanguage, CarriesEveryComponentTag) {
    for (int number : expand(componentTags)) {
        const lfcLanguages::Entry entry = languages_.ReadLanguageEntry(number);
        // A tag counts as present when any of caption, hint or items is non-empty, so an entry
        // holding only a hint passes.
        EXPECT_FALSE(entry.caption.isEmpty() && entry.hint.isEmpty() && entry.items.isEmpty()) << number;
    }
}

TEST_P(DeliveredLanguage, CarriesTheTextsAskedForByCode) {
    for (int number : expand(codeTexts))
        EXPECT_FALSE(languages_.GetLanguageText(number).isEmpty()) << number;
}

TEST_P(DeliveredLanguage, MessagesAreWholeCaptions) {
    for (int number : messages) {
        const lfcLanguages::Entry entry = languages_.ReadLanguageEntry(number);
        EXPECT_FALSE(entry.caption.isEmpty()) << number;
        // A message must be a lone caption, because a ';' in its value moves the rest into the
        // hint or the items.
        EXPECT_TRUE(entry.hint.isEmpty() && entry.items.isEmpty()) << number << ": a ';' cuts the message";
    }
}

TEST_P(DeliveredLanguage, CarriesEveryFieldTitle) {
    for (const char* field : fieldNames)
        EXPECT_FALSE(languages_.GetFieldTitle(QString::fromLatin1(field)).isEmpty()) << field;
}

TEST_P(DeliveredLanguage, ListsHaveTheirItems) {
    // Each month item must equal the standalone text 69 + month, so item 1 is compared with text
    // 70 and item 12 with text 81.
    const QStringList months = languages_.ReadLanguageEntry(40004).items;
    ASSERT_EQ(months.size(), 12);
    for (int month = 1; month <= 12; ++month)
        EXPECT_EQ(months[month - 1], languages_.GetLanguageText(69 + month)) << month;

    const QStringList fuels = languages_.ReadLanguageEntry(10113).items;
    ASSERT_EQ(fuels.size(), 6);
    // After decoding, each fuel item must end with a tab and its own position; item 4, for
    // example, must end in a tab followed by "4".
    for (int code = 0; code < 6; ++code)
        EXPECT_TRUE(fuels[code].endsWith('\t' + QString::number(code))) << code;

    // Entry 30023 must have exactly nine items.
    EXPECT_EQ(languages_.ReadLanguageEntry(30023).items.size(), 9);
}

TEST_P(DeliveredLanguage, HasItsFlagAndExplanatoryTexts) {
    // The flag is the .zrz file beside the .zrn; the "BMP" format is given explicitly because Qt
    // could not tell it from that extension.
    const QImage flag(nyelvFolder + name() + QStringLiteral(".zrz"), "BMP");
    EXPECT_FALSE(flag.isNull());
    for (const char* suffix : rtfSuffixes) {
        QTextDocument document;
        EXPECT_TRUE(
            RtfReader::readFile(nyelvFolder + name() + QString::fromLatin1(suffix) + ".rtf", &document))
            << suffix;
        // Requiring more than 40 plain-text characters rules out a file that parses but is empty
        // or nearly so.
        EXPECT_GT(document.toPlainText().size(), 40) << suffix;
    }
}

// Both delivered languages run through every DeliveredLanguage test; the parameter is the file's
// base name.
INSTANTIATE_TEST_SUITE_P(Files, DeliveredLanguage, ::testing::Values("magyar", "english"));

// Set equality means neither file may hold a key the other lacks; the non-empty check stops two
// unreadable files from passing as equal.
TEST(DeliveredLanguages, EnglishTranslatesExactlyTheHungarianKeys) {
    const QSet<QString> magyar = keysOf(QStringLiteral("magyar"));
    EXPECT_FALSE(magyar.isEmpty());
    EXPECT_EQ(magyar, keysOf(QStringLiteral("english")));
}

// Pins the exact Hungarian lists, including the tab-and-code ending of each fuel item.
TEST(DeliveredLanguages, HungarianListsUseTheDesignedTexts) {
    lfcLanguages languages;
    ASSERT_TRUE(languages.LoadLanguageFile(nyelvFolder + QStringLiteral("magyar.zrn")));
    EXPECT_EQ(languages.ReadLanguageEntry(40004).items,
              QStringList({"január", "február", "március", "április", "május", "június", "július",
                           "augusztus", "szeptember", "október", "november", "december"}));
    EXPECT_EQ(languages.ReadLanguageEntry(30023).items,
              QStringList({"1 - lassú", "2", "3", "4", "5 - közepes", "6", "7", "8", "9 - gyors"}));
    EXPECT_EQ(languages.ReadLanguageEntry(10113).items,
              QStringList({"EN-91 ólmozatlan motorbenzin\t0", "ESZ-95 ólmozatlan motorbenzin\t1",
                           "ESZ-98 ólmozatlan motorbenzin\t2", "AB-98 ólmozat motorbenzin\t3", "gázolaj\t4",
                           "keverék\t5"}));
    EXPECT_EQ(languages.GetLanguageText(92), QStringLiteral("Nagypéntek"));
}

// Reads the program's own RTF from the data folder, not from the language folder, and looks for
// the given phrase.
TEST(DeliveredLanguages, AboutTextBesideTheProgram) {
    QTextDocument document;
    ASSERT_TRUE(RtfReader::readFile(QStringLiteral(ZETU_SOURCE_DIR "/data/zetu_prg.rtf"), &document));
    EXPECT_TRUE(document.toPlainText().contains(QStringLiteral("zetu - útnyilvántartó")));
}

} // namespace
