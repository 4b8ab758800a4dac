/*
 * Checks the data module's lookups and calculations against seeded tables: distance lookup and
 * learning between settlements, the official fuel norm bands, monthly distance, fuel and cost
 * totals with their rounding, the non-working-day calendar, the selection labels, company and
 * round-trip deletion together with the cursors that must follow it, a second module on another
 * folder, and the tax-number and plate checks. Most tests write rows with sql() before open(), so
 * the cursors load them; rows written after open() are seen only once the cursor is refreshed.
 */
#include "DataModuleFixture.h"
#include "datastore/rendszam.h"

#include "engine/db/DbError.h"
#include "engine/db/Query.h"
#include "services/nyelv_rutinok.h"

#include <functional>

class Lookups : public DataModuleFixture {
protected:
    void SetUp() override {
        DataModuleFixture::SetUp();
        noSettlements();
        // The distance rows below name these settlements as 1 to 4 in this insert order.
        sql("INSERT INTO telepulesek (t_telepules) VALUES ('Budapest'), ('Győr'), ('Pécs'), ('Eger')");
        // Budapest-Győr stored once; Pécs-Eger stored in both directions with different values.
        sql("INSERT INTO tavolsagok VALUES (1, 2, 120, NULL), (3, 4, 200, NULL), (4, 3, 210, NULL)");
    }
};

