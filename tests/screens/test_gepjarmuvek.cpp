/*
 * Tests the vehicles screen through a fixture that starts it, types into named inputs, clicks
 * buttons, runs SQL directly and records the messages shown. Rows the screen should see are
 * inserted before start(), because the screen reads the data module as it stands then. Saving a
 * new vehicle asks a question and then shows the yearly data dialog modally. The function passed
 * to SetModalHandler receives that dialog, and its return value is the dialog's result. Inside it,
 * each idozito_esemeny call plays one timer tick that refreshes the dialog's state.
 */
#include "ScreenFixture.h"
#include "controls/TlfcButton.h"
#include "controls/TlfcLabel.h"
#include "controls/TlfcwwDBCheckBox.h"
#include "controls/TlfcwwDBComboBox.h"
#include "controls/TlfcwwDBEdit.h"
#include "controls/TlfcwwDBSpinEdit.h"
#include "controls/lfcModal.h"
#include "datastore/szamformatum.h"
#include "engine/db/Query.h"
#include "screens/gepjarmu_eves_adatok.h"
#include "screens/gepjarmuvek.h"
#include "screens/megjegyzes.h"
#include "services/lfcDialogs.h"
#include "services/nyelv_rutinok.h"

#include <QDate>
#include <QTest>
#include <QTextBrowser>

class VehiclesScreen : public ScreenFixture<T_gepjarmuvek> {
protected:
    // Fills every input the save needs; the test after it asserts that "ment" is enabled once
    // these five are typed.
    void fill(const QString& plate) {
        type("g_rendszam", plate);
        type("g_gyartmany", "Skoda");
        type("g_tipus", "Octavia");
        type("g_hengerurtartalom", "1598");
        type("g_norma", "5");
    }
    // Inserts the one company the tests use.
    void company() { sql("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('12345676-1-42', 'Kft')"); }
};

TEST_F(VehiclesScreen, EnablingWithoutCompanyAndWithoutVehicles) {
    // On an empty database every listed control is disabled.
    start();
    for (const char* name : {"c_nev", "uj", "gepjarmuvek", "ment", "torol", "eves_adatok", "g_rendszam"})
        EXPECT_FALSE(enabled(name)) << name;
    // The company is added only after the first start, so the screen is dropped, a_cegek is
    // refreshed to see the new row, and the screen is started again.
    screen.reset();
    company();
    dm->a_cegek.refresh();
    start();
    EXPECT_TRUE(enabled("c_nev"));
    EXPECT_TRUE(enabled("uj"));
    // With a company but no vehicle, only the company button and New are enabled.
    for (const char* name : {"gepjarmuvek", "ment", "torol", "nyomtat", "eves_adatok", "g_gyartmany"})
        EXPECT_FALSE(enabled(name)) << name;
}

