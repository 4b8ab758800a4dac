/*
 * Tests for the refuelling screen, with one extra test for the register screen. They first check
 * the enabling rules as a pure table. They then drive the screen through its widgets against a
 * seeded database and read the results back from the tables, the totals bar and the shown
 * messages. Every dated row is tied to the current year and month, so the seeded register entry
 * and the typed refuellings fall in the same month.
 */
#include "ScreenFixture.h"
#include "controls/TlfcComboBox.h"
#include "controls/TlfcLabel.h"
#include "controls/TlfcwwDBDateTimePicker.h"
#include "controls/TlfcwwDBEdit.h"
#include "controls/TlfcwwDBGrid.h"
#include "controls/TlfcwwDBSpinEdit.h"
#include "screens/engedelyezes.h"
#include "screens/nyilvantartas.h"
#include "screens/osszegzes.h"
#include "screens/tankolasok.h"

#include <QDate>

TEST(RefuellingRules, Enabling) {
    using S = db::State;
    struct Case {
        bool company, vehicle, hasRow;
        S state;
        bool filled;
        bool valasztok, uj, ment, torol, nyomtat, inputs;
    };
    const Case cases[] = {
        {true, true, false, S::Browse, false, true, true, false, false, true, false}, // an empty month prints
        {true, true, true, S::Insert, false, false, false, false, true, false, true}, // nothing typed yet
        {true, true, true, S::Insert, true, false, false, true, true, false, true},   // date, litres, amount
        {true, true, true, S::Browse, true, true, true, false, true, true, true},
        {true, false, false, S::Browse, false, true, false, false, false, false, false}, // no vehicle
        {false, false, false, S::Inactive, false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        ScreenFacts f;
        // The table keeps the company and vehicle flags apart, but the facts only carry whether
        // both exist; the company flag also goes to the rules as a separate argument.
        f.mastersExist = c.company && c.vehicle;
        f.hasRow = c.hasRow;
        f.state = c.state;
        f.requiredFilled = c.filled;
        const TankolasokEngedelyek e = TankolasokSzabalyok(c.company, f);
        // The index of the case in the table is streamed into each failure, so a broken
        // expectation names its row.
        const int at = int(&c - cases);
        EXPECT_EQ(e.valasztok, c.valasztok) << at;
        EXPECT_EQ(e.alap.uj, c.uj) << at;
        EXPECT_EQ(e.alap.ment, c.ment) << at;
        EXPECT_EQ(e.alap.torol, c.torol) << at;
        EXPECT_EQ(e.alap.nyomtat, c.nyomtat) << at;
        EXPECT_EQ(e.alap.inputs, c.inputs) << at;
    }
}

// A petrol car with a norm of 5 l/100 km, 200 km in the current month (10 l by the norm) at 600 Ft/l.
class RefuellingScreen : public ScreenFixture<T_tankolasok> {
protected:
    // The norm works out as 200 km × 5 l / 100 km = 10 l, and at 600 Ft/l that gives the amounts
    // checked below.
    void SetUp() override {
        ScreenFixture::SetUp();
        sql("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('12345676-1-42', 'Kft')");
        sql("INSERT INTO gepjarmuvek VALUES ('12345676-1-42', 'ABC-123', NULL, 'S', 'O', 1600, 5.0, 1)");
        sql(QStringLiteral("INSERT INTO gepjarmuparameterek VALUES ('ABC-123', %1, 0, NULL, 0, 0, 0, 0, 0)")
                .arg(year));
        sql(QStringLiteral(
                "INSERT INTO uzemanyagarak (ua_tol, ua_ig, ua_ESZ95) VALUES ('%1-01-01', '%1-12-31', 600)")
                .arg(year));
        sql(QStringLiteral(
                "INSERT INTO nyilvantartasok (n_c_adoszam, n_g_rendszam, n_ev, n_ho, n_nap, n_tavolsag, "
                "n_szorzo) VALUES ('12345676-1-42', 'ABC-123', %1, %2, 1, 200, 0)")
                .arg(year)
                .arg(month));
        sql("INSERT INTO allomasok (a_c_adoszam, a_telepules) VALUES ('12345676-1-42', 'Tata')");
        sql("INSERT INTO telepulesek (t_telepules) VALUES ('Budapest'), ('Tata')");
    }
    // New, then the date (day of the current month), litres and amount typed as a user would.
    void enter(int day, const QString& litres, const QString& amount, const QString& receipt = {},
               const QString& km = {}) {
        // Selecting the whole date first makes the typed date replace the default one rather than
        // add to it.
        click("uj");
        auto* date = w<TlfcwwDBDateTimePicker>("ta_datum");
        date->selectAll();
        QTest::keyClicks(date, QDate(year, month, day).toString(QStringLiteral("yyyy.MM.dd")));
        type("ta_liter", litres);
        type("ta_osszeg", amount);
        if (!km.isEmpty()) type("ta_km", km);
        if (!receipt.isEmpty()) type("ta_bizonylat", receipt);
        click("ment");
    }
    // These members are set when the fixture is built, before SetUp runs, so SetUp can already use
    // them in its inserts.
    const int year = QDate::currentDate().year();
    const int month = QDate::currentDate().month();
};

TEST_F(RefuellingScreen, ARefuellingTypedInIsStoredForTheVehicleAndSetAgainstTheNorm) {
    start();
    EXPECT_TRUE(enabled("uj"));
    EXPECT_TRUE(enabled("nyomtat"));                      // an empty month prints its reconciliation
    // Column 3 is the norm's 10 l; column 6 shows a dash until there is something to compare
    // against it.
    EXPECT_EQ(screen->Osszeg(3), "10");                   // the norm's litres
    EXPECT_EQ(screen->Osszeg(6), QString::fromUtf8("–")); // no refuelling: no difference, not a zero

    enter(1, "8", "4800", "N-1");
    EXPECT_TRUE(messages.shown.empty()) << lastNumber();
    EXPECT_EQ(count("tankolasok WHERE ta_c_adoszam='12345676-1-42' AND ta_g_rendszam='ABC-123' AND "
                    "ta_liter=8 AND ta_osszeg=4800 AND ta_uzemanyag=1 AND ta_bizonylat='N-1'"),
              1);
    EXPECT_EQ(screen->Osszeg(0), "8");
    // 4800 Ft / 8 l = 600 Ft/l; column 6 is then 8 − 10 = −2 l.
    EXPECT_EQ(screen->Osszeg(2), "600"); // 4800 Ft for 8 l
    EXPECT_EQ(screen->Osszeg(6), "-2");
    EXPECT_FALSE(screen->OsszegFigyelmeztet());

    // 8 + 3 = 11 l against a norm of 10 gives +1 l; at 600 Ft/l that is +600 Ft in column 7, and
    // the totals are flagged.
    enter(2, "3", "1800", "N-2"); // 11 l against 10: 10 % over the norm
    EXPECT_EQ(screen->Osszeg(6), "+1");
    EXPECT_EQ(screen->Osszeg(7), "+600");
    EXPECT_TRUE(screen->OsszegFigyelmeztet());
    EXPECT_FALSE(w("ossz_elteres")->toolTip().isEmpty()); // says in words why it is red
}

TEST_F(RefuellingScreen, WhatCannotBeStoredIsRefusedWithItsMessageAndTheRowKept) {
    start();
    enter(1, "8", "4800", "N-1");
    ASSERT_EQ(count("tankolasok"), 1);

    enter(2, "5", "3000", "N-1"); // the same receipt again
    // A rejected save leaves the row in Insert, so torol must discard it before the next enter can
    // start a new row.
    EXPECT_EQ(lastNumber(), 11629);
    EXPECT_EQ(dm->a_tankolasok.state(), db::State::Insert); // kept as typed, to be corrected
    EXPECT_EQ(count("tankolasok"), 1);
    click("torol"); // drops the new row
    ASSERT_EQ(dm->a_tankolasok.state(), db::State::Browse);

    struct Case {
        const char* litres;
        const char* amount;
        int message;
    };
    const Case cases[] = {{"0", "100", 11626}, {"2500", "100", 11626}};
    for (const Case& c : cases) {
        messages.shown.clear();
        // Zero and 2500 litres are both refused; each case ends with torol, so the next case
        // starts from Browse.
        enter(3, QLatin1String(c.litres), QLatin1String(c.amount));
        EXPECT_EQ(count("tankolasok"), 1) << c.litres;
        EXPECT_FALSE(messages.shown.empty()) << c.litres;
        click("torol");
    }
}

TEST_F(RefuellingScreen, AReadingOutsideTheMonthIsStoredWithAWarning) {
    // the month runs from 10,000 to 10,500 km
    const int py = month == 1 ? year - 1 : year, pm = month == 1 ? 12 : month - 1;
    sql(QStringLiteral("INSERT INTO kmorak VALUES ('12345676-1-42', 'ABC-123', %1, %2, 10000)")
            .arg(py)
            .arg(pm));
    sql(QStringLiteral("INSERT INTO kmorak VALUES ('12345676-1-42', 'ABC-123', %1, %2, 10500)")
            .arg(year)
            .arg(month));
    start();
    enter(1, "8", "4800", {}, "10200");
    EXPECT_TRUE(messages.shown.empty()) << lastNumber();
    // 12000 lies outside 10000–10500, yet the row is still stored; only a warning naming the
    // reading is shown.
    enter(2, "8", "4800", {}, "12000");
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().kind, TMessageKind::mkWarning);
    EXPECT_TRUE(messages.shown.back().text.contains("12000")) << messages.shown.back().text.toStdString();
    EXPECT_EQ(count("tankolasok WHERE ta_km=12000"), 1);
}

