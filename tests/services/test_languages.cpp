/*
 * Tests lfcLanguages and the program-wide language routines. Language files are written into
 * temporary folders with writeFile and stringsFile and loaded with LoadLanguageFile. They are read
 * back through ReadLanguageEntry, GetLanguageText, GetFieldTitle and the Translate methods, which
 * push an entry's caption, hint and items into a component chosen by its Tag. An entry splits at
 * its first two semicolons into caption, hint and items; the items split at '|', and /e, /E, /t
 * and /T are decoded into line breaks and tabs. The ProgramLanguages fixture works through the
 * shared Languages() object and a settings file instead, so each of its tests frees the language
 * in TearDown.
 */
#include "services/datumformatum.h"
#include "services/konf_rutinok.h"
#include "services/lfcDialogs.h"
#include "services/nyelv_rutinok.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A themed control that states its slots with properties, as the lfc panels and list controls do.
class DeclaredSlots : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER tag)
    Q_PROPERTY(QString Caption MEMBER caption)
    Q_PROPERTY(QStringList Items MEMBER items)
    Q_PROPERTY(QStringList Tabs MEMBER tabs)
    Q_PROPERTY(QString DisplayLabel MEMBER displayLabel)

public:
    using QWidget::QWidget;
    // Tag 0 is the default, and the translate methods skip that tag, so this panel is translated
    // only once a test sets tag.
    int tag = 0;
    // Starts as the same "_" placeholder that the widget cases use, so an untouched caption can be
    // seen.
    QString caption = QStringLiteral("_");
    // An entry's items fill both lists alike, as the declared-slots case checks.
    QStringList items, tabs;
    // Receives the entry's caption as well, per the declared-slots case.
    QString displayLabel;
};

// A data-bound input: only the hint is translated, its text is the field's value.
class DataBoundEdit : public QLineEdit {
    Q_OBJECT
    Q_CLASSINFO("TextSlots", "Hint")

public:
    using QLineEdit::QLineEdit;
};

// Records the order in which captions arrive.
class CaptionLog : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)

public:
    // Tag is set here as a dynamic property, unlike DeclaredSlots, whose Tag is declared; the
    // tests expect both kinds to be found.
    CaptionLog(QStringList* log, int tag, QObject* parent) : QObject(parent), log_(log) {
        setProperty("Tag", tag);
    }
    // Always reads back empty, so only the log shows what was written.
    QString caption() const { return QString(); }
    // Each write appends, so the log order is the order in which translation visited the objects.
    void setCaption(const QString& text) { log_->append(text); }

private:
    // Not owned; the list lives on the test's stack and outlives these objects.
    QStringList* log_;
};

// Parent folders are created first because paths such as nyelv/ do not exist yet in a fresh
// temporary folder; an ASSERT failure here returns only from this helper, and the calling test
// goes on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Joins the lines with CRLF, also ends the last line, and encodes as UTF-8 without a BOM;
// {"[STRINGS]", "1=a"} becomes "[STRINGS]\r\n1=a\r\n".
QByteArray lines(const QStringList& lines) {
    return (lines.join(QStringLiteral("\r\n")) + "\r\n").toUtf8();
}

// A language file holding the lines under [STRINGS].
QByteArray stringsFile(const QStringList& entries) {
    return lines(QStringList{"[STRINGS]"} + entries);
}

// value is the raw text after "number=" in the file; the other three fields are what
// ReadLanguageEntry must return for it.
struct EntryCase {
    const char* value;
    QString caption;
    QString hint;
    QStringList items;
};

// Values as written after "number=" in a language file and the three parts read from them.
const EntryCase entryCases[] = {
    {"Mentés", "Mentés", "", {}},
    {";Csak a tipp", "", "Csak a tipp", {}},
    {"Felirat;Tipp", "Felirat", "Tipp", {}},
    {"A;B;", "A", "B", {""}},
    {"A;B;x|", "A", "B", {"x"}},
    {"A;B;x||y", "A", "B", {"x", "", "y"}},
    {"a;b;c;d|e", "a", "b", {"c;d", "e"}},
    {";;első|második", "", "", {"első", "második"}},
    {"Sor/eKettő/ETab/tvége/T!", "Sor\nKettő\nTab\tvége\t!", "", {}},
    {"/e/e", "\n\n", "", {}},
    {"a/eb;c/td;e/Ef|g/Th", "a\nb", "c\td", {"e\nf", "g\th"}},
    {"EN-91/t0|gázolaj/t4", "EN-91\t0|gázolaj\t4", "", {}},
    {"  szóközök  ", "szóközök", "", {}},
    {"per/jel", "per/jel", "", {}},
    {"", "", "", {}},
};

// The cases show the split rules: "a;b;c;d|e" keeps "c;d" as one item; a trailing ';' gives one
// empty item, while no third part gives none; a '|' in a caption stays literal; a '/' before any
// other letter stays as it is; and blanks around a value are trimmed.
TEST(LanguageEntry, SplitsAndDecodesEveryCase) {
    QTemporaryDir dir;
    QStringList entries;
    // Numbers start at 100 so that case i is entry 100 + i; "/e/e" is case 9 and is read as entry
    // 109.
    for (size_t i = 0; i < std::size(entryCases); ++i)
        entries << QString::number(100 + i) + '=' + QString::fromUtf8(entryCases[i].value);
    const QString path = dir.filePath(QStringLiteral("teszt.zrn"));
    writeFile(path, stringsFile(entries));

    lfcLanguages languages;
    ASSERT_TRUE(languages.LoadLanguageFile(path));
    for (size_t i = 0; i < std::size(entryCases); ++i) {
        SCOPED_TRACE(entryCases[i].value);
        const lfcLanguages::Entry entry = languages.ReadLanguageEntry(int(100 + i));
        EXPECT_EQ(entry.caption, entryCases[i].caption);
        EXPECT_EQ(entry.hint, entryCases[i].hint);
        EXPECT_EQ(entry.items, entryCases[i].items);
    }
}

