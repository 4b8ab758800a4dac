/*
 * Tests the main window T_zetu, which hosts one registered screen at a time and switches between
 * them by menu button, by Alt plus a digit, or by a code given to ShowScreen. Which menu items and
 * shortcuts answer depends on whether a stored company and one of its vehicles exist;
 * idozito_esemeny recomputes this, and the tests call it directly. The fixture registers plain
 * widgets whose Caption property names their code, so hosted() tells which screen is shown. The
 * tests also check the window caption, the footer hint, the sliding menus and the consistency of
 * the table of screens.
 */
#include "DataModuleFixture.h"
#include "controls/TlfcButton.h"
#include "controls/TlfcFormPanel.h"
#include "controls/TlfcSecretPanel.h"
#include "mainwindow/kepernyok.h"
#include "mainwindow/zetu.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStatusTipEvent>
#include <QTest>
#include <QTimer>

namespace {

// Counts how often a screen is shown.
struct ShowCounter : QObject {
    int shows = 0;
    // Returns false so the show event still reaches the screen.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) ++shows;
        return false;
    }
};

// A hosted screen with a caption and an input that can hold the focus.
QWidget* screen(const QString& caption, QObject* owner) {
    auto* w = new QWidget;
    // Read back by hosted(); the "edit" input is where alt() sends its keys.
    w->setProperty("Caption", caption);
    w->resize(300, 200);
    auto* e = new QLineEdit(w);
    e->setObjectName("edit");
    // The screen has no parent of its own, so it is scheduled for deletion when its owner is
    // destroyed.
    QObject::connect(owner, &QObject::destroyed, w, &QObject::deleteLater);
    return w;
}

} // namespace

class MainWindow : public DataModuleFixture {
protected:
    // Screen 34 is hosted first, and one timer step settles the enabling before the test looks at
    // a menu.
    void start() {
        open();
        zetu = std::make_unique<T_zetu>(*dm);
        for (int code : {1, 2, 11, 12, 13, 14, 15, 16, 21, 34})
            zetu->RegisterScreen(code, screen(QStringLiteral("Képernyő %1").arg(code), zetu.get()));
        zetu->show();
        zetu->ShowScreen(34);
        zetu->idozito_esemeny();
    }
    void TearDown() override {
        // The window goes before the data module it was built on.
        zetu.reset();
        DataModuleFixture::TearDown();
    }
    QString hosted() const {
        // Gives an empty string when nothing is hosted, as while a dialog screen is open.
        return zetu->HostedScreen() ? zetu->HostedScreen()->property("Caption").toString() : QString();
    }
    void alt(int key) {
        // A hosted screen is required; the key starts from its input, as a user's would.
        QWidget* target = zetu->HostedScreen()->findChild<QLineEdit*>("edit");
        QTest::keyClick(target, Qt::Key(key), Qt::AltModifier);
    }
    // A name that no button has crashes the test instead of failing it.
    bool enabled(const char* item) { return zetu->findChild<TlfcButton*>(item)->isEnabled(); }

    std::unique_ptr<T_zetu> zetu;
};

TEST_F(MainWindow, WithoutACompanyOnlyTheCompanyScreensAnswer) {
    start();
    EXPECT_EQ(hosted(), QString::fromUtf8("Képernyő 34"));
    // Every digit of a screen that needs a company is ignored, and screen 34 stays.
    for (int key : {Qt::Key_0, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5, Qt::Key_6, Qt::Key_7}) {
        alt(key);
        EXPECT_EQ(hosted(), QString::fromUtf8("Képernyő 34")) << key;
    }
    alt(Qt::Key_1);
    EXPECT_EQ(hosted(), QString::fromUtf8("Képernyő 11"));
    for (const char* item : {"menu_zetu_01", "menu_tankolasok_02", "menu_gepjarmuvek_12", "menu_soforok_13", "menu_uticelok_14",
                             "menu_korutak_15", "menu_allomasok_16"})
        EXPECT_FALSE(enabled(item)) << item;
    EXPECT_TRUE(enabled("menu_cegek_11"));
    EXPECT_TRUE(enabled("menu_telepulesek_21"));
    // The about button brings back screen 34 from screen 11.
    emit zetu->Ablak()->OnAbout(nullptr); // the caption bar's about button
    EXPECT_EQ(hosted(), QString::fromUtf8("Képernyő 34"));
}

