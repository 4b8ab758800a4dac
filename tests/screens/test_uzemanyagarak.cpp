#include "ScreenFixture.h"
#include "controls/TlfcButton.h"
#include "controls/TlfcwwDBDateTimePicker.h"
#include "controls/TlfcwwDBGrid.h"
#include "controls/TlfcwwDBGridModel.h"
#include "controls/TlfcwwDBSpinEdit.h"
#include "engine/db/Query.h"
#include "screens/engedelyezes.h"
#include "screens/uzemanyagarak.h"
#include "services/lfcDialogs.h"
#include "services/nyelv_rutinok.h"

#include <QApplication>
#include <QTest>

// The fuel prices screen's rules as a table: the standard controls and the prices by the first day.
TEST(Enabling, FuelPricesScreenRules) {
    using S = db::State;
    struct Case {
        bool hasRow;
        S state;
        bool filled;
        QDate firstDay;
        bool uj, ment, torol, napok, en91, keverek;
    };
    const Case cases[] = {
        {false, S::Browse, false, {}, true, false, false, false, false, false},        // no period
        {true, S::Insert, false, {}, false, false, true, true, true, false},           // new, no first day
        {true, S::Insert, true, {1999, 6, 30}, false, true, true, true, true, true},   // all six
        {true, S::Edit, true, {1999, 7, 1}, false, true, true, true, false, true},     // no leaded petrol
        {true, S::Browse, true, {1998, 12, 31}, true, false, true, true, true, false}, // no mixture yet
        {true, S::Edit, false, {2024, 1, 1}, false, false, true, true, false, true},   // a day emptied
    };
    for (const Case& c : cases) {
        ScreenFacts f;
        f.hasRow = c.hasRow;
        f.state = c.state;
        f.requiredFilled = c.filled;
        const UzemanyagarakEngedelyek e = UzemanyagarakSzabalyok(f, c.firstDay);
        const int at = int(&c - cases);
        EXPECT_EQ(e.alap.grid, c.hasRow) << at;
        EXPECT_EQ(e.alap.uj, c.uj) << at;
        EXPECT_EQ(e.alap.ment, c.ment) << at;
        EXPECT_EQ(e.alap.torol, c.torol) << at;
        EXPECT_EQ(e.alap.nyomtat, c.torol) << at;
        EXPECT_EQ(e.napok, c.napok) << at;
        EXPECT_EQ(e.mindig, c.napok) << at;
        EXPECT_EQ(e.en91Ab98, c.en91) << at;
        EXPECT_EQ(e.keverek, c.keverek) << at;
    }
}

class FuelPricesScreen : public ScreenFixture<T_uzemanyagarak> {
protected:
    void TearDown() override {
        SetListPrintHandler({});
        ScreenFixture::TearDown();
    }
    using ScreenFixture::count;
    qint64 count() { return count("uzemanyagarak"); }
};

TEST_F(FuelPricesScreen, WithoutPeriodsOnlyNewIsEnabled) {
    start();
    EXPECT_TRUE(enabled("uj"));
    for (const char* name : {"uzemanyagarak", "ment", "torol", "nyomtat", "ua_tol", "ua_ig", "ua_ESZ95",
                             "ua_EN91", "ua_keverek"})
        EXPECT_FALSE(enabled(name)) << name;
}

// A new period without a first day takes EN-91 and AB-98 but not the mixture; the prices follow the first
// day as soon as it reaches the row; Save waits for both days. Two-digit years are read with epoch 1950.
TEST_F(FuelPricesScreen, PricesFollowTheFirstDayAndSaveWaitsForBothDays) {
    start();
    click("uj");
    EXPECT_EQ(dm->a_uzemanyagarak.state(), db::State::Insert);
    EXPECT_EQ(screen->focusWidget(), w("ua_tol"));
    for (const char* name : {"ua_EN91", "ua_AB98", "ua_ESZ95", "ua_ESZ98", "ua_gazolaj"})
        EXPECT_TRUE(enabled(name)) << name;
    EXPECT_FALSE(enabled("ua_keverek"));
    EXPECT_FALSE(enabled("ment"));

    type("ua_tol", "99.06.30");
    EXPECT_EQ(dm->a_uzemanyagarak.asDate("ua_tol"), QDate(1999, 6, 30));
    for (const char* name : {"ua_EN91", "ua_AB98", "ua_keverek"})
        EXPECT_TRUE(enabled(name)) << name;
    EXPECT_FALSE(enabled("ment")); // the last day is still empty

    w<TlfcwwDBDateTimePicker>("ua_tol")->SetDate(QDate(1999, 7, 1));
    EXPECT_FALSE(enabled("ua_EN91"));
    EXPECT_FALSE(enabled("ua_AB98"));
    EXPECT_TRUE(enabled("ua_keverek"));

    type("ua_ig", "99.03.31"); // before the first day: stored as entered
    type("ua_ESZ95", "251");
    ASSERT_TRUE(enabled("ment"));
    click("ment");
    EXPECT_EQ(dm->a_uzemanyagarak.state(), db::State::Browse);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(dm->a_uzemanyagarak.asDate("ua_ig"), QDate(1999, 3, 31));
    EXPECT_DOUBLE_EQ(dm->a_uzemanyagarak.asFloat("ua_ESZ95"), 251.0);
    EXPECT_TRUE(dm->a_uzemanyagarak.isNull("ua_EN91")); // an empty price stays empty
    EXPECT_TRUE(messages.shown.empty());
}