struct LayoutCase {
    const char* name;
    // Written as given, with no STRINGS header added, so cases can place sections and stray lines
    // freely.
    QStringList fileLines;
    QString key; // a number or a field name
    QString expected;
};
// Makes gtest print the case name instead of the struct's bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

// Together these cases fix the lookup rules. Keys and values are trimmed, and a leading zero makes
// a different key. The first of two equal keys wins. Only the first section named STRINGS is read,
// whatever its case or spacing. Lines starting with ';' or lacking '=' are skipped, field keys
// ignore case, and field titles come back raw, neither split nor decoded.
const LayoutCase layoutCases[] = {
    {"blanks around the key", {"[STRINGS]", "  42  =  szöveg  "}, "42", "szöveg"},
    {"leading zero is another key", {"[STRINGS]", "042=nulla"}, "42", ""},
    {"first of two keys counts", {"[STRINGS]", "7=első", "7=második"}, "7", "első"},
    {"only the first section counts", {"[STRINGS]", "1=a", "[strings]", "2=b"}, "2", ""},
    {"section name ignores case and blanks", {"[ strings ]", "3=c"}, "3", "c"},
    {"lines before the first section", {"5=kint", "[STRINGS]"}, "5", ""},
    {"comment line", {"[STRINGS]", ";6=megjegyzés", "6=érték"}, "6", "érték"},
    {"line without equals sign", {"[STRINGS]", "8", "8=nyolc"}, "8", "nyolc"},
    {"other sections are not read", {"[EGYEB]", "9=más", "[STRINGS]"}, "9", ""},
    {"field keys ignore case", {"[STRINGS]", "C_NEV=Cégnév"}, "c_nev", "Cégnév"},
    {"field title is the raw value", {"[STRINGS]", "c_nev=Név;tipp/e|x"}, "c_nev", "Név;tipp/e|x"},
    {"missing key", {"[STRINGS]"}, "10001", ""},
};

class LanguageLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LanguageLayout, FindsTheValue) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("teszt.zrn"));
    writeFile(path, lines(GetParam().fileLines));
    lfcLanguages languages;
    ASSERT_TRUE(languages.LoadLanguageFile(path));
    bool isNumber = false;
    // "10001" parses and goes to GetLanguageText; "c_nev" does not and goes to GetFieldTitle.
    const int number = GetParam().key.toInt(&isNumber);
    EXPECT_EQ(isNumber ? languages.GetLanguageText(number) : languages.GetFieldTitle(GetParam().key),
              GetParam().expected);
}

// Builds a legal test name by replacing every non-alphanumeric character with '_', so "blanks
// around the key" becomes blanks_around_the_key.
INSTANTIATE_TEST_SUITE_P(Cases, LanguageLayout, ::testing::ValuesIn(layoutCases), [](const auto& info) {
    QString name = QString::fromLatin1(info.param.name);
    for (QChar& c : name)
        if (!c.isLetterOrNumber()) c = '_';
    return name.toStdString();
});

// The same text in four encodings: Windows-1250 without a BOM, UTF-8 with a BOM and LF line ends,
// and UTF-16 little- and big-endian, each behind its byte-order mark; every form must read back as
// the identical QString.
TEST(LanguageFile, ReadsWindows1250Utf8AndUtf16) {
    QTemporaryDir dir;
    const QString text = QStringLiteral("Árvíztűrő tükörfúrógép");
    QStringEncoder cp1250("windows-1250");
    ASSERT_TRUE(cp1250.isValid());
    QStringEncoder utf16le(QStringEncoder::Utf16LE), utf16be(QStringEncoder::Utf16BE);
    const QString file = QStringLiteral("[STRINGS]\r\n1=") + text + QStringLiteral("\r\n");
    for (const QByteArray& bytes : {QByteArray("[STRINGS]\r\n1=") + QByteArray(cp1250.encode(text)),
                                    QByteArray("\xEF\xBB\xBF[STRINGS]\n1=") + text.toUtf8(),
                                    QByteArray("\xFF\xFE") + QByteArray(utf16le.encode(file)),
                                    QByteArray("\xFE\xFF") + QByteArray(utf16be.encode(file))}) {
        // Each pass rewrites the same path and uses a fresh lfcLanguages, so nothing carries over
        // between encodings.
        const QString path = dir.filePath(QStringLiteral("k.zrn"));
        writeFile(path, bytes);
        lfcLanguages languages;
        ASSERT_TRUE(languages.LoadLanguageFile(path));
        EXPECT_EQ(languages.GetLanguageText(1), text);
    }
}