// Yes to the question stores the vehicle and opens the yearly window with this year's row started.
TEST_F(VehiclesScreen, ANewVehicleOpensItsYearlyDataWithARowStarted) {
    company();
    start();
    click("uj");
    // New starts the row with g_uzemanyag already set to 2.
    EXPECT_EQ(dm->a_gepjarmuvek.asInteger("g_uzemanyag"), 2);
    EXPECT_FALSE(enabled("c_nev"));
    fill("aa bc-123"); // the newer form, typed in lower case
    ASSERT_TRUE(enabled("ment"));
    messages.setNextAnswer(true);
    bool opened = false;
    // The question is answered Yes, so saving stores the vehicle and then shows the yearly dialog
    // here.
    SetModalHandler([&](QDialog& d) {
        opened = true;
        auto* yearly = qobject_cast<T_gepjarmu_eves_adatok*>(&d);
        EXPECT_NE(yearly, nullptr);
        yearly->idozito_esemeny(); // the first tick starts the row
        db::Table& p = dm->a_gepjarmuparameterek;
        EXPECT_EQ(p.state(), db::State::Insert);
        EXPECT_EQ(p.asInteger("p_ev"), QDate::currentDate().year());
        EXPECT_TRUE(p.asBoolean("p_apeh_norma_b"));
        EXPECT_TRUE(p.asBoolean("p_egyeb_koltseg_b"));
        EXPECT_DOUBLE_EQ(p.asFloat("p_egyeb_koltseg"), 3.0);
        EXPECT_EQ(p.asString("p_g_rendszam"), "AA BC-123");
        EXPECT_FALSE(d.findChild<TlfcButton*>("vissza")->isEnabled()); // a pending row keeps it open
        // Closing is refused while the yearly row is pending, so the dialog stays visible.
        d.close();
        EXPECT_TRUE(d.isVisible());
        QTest::keyClicks(d.findChild<TlfcwwDBSpinEdit*>("p_kezdo_km"), "12000");
        yearly->idozito_esemeny();
        EXPECT_TRUE(d.findChild<TlfcButton*>("ment")->isEnabled()); // year and start odometer are enough
        d.findChild<TlfcButton*>("ment")->Click();
        // After the save, a further tick re-enables "vissza".
        yearly->idozito_esemeny();
        EXPECT_TRUE(d.findChild<TlfcButton*>("vissza")->isEnabled());
        return 0;
    });
    click("ment");
    // The last message shown is number 10115, the question answered Yes above.
    EXPECT_EQ(lastNumber(), 10115);
    EXPECT_TRUE(opened);
    EXPECT_EQ(count("gepjarmuvek WHERE g_rendszam = 'AA BC-123'"), 1);
    EXPECT_EQ(count("gepjarmuparameterek WHERE p_kezdo_km = 12000"), 1);
}

TEST_F(VehiclesScreen, PlatesOfAWrongFormOrStoredTwiceAreRefusedInWords) {
    company();
    sql("INSERT INTO gepjarmuvek (g_c_adoszam, g_rendszam, g_gyartmany) VALUES ('12345676-1-42', 'ABC-123', 'X')");
    start();
    click("uj");
    // The plate "AB-1234" has a wrong form: the save shows error 10120 and the row stays in Insert
    // for correction.
    fill("AB-1234");
    click("ment");
    EXPECT_EQ(lastNumber(), 10120);
    EXPECT_EQ(messages.shown.back().kind, TMessageKind::mkError);
    EXPECT_EQ(dm->a_gepjarmuvek.state(), db::State::Insert);
    // This plate equals the one already stored: message 10119, the row is not stored, and the
    // yearly dialog must not open.
    dm->a_gepjarmuvek.setValue("g_rendszam", "ABC-123");
    messages.setNextAnswer(true);
    SetModalHandler([](QDialog&) {
        ADD_FAILURE() << "no yearly window for a vehicle that was not stored";
        return 0;
    });
    click("ment");
    EXPECT_EQ(lastNumber(), 10119);
    EXPECT_EQ(dm->a_gepjarmuvek.state(), db::State::Insert);
    EXPECT_EQ(count("gepjarmuvek"), 1);
}

// A plate typed without its hyphen or space, in lower case, is stored in its form; the input shows it.
TEST_F(VehiclesScreen, APlateTypedAnyWayIsStoredInItsForm) {
    company();
    start();
    click("uj");
    // The plate "aacd123" is stored as "AA CD-123", and the input is rewritten to that form.
    fill("aacd123");
    messages.setNextAnswer(true);
    SetModalHandler([](QDialog&) { return 0; }); // the yearly window
    click("ment");
    EXPECT_EQ(lastNumber(), 10115);
    EXPECT_EQ(count("gepjarmuvek WHERE g_rendszam = 'AA CD-123'"), 1);
    EXPECT_EQ(screen->findChild<TlfcwwDBEdit*>("g_rendszam")->text(), "AA CD-123");
}

