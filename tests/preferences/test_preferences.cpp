/*
 * Tests for the preferences screens: the menu step table, the settings tree's pages, the stored
 * options that drive the menus and the register rules, the language and colour-scheme lists, and
 * the about screen's version button. Each fixture test writes a settings file into the program
 * folder and opens it. It then builds the main window over the data module, with one screen
 * registered under a numeric code and shown. TearDown destroys the main window before it closes
 * the settings, so screens that write their section on destruction still find the settings open.
 */
#include "DataModuleFixture.h"
#include "controls/TlfcButton.h"
#include "controls/TlfcFileVersionInfo.h"
#include "controls/TlfcListBox.h"
#include "controls/TlfcPanel.h"
#include "controls/TlfcSecretPanel.h"
#include "controls/TlfcTreeView.h"
#include "controls/lfcControls.h"
#include "mainwindow/zetu.h"
#include "preferences/beallitasok.h"
#include "preferences/beallitasok_szabalyok.h"
#include "preferences/nevjegy.h"
#include "preferences/nyelvek.h"
#include "preferences/szinsemak.h"
#include "services/konf_kulcsok.h"
#include "services/konf_rutinok.h"
#include "services/nyelv_rutinok.h"
#include "services/szin_rutinok.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTest>

// MenuStep gives 5 × (index + 1) for the indices 0 to 8, so 7 gives 40. An index outside that
// range, here -1 or 9, falls back to 25, which is also index 4's step.
TEST(MenuSpeed, StepByIndex) {
    const int expected[][2] = {{0, 5}, {1, 10}, {4, 25}, {7, 40}, {8, 45}, {-1, 25}, {9, 25}};
    for (const auto& e : expected) EXPECT_EQ(MenuStep(e[0]), e[1]) << e[0];
}