TEST(LanguageFile, DamagedFileLoadsWhatItCan) {
    QTemporaryDir dir;
    const char garbage[] = "\x00\xff\xfe[STR\x01NGS\n[STRINGS]\n\x00\x01=\x02\n1=j\xc3\xb3\n";
    // The explicit length keeps the embedded zero bytes, which the C-string constructor would stop
    // at, and drops only the literal's terminating zero; 5000 extra bytes follow.
    const QByteArray bytes = QByteArray(garbage, sizeof garbage - 1) + QByteArray(5000, '\xc3');
    const QString path = dir.filePath(QStringLiteral("rossz.zrn"));
    writeFile(path, bytes);
    lfcLanguages languages;
    // The load must still succeed; entry 1 is only checked for being non-empty, not for its exact
    // text.
    EXPECT_TRUE(languages.LoadLanguageFile(path));
    EXPECT_FALSE(languages.GetLanguageText(1).isEmpty());
    EXPECT_EQ(languages.GetLanguageText(2), QString());
}

// Part 0 and part 1 both give the caption and part 2 the hint; part 3 and negative parts give an
// empty string even though the entry has items.
TEST(LanguageFile, TextPartsByNumber) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.zrn"));
    writeFile(path, stringsFile({"1=Felirat;Tipp;a|b"}));
    lfcLanguages languages;
    ASSERT_TRUE(languages.LoadLanguageFile(path));
    EXPECT_EQ(languages.GetLanguageTextPart(1, 0), QStringLiteral("Felirat"));
    EXPECT_EQ(languages.GetLanguageTextPart(1, 1), QStringLiteral("Felirat"));
    EXPECT_EQ(languages.GetLanguageTextPart(1, 2), QStringLiteral("Tipp"));
    EXPECT_EQ(languages.GetLanguageTextPart(1, 3), QString());
    EXPECT_EQ(languages.GetLanguageTextPart(1, -1), QString());
}

// After a failed load every getter is empty and TranslateComponent changes nothing, so the button
// keeps its "_" placeholder.
TEST(LanguageFile, NothingLoadedGivesEmptyTexts) {
    QTemporaryDir dir;
    lfcLanguages languages;
    EXPECT_FALSE(languages.LoadLanguageFile(dir.filePath(QStringLiteral("nincs.zrn"))));
    EXPECT_FALSE(languages.IsLoaded());
    EXPECT_EQ(languages.GetLanguageText(10), QString());
    EXPECT_EQ(languages.GetFieldTitle(QStringLiteral("c_nev")), QString());
    EXPECT_EQ(languages.LanguageFolder(), QString());
    EXPECT_EQ(languages.LanguageName(), QString());
    EXPECT_EQ(languages.LanguageExtension(), QString());
    QPushButton button(QStringLiteral("_"));
    button.setProperty("Tag", 1);
    languages.TranslateComponent(&button);
    EXPECT_EQ(button.text(), QStringLiteral("_"));
}

// --- Text slots ---------------------------------------------------------------------------------------

struct SlotCase {
    const char* name;
    const char* entry; // the value of entry 1
    // Builds the component under the test's form, which frees it at the end unless make returns a
    // parentless widget.
    std::function<QObject*(QWidget* parent)> make;
    // Runs after TranslateComponent; a case whose component has no parent must delete it here.
    std::function<void(QObject*)> check;
};
// Lets gtest print the case name in failure messages.
void PrintTo(const SlotCase& c, std::ostream* os) {
    *os << c.name;
}

// Gives W the placeholder text (only where W has setText; the requires-expression is checked at
// compile time, so QGroupBox, QComboBox and QListWidget skip it) and an old status tip, so each
// case can see what translation replaced or kept.
template <typename W> std::function<QObject*(QWidget*)> widget(const char* text = "_") {
    return [text](QWidget* parent) {
        auto* w = new W(parent);
        if constexpr (requires { w->setText(QString()); }) w->setText(QString::fromUtf8(text));
        w->setStatusTip(QStringLiteral("régi tipp"));
        return w;
    };
}

QString prop(QObject* o, const char* name) {
    return o->property(name).toString();
}