TEST_F(MainWindow, ACompanyWithoutVehicleKeepsTheRegisterClosed) {
    sql("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('11111111-1-11', 'Kft')");
    start();
    alt(Qt::Key_0);
    EXPECT_EQ(hosted(), QString::fromUtf8("Képernyő 34"));
    EXPECT_FALSE(enabled("menu_zetu_01"));
    EXPECT_TRUE(enabled("menu_gepjarmuvek_12"));
    alt(Qt::Key_2);
    EXPECT_EQ(hosted(), QString::fromUtf8("Képernyő 12"));
    alt(Qt::Key_7); // the refuellings need a vehicle too
    EXPECT_EQ(hosted(), QString::fromUtf8("Képernyő 12"));
    alt(Qt::Key_9); // not a shortcut
    EXPECT_EQ(hosted(), QString::fromUtf8("Képernyő 12"));
    QTest::keyClick(zetu->HostedScreen()->findChild<QLineEdit*>("edit"), Qt::Key_1, Qt::AltModifier | Qt::KeypadModifier);
    EXPECT_EQ(hosted(), QString::fromUtf8("Képernyő 12")); // the numeric keypad does nothing

    sql("INSERT INTO gepjarmuvek (g_c_adoszam, g_rendszam) VALUES ('11111111-1-11', 'ABC-123')");
    // The vehicles are read again and the enabling recomputed, so the new vehicle opens the
    // register.
    dm->a_gepjarmuvek.refresh();
    zetu->idozito_esemeny();
    EXPECT_TRUE(enabled("menu_zetu_01"));
    alt(Qt::Key_0);
    EXPECT_EQ(hosted(), QString::fromUtf8("Képernyő 1"));
    // The window caption is the hosted screen's caption between dashes.
    EXPECT_EQ(zetu->Caption(), QString::fromUtf8("- Képernyő 1 -"));
    EXPECT_TRUE(enabled("menu_tankolasok_02"));
    alt(Qt::Key_7);
    EXPECT_EQ(hosted(), QString::fromUtf8("Képernyő 2"));
}

// A company being entered is no company yet: the company screens stay closed until it is stored (or given
// up), so nothing is added under a company that does not exist.
TEST_F(MainWindow, ACompanyBeingEnteredIsNoCompanyForTheMenus) {
    sql("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('11111111-1-11', 'Kft')");
    sql("INSERT INTO gepjarmuvek (g_c_adoszam, g_rendszam) VALUES ('11111111-1-11', 'ABC-123')");
    start();
    alt(Qt::Key_1);
    ASSERT_EQ(hosted(), QString::fromUtf8("Képernyő 11"));
    // A company being inserted is not yet stored, so the company screens stay closed until it is
    // cancelled.
    dm->a_cegek.append();
    zetu->idozito_esemeny();
    for (const char* item : {"menu_zetu_01", "menu_tankolasok_02", "menu_gepjarmuvek_12", "menu_soforok_13", "menu_uticelok_14",
                             "menu_korutak_15", "menu_allomasok_16"})
        EXPECT_FALSE(enabled(item)) << item;
    for (int key : {Qt::Key_0, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5, Qt::Key_6, Qt::Key_7}) {
        alt(key);
        EXPECT_EQ(hosted(), QString::fromUtf8("Képernyő 11")) << key;
    }
    dm->a_cegek.cancel();
    zetu->idozito_esemeny();
    EXPECT_TRUE(enabled("menu_soforok_13"));
    alt(Qt::Key_3);
    EXPECT_EQ(hosted(), QString::fromUtf8("Képernyő 13"));
}