class Preferences : public DataModuleFixture {
protected:
    // The startup language must load from the fixture's folder before any screen is translated.
    // The scheme handler is what lets a scheme switch recolour live controls.
    void SetUp() override {
        DataModuleFixture::SetUp();
        ASSERT_TRUE(LoadStartupLanguage(folder.path()));
        SetSchemeColorsHandler(SetCurrentColors);
    }
    void TearDown() override {
        // The main window owns the registered screens through the destroyed connection below, so
        // resetting it first deletes them while the settings are still open.
        zetu.reset();
        CloseSettings();
        // An empty handler detaches SetCurrentColors so a later test starts without it.
        SetSchemeColorsHandler({});
        DataModuleFixture::TearDown();
    }
    // The settings file of the program folder, with the given text.
    void settings(const QByteArray& text) {
        // The file is written with the .zrk extension, but OpenSettings is given the name without
        // it.
        QFile f(folder.file("zetu_prg.zrk"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        OpenSettings(folder.file("zetu_prg"));
    }
    // Opens the database, builds the main window, and registers the screen under code. It then
    // shows the window and switches it to that screen.
    void mainWindow(int code, QWidget* screen) {
        open();
        zetu = std::make_unique<T_zetu>(*dm);
        zetu->RegisterScreen(code, screen);
        // Tests create screens with new and never delete them; this connection deletes each screen
        // when the main window is destroyed.
        QObject::connect(zetu.get(), &QObject::destroyed, screen, [screen] { delete screen; });
        zetu->show();
        zetu->ShowScreen(code);
    }
    std::unique_ptr<T_zetu> zetu;
};

TEST_F(Preferences, ANodeWithoutAPageHidesTheShownPage) {
    settings("");
    auto* s = new T_beallitasok(*dm);
    mainWindow(31, s);
    auto* tree = s->findChild<TlfcTreeView*>("lehetosegek");
    auto* zetuPage = s->findChild<TlfcPanel*>("zetu");
    auto* egyebPage = s->findChild<TlfcPanel*>("egyeb");
    // The first top-level node carries text 30001, and the first child of the second node carries
    // text 30004 in lower case.
    EXPECT_EQ(tree->topLevelItem(0)->text(0), GetLanguageText(30001));
    EXPECT_EQ(tree->topLevelItem(1)->child(0)->text(0), GetLanguageText(30004).toLower());
    tree->setCurrentItem(tree->topLevelItem(0)->child(0)); // node 1
    EXPECT_TRUE(zetuPage->isVisible());
    // A node with no page of its own hides whatever page was shown, so neither panel stays
    // visible.
    tree->setCurrentItem(tree->topLevelItem(1)->child(0)); // node 3: no page
    EXPECT_FALSE(zetuPage->isVisible());
    EXPECT_FALSE(egyebPage->isVisible());
    tree->setCurrentItem(tree->topLevelItem(3)); // node 14
    EXPECT_TRUE(egyebPage->isVisible());
}

TEST_F(Preferences, TheStoredSpeedDrivesTheMenusAndSurvivesTheTranslation) {
    // Each case pairs a stored value with the step it must give: "0" gives 5 and "8" gives 45.
    // Garbage ("sok") and an out-of-range index ("12") both give 25.
    for (const auto& c : {std::pair<const char*, int>{"0", 5}, {"8", 45}, {"sok", 25}, {"12", 25}}) {
        settings(QByteArray("[BEALLITASOK]\negyeb_menu=") + c.first + "\n");
        auto* s = new T_beallitasok(*dm);
        mainWindow(31, s);
        // The menus' steps and the combo box's selection must hold after the combo's items are
        // replaced.
        TranslateForm(s); // replaces the combo box's items
        for (int i = 0; i < 4; ++i) EXPECT_EQ(zetu->Menu(i)->Step(), c.second) << c.first;
        auto* combo = s->findChild<QComboBox*>("egyeb_menu");
        EXPECT_EQ(combo->count(), 9);
        // For 25 the selection is not checked, because the fallback and index 4 both give 25.
        if (c.second != 25) {
            EXPECT_EQ(combo->currentIndex(), c.second / 5 - 1) << c.first;
        }
        zetu.reset();
        // Destroying the main window writes the combo's index back: step / 5 - 1. So 45 is stored
        // as 8, and a fallback of 25 is stored as 4.
        EXPECT_EQ(ReadInteger(konf_kulcsok::egyeb_menu), c.second / 5 - 1 == 4 ? 4 : c.second / 5 - 1) << c.first;
        // The settings and the database are closed and reopened so the next case starts from its
        // own settings file.
        CloseSettings();
        dm->adatok.close();
        ASSERT_TRUE(OpenDatabaseIn(*dm, folder.dataDir()));
    }
}

// The rules read the options from the screen while the program runs.
TEST_F(Preferences, TheOptionsChangeWhatTheRulesDo) {
    // "nem tudom" is not a valid bool, so zetu_oda_vissza takes its default (ticked). zetu_celok=0
    // reads as unticked.
    settings("[BEALLITASOK]\nzetu_oda_vissza=nem tudom\nzetu_celok=0\n");
    sql("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('12345676-1-42', 'Kft')");
    sql("INSERT INTO gepjarmuvek (g_c_adoszam, g_rendszam) VALUES ('12345676-1-42', 'ABC-123')");
    auto* s = new T_beallitasok(*dm);
    mainWindow(31, s);
    auto* odaVissza = s->findChild<QCheckBox*>("zetu_oda_vissza");
    EXPECT_TRUE(odaVissza->isChecked()); // garbage gives the default
    EXPECT_FALSE(s->findChild<QCheckBox*>("zetu_celok")->isChecked());
    // The data module reaches the open preferences screen through Beallitasok; it gives nullptr
    // once the screen is gone.
    EXPECT_EQ(dm->Beallitasok(), s);
    // A newly appended register record takes its n_oda_vissza default from the box as it is at
    // that moment. Cancel drops the record again.
    dm->a_nyilvantartas.append();
    EXPECT_TRUE(dm->a_nyilvantartas.asBoolean("n_oda_vissza"));
    dm->a_nyilvantartas.cancel();
    odaVissza->click();
    dm->a_nyilvantartas.append();
    EXPECT_FALSE(dm->a_nyilvantartas.asBoolean("n_oda_vissza"));
    dm->a_nyilvantartas.cancel();
    // Destroying the main window deletes the screen, which writes the changed tick to the
    // settings.
    zetu.reset(); // the screen goes: the section is written
    EXPECT_FALSE(ReadBool(konf_kulcsok::zetu_oda_vissza));
    EXPECT_FALSE(ReadBool(konf_kulcsok::zetu_celok));
    EXPECT_EQ(dm->Beallitasok(), nullptr);
}

TEST_F(Preferences, LanguagesAreSortedAndSwitchAtOnce) {
    settings("");
    auto* n = new T_nyelvek;
    mainWindow(32, n);
    auto* list = n->findChild<TlfcListBox*>("nyelvek");
    ASSERT_GE(list->count(), 2);
    // The list is sorted by name, so "english" comes before "magyar", and Cim shows the current
    // language.
    EXPECT_EQ(list->item(0)->text(), "english");
    EXPECT_EQ(list->item(1)->text(), "magyar");
    EXPECT_EQ(n->Cim(), "magyar");
    list->setCurrentRow(0);
    // Clicking the list switches the language immediately, with no confirmation step.
    n->nyelvekClick();
    EXPECT_EQ(Languages().LanguageName(), "english");
    EXPECT_EQ(n->Cim(), "english");
    EXPECT_TRUE(n->HasFlag());
    // The main window's menus and caption follow at once.
    EXPECT_EQ(zetu->findChild<TlfcButton*>("menu_cegek_11")->Caption(), GetLanguageText(1003).section(';', 0, 0));
    EXPECT_EQ(zetu->Caption(), "- " + GetLanguageText(30100).section(';', 0, 0) + " -");
}

// A switch of language reaches every screen as a language change, hosted or not, so what a screen builds
// from texts itself (the register's day names) follows at once.
TEST_F(Preferences, ALanguageSwitchReachesEveryScreen) {
    // Counts the LanguageChange events a widget receives. Returning false lets each event reach
    // the widget as usual.
    struct Changes : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::LanguageChange) ++count;
            return false;
        }
    } hostedChanges, otherChanges;
    settings("");
    auto* n = new T_nyelvek;
    mainWindow(32, n);
    // A second screen is registered but not shown, to check that screens off view are reached as
    // well.
    auto other = std::make_unique<QWidget>(); // the register, not shown now
    zetu->RegisterScreen(1, other.get());
    n->installEventFilter(&hostedChanges);
    other->installEventFilter(&otherChanges);
    auto* list = n->findChild<TlfcListBox*>("nyelvek");
    list->setCurrentRow(0);
    n->nyelvekClick();
    ASSERT_EQ(Languages().LanguageName(), "english");
    EXPECT_GE(hostedChanges.count, 1);
    EXPECT_GE(otherChanges.count, 1);
    // The filter objects are locals that die at the end of the body, while the hosted screen lives
    // until TearDown, so the filters come off first.
    n->removeEventFilter(&hostedChanges);
    other->removeEventFilter(&otherChanges);
}