// Precondition: o must be a QComboBox, because qobject_cast gives null for anything else.
QStringList comboItems(QObject* o) {
    auto* combo = qobject_cast<QComboBox*>(o);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Each case writes one entry as key 1 and checks which Qt property gets which part: text or title
// takes the caption, statusTip takes the hint, and rows or text lines take the items. A missing
// part leaves the old value, which is why the first case keeps its old hint.
const SlotCase slotCases[] = {
    {"button caption only keeps its hint", "Mentés", widget<QPushButton>(),
     [](QObject* o) {
         EXPECT_EQ(prop(o, "text"), QStringLiteral("Mentés"));
         EXPECT_EQ(prop(o, "statusTip"), QStringLiteral("régi tipp"));
     }},
    {"entry starting with semicolon sets only the hint", ";Elmenti a sort", widget<QPushButton>(),
     [](QObject* o) {
         EXPECT_EQ(prop(o, "text"), QStringLiteral("_"));
         EXPECT_EQ(prop(o, "statusTip"), QStringLiteral("Elmenti a sort"));
     }},
    {"missing entry leaves the placeholder", nullptr, widget<QLabel>(),
     [](QObject* o) {
         EXPECT_EQ(prop(o, "text"), QStringLiteral("_"));
         EXPECT_EQ(prop(o, "statusTip"), QStringLiteral("régi tipp"));
     }},
    {"label", "Név:;A cég neve", widget<QLabel>(),
     [](QObject* o) {
         EXPECT_EQ(prop(o, "text"), QStringLiteral("Név:"));
         EXPECT_EQ(prop(o, "statusTip"), QStringLiteral("A cég neve"));
     }},
    {"check box", "Oda-vissza", widget<QCheckBox>(),
     [](QObject* o) { EXPECT_EQ(prop(o, "text"), QStringLiteral("Oda-vissza")); }},
    {"radio button", "Igen", widget<QRadioButton>(),
     [](QObject* o) { EXPECT_EQ(prop(o, "text"), QStringLiteral("Igen")); }},
    {"speed button", "Nagyítás", widget<QToolButton>(),
     [](QObject* o) { EXPECT_EQ(prop(o, "text"), QStringLiteral("Nagyítás")); }},
    {"group box", "Csoport", widget<QGroupBox>(),
     [](QObject* o) { EXPECT_EQ(prop(o, "title"), QStringLiteral("Csoport")); }},
    {"edit takes the caption as its text", "szöveg;tipp", widget<QLineEdit>(),
     [](QObject* o) {
         EXPECT_EQ(prop(o, "text"), QStringLiteral("szöveg"));
         EXPECT_EQ(prop(o, "statusTip"), QStringLiteral("tipp"));
     }},
    {"data-bound edit takes only the hint", "Név;A cég neve",
     [](QWidget* parent) {
         // DataBoundEdit's TextSlots class info limits translation to the hint, so the value set
         // here must survive.
         auto* edit = new DataBoundEdit(parent);
         edit->setText(QStringLiteral("Kovács Kft"));
         return edit;
     },
     [](QObject* o) {
         EXPECT_EQ(prop(o, "text"), QStringLiteral("Kovács Kft"));
         EXPECT_EQ(prop(o, "statusTip"), QStringLiteral("A cég neve"));
     }},
    {"combo box items replaced without a caption", ";;egy|kettő", widget<QComboBox>(),
     [](QObject* o) {
         EXPECT_EQ(comboItems(o), (QStringList{"egy", "kettő"}));
     }},
    {"combo box mapped items", "Üzemanyag;tipp;benzin/t2|gázolaj/t4", widget<QComboBox>(),
     [](QObject* o) {
         // After decoding, "/t2" is a tab followed by a code; the combo shows the text before the
         // tab and keeps the code as item data, so row 1 carries "4".
         auto* combo = qobject_cast<QComboBox*>(o);
         EXPECT_EQ(comboItems(o), (QStringList{"benzin", "gázolaj"}));
         EXPECT_EQ(combo->itemData(1).toString(), QStringLiteral("4"));
     }},
    {"data-bound combo with an outside model keeps its rows", ";;x|y",
     [](QWidget* parent) {
         // The combo shows rows from a model it did not create; translation must leave them alone,
         // so x and y never appear.
         auto* combo = new QComboBox(parent);
         auto* model = new QStandardItemModel(0, 1, parent);
         model->appendRow(new QStandardItem(QStringLiteral("adat")));
         combo->setModel(model);
         return combo;
     },
     [](QObject* o) { EXPECT_EQ(comboItems(o), QStringList{"adat"}); }},
    {"list box", "Lista;;a|b|c", widget<QListWidget>(),
     [](QObject* o) {
         auto* list = qobject_cast<QListWidget*>(o);
         ASSERT_EQ(list->count(), 3);
         EXPECT_EQ(list->item(2)->text(), QStringLiteral("c"));
     }},
    {"memo lines", "x;y;első sor|második sor", widget<QPlainTextEdit>(),
     [](QObject* o) { EXPECT_EQ(prop(o, "plainText"), QStringLiteral("első sor\nmásodik sor")); }},
    {"rich-text box lines", "x;y;egy|kettő", widget<QTextEdit>(),
     [](QObject* o) { EXPECT_EQ(prop(o, "plainText"), QStringLiteral("egy\nkettő")); }},
    {"form caption is the window title", "Cégek;Cégek adatai", [](QWidget*) { return new QWidget; },
     [](QObject* o) {
         // A parentless widget is a window, so the caption becomes its windowTitle.
         EXPECT_EQ(prop(o, "windowTitle"), QStringLiteral("Cégek"));
         EXPECT_EQ(prop(o, "statusTip"), QStringLiteral("Cégek adatai"));
         // No form owns this widget, so the case frees it itself.
         delete o;
     }},
    {"plain panel inside a form has no caption", "Panel", widget<QWidget>(),
     [](QObject* o) { EXPECT_EQ(prop(o, "windowTitle"), QString()); }},
    {"declared slots", "Felirat;;a|b", [](QWidget* parent) { return new DeclaredSlots(parent); },
     [](QObject* o) {
         // make always builds a DeclaredSlots here, so the cast matches; the caption feeds both
         // Caption and DisplayLabel, and the items feed both Items and Tabs.
         auto* d = static_cast<DeclaredSlots*>(o);
         EXPECT_EQ(d->caption, QStringLiteral("Felirat"));
         EXPECT_EQ(d->items, (QStringList{"a", "b"}));
         EXPECT_EQ(d->tabs, (QStringList{"a", "b"}));
         EXPECT_EQ(d->displayLabel, QStringLiteral("Felirat"));
     }},
};

// Each case gets its own temporary file and a fresh lfcLanguages.
class TextSlots : public ::testing::TestWithParam<SlotCase> {};

TEST_P(TextSlots, FillsTheSlotsOfTheKind) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.zrn"));
    const char* entry = GetParam().entry;
    // A null entry writes a STRINGS section with no lines, so key 1 is absent.
    writeFile(path, stringsFile(entry ? QStringList{"1=" + QString::fromUtf8(entry)} : QStringList{}));
    lfcLanguages languages;
    ASSERT_TRUE(languages.LoadLanguageFile(path));

    QWidget form;
    QObject* component = GetParam().make(&form);
    // Tag 1 ties the component to entry 1; it is set after make, so every kind gets it the same
    // way.
    component->setProperty("Tag", 1);
    languages.TranslateComponent(component);
    GetParam().check(component);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextSlots, ::testing::ValuesIn(slotCases), [](const auto& info) {
    QString name = QString::fromLatin1(info.param.name);
    for (QChar& c : name)
        if (!c.isLetterOrNumber()) c = '_';
    return name.toStdString();
});

