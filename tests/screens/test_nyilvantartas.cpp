#include "screens/nyilvantartas_szabalyok.h"

#include <gtest/gtest.h>

TEST(RegisterRules, DayListFollowsTheWeekdaysAndLeapYears) {
    auto name = [](int n) { return QStringLiteral("w%1").arg(n - 59); };
    const QStringList feb2024 = DayList(2024, 2, true, name); // 1 February 2024 was a Thursday
    ASSERT_EQ(feb2024.size(), 29);
    EXPECT_EQ(feb2024[0], "1. w4\t1");
    EXPECT_EQ(feb2024[3], "4. w7\t4");
    EXPECT_EQ(feb2024[4], "5. w1\t5"); // after Sunday comes Monday
    EXPECT_EQ(feb2024[28], "29. w4\t29");
    EXPECT_EQ(DayList(2023, 2, false, name).size(), 28);
    EXPECT_EQ(DayList(2023, 2, false, name)[0], "1. w3");
    EXPECT_EQ(DayList(2026, 12, false, name).size(), 31);
}

TEST(RegisterRules, TotalsAreGroupedAndTheFuelKeepsAtMostTwoDecimals) {
    const QLocale hu(QLocale::Hungarian, QLocale::Hungary);
    const QString g = hu.groupSeparator();
    struct Case {
        double value;
        bool fuel;
        QString text;
    };
    const Case cases[] = {{1234.5, true, "1" + g + "234,5"}, {1234.0, true, "1" + g + "234"},
                          {10.12, true, "10,12"},            {0.0, true, "0"},
                          {4325.0, false, "4" + g + "325"},   {150.0, false, "150"}};
    for (const Case& c : cases) EXPECT_EQ(TotalText(c.value, c.fuel, hu), c.text) << c.value;
}

TEST(RegisterRules, Enabling) {
    using S = db::State;
    struct Case {
        bool company, entries, vehicle;
        S state;
        bool valasztok, uj, lista, ment, torol, nyomtat, korut;
    };
    const Case cases[] = {
        {true, false, true, S::Browse, true, true, false, false, false, false, true},  // an empty month
        {true, true, true, S::Insert, false, false, true, true, true, false, false},   // a row being entered
        {true, true, true, S::Browse, true, true, true, false, true, true, true},       // a stored month
        {true, false, false, S::Browse, true, false, false, false, false, false, false}, // no vehicle
        {false, false, false, S::Inactive, false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        ScreenFacts f;
        f.hasRow = c.entries;
        f.state = c.state;
        f.mastersExist = c.vehicle;
        const NyilvantartasEngedelyek e = NyilvantartasSzabalyok(c.company, f);
        const int at = int(&c - cases);
        EXPECT_EQ(e.valasztok, c.valasztok) << at;
        EXPECT_EQ(e.uj, c.uj) << at;
        EXPECT_EQ(e.lista, c.lista) << at;
        EXPECT_EQ(e.ment, c.ment) << at;
        EXPECT_EQ(e.torol, c.torol) << at;
        EXPECT_EQ(e.nyomtat, c.nyomtat) << at;
        EXPECT_EQ(e.korut, c.korut) << at;
    }
}