TEST_F(MainWindow, MenuItemsArchivingAndWizard) {
    start();
    zetu->findChild<TlfcButton*>("menu_telepulesek_21")->Click();
    EXPECT_EQ(hosted(), QString::fromUtf8("Képernyő 21"));
    EXPECT_EQ(zetu->Caption(), QString::fromUtf8("- Képernyő 21 -"));

    auto* archiving = new QDialog(zetu.get());
    bool shown = false;
    // The zero timer, owned by the dialog, fires inside the dialog's own loop, so ShowScreen(25)
    // returns only after accept.
    QTimer::singleShot(0, archiving, [&] {
        shown = true;
        EXPECT_EQ(zetu->HostedScreen(), nullptr); // nothing hosted while it is open
        archiving->accept();
    });
    zetu->RegisterScreen(25, archiving);
    zetu->ShowScreen(25);
    EXPECT_TRUE(shown);
    // The screen hosted before the dialog is hosted again after it.
    EXPECT_EQ(hosted(), QString::fromUtf8("Képernyő 21"));

    int wizards = 0;
    // The wizard button calls this callback and leaves the hosted screen and caption as they were.
    zetu->onStartWizard = [&] { ++wizards; };
    zetu->findChild<TlfcButton*>("menu_varazslo_36")->Click();
    EXPECT_EQ(wizards, 1);
    EXPECT_EQ(hosted(), QString::fromUtf8("Képernyő 21"));
    EXPECT_EQ(zetu->Caption(), QString::fromUtf8("- Képernyő 21 -"));

    zetu->ShowScreen(99); // an unknown code changes nothing but the caption
    EXPECT_EQ(hosted(), QString::fromUtf8("Képernyő 21"));
    zetu->SetMainCaption(QString());
    // An empty main caption falls back to the program title.
    EXPECT_EQ(zetu->Caption(), QString::fromUtf8("ZETU - ÚTNYILVÁNTARTÓ"));
}

TEST_F(MainWindow, FooterShowsTheHintAndMenusSlide) {
    start();
    QStatusTipEvent tip(QString::fromUtf8("Új cég felvétele"));
    // A status tip sent to the window lands in the footer.
    QApplication::sendEvent(zetu.get(), &tip);
    EXPECT_EQ(zetu->Lablec()->text(), QString::fromUtf8("Új cég felvétele"));

    TlfcSecretPanel* menu = zetu->Menu(1);
    // Closed, the menu is 20 pixels high; opened, it is 145.
    EXPECT_EQ(menu->height(), 20);
    menu->Start(TlfcSecretPanel::Opening);
    // Bounded, so an animation that never ends fails the height check instead of hanging.
    for (int i = 0; i < 40 && menu->IsAnimating(); ++i) menu->Tick();
    EXPECT_EQ(menu->height(), 145);
    auto* title = menu->findChild<TlfcPanel*>("menu_cegadatok");
    // 125 = 145 - 20, so the title keeps its closed height at the bottom.
    EXPECT_EQ(title->y(), 125); // the title stays at the bottom
}