// root has no Tag and is not logged, and the file's entry 0 never appears. The log shows a
// depth-first walk in creation order: first (3), then the tag-0 child's own child (1), then
// first's later child (2), then root's second child (4).
TEST(Translate, OwnedComponentsInCreationOrderSkippingTagZero) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.zrn"));
    writeFile(path, stringsFile({"0=nulla", "1=egy", "2=kettő", "3=három", "4=négy"}));
    lfcLanguages languages;
    ASSERT_TRUE(languages.LoadLanguageFile(path));

    QStringList log;
    QObject root;
    auto* first = new CaptionLog(&log, 3, &root);
    new CaptionLog(&log, 0, first); // Tag 0: left as it is, its children still translated
    // At this point first's only child is the tag-0 object, so this one sits two levels below
    // first.
    new CaptionLog(&log, 1, first->children().first());
    new CaptionLog(&log, 4, &root);
    new CaptionLog(&log, 2, first);
    languages.TranslateOwned(&root);
    EXPECT_EQ(log, (QStringList{"három", "egy", "kettő", "négy"}));
}

TEST(Translate, DeclaredTagPropertyWorksLikeTheDynamicOne) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.zrn"));
    writeFile(path, stringsFile({"5=Panel"}));
    lfcLanguages languages;
    ASSERT_TRUE(languages.LoadLanguageFile(path));
    QWidget form;
    auto* panel = new DeclaredSlots(&form);
    // tag is the MEMBER behind the declared Tag property, so setting the field is enough for
    // TranslateForm to find entry 5.
    panel->tag = 5;
    languages.TranslateForm(&form);
    EXPECT_EQ(panel->caption, QStringLiteral("Panel"));
}

TEST(Translate, ApplicationObjectsAndWindows) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.zrn"));
    writeFile(path, stringsFile({"7=Adatmodul", "8=Főablak", "9=Gomb"}));
    lfcLanguages languages;
    ASSERT_TRUE(languages.LoadLanguageFile(path));

    QStringList log;
    // The module hangs off the application object, and the test expects TranslateApplication to
    // reach it; deleting it through unique_ptr first removes it from its parent, so it is never
    // freed twice.
    std::unique_ptr<CaptionLog> module(new CaptionLog(&log, 7, QCoreApplication::instance()));
    QWidget window;
    window.setProperty("Tag", 8);
    auto* button = new QPushButton(&window);
    button->setProperty("Tag", 9);
    // The listed window is a top level, so its caption becomes the title, and its child button is
    // translated too.
    languages.TranslateApplication({&window});
    EXPECT_EQ(log, QStringList{"Adatmodul"});
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Főablak"));
    EXPECT_EQ(button->text(), QStringLiteral("Gomb"));
}

// --- Program side: start-up, change, save -----------------------------------------------------------

class ProgramLanguages : public ::testing::Test {
protected:
    // Points the settings at zetu_prg in a fresh temporary folder, so each test starts with its
    // own settings.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        OpenSettings(dir_.filePath(QStringLiteral("zetu_prg")));
    }
    // Languages() is one shared object, so the loaded file is freed here; otherwise the next test
    // would start with this test's language.
    void TearDown() override {
        Languages().FreeLanguageFile();
        CloseSettings();
    }

    // Language files go in nyelv/ under the folder that LoadStartupLanguage is given.
    QString nyelv(const QString& file) const { return dir_.filePath(QStringLiteral("nyelv/") + file); }
    void language(const QString& file, const QStringList& entries) {
        writeFile(nyelv(file), stringsFile(entries));
    }
    void settings(const QString& text) {
        // Writes zetu_prg.zrk directly, so the test controls what LoadStartupLanguage reads from
        // the settings.
        writeFile(dir_.filePath(QStringLiteral("zetu_prg.zrk")), text.toUtf8());
    }
    // Reads back the language name stored under konf_kulcsok::nyelv.
    QString storedName() const { return ReadString(konf_kulcsok::nyelv); }

    QTemporaryDir dir_;
};