TEST_F(Preferences, SwitchingTheSchemeRecoloursTheMenusAndIsStored) {
    // The stored scheme is "szürke"; the test switches to "sötét" and checks the menus change
    // colour.
    settings("[ALAPERTELEZETT]\nszin=szürke\n");
    LoadColorScheme();
    auto* s = new T_szinsemak;
    mainWindow(33, s);
    auto* list = s->findChild<TlfcListBox*>("szinsemak");
    const auto found = list->findItems(QString::fromUtf8("sötét"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    // The colour before the switch proves the new one differs, not merely that it matches the
    // scheme table.
    const ColorValue before = zetu->Menu(0)->ColorBackground();
    list->setCurrentItem(found.front());
    s->szinsemakClick();
    EXPECT_EQ(SchemeName(), QString::fromUtf8("sötét"));
    EXPECT_EQ(zetu->Menu(0)->ColorBackground(), SchemeColor("menu_hatter"));
    EXPECT_NE(zetu->Menu(0)->ColorBackground(), before);
    // The chosen scheme is written to the settings at once, without waiting for the screen to
    // close.
    EXPECT_EQ(ReadString(konf_kulcsok::szin), QString::fromUtf8("sötét"));
    EXPECT_EQ(s->Cim(), QString::fromUtf8("sötét"));
}

TEST_F(Preferences, TheVersionButtonReadsVAndTheVersionAndTogglesTheText) {
    settings("");
    auto* a = new T_nevjegy;
    mainWindow(34, a);
    TlfcFileVersionInfo info;
    ReadOwnVersionInfo(info);
    ASSERT_FALSE(info.FileVersion.isEmpty());
    auto* button = a->findChild<TlfcButton*>("cimsor_verzio");
    // The button's caption is "v" followed by the program's own file version.
    EXPECT_EQ(button->Caption(), "v" + info.FileVersion);
    auto* panel = a->findChild<QWidget*>("verzio_");
    EXPECT_FALSE(panel->isVisible());
    // Each click toggles the version panel; it starts hidden.
    button->Click();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(a->findChild<QWidget*>("verzio")->isVisible());
    button->Click();
    EXPECT_FALSE(panel->isVisible());
}