// Alt + a mapped digit acts once per press and never types into the focused input.
TEST_F(MainWindow, AltShortcutsActOnceAndAreConsumed) {
    sql("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('11111111-1-11', 'Kft')");
    start();
    // Showing 12 and then 11 leaves the companies hosted and the vehicle screen hidden, so the
    // counter sees only the show that Alt+2 causes.
    zetu->ShowScreen(12);
    QWidget* vehicles = zetu->HostedScreen();
    zetu->ShowScreen(11);
    QWidget* companies = zetu->HostedScreen();
    ShowCounter counter;
    vehicles->installEventFilter(&counter);
    auto* edit = companies->findChild<QLineEdit*>("edit");
    QTest::keyClicks(edit, "Fo utca");
    QTest::keyClick(edit, Qt::Key_2, Qt::AltModifier);
    EXPECT_EQ(hosted(), QString::fromUtf8("Képernyő 12"));
    // One press shows the screen once, and the digit never reaches the input.
    EXPECT_EQ(counter.shows, 1);
    EXPECT_EQ(edit->text(), "Fo utca"); // no "2" appended

    // A control that ignores keys passes them up through its parents: still one show.
    zetu->ShowScreen(11);
    counter.shows = 0;
    // The inner widget takes no keys itself, so Alt+2 climbs through the box and the companies
    // screen to the window.
    auto* box = new QWidget(companies);
    auto* inner = new QWidget(box);
    box->show();
    QTest::keyClick(inner, Qt::Key_2, Qt::AltModifier);
    EXPECT_EQ(counter.shows, 1);
    EXPECT_EQ(hosted(), QString::fromUtf8("Képernyő 12"));
    // An unmapped digit leaves screen 12 hosted.
    QTest::keyClick(edit, Qt::Key_9, Qt::AltModifier); // not mapped: nothing happens here
    EXPECT_EQ(hosted(), QString::fromUtf8("Képernyő 12"));
}

// Every menu, opened: no item overlaps another item or the title.
TEST_F(MainWindow, MenuItemsNeverOverlap) {
    start();
    for (int i = 0; i < 4; ++i) {
        TlfcSecretPanel* menu = zetu->Menu(i);
        menu->Start(TlfcSecretPanel::Opening);
        // At most 60 ticks, for the same reason as in the sliding test.
        for (int t = 0; t < 60 && menu->IsAnimating(); ++t) menu->Tick();
        // Only the menu's own children, its items and its title, are compared.
        const QList<QWidget*> parts = menu->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        ASSERT_GE(parts.size(), 2) << i;
        for (int a = 0; a < parts.size(); ++a) {
            EXPECT_TRUE(menu->rect().contains(parts[a]->geometry())) << parts[a]->objectName().toStdString();
            for (int b = a + 1; b < parts.size(); ++b)
                EXPECT_FALSE(parts[a]->geometry().intersects(parts[b]->geometry()))
                    << parts[a]->objectName().toStdString() << " / " << parts[b]->objectName().toStdString();
        }
    }
}

// The table of screens agrees with itself: each item's name ends in its code, codes are unique, the
// Alt digits map to the codes of the shortcut list.
TEST(ScreenTable, RowsAreConsistent) {
    QSet<int> codes;
    for (const ScreenEntry& e : ScreenTable()) {
        // The last two characters give the code: "menu_zetu_01" gives 1 and "menu_cegek_11" gives
        // 11.
        EXPECT_EQ(QString::fromLatin1(e.menuItem).right(2).toInt(), e.code) << e.menuItem;
        EXPECT_FALSE(codes.contains(e.code)) << e.code;
        codes.insert(e.code);
        EXPECT_TRUE(e.menu >= 0 && e.menu < int(MenuTable().size())) << e.menuItem;
        // A screen that needs a vehicle must need a company too.
        if (e.needsVehicle) {
            EXPECT_TRUE(e.needsCompany) << e.menuItem;
        }
    }
    // A code of 0 means the key opens no screen, as for 9 and A.
    const int expected[][2] = {{Qt::Key_0, 1},  {Qt::Key_1, 11}, {Qt::Key_2, 12}, {Qt::Key_3, 13},
                               {Qt::Key_4, 14}, {Qt::Key_5, 15}, {Qt::Key_6, 16}, {Qt::Key_7, 2}, {Qt::Key_8, 25},
                               {Qt::Key_9, 0},  {Qt::Key_A, 0}};
    for (const auto& k : expected) EXPECT_EQ(ShortcutCode(k[0]), k[1]) << k[0];
}