// Entry 10 lands in captions[0] and 13 in captions[3], and 14, 15 and 16 in ok, yes and no; 15
// starts with ';', so its caption is empty, and that empty text still replaces the built-in one.
TEST_F(ProgramLanguages, StartupLoadsTheChosenLanguageAndSetsDialogTexts) {
    language(QStringLiteral("magyar.zrn"), {"1=magyar"});
    language(QStringLiteral("english.zrn"), {"1=english", "10=Error", "11=Warning", "12=Info", "13=Question",
                                             "14=O&K", "15=;no caption", "16=&Nope"});
    settings(QStringLiteral("[ALAPERTELEZETT]\nnyelv=english\n"));
    ASSERT_TRUE(LoadStartupLanguage(dir_.path()));
    EXPECT_EQ(GetLanguageText(1), QStringLiteral("english"));
    // The folder is reported with a trailing '/', so a name and extension can be appended to it.
    EXPECT_EQ(Languages().LanguageFolder(), QDir(dir_.path()).filePath(QStringLiteral("nyelv")) + '/');
    EXPECT_EQ(Languages().LanguageExtension(), QStringLiteral(".zrn"));
    const DialogTexts& texts = CurrentDialogTexts();
    EXPECT_EQ(texts.captions[0], QStringLiteral("Error"));
    EXPECT_EQ(texts.captions[3], QStringLiteral("Question"));
    EXPECT_EQ(texts.ok, QStringLiteral("O&K"));
    EXPECT_EQ(texts.yes, QString()); // a missing caption replaces the built-in text
    EXPECT_EQ(texts.no, QStringLiteral("&Nope"));
}

// The program's numbers follow the loaded language: its text 17 names the locale; without one (or with a
// name that is no locale) the system's numbers stay.
TEST_F(ProgramLanguages, NumbersFollowTheLanguage) {
    // QLocale::setDefault changes the default for the whole process, so the old default is
    // restored at the end.
    const QLocale saved;
    struct Case {
        QStringList entries;
        QString decimal, group; // empty: the system's
    };
    // hu_HU expects a comma decimal point and Qt's Hungarian group separator, en_GB a point and a
    // comma; an empty pair means QLocale::system()'s separators.
    const Case cases[] = {
        {{"1=magyar", "17=hu_HU"}, QStringLiteral(","), QLocale(QLocale::Hungarian).groupSeparator()},
        {{"1=english", "17=en_GB"}, QStringLiteral("."), QStringLiteral(",")},
        {{"1=nincs"}, QString(), QString()},
        {{"1=rossz", "17=nem_locale"}, QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries.join(' ').toStdString());
        // Resetting to German before each case shows that the load set the numbers; in the last
        // two cases the default ends up at the system's, not German.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); // whatever was in force before
        language(QStringLiteral("magyar.zrn"), c.entries);
        ASSERT_TRUE(LoadStartupLanguage(dir_.path()));
        const QLocale numbers;
        EXPECT_EQ(numbers.decimalPoint(), c.decimal.isEmpty() ? QLocale::system().decimalPoint() : c.decimal);
        EXPECT_EQ(numbers.groupSeparator(), c.group.isEmpty() ? QLocale::system().groupSeparator() : c.group);
    }
    QLocale::setDefault(saved);
}