// Pécs→Eger and Eger→Pécs give 200 and 210, the row stored in the asked direction; Budapest–Győr,
// stored once, is found either way. Names match case-sensitively ('budapest' gives 0), and an
// empty, unknown or identical pair gives 0.
TEST_F(Lookups, FindDistanceWorksBothWaysAndPrefersTheAskedDirection) {
    open();
    struct Case {
        const char* from;
        const char* to;
        int km;
    };
    const Case cases[] = {
        {"Budapest", "Győr", 120}, {"Győr", "Budapest", 120},   {"Pécs", "Eger", 200},
        {"Eger", "Pécs", 210},     {"Budapest", "Budapest", 0}, {"budapest", "Győr", 0},
        {"", "Győr", 0},           {"Budapest", "", 0},         {"Budapest", "Sehol", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindDistance(QString::fromUtf8(c.from), QString::fromUtf8(c.to)), c.km) << c.from << "->" << c.to;
}

// The first two calls are refused, leaving the three seeded rows: 0 km is never stored and 'Sehol'
// is not a settlement. The 197 km between two known settlements adds a fourth row, marked
// v_automatikus, and it answers the reverse lookup Pécs→Budapest because neither direction had a
// row.
TEST_F(Lookups, LearnedDistancesAreStoredOnlyForKnownPairsAndNeverAsZero) {
    open();
    StoreLearnedDistance("Budapest", "Pécs", 0);
    StoreLearnedDistance("Budapest", "Sehol", 50);
    EXPECT_EQ(dm->a_tavolsagok.recordCount(), 3);
    StoreLearnedDistance("Budapest", "Pécs", 197);
    EXPECT_EQ(dm->a_tavolsagok.recordCount(), 4);
    EXPECT_EQ(FindDistance("Pécs", "Budapest"), 197);
    EXPECT_TRUE(dm->a_tavolsagok.asBoolean("v_automatikus"));
}

// Each band's upper limit belongs to it: for fuel code 1, 1000 gives 8 l, 1001 and 1500 give 9,
// 1501 and 2000 give 10 (7.6, 8.6 and 9.5 from October 2010). Code 4 has its own lower bands (900
// and 1500: 6 l, 2000: 7, 2500: 8, 3001: 10). 30 September 2010 reads the first table, 1 October
// the second.
TEST(OfficialNormTable, BandsAreInclusiveAtTheTopInBothTables) {
    struct Case {
        int fuel, capacity;
        double before, since; // before October 2010, since then
    };
    const Case cases[] = {{1, 1000, 8, 7.6},  {1, 1001, 9, 8.6},   {1, 1500, 9, 8.6},   {1, 1501, 10, 9.5},
                          {1, 2000, 10, 9.5}, {0, 3000, 12, 11.4}, {5, 3001, 14, 13.3}, {3, 2500, 12, 11.4},
                          {4, 900, 6, 5.7},   {4, 1500, 6, 5.7},   {4, 2000, 7, 6.7},   {4, 2500, 8, 7.6},
                          {4, 3001, 10, 9.5}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(OfficialNorm(c.fuel, c.capacity, QDate(2010, 9, 30)), c.before) << c.fuel << "/" << c.capacity;
        EXPECT_DOUBLE_EQ(OfficialNorm(c.fuel, c.capacity, QDate(2010, 10, 1)), c.since) << c.fuel << "/" << c.capacity;
    }
    // For a past year the norm day is 1 January; for the current year it is today.
    EXPECT_EQ(OfficialNormDay(2009), QDate(2009, 1, 1));
    EXPECT_EQ(OfficialNormDay(QDate::currentDate().year()), QDate::currentDate());
}

// One company with vehicle ABC-123, three price periods and, in both March and April 2024, a 100
// km trip at 0 % and a 50 km trip at 10 %, so each month has 150 km driven and 100 + 55 = 155 km
// weighted for fuel.
class Totals : public DataModuleFixture {
protected:
    void SetUp() override {
        DataModuleFixture::SetUp();
        sql("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('11111111-1-11', 'kovács kft')");
        // With 1600 in the 1501–2000 band the official norm here is 9.5 l/100 km; 5.0 is the own
        // norm a yearly row can switch to.
        sql("INSERT INTO gepjarmuvek VALUES ('11111111-1-11', 'ABC-123', NULL, NULL, NULL, 1600, 5.0, 1)");
        // March is priced at 250, the price of the period holding 1 March, although 999 covers the
        // rest of March; no period holds 1 April, so April's cost is 0.
        sql("INSERT INTO uzemanyagarak (ua_tol, ua_ig, ua_ESZ95) VALUES ('2024-01-01', '2024-03-01', 250),"
            " ('2024-03-02', '2024-03-31', 999), ('2024-04-02', '2024-04-30', 300)");
        for (int ho : {3, 4})
            sql(QStringLiteral("INSERT INTO nyilvantartasok (n_c_adoszam, n_g_rendszam, n_ev, n_ho, n_nap, n_tavolsag, "
                               "n_szorzo) VALUES ('11111111-1-11', 'ABC-123', 2024, %1, 1, 100, 0),"
                               " ('11111111-1-11', 'ABC-123', 2024, %1, 2, 50, 10)")
                    .arg(ho));
    }
    // -1 marks an output that MonthlyTotals did not write.
    struct Result {
        float distance = -1, fuel = -1, cost = -1;
    };
    Result totals(int year, int month, bool roundTrip = false) {
        Result r;
        MonthlyTotals(year, month, roundTrip, r.distance, r.fuel, r.cost);
        return r;
    }
};

TEST_F(Totals, WorkedExampleWithOfficialNormAndOtherCost) {
    // Yearly row in the column order RoundingAgrees builds: official norm on, other cost on at 3
    // Ft per km.
    sql("INSERT INTO gepjarmuparameterek VALUES ('ABC-123', 2024, 0, NULL, 1, 1, 3.0, 0, 0)");
    open();
    const Result r = totals(2024, 3);
    EXPECT_FLOAT_EQ(r.distance, 150.0f);
    EXPECT_FLOAT_EQ(r.fuel, 14.73f);  // 155 km x 9.5 l / 100 km = 14.725
    EXPECT_FLOAT_EQ(r.cost, 4131.0f); // 14.725 l x 250 Ft + 3 Ft x 150 km = 4131.25
}

TEST_F(Totals, OwnNormOnlyWithAYearlyRowThatSaysSo) {
    sql("INSERT INTO gepjarmuparameterek VALUES ('ABC-123', 2023, 0, NULL, 0, 1, 3.0, 0, 0)");
    open();
    // No row for 2024: the official norm applies although g_norma is filled, and no other cost is added
    // from the 2023 row the cursor may stand on.
    Result r = totals(2024, 3);
    EXPECT_FLOAT_EQ(r.fuel, 14.73f);
    EXPECT_FLOAT_EQ(r.cost, 3681.0f); // 3681.25
    // A 2024 row with the official-norm flag off switches to the vehicle's own 5 l; the refresh
    // lets the cursor see it.
    sql("INSERT INTO gepjarmuparameterek VALUES ('ABC-123', 2024, 0, NULL, 0, 0, 0, 0, 0)");
    dm->a_gepjarmuparameterek.refresh();
    r = totals(2024, 3);
    EXPECT_FLOAT_EQ(r.fuel, 7.75f); // 155 km x 5 l / 100 km
}

TEST_F(Totals, PriceOfTheFirstDayAndEmptyMonths) {
    open();
    // April's period starts on the 2nd: no price covers the 1st, so the cost is 0.
    Result r = totals(2024, 4);
    EXPECT_FLOAT_EQ(r.distance, 150.0f);
    EXPECT_FLOAT_EQ(r.cost, 0.0f);
    // May has no register rows, so all three totals are 0 rather than the -1 defaults.
    r = totals(2024, 5);
    EXPECT_FLOAT_EQ(r.distance, 0.0f);
    EXPECT_FLOAT_EQ(r.fuel, 0.0f);
    EXPECT_FLOAT_EQ(r.cost, 0.0f);
    // 2 l on 2 March costs 2 × 999, the price of the period holding that day.
    EXPECT_FLOAT_EQ(FuelCostOnDay(*dm, 1, 2024, 3, 2, 2.0f), 1998.0f);
    EXPECT_FLOAT_EQ(FuelCostOnDay(*dm, 7, 2024, 3, 2, 2.0f), 0.0f); // an unknown fuel code has no price
}

TEST_F(Totals, RoundTripTotalsCountTheTemplatesLegs) {
    sql("INSERT INTO korutnevek (kn_c_adoszam, kn_nev) VALUES ('11111111-1-11', 'Kör')");
    sql("INSERT INTO korutak (k_kn_id, k_tavolsag, k_szorzo) VALUES (1, 40, 0), (1, 10, 90)");
    open();
    // With the round-trip flag the template's legs are totalled instead of the register rows: 40
    // km at 0 % and 10 km at 90 % give 50 km driven and 59 km weighted.
    const Result r = totals(2024, 3, true);
    EXPECT_FLOAT_EQ(r.distance, 50.0f);
    EXPECT_FLOAT_EQ(r.fuel, 5.61f); // (40 + 19) km x 9.5 l / 100 km = 5.605, half up
}

// The figures a tax inspector recomputes by hand: fuel half-up to hundredths, cost half-up to forints.
TEST_F(Totals, RoundingAgreesWithACalculationByHand) {
    // Prices are now one period on each side of 1 October 2010, so each case's year selects its
    // price.
    sql("DELETE FROM nyilvantartasok");
    sql("DELETE FROM uzemanyagarak");
    sql("INSERT INTO uzemanyagarak (ua_tol, ua_ig, ua_ESZ95) VALUES ('2009-01-01', '2010-09-30', 200),"
        " ('2010-10-01', '2030-12-31', 250)");
    open();
    struct Row {
        int km, pct;
    };
    struct Case {
        const char* what;
        int year, month;
        double ownNorm;   // < 0: the official norm
        double otherCost; // < 0: switched off
        std::vector<Row> rows;
        float fuel, cost;
    };
    // Fuel is weighted km × norm / 100, rounded half up to hundredths; cost is the unrounded fuel
    // × price, rounded half up to forints. First case: 100 + 1 × 1.15 = 101.15 km × 10 l = 10.115
    // → 10.12 l, and 10.115 × 200 = 2023 Ft, where 10.12 × 200 would give 2024.
    const Case cases[] = {
        {"official 10 l, S = 101.15", 2009, 5, -1, -1, {{100, 0}, {1, 15}}, 10.12f, 2023.0f},
        {"own 4.1 l over 5 km", 2009, 5, 4.1, -1, {{5, 0}}, 0.21f, 41.0f},
        {"35 % and 15 %", 2024, 1, -1, -1, {{100, 35}, {50, 15}}, 18.29f, 4572.0f},
        {"fractional own norm, other cost on", 2024, 1, 7.25, 2.5, {{123, 10}}, 9.81f, 2760.0f},
        {"fractional own norm, other cost off", 2024, 1, 7.25, -1, {{123, 10}}, 9.81f, 2452.0f},
        {"half a forint rounds up", 2024, 1, 5, -1, {{1, 0}}, 0.05f, 13.0f},
        {"last month of the old norm and price", 2010, 9, -1, -1, {{100, 0}}, 10.0f, 2000.0f},
        {"first month of the new norm and price", 2010, 10, -1, -1, {{100, 0}}, 9.5f, 2375.0f},
    };
    // 35 % and 15 %: 135 + 57.5 = 192.5 km × 9.5 / 100 = 18.2875 → 18.29 l, × 250 = 4571.875 →
    // 4572 Ft. Own 4.1 l over 5 km: 0.205 → 0.21 l, yet 0.205 × 200 = 41 Ft. The 2010 pair shows
    // the switch: 10 l × 200 = 2000, then 9.5 l × 250 = 2375.
    for (const Case& c : cases) {
        sql("DELETE FROM nyilvantartasok");
        sql("DELETE FROM gepjarmuparameterek");
        // Official cases still write 5.0 into g_norma; the yearly flag below leaves it unused.
        sql(QStringLiteral("UPDATE gepjarmuvek SET g_norma = %1").arg(c.ownNorm < 0 ? 5.0 : c.ownNorm));
        // Yearly row for the case's year: the official-norm flag is 1 when ownNorm < 0, and other
        // cost is switched on with its amount only when otherCost ≥ 0.
        sql(QStringLiteral("INSERT INTO gepjarmuparameterek VALUES ('ABC-123', %1, 0, NULL, %2, %3, %4, 0, 0)")
                .arg(c.year)
                .arg(c.ownNorm < 0 ? 1 : 0)
                .arg(c.otherCost < 0 ? 0 : 1)
                .arg(c.otherCost < 0 ? 0.0 : c.otherCost));
        for (const Row& r : c.rows)
            sql(QStringLiteral("INSERT INTO nyilvantartasok (n_c_adoszam, n_g_rendszam, n_ev, n_ho, n_nap, n_tavolsag,"
                               " n_szorzo) VALUES ('11111111-1-11', 'ABC-123', %1, %2, 1, %3, %4)")
                    .arg(c.year)
                    .arg(c.month)
                    .arg(r.km)
                    .arg(r.pct));
        // The rows changed after open(), so both cursors are refreshed before totalling.
        dm->a_gepjarmuvek.refresh();
        dm->a_gepjarmuparameterek.refresh();
        // Fractional own norm: 123 × 1.1 = 135.3 km × 7.25 / 100 = 9.80925 → 9.81 l; 9.80925 × 250
        // = 2452.3 Ft, plus 2.5 Ft × 123 driven km = 307.5 when other cost is on, 2759.8 → 2760.
        // Half a forint: 1 km × 5 l = 0.05 l × 250 = 12.5 → 13.
        const Result r = totals(c.year, c.month);
        EXPECT_FLOAT_EQ(r.fuel, c.fuel) << c.what;
        EXPECT_FLOAT_EQ(r.cost, c.cost) << c.what;
    }
}

TEST_F(Totals, CalendarAndFirstWorkingDay) {
    sql("INSERT INTO naptar VALUES ('2024-06-01', 0, NULL), ('2024-06-02', 0, NULL), ('2025-01-01', 1, "
        "NULL)");
    open();
    // Calendar rows count only once LoadCalendarYear has read them: before it June starts on day
    // 1, after it on day 3, because 1 and 2 June are listed; 1 January 2025 lies outside the
    // loaded year, and July has no rows.
    EXPECT_EQ(FirstWorkingDay(2024, 6), 1); // nothing loaded yet
    LoadCalendarYear(2024);
    EXPECT_TRUE(IsNonWorkingDay(QDate(2024, 6, 2)));
    EXPECT_FALSE(IsNonWorkingDay(QDate(2025, 1, 1)));
    EXPECT_EQ(FirstWorkingDay(2024, 6), 3);
    EXPECT_EQ(FirstWorkingDay(2024, 7), 1);
    // Listing all 29 days of February 2024 leaves no working day, and FirstWorkingDay then answers
    // 1 as well.
    for (int d = 1; d <= 29; ++d)
        sql(QStringLiteral("INSERT INTO naptar VALUES ('2024-02-%1', 1, NULL)").arg(d, 2, 10, QChar('0')));
    LoadCalendarYear(2024);
    EXPECT_EQ(FirstWorkingDay(2024, 2), 1); // a month without a working day
}

// The plain label is the stored name; the selected form adds a prefix and brackets and upper-cases
// the name, accented letters included.
TEST_F(Totals, LabelsUpperCaseAccentedLetters) {
    open();
    QString text;
    CompanyLabel(false, text);
    EXPECT_EQ(text, QString::fromUtf8("kovács kft"));
    CompanyLabel(true, text);
    EXPECT_EQ(text, QString::fromUtf8("Kiválasztva: [ KOVÁCS KFT ]"));
    VehicleLabel(true, text);
    EXPECT_TRUE(text.endsWith(" [ ABC-123 ]"));
}

// Company 11111111-1-11 owns ABC-123 and DEF-456, company 22222222-2-22 owns ABC-123 and XYZ-999.
// Deleting the first keeps the second's vehicles but also drops ABC-123's yearly row, leaving only
// XYZ-999's. Of the five register rows (four seeded, one for the second company) one stays; the
// settlement is kept.
TEST_F(Totals, DeletingACompanyRemovesItsRowsAndSparesSharedOnes) {
    sql("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('22222222-2-22', 'Másik')");
    sql("INSERT INTO gepjarmuvek (g_c_adoszam, g_rendszam) VALUES ('22222222-2-22', 'ABC-123'),"
        " ('22222222-2-22', 'XYZ-999'), ('11111111-1-11', 'DEF-456')");
    sql("INSERT INTO gepjarmuparameterek (p_g_rendszam, p_ev) VALUES ('ABC-123', 2024), ('XYZ-999', 2024), "
        "('DEF-456', 2024)");
    sql("INSERT INTO soforok (s_c_adoszam, s_nev) VALUES ('11111111-1-11', 'Egy'), ('22222222-2-22', "
        "'Ketto')");
    sql("INSERT INTO uticelok (u_c_adoszam, u_cel) VALUES ('11111111-1-11', 'Cél')");
    sql("INSERT INTO allomasok (a_c_adoszam, a_telepules) VALUES ('11111111-1-11', 'Budapest')");
    sql("INSERT INTO korutnevek (kn_c_adoszam, kn_nev) VALUES ('11111111-1-11', 'K1'), ('22222222-2-22', "
        "'K2')");
    sql("INSERT INTO korutak (k_kn_id, k_tavolsag) VALUES (1, 1), (1, 2), (2, 3)");
    sql("INSERT INTO nyilvantartasok (n_c_adoszam, n_g_rendszam, n_ev, n_ho) VALUES ('22222222-2-22', "
        "'ABC-123', 2024, 1)");
    noSettlements();
    sql("INSERT INTO telepulesek (t_telepules) VALUES ('Budapest')");
    open();
    // DeleteCompanyCascade works on the company the cursor stands on.
    ASSERT_EQ(dm->a_cegek.asString("c_adoszam"), "11111111-1-11");
    DeleteCompanyCascade();

    auto count = [this](const QString& table) {
        db::Query q(dm->adatok);
        q.setSql("SELECT COUNT(*) AS n FROM " + table);
        q.open();
        return q.asInteger("n");
    };
    EXPECT_EQ(count("cegek"), 1);
    EXPECT_EQ(count("gepjarmuvek"), 2);         // the other company's vehicles stay
    EXPECT_EQ(count("gepjarmuparameterek"), 1); // ABC-123's yearly rows went too: they are linked by plate
    EXPECT_EQ(count("soforok"), 1);
    EXPECT_EQ(count("uticelok"), 0);
    EXPECT_EQ(count("allomasok"), 0);
    EXPECT_EQ(count("korutnevek"), 1);
    EXPECT_EQ(count("korutak"), 1);
    EXPECT_EQ(count("nyilvantartasok"), 1);
    EXPECT_EQ(count("nyilvantartasok WHERE n_c_adoszam = '11111111-1-11'"), 0);
    EXPECT_EQ(count("telepulesek"), 1);
    EXPECT_EQ(count("tavolsagok"), 0);
    // The register cursor is linked to the vehicle again.
    EXPECT_EQ(dm->a_nyilvantartas.master(), &dm->a_gepjarmuvek);
    // After the deletion the cursor stands on the remaining company, and the register shows its
    // one row.
    EXPECT_EQ(dm->a_cegek.asString("c_adoszam"), "22222222-2-22");
    EXPECT_EQ(dm->a_nyilvantartas.recordCount(), 1);
}

// The register's notes list is the current company's, however the company changes: the company cursor
// moved (the companies screen, the print window's chooser, the wizard's choice), a new company entered and
// stored or given up (the wizard, the companies screen), the current one deleted.
TEST_F(Totals, TheNotesListFollowsTheCurrentCompany) {
    sql("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('22222222-2-22', 'Másik')");
    sql("UPDATE nyilvantartasok SET n_megjegyzes = 'Beszerzés' WHERE n_nap = 1");
    sql("INSERT INTO nyilvantartasok (n_c_adoszam, n_g_rendszam, n_ev, n_ho, n_nap, n_megjegyzes) VALUES "
        "('22222222-2-22', 'XYZ-999', 2024, 5, 1, 'Szerviz'), ('22222222-2-22', 'XYZ-999', 2024, 5, 2, "
        "'Tankolás')");
    open();
    db::Table& c = dm->a_cegek;
    OpenNotesList(*dm); // as the register does when it is made
    // Walks q_megjegyzesek from its start, so each call sees the list as it stands after the last
    // company change.
    auto notes = [this] {
        QStringList shown;
        db::Query& q = dm->q_megjegyzesek;
        for (q.first(); !q.eof(); q.next())
            shown << q.asString("n_megjegyzes");
        return shown;
    };
    // Both of the first company's day-1 trips, in March and April, carry 'Beszerzés', yet the list
    // holds it once.
    const QStringList first{QString::fromUtf8("Beszerzés")};
    const QStringList second{"Szerviz", QString::fromUtf8("Tankolás")};
    ASSERT_EQ(c.asString("c_adoszam"), "11111111-1-11");
    EXPECT_EQ(notes(), first);
    ASSERT_TRUE(c.locate("c_adoszam", "22222222-2-22"));
    EXPECT_EQ(notes(), second);
    c.first();
    EXPECT_EQ(notes(), first);
    c.append(); // a company being entered has no trips yet
    EXPECT_EQ(notes(), QStringList());
    c.cancel(); // back on a stored company: its notes
    // Cancel may leave the cursor on either stored company; the list must match whichever one it
    // is.
    EXPECT_EQ(notes(), c.asString("c_adoszam") == "11111111-1-11" ? first : second);
    c.append();
    c.setValue("c_adoszam", "33333333-3-33");
    c.post();
    // A posted company with no trips has an empty list.
    EXPECT_EQ(notes(), QStringList());
    ASSERT_TRUE(c.locate("c_adoszam", "11111111-1-11"));
    EXPECT_EQ(notes(), first);
    // Deleting the current company moves the cursor to the remaining one, and the list follows.
    DeleteCompanyCascade(*dm);
    ASSERT_EQ(c.asString("c_adoszam"), "22222222-2-22");
    EXPECT_EQ(notes(), second);
}

// A row still being entered or edited under the company goes with it: none is stored afterwards under the
// deleted tax number, with no company, or under a round trip or vehicle that is gone.
TEST_F(Totals, DeletingACompanyGivesUpItsRowsBeingEntered) {
    // Each case inserts company 33333333-3-33 again, since the previous case's deletion removed
    // it, optionally stores a row under it, and leaves one cursor mid-insert or mid-edit before
    // DeleteCompanyCascade.
    sql("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('22222222-2-22', 'Másik')");
    open();
    const QString tax = QStringLiteral("33333333-3-33");
    struct Case {
        const char* name;
        const char* stored; // SQL run before the cursors move to the company
        std::function<void(T_adatmodul&)> pending;
    };
    const Case cases[] = {
        {"a new vehicle", "",
         [](T_adatmodul& m) {
             m.a_gepjarmuvek.append();
             m.a_gepjarmuvek.setValue("g_c_adoszam", m.a_cegek.value("c_adoszam"));
             m.a_gepjarmuvek.setValue("g_rendszam", "NEW-111");
         }},
        {"a new driver", "",
         [](T_adatmodul& m) {
             m.a_soforok.append();
             m.a_soforok.setValue("s_nev", "Új");
         }},
        {"a new destination", "",
         [](T_adatmodul& m) {
             m.a_uticelok.append();
             m.a_uticelok.setValue("u_cel", "Új cél");
         }},
        {"a new station", "",
         [](T_adatmodul& m) {
             m.a_allomasok.append();
             m.a_allomasok.setValue("a_telepules", "Tata");
         }},
        {"a new round trip", "",
         [](T_adatmodul& m) {
             m.a_korutnevek.append();
             m.a_korutnevek.setValue("kn_nev", "Új kör");
         }},
        {"a new leg", "INSERT INTO korutnevek (kn_c_adoszam, kn_nev) VALUES ('33333333-3-33', 'Kör')",
         [](T_adatmodul& m) {
             m.a_korutak.append();
             m.a_korutak.setValue("k_tavolsag", 7);
         }},
        {"a new yearly row",
         "INSERT INTO gepjarmuvek (g_c_adoszam, g_rendszam) VALUES ('33333333-3-33', 'JKL-333')",
         [](T_adatmodul& m) {
             m.a_gepjarmuparameterek.append();
             m.a_gepjarmuparameterek.setValue("p_ev", 2024);
         }},
        {"a new register entry",
         "INSERT INTO gepjarmuvek (g_c_adoszam, g_rendszam) VALUES ('33333333-3-33', 'JKL-333')",
         [](T_adatmodul& m) {
             m.a_nyilvantartas.append();
             m.a_nyilvantartas.setValue("n_tavolsag", 9);
         }},
        {"a driver being edited", "INSERT INTO soforok (s_c_adoszam, s_nev) VALUES ('33333333-3-33', 'Régi')",
         [](T_adatmodul& m) {
             // Edits the driver stored for this case; the new name must not be written back after
             // the deletion.
             m.a_soforok.edit();
             m.a_soforok.setValue("s_nev", "Átírt");
         }},
    };
    auto count = [this](const QString& where) {
        db::Query q(dm->adatok);
        q.setSql("SELECT COUNT(*) AS n FROM " + where);
        q.open();
        return q.asInteger("n");
    };
    for (const Case& c : cases) {
        sql("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('33333333-3-33', 'Harmadik')");
        // An empty stored string means the case needs no row under the company.
        if (*c.stored) sql(QString::fromUtf8(c.stored));
        // Refreshed so the cursor sees the company inserted through SQL.
        dm->a_cegek.refresh();
        ASSERT_TRUE(dm->a_cegek.locate("c_adoszam", tax)) << c.name;
        c.pending(*dm);
        DeleteCompanyCascade(*dm);
        EXPECT_EQ(count("cegek WHERE c_adoszam = '33333333-3-33'"), 0) << c.name;
        for (const char* t : {"gepjarmuvek WHERE g_c_adoszam", "soforok WHERE s_c_adoszam",
                              "uticelok WHERE u_c_adoszam", "allomasok WHERE a_c_adoszam",
                              "korutnevek WHERE kn_c_adoszam", "nyilvantartasok WHERE n_c_adoszam"}) {
            const QString where = QString::fromLatin1(t);
            // section(' ', 2) takes the third word, the tax-number column: 'soforok WHERE
            // s_c_adoszam' gives "soforok WHERE s_c_adoszam = '33333333-3-33' OR s_c_adoszam IS
            // NULL", catching rows posted under the deleted company or under none.
            EXPECT_EQ(count(where + " = '33333333-3-33' OR " + where.section(' ', 2) + " IS NULL"), 0)
                << c.name << ": " << t;
        }
        // No leg or yearly row may be left without its round trip or vehicle.
        EXPECT_EQ(count("korutak WHERE k_kn_id NOT IN (SELECT kn_id FROM korutnevek)"), 0) << c.name;
        EXPECT_EQ(count("gepjarmuparameterek WHERE p_g_rendszam NOT IN (SELECT g_rendszam FROM gepjarmuvek)"),
                  0)
            << c.name;
        // Every child cursor ends in Browse, so no pending insert or edit is left to be posted
        // later.
        for (db::Table* t :
             {&dm->a_gepjarmuvek, &dm->a_soforok, &dm->a_uticelok, &dm->a_allomasok, &dm->a_korutnevek,
              &dm->a_korutak, &dm->a_gepjarmuparameterek, &dm->a_nyilvantartas})
            EXPECT_EQ(t->state(), db::State::Browse) << c.name << ": " << t->name().toStdString();
    }
    // The fixture's company and 22222222-2-22 remain, and of the vehicles only ABC-123.
    EXPECT_EQ(count("cegek"), 2); // the other two companies keep their rows
    EXPECT_EQ(count("gepjarmuvek"), 1);
}

// A new row of a company records the company's current vehicle: a stored vehicle of that stored company,
// never one being entered nor the vehicle of the company shown before a new company was started.
TEST_F(Totals, ANewRowTakesOnlyTheCurrentCompanysStoredVehicle) {
    // Each case starts on 11111111-1-11, whose stored vehicle is ABC-123, then changes a cursor's
    // state; the cancels afterwards put both cursors back in Browse for the next case.
    sql("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('22222222-2-22', 'Másik')");
    struct Case {
        const char* name;
        std::function<void(T_adatmodul&)> act;
        const char* plate; // null: none
    };
    const Case cases[] = {
        {"its stored vehicle", [](T_adatmodul&) {}, "ABC-123"},
        {"a vehicle being entered", [](T_adatmodul& m) { m.a_gepjarmuvek.append(); }, nullptr},
        {"a company being entered", [](T_adatmodul& m) { m.a_cegek.append(); }, nullptr},
        {"a company without vehicles", [](T_adatmodul& m) { m.a_cegek.locate("c_adoszam", "22222222-2-22"); },
         nullptr},
    };
    open();
    for (const Case& c : cases) {
        dm->a_cegek.locate("c_adoszam", "11111111-1-11");
        c.act(*dm);
        const QVariant plate = VehicleOfCurrentCompany(*dm);
        // No vehicle is a null QVariant, whose toString is empty, which the second check compares
        // with "".
        EXPECT_EQ(plate.isNull(), c.plate == nullptr) << c.name;
        EXPECT_EQ(plate.toString(), QLatin1String(c.plate ? c.plate : "")) << c.name;
        dm->a_gepjarmuvek.cancel();
        dm->a_cegek.cancel();
    }
}

// Deleting a round trip gives up a leg being entered: it is neither stored nor learned from.
TEST_F(Totals, DeletingARoundTripGivesUpItsLegBeingEntered) {
    sql("INSERT INTO korutnevek (kn_c_adoszam, kn_nev) VALUES ('11111111-1-11', 'Kör')");
    sql("INSERT INTO telepulesek (t_telepules) VALUES ('Budapest'), ('Tata')");
    open();
    // A leg between two known settlements with 60 km could be learned as a distance; after the
    // deletion neither the leg, a learned distance nor the round trip remains.
    dm->a_korutak.append();
    dm->a_korutak.setValue("k_honnan", "Budapest");
    dm->a_korutak.setValue("k_hova", "Tata");
    dm->a_korutak.setValue("k_tavolsag", 60);
    DeleteRoundTripWithLegs(*dm);
    db::Query q(dm->adatok);
    q.setSql("SELECT (SELECT COUNT(*) FROM korutak) + (SELECT COUNT(*) FROM tavolsagok) + "
             "(SELECT COUNT(*) FROM korutnevek) AS n");
    q.open();
    EXPECT_EQ(q.asInteger("n"), 0);
    EXPECT_EQ(dm->a_korutak.state(), db::State::Browse);
}

// A step that fails rolls back; the cursors show the tables as they are and the register keeps its link
// and month filter.
TEST_F(Totals, AFailedDeletionStepLeavesTheCursorsInStepWithTheTables) {
    // Three drivers give the drivers step rows to delete; the register is filtered to March 2024,
    // which holds two of the four seeded entries.
    sql("INSERT INTO soforok (s_c_adoszam, s_nev) VALUES ('11111111-1-11', 'Egy'), ('11111111-1-11', "
        "'Ketto'),"
        " ('11111111-1-11', 'Harom')");
    open();
    dm->a_nyilvantartas.setFilterParam("ev", 2024);
    dm->a_nyilvantartas.setFilterParam("ho", 3);
    dm->a_nyilvantartas.setFiltered(true);
    ASSERT_EQ(dm->a_nyilvantartas.recordCount(), 2);

    struct Case {
        const char* table; // the step that fails
        int vehicles, drivers, register_;
    };
    // The vehicles step fails first: nothing is gone. Then the register step: the earlier steps stay done.
    for (const Case& c : {Case{"gepjarmuparameterek", 1, 3, 2}, Case{"nyilvantartasok", 0, 0, 0}}) {
        // The trigger aborts each delete on the chosen table, so exactly that step fails.
        sql(QStringLiteral("CREATE TRIGGER tilt BEFORE DELETE ON %1 BEGIN SELECT RAISE(ABORT, 'no'); END")
                .arg(c.table));
        // A yearly row for ABC-123 gives the yearly step a row to delete; SQLite delete triggers
        // fire per deleted row, so with none the step could not fail.
        sql(QStringLiteral("INSERT INTO gepjarmuparameterek (p_g_rendszam, p_ev) VALUES ('ABC-123', 2020)"));
        dm->a_gepjarmuparameterek.refresh();
        EXPECT_THROW(DeleteCompanyCascade(), db::DbError) << c.table;
        sql("DROP TRIGGER tilt");
        EXPECT_EQ(dm->a_gepjarmuvek.recordCount(), c.vehicles) << c.table;
        EXPECT_EQ(dm->a_soforok.recordCount(), c.drivers) << c.table;
        EXPECT_EQ(dm->a_nyilvantartas.master(), &dm->a_gepjarmuvek) << c.table;
        EXPECT_TRUE(dm->a_nyilvantartas.filtered()) << c.table;
        EXPECT_EQ(dm->a_nyilvantartas.recordCount(), c.register_) << c.table; // March only, not April too
        // The company row survives both failures.
        EXPECT_EQ(dm->a_cegek.recordCount(), 1) << c.table;
    }
    db::Query q(dm->adatok);
    q.setSql("SELECT COUNT(*) AS n FROM nyilvantartasok");
    q.open();
    // Both failures spared the register: all four seeded entries remain in the table.
    EXPECT_EQ(q.asInteger("n"), 4);
}

// A second module, such as one checking a restored folder, works on its own folder and leaves the
// program's module alone.
TEST_F(Totals, ASecondModuleWorksApartFromTheProgramsModule) {
    open();
    ProgramFolder other;
    T_adatmodul staging;
    // Making a second T_adatmodul leaves the global adatmodul pointing at the fixture's module.
    EXPECT_EQ(adatmodul, dm.get());
    ASSERT_TRUE(OpenDatabaseIn(staging, other.dataDir()));
    staging.OpenCursors();
    EXPECT_TRUE(staging.a_cegek.isEmpty());
    EXPECT_EQ(dm->a_cegek.recordCount(), 1);
    // A calendar row written and loaded through staging marks 1 June 2024 there only; the
    // fixture's module, passed explicitly, still sees a working day.
    staging.adatok.execute("INSERT INTO naptar VALUES ('2024-06-01', 0, NULL)");
    LoadCalendarYear(staging, 2024);
    EXPECT_TRUE(IsNonWorkingDay(staging, QDate(2024, 6, 1)));
    EXPECT_FALSE(IsNonWorkingDay(*dm, QDate(2024, 6, 1)));
    float d = 0, f = 0, c = 0;
    // The overload taking the module gives the fixture's March total of 150 km.
    MonthlyTotals(*dm, 2024, 3, false, d, f, c);
    EXPECT_FLOAT_EQ(d, 150.0f);
}

// With the weights 9, 7, 3, 1, 9, 7, 3 from the comment below, 1000000 sums to 9, so its check
// digit is 1: 10000001 passes and 10000009 fails. Seven digits, letters and empty text fail.
TEST(TypedKeys, TaxNumberCheckDigitAndPlateForms) {
    struct Case {
        const char* text;
        bool valid;
    };
    // 1234567-8: 9+14+9+4+45+42+21 = 144, check (10 - 4) % 10 = 6
    const Case taxNumbers[] = {{"12345676-1-42", true}, {"12345678-1-42", false}, {"10000009-2-41", false},
                               {"10000001-2-41", true}, {"1234567-1-42", false},  {"", false},
                               {"abcdefgh-1-42", false}};
    for (const Case& c : taxNumbers)
        EXPECT_EQ(TaxNumberCheckDigitValid(c.text), c.valid) << c.text;
    // A key needs the whole mask: eight digits, hyphen, one digit, hyphen, two digits (check digit or not).
    const Case complete[] = {
        {"12345676-1-42", true},   {"12345678-1-42", true},  {"1234", false}, {"12345676-1-4", false},
        {"12345676-1", false},     {"12345676142", false},   {"", false},     {"1234567a-1-42", false},
        {" 12345676-1-42", false}, {"12345676-1-423", false}};
    // Completeness checks only the mask, so 12345678-1-42 with a wrong check digit passes while a
    // leading space, an extra digit or a missing hyphen fails.
    for (const Case& c : complete)
        EXPECT_EQ(TaxNumberComplete(c.text), c.valid) << c.text;
    // Two forms pass: three capital letters, hyphen, three digits; or two letters, space, two
    // letters, hyphen, three digits. Lower case, accented letters and other counts fail.
    const Case plates[] = {{"ABC-123", true}, {"AA AA-123", true}, {"abc-123", false},
                           {"AB-123", false}, {"AAAA-123", false}, {"AA AA123", false},
                           {"ABC-12", false}, {"", false},         {"ÁBC-123", false}};
    for (const Case& c : plates)
        EXPECT_EQ(PlateFormValid(QString::fromUtf8(c.text)), c.valid) << c.text;
}

// What a user types becomes the stored form; only what fits neither form is refused (empty).
TEST(TypedKeys, PlatesAreStoredInTheirCanonicalForm) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    // Spaces are dropped and letters upper-cased before the separators are put back, so 'a b c 1 2
    // 3' and 'aacd-123' reach the two forms, and a hyphen after the first two letters becomes the
    // space. Wrong counts, a digit among the letters, an accented letter, a dot, and empty or
    // blank input give the empty string.
    const Case cases[] = {
        {"ABC-123", "ABC-123"},
        {"ABC123", "ABC-123"},
        {"abc 123", "ABC-123"},
        {" abc-123 ", "ABC-123"},
        {"a b c 1 2 3", "ABC-123"},
        {"AA CD-123", "AA CD-123"},
        {"AACD123", "AA CD-123"},
        {"aa cd 123", "AA CD-123"},
        {"AA-CD-123", "AA CD-123"},
        {"aacd-123", "AA CD-123"},
        {"AB-123", ""},
        {"ABCDE123", ""},
        {"ABC-12", ""},
        {"ABC-1234", ""},
        {"123-ABC", ""},
        {"AB1-123", ""},
        {"ÁBC-123", ""},
        {"ABC.123", ""},
        {"", ""},
        {"   ", ""},
        {"AA CD-12X", ""},
    };
    for (const Case& c : cases) {
        const QString stored = CanonicalPlate(QString::fromUtf8(c.typed));
        EXPECT_EQ(stored, QString::fromUtf8(c.stored)) << c.typed;
        // the stored form is one of the two forms and stays as it is
        if (!stored.isEmpty()) {
            // A stored form passes PlateFormValid and maps to itself when canonicalised again.
            EXPECT_TRUE(PlateFormValid(stored)) << c.typed;
            EXPECT_EQ(CanonicalPlate(stored), stored) << c.typed;
        }
    }
}
