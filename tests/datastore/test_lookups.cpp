#include "DataModuleFixture.h"

#include "engine/db/Query.h"
#include "services/nyelv_rutinok.h"

class Lookups : public DataModuleFixture {
protected:
    void SetUp() override {
        DataModuleFixture::SetUp();
        sql("INSERT INTO telepulesek (t_telepules) VALUES ('Budapest'), ('Győr'), ('Pécs'), ('Eger')");
        // Budapest-Győr stored once; Pécs-Eger stored in both directions with different values.
        sql("INSERT INTO tavolsagok VALUES (1, 2, 120, NULL), (3, 4, 200, NULL), (4, 3, 210, NULL)");
    }
};

TEST_F(Lookups, FindDistanceWorksBothWaysAndPrefersTheAskedDirection) {
    open();
    struct Case {
        const char* from;
        const char* to;
        int km;
    };
    const Case cases[] = {
        {"Budapest", "Győr", 120}, {"Győr", "Budapest", 120}, {"Pécs", "Eger", 200}, {"Eger", "Pécs", 210},
        {"Budapest", "Budapest", 0}, {"budapest", "Győr", 0}, {"", "Győr", 0}, {"Budapest", "", 0},
        {"Budapest", "Sehol", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindDistance(QString::fromUtf8(c.from), QString::fromUtf8(c.to)), c.km) << c.from << "->" << c.to;
}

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

TEST(OfficialNormTable, BandsAreInclusiveAtTheTop) {
    struct Case {
        int fuel, capacity, norm;
    };
    const Case cases[] = {{1, 1000, 8}, {1, 1001, 9}, {1, 1500, 9}, {1, 1501, 10}, {1, 2000, 10}, {0, 3000, 12},
                          {5, 3001, 14}, {4, 900, 6}, {4, 1500, 6}, {4, 2000, 7}, {4, 2500, 8}, {4, 3001, 10}};
    for (const Case& c : cases) EXPECT_EQ(OfficialNorm(c.fuel, c.capacity), c.norm) << c.fuel << "/" << c.capacity;
}

class Totals : public DataModuleFixture {
protected:
    void SetUp() override {
        DataModuleFixture::SetUp();
        sql("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('11111111-1-11', 'kovács kft')");
        sql("INSERT INTO gepjarmuvek VALUES ('11111111-1-11', 'ABC-123', NULL, NULL, NULL, 1600, 5.0, 1)");
        sql("INSERT INTO uzemanyagarak (ua_tol, ua_ig, ua_ESZ95) VALUES ('2024-01-01', '2024-03-01', 250),"
            " ('2024-03-02', '2024-03-31', 999), ('2024-04-02', '2024-04-30', 300)");
        for (int ho : {3, 4})
            sql(QStringLiteral("INSERT INTO nyilvantartasok (n_c_adoszam, n_g_rendszam, n_ev, n_ho, n_nap, n_tavolsag, "
                               "n_szorzo) VALUES ('11111111-1-11', 'ABC-123', 2024, %1, 1, 100, 0),"
                               " ('11111111-1-11', 'ABC-123', 2024, %1, 2, 50, 10)")
                    .arg(ho));
    }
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
    sql("INSERT INTO gepjarmuparameterek VALUES ('ABC-123', 2024, 0, NULL, 1, 1, 3.0, 0, 0)");
    open();
    const Result r = totals(2024, 3);
    EXPECT_FLOAT_EQ(r.distance, 150.0f);
    EXPECT_FLOAT_EQ(r.fuel, 15.5f);
    EXPECT_FLOAT_EQ(r.cost, 4325.0f); // 155 km x 0.1 l x 250 Ft + 3 Ft x 150 km
}

TEST_F(Totals, OwnNormOnlyWithAYearlyRowThatSaysSo) {
    sql("INSERT INTO gepjarmuparameterek VALUES ('ABC-123', 2023, 0, NULL, 0, 1, 3.0, 0, 0)");
    open();
    // No row for 2024: the official norm applies although g_norma is filled, and no other cost is added
    // from the 2023 row the cursor may stand on.
    Result r = totals(2024, 3);
    EXPECT_FLOAT_EQ(r.fuel, 15.5f);
    EXPECT_FLOAT_EQ(r.cost, 3875.0f);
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
    r = totals(2024, 5);
    EXPECT_FLOAT_EQ(r.distance, 0.0f);
    EXPECT_FLOAT_EQ(r.fuel, 0.0f);
    EXPECT_FLOAT_EQ(r.cost, 0.0f);
    EXPECT_FLOAT_EQ(FuelCostOnDay(1, 2024, 3, 2, 2.0f), 1998.0f);
    EXPECT_FLOAT_EQ(FuelCostOnDay(7, 2024, 3, 2, 2.0f), 0.0f); // an unknown fuel code has no price
}

TEST_F(Totals, RoundTripTotalsCountTheTemplatesLegs) {
    sql("INSERT INTO korutnevek (kn_c_adoszam, kn_nev) VALUES ('11111111-1-11', 'Kör')");
    sql("INSERT INTO korutak (k_kn_id, k_tavolsag, k_szorzo) VALUES (1, 40, 0), (1, 10, 90)");
    open();
    const Result r = totals(2024, 3, true);
    EXPECT_FLOAT_EQ(r.distance, 50.0f);
    EXPECT_FLOAT_EQ(r.fuel, 5.9f); // (40 + 19) km x 0.1 l
}

TEST_F(Totals, CalendarAndFirstWorkingDay) {
    sql("INSERT INTO naptar VALUES ('2024-06-01', 0, NULL), ('2024-06-02', 0, NULL), ('2025-01-01', 1, NULL)");
    open();
    EXPECT_EQ(FirstWorkingDay(2024, 6), 1); // nothing loaded yet
    LoadCalendarYear(2024);
    EXPECT_TRUE(IsNonWorkingDay(QDate(2024, 6, 2)));
    EXPECT_FALSE(IsNonWorkingDay(QDate(2025, 1, 1)));
    EXPECT_EQ(FirstWorkingDay(2024, 6), 3);
    EXPECT_EQ(FirstWorkingDay(2024, 7), 1);
    for (int d = 1; d <= 29; ++d)
        sql(QStringLiteral("INSERT INTO naptar VALUES ('2024-02-%1', 1, NULL)").arg(d, 2, 10, QChar('0')));
    LoadCalendarYear(2024);
    EXPECT_EQ(FirstWorkingDay(2024, 2), 1); // a month without a working day
}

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

TEST_F(Totals, DeletingACompanyRemovesItsRowsAndSparesSharedOnes) {
    sql("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('22222222-2-22', 'Másik')");
    sql("INSERT INTO gepjarmuvek (g_c_adoszam, g_rendszam) VALUES ('22222222-2-22', 'ABC-123'),"
        " ('22222222-2-22', 'XYZ-999'), ('11111111-1-11', 'DEF-456')");
    sql("INSERT INTO gepjarmuparameterek (p_g_rendszam, p_ev) VALUES ('ABC-123', 2024), ('XYZ-999', 2024), ('DEF-456', 2024)");
    sql("INSERT INTO soforok (s_c_adoszam, s_nev) VALUES ('11111111-1-11', 'Egy'), ('22222222-2-22', 'Ketto')");
    sql("INSERT INTO uticelok (u_c_adoszam, u_cel) VALUES ('11111111-1-11', 'Cél')");
    sql("INSERT INTO allomasok (a_c_adoszam, a_telepules) VALUES ('11111111-1-11', 'Budapest')");
    sql("INSERT INTO korutnevek (kn_c_adoszam, kn_nev) VALUES ('11111111-1-11', 'K1'), ('22222222-2-22', 'K2')");
    sql("INSERT INTO korutak (k_kn_id, k_tavolsag) VALUES (1, 1), (1, 2), (2, 3)");
    sql("INSERT INTO nyilvantartasok (n_c_adoszam, n_g_rendszam, n_ev, n_ho) VALUES ('22222222-2-22', 'ABC-123', 2024, 1)");
    sql("INSERT INTO telepulesek (t_telepules) VALUES ('Budapest')");
    open();
    ASSERT_EQ(dm->a_cegek.asString("c_adoszam"), "11111111-1-11");
    DeleteCompanyCascade();

    auto count = [this](const QString& table) {
        db::Query q(dm->adatok);
        q.setSql("SELECT COUNT(*) AS n FROM " + table);
        q.open();
        return q.asInteger("n");
    };
    EXPECT_EQ(count("cegek"), 1);
    EXPECT_EQ(count("gepjarmuvek"), 2);   // the other company's vehicles stay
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
    EXPECT_EQ(dm->a_cegek.asString("c_adoszam"), "22222222-2-22");
    EXPECT_EQ(dm->a_nyilvantartas.recordCount(), 1);
}