// The program's dates follow the loaded language too: its text 18 is the pattern; without one, or with one
// that lacks a year, a month or a day, the language's locale writes its short date.
TEST_F(ProgramLanguages, DatesFollowTheLanguage) {
    const QLocale saved;
    const QDate june(2020, 6, 1);
    struct Case {
        QStringList entries;
        QString text;
    };
    const QLocale hu(QLocale::Hungarian, QLocale::Hungary), en(QLocale::English, QLocale::UnitedKingdom);
    // Text 18 is used only when it has a year, a month and a day, so "yyyy.MM" falls back to the
    // en_GB short date; MMMM writes the month name in the language's locale.
    const Case cases[] = {
        {{"1=magyar", "17=hu_HU", "18=yyyy.MM.dd."}, QStringLiteral("2020.06.01.")},
        {{"1=english", "17=en_GB", "18=dd/MM/yyyy"}, QStringLiteral("01/06/2020")},
        {{"1=nap_nelkul", "17=hu_HU"}, hu.toString(june, QLocale::ShortFormat)},
        {{"1=hianyos", "17=en_GB", "18=yyyy.MM"}, en.toString(june, QLocale::ShortFormat)},
        {{"1=nevvel", "17=hu_HU", "18=yyyy. MMMM d."}, QStringLiteral("2020. június 1.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries.join(' ').toStdString());
        language(QStringLiteral("magyar.zrn"), c.entries);
        ASSERT_TRUE(LoadStartupLanguage(dir_.path()));
        EXPECT_EQ(DateText(june), c.text);
        // An invalid QDate gives an empty string whatever the pattern is.
        EXPECT_EQ(DateText(QDate()), QString());
    }
    // Both the default locale and the date pattern are process-wide, so both are reset for later
    // tests.
    QLocale::setDefault(saved);
    SetDateFormat(QString());
}

// No settings, an empty name and an unknown name must each end with magyar loaded.
TEST_F(ProgramLanguages, StartupFallsBackToMagyar) {
    language(QStringLiteral("magyar.zrn"), {"1=magyar"});
    for (const QString& settingsText : {QString(), QStringLiteral("[ALAPERTELEZETT]\nnyelv=\n"),
                                        QStringLiteral("[ALAPERTELEZETT]\nnyelv=nincs_ilyen\n")}) {
        SCOPED_TRACE(settingsText.toStdString());
        settings(settingsText);
        ASSERT_TRUE(LoadStartupLanguage(dir_.path()));
        EXPECT_EQ(Languages().LanguageName(), QStringLiteral("magyar"));
    }
}

// Only english.zrn exists and "nincs" is chosen, so nothing loads; saving afterwards still stores
// the chosen name unchanged.
TEST_F(ProgramLanguages, StartupFailsWithoutAnyFileAndStoresNothing) {
    language(QStringLiteral("english.zrn"), {"1=english"});
    settings(QStringLiteral("[ALAPERTELEZETT]\nnyelv=nincs\n"));
    EXPECT_FALSE(LoadStartupLanguage(dir_.path()));
    EXPECT_FALSE(Languages().IsLoaded());
    SaveLanguageChoice();
    EXPECT_EQ(storedName(), QStringLiteral("nincs"));
}

// SaveLanguageChoice stores the current name and then frees the file, so texts read empty
// afterwards.
TEST_F(ProgramLanguages, SaveStoresTheNameAndReleases) {
    language(QStringLiteral("magyar.zrn"), {"1=magyar"});
    language(QStringLiteral("english.zrn"), {"1=english"});
    ASSERT_TRUE(LoadStartupLanguage(dir_.path()));
    ASSERT_TRUE(Languages().ChangeLanguage(QStringLiteral("english")));
    SaveLanguageChoice();
    EXPECT_EQ(storedName(), QStringLiteral("english"));
    EXPECT_FALSE(Languages().IsLoaded());
    EXPECT_EQ(GetLanguageText(1), QString());
}

TEST_F(ProgramLanguages, ChangeLoadsFromTheSameFolderAndKeepsTheLanguageWhenTheFileIsGone) {
    language(QStringLiteral("magyar.zrn"), {"1=magyar"});
    language(QStringLiteral("english.zrn"), {"1=english"});
    ASSERT_TRUE(LoadStartupLanguage(dir_.path()));
    EXPECT_TRUE(Languages().ChangeLanguage(QStringLiteral("english")));
    EXPECT_EQ(GetLanguageText(1), QStringLiteral("english"));

    // Once magyar.zrn is removed the change fails, and english stays loaded instead of being
    // unloaded.
    ASSERT_TRUE(QFile::remove(nyelv(QStringLiteral("magyar.zrn"))));
    EXPECT_FALSE(Languages().ChangeLanguage(QStringLiteral("magyar")));
    EXPECT_EQ(Languages().LanguageName(), QStringLiteral("english"));
    EXPECT_EQ(GetLanguageText(1), QStringLiteral("english"));
}

// Only files ending in .zrn, in any case, are listed, with just the last extension cut off, so
// magyar.régi survives; .zrz and .rtf files are left out, and the list's old content is replaced.
TEST_F(ProgramLanguages, ListsTheLanguageFiles) {
    language(QStringLiteral("magyar.zrn"), {"1=magyar"});
    language(QStringLiteral("english.ZRN"), {"1=english"});
    language(QStringLiteral("magyar.régi.zrn"), {"1=régi"});
    writeFile(nyelv(QStringLiteral("magyar.zrz")), "kép");
    writeFile(nyelv(QStringLiteral("magyar_fajta.rtf")), "{\\rtf1 x}");
    ASSERT_TRUE(LoadStartupLanguage(dir_.path()));
    QStringList list{"régi elem"};
    Languages().ListLanguages(list);
    list.sort();
    EXPECT_EQ(list, (QStringList{"english", "magyar", "magyar.régi"}));
    for (const QString& name : list) { // every listed language can be chosen
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(Languages().ChangeLanguage(name));
        EXPECT_EQ(Languages().LanguageName(), name);
    }
    // The loop ends on magyar.régi, the last name in sorted order, so its text 1 is in force.
    EXPECT_EQ(GetLanguageText(1), QStringLiteral("régi"));
}

// Names match files without regard to case, but LanguageName keeps the file's own spelling.
TEST_F(ProgramLanguages, NamesMatchTheFilesWithoutRegardToCase) {
    language(QStringLiteral("MAGYAR.ZRN"), {"1=magyar"});
    language(QStringLiteral("English.Zrn"), {"1=english"});
    settings(QStringLiteral("[ALAPERTELEZETT]\nnyelv=nincs\n"));
    ASSERT_TRUE(LoadStartupLanguage(dir_.path())); // the fallback, whatever the case of its name
    EXPECT_EQ(Languages().LanguageName(), QStringLiteral("MAGYAR"));
    settings(QStringLiteral("[ALAPERTELEZETT]\nnyelv=english\n"));
    ASSERT_TRUE(LoadStartupLanguage(dir_.path()));
    EXPECT_EQ(GetLanguageText(1), QStringLiteral("english"));
    EXPECT_EQ(Languages().LanguageName(), QStringLiteral("English")); // as the file is named

    ASSERT_TRUE(Languages().ChangeLanguage(QStringLiteral("magyar")));
    EXPECT_EQ(GetLanguageText(1), QStringLiteral("magyar"));
    // Both kinds of slash are refused even though they point back into the same folder; a prefix
    // of english does not match, and neither does the empty name; each refusal keeps magyar.
    for (const QString& name : {QStringLiteral("../nyelv/english"), QStringLiteral("..\\nyelv\\english"),
                                QStringLiteral("engl"), QString()}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(Languages().ChangeLanguage(name));
        EXPECT_EQ(GetLanguageText(1), QStringLiteral("magyar"));
    }
}

// Only the final extension is cut off, so a name with a further dot goes through save and start-up
// unchanged.
TEST_F(ProgramLanguages, NameWithAFurtherDotIsKeptWhole) {
    language(QStringLiteral("magyar.zrn"), {"1=magyar"});
    language(QStringLiteral("magyar.régi.zrn"), {"1=régi"});
    ASSERT_TRUE(LoadStartupLanguage(dir_.path()));
    ASSERT_TRUE(Languages().ChangeLanguage(QStringLiteral("magyar.régi")));
    EXPECT_EQ(Languages().LanguageName(), QStringLiteral("magyar.régi"));
    EXPECT_EQ(GetLanguageText(1), QStringLiteral("régi"));
    SaveLanguageChoice();
    EXPECT_EQ(storedName(), QStringLiteral("magyar.régi"));
    // The stored name is read at start-up, so magyar.régi loads again.
    EXPECT_TRUE(LoadStartupLanguage(dir_.path()));
    EXPECT_EQ(GetLanguageText(1), QStringLiteral("régi"));
}

TEST_F(ProgramLanguages, GridTitlesByFieldName) {
    language(QStringLiteral("magyar.zrn"), {"c_nev=Cég neve", "c_adoszam=Adószám;nem;bontjuk"});
    ASSERT_TRUE(LoadStartupLanguage(dir_.path()));

    // Tab-separated descriptors with the field name first and the title third; the title becomes
    // the field's raw title, found without regard to case, and becomes empty when the field has
    // none, as c_utca shows.
    QStringList columns{"c_nev\t30\t_\tF", "C_ADOSZAM\t13\t_\tF", "c_utca\t30\tUtca\tF"};
    TranslateGridTitles(columns);
    EXPECT_EQ(columns, (QStringList{"c_nev\t30\tCég neve\tF", "C_ADOSZAM\t13\tAdószám;nem;bontjuk\tF",
                                    "c_utca\t30\t\tF"}));

    // Columns are matched by their FieldNameRole data; a column without it keeps its display text,
    // while a field with no title gets an empty header.
    QStandardItemModel model(0, 3);
    model.setHeaderData(0, Qt::Horizontal, QStringLiteral("c_nev"), FieldNameRole);
    model.setHeaderData(1, Qt::Horizontal, QStringLiteral("c_utca"), FieldNameRole);
    model.setHeaderData(2, Qt::Horizontal, QStringLiteral("nincs mező"), Qt::DisplayRole);
    TranslateGridTitles(&model);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Cég neve"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QString());
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("nincs mező"));
}

TEST_F(ProgramLanguages, FormTextFromTheLanguageFolder) {
    language(QStringLiteral("magyar.zrn"), {"1=magyar"});
    writeFile(nyelv(QStringLiteral("magyar_varazslo.rtf")),
              R"({\rtf1\ansi\ansicpg1250 \'dcdv\'f6z\'f6lj\'fck!})");
    ASSERT_TRUE(LoadStartupLanguage(dir_.path()));

    QTextEdit box;
    box.setPlainText(QStringLiteral("régi"));
    // The file is the language name plus the suffix plus .rtf; a suffix with no such file clears
    // the document instead of keeping the old text.
    LoadFormText(QStringLiteral("_varazslo"), box.document());
    EXPECT_EQ(box.toPlainText(), QStringLiteral("Üdvözöljük!"));
    LoadFormText(QStringLiteral("_arhivalas"), box.document());
    EXPECT_TRUE(box.document()->isEmpty());
}

TEST_F(ProgramLanguages, ShownMessagesKeepTheirNumberKindAndText) {
    language(QStringLiteral("magyar.zrn"), {"100=Nincs adat!/eJavítsa.", "40010=Felveszi?"});
    ASSERT_TRUE(LoadStartupLanguage(dir_.path()));
    // Records every message shown while it is alive, with its number, decoded text and kind.
    ScriptedMessages messages;
    messages.setNextAnswer(true);
    // Only one answer is queued, so only this question returns true.
    EXPECT_TRUE(ShowMessageNumber(40010, TMessageKind::mkQuestion));
    EXPECT_FALSE(ShowMessageNumber(100, TMessageKind::mkError)); // no answer queued: No
    EXPECT_FALSE(ShowMessageText(QStringLiteral("szó szerint"), TMessageKind::mkWarning));
    // A number missing from the file is still shown, with an empty text; a literal text is
    // recorded with number 0.
    EXPECT_FALSE(ShowMessageNumber(7, TMessageKind::mkInformation)); // a number the file lacks
    ASSERT_EQ(messages.shown.size(), 4u);
    const TShownMessage expected[] = {{40010, QStringLiteral("Felveszi?"), TMessageKind::mkQuestion},
                                      {100, QStringLiteral("Nincs adat!\nJavítsa."), TMessageKind::mkError},
                                      {0, QStringLiteral("szó szerint"), TMessageKind::mkWarning},
                                      {7, QString(), TMessageKind::mkInformation}};
    for (size_t i = 0; i < messages.shown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(messages.shown[i].number, expected[i].number);
        EXPECT_EQ(messages.shown[i].text, expected[i].text);
        EXPECT_EQ(messages.shown[i].kind, expected[i].kind);
    }
}

} // namespace

#include "test_languages.moc"