TEST_F(RefuellingScreen, PrintHandsTheChosenMonthToThePrintout) {
    std::vector<std::pair<int, int>> printed;
    SetRefuellingPrintHandler([&printed](int y, int m) { printed.emplace_back(y, m); });
    start();
    click("nyomtat");
    // The handler is cleared before the test ends, so no later code calls into the local vector it
    // captured.
    SetRefuellingPrintHandler({});
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0], std::make_pair(year, month));
}

TEST_F(RefuellingScreen, DeleteAsksFirst) {
    start();
    enter(1, "8", "4800");
    // The scripted No answer leaves the row in place, and 11618 shows that the question was asked.
    messages.setNextAnswer(false);
    click("torol");
    EXPECT_EQ(lastNumber(), 11618);
    EXPECT_EQ(count("tankolasok"), 1);
    messages.setNextAnswer(true);
    click("torol");
    EXPECT_EQ(count("tankolasok"), 0);
    // With the only refuelling gone, the litres total goes back to zero.
    EXPECT_EQ(screen->Osszeg(0), "0");
}

// The register's totals bar shows the month's refuellings in a line of their own, and only when there are some.
class RegisterRefuellingLine : public RefuellingScreen {};

TEST_F(RegisterRefuellingLine, ShownOnlyForAMonthWithRefuellings) {
    open();
    T_nyilvantartas reg(*dm);
    reg.resize(628, 395);
    TranslateForm(&reg);
    reg.show();
    auto* line = reg.findChild<TlfcLabel*>(QStringLiteral("ossz_tankolt"));
    ASSERT_NE(line, nullptr);
    // The refuelling line stays hidden while the month has no refuelling.
    EXPECT_FALSE(line->isVisible());
    sql(QStringLiteral(
            "INSERT INTO tankolasok (ta_c_adoszam, ta_g_rendszam, ta_datum, ta_liter, ta_osszeg) VALUES "
            "('12345676-1-42', 'ABC-123', '%1', 12.5, 7500)")
            .arg(QDate(year, month, 1).toString(Qt::ISODate)));
    // The row was inserted straight through SQL, so the totals are refreshed by hand.
    reg.osszegzes_frissitese();
    EXPECT_TRUE(line->isVisible());
    // 12.5 − 10 = +2.5 l, and 2.5 l × 600 Ft = +1500 Ft, written with the locale's group
    // separator.
    EXPECT_EQ(reg.Osszeg(6), "12,5");
    EXPECT_EQ(reg.Osszeg(7), "+2,5");
    EXPECT_EQ(reg.Osszeg(8), "+1" + QLocale().groupSeparator() + "500");
}