// A day typed only in part is no day: Save, by the mouse (the focus leaves the day first) or as an
// accelerator would (the focus stays in it), says so, stores nothing and keeps the period new; once both
// days are whole, Save stores the period with both.
TEST_F(FuelPricesScreen, AHalfTypedDayRefusesSave) {
    start();
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    struct Case {
        const char* whole; // typed first
        const char* half;  // typed last, the focus still in it
        bool mouse;
    };
    const Case cases[] = {{"ua_ig", "ua_tol", true},
                          {"ua_tol", "ua_ig", true},
                          {"ua_ig", "ua_tol", false},
                          {"ua_tol", "ua_ig", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.half << (c.mouse ? " mouse" : " accelerator"));
        click("uj");
        type(c.whole, "2024.03.15");
        type(c.half, "2024.03");
        ASSERT_TRUE(enabled("ment")); // both inputs have text
        messages.shown.clear();
        if (c.mouse)
            QTest::mouseClick(w("ment"), Qt::LeftButton);
        else
            w<TlfcButton>("ment")->Click();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown.back().number, 122);
        EXPECT_EQ(messages.shown.back().kind, TMessageKind::mkError);
        EXPECT_EQ(count(), 0);
        EXPECT_EQ(dm->a_uzemanyagarak.state(), db::State::Insert);
        EXPECT_EQ(QApplication::focusWidget(), w(c.half));
        click("torol"); // the new period goes
    }
    messages.shown.clear();
    click("uj");
    type("ua_tol", "2024.03.01");
    type("ua_ig", "2024.3.31");
    click("ment");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(count("uzemanyagarak WHERE ua_tol = '2024-03-01' AND ua_ig = '2024-03-31'"), 1);
    EXPECT_EQ(count(), 1);
}

TEST_F(FuelPricesScreen, TheListIsByFirstDayWhateverTheOrderOfEntry) {
    sql("INSERT INTO uzemanyagarak (ua_tol, ua_ig, ua_ESZ95) VALUES ('2024-03-01', '2024-03-31', 600), "
        "('1998-01-01', '1998-12-31', 180), ('2001-05-01', '2001-05-31', 260)");
    start();
    const auto* model = w<TlfcwwDBGrid>("uzemanyagarak")->Model();
    ASSERT_EQ(model->rowCount(), 3);
    db::Table& t = dm->a_uzemanyagarak;
    std::vector<QDate> order;
    for (t.first(); !t.eof(); t.next())
        order.push_back(t.asDate("ua_tol"));
    EXPECT_EQ(order, (std::vector<QDate>{{1998, 1, 1}, {2001, 5, 1}, {2024, 3, 1}}));
    // A stored period moved to an earlier first day takes its place in the order.
    t.last();
    w<TlfcwwDBDateTimePicker>("ua_tol")->SetDate(QDate(1995, 1, 1));
    click("ment");
    t.first();
    EXPECT_EQ(t.asDate("ua_tol"), QDate(1995, 1, 1));
}

// Delete drops a new period without asking; a stored one goes only on Yes. Print reaches the list's
// printout.
TEST_F(FuelPricesScreen, DeleteAndPrint) {
    sql("INSERT INTO uzemanyagarak (ua_tol, ua_ig) VALUES ('2024-03-01', '2024-03-31')");
    start();
    click("uj");
    click("torol");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(dm->a_uzemanyagarak.state(), db::State::Browse);
    EXPECT_EQ(count(), 1);
    messages.setNextAnswer(false);
    click("torol");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.back().number, 20214);
    EXPECT_EQ(count(), 1);
    int printed = 0;
    SetListPrintHandler([&](ListPrintout list, int) { printed += list == ListPrintout::FuelPrices; });
    click("nyomtat");
    EXPECT_EQ(printed, 1);
    messages.setNextAnswer(true);
    click("torol");
    EXPECT_EQ(count(), 0);
    EXPECT_FALSE(enabled("torol"));
}