TEST_F(VehiclesScreen, DeletingAVehicleKeepsItsTripEntries) {
    company();
    sql("INSERT INTO gepjarmuvek (g_c_adoszam, g_rendszam) VALUES ('12345676-1-42', 'ABC-123')");
    // Two yearly rows and one trip entry belong to the plate; the delete removes the yearly rows
    // and keeps the trip entry.
    sql("INSERT INTO gepjarmuparameterek (p_g_rendszam, p_ev) VALUES ('ABC-123', 2024), ('ABC-123', 2025)");
    sql("INSERT INTO nyilvantartasok (n_c_adoszam, n_g_rendszam, n_ev, n_ho) VALUES ('12345676-1-42', 'ABC-123', 2024, 1)");
    start();
    messages.setNextAnswer(true);
    click("torol");
    EXPECT_EQ(lastNumber(), 10116);
    EXPECT_EQ(count("gepjarmuvek"), 0);
    EXPECT_EQ(count("gepjarmuparameterek"), 0);
    EXPECT_EQ(count("nyilvantartasok"), 1);
}

// The norm label: the official norm with the switch on, the vehicle's own with it off.
TEST_F(VehiclesScreen, TheNormLabelFollowsTheSwitchAndTheRow) {
    company();
    sql("INSERT INTO gepjarmuvek VALUES ('12345676-1-42', 'ABC-123', NULL, 'S', 'O', 1600, 5.5, 4)");
    sql("INSERT INTO gepjarmuparameterek VALUES ('ABC-123', 2009, 1000, NULL, 1, 1, 3, 0, 0),"
        " ('ABC-123', 2024, 1000, NULL, 0, 1, 3, 0, 0)");
    start();
    // The yearly window is shown modelessly, so the label can be read after each tick as the
    // current row moves between years.
    T_gepjarmu_eves_adatok* yearly = screen->EvesAdatok();
    yearly->show();
    auto* label = yearly->findChild<TlfcLabel*>("p_apeh_norma_b_");
    ASSERT_TRUE(dm->a_gepjarmuparameterek.locate("p_ev", 2009));
    yearly->idozito_esemeny();
    EXPECT_EQ(label->text(), "7 l/ 100 km"); // diesel 1501-2000 before October 2010
    ASSERT_TRUE(dm->a_gepjarmuparameterek.locate("p_ev", 2024));
    yearly->idozito_esemeny();
    EXPECT_TRUE(label->text().startsWith("5")) << label->text().toStdString();
    EXPECT_TRUE(label->text().endsWith(" l/ 100 km"));
    // Clicking the box turns the 2024 row's switch on, and the label changes from the vehicle's
    // own norm to the official one.
    yearly->findChild<TlfcwwDBCheckBox*>("p_apeh_norma_b")->click();
    EXPECT_TRUE(dm->a_gepjarmuparameterek.asBoolean("p_apeh_norma_b"));
    EXPECT_TRUE(label->text().startsWith("6")) << label->text().toStdString(); // 6.7 since October 2010
    EXPECT_EQ(label->text(), NormText(6.7) + " l/ 100 km"); // as the printouts and the wizard show it
    yearly->hide();
}

// The kind button shows the language's "_fajta" text; a key without a file opens an empty note.
TEST_F(VehiclesScreen, TheNoteWindowShowsTheLanguagesText) {
    company();
    sql("INSERT INTO gepjarmuvek (g_c_adoszam, g_rendszam) VALUES ('12345676-1-42', 'ABC-123')");
    start();
    QString shown;
    SetModalHandler([&](QDialog& d) {
        // Records the note text; "vissza" must be enabled for a note that is only read.
        shown = d.findChild<QTextBrowser*>("megjegyzes")->toPlainText();
        EXPECT_TRUE(d.findChild<TlfcButton*>("vissza")->isEnabled());
        return int(QDialog::Accepted);
    });
    click("g_fajta");
    EXPECT_FALSE(shown.trimmed().isEmpty());
    // A non-empty value is set first, so the empty result below can only come from the handler
    // seeing an empty note.
    shown = QStringLiteral("x");
    // A key with no note file still opens the window; its result is what the handler returns.
    EXPECT_EQ(megjegyzes_megjelenitese(QStringLiteral("_nincs_ilyen")), int(QDialog::Accepted));
    EXPECT_TRUE(shown.isEmpty());
}
