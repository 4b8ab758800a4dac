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

TEST(RegisterRules, TheYearsSplitInOneLine) {
    const QLocale hu(QLocale::Hungarian, QLocale::Hungary);
    const QString g = hu.groupSeparator();
    auto text = [](int n) { return QStringLiteral("<%1>").arg(n); };
    OdometerSplit s;
    s.start = 10000;
    EXPECT_EQ(SplitText(s, text, hu), ""); // no closing reading: nothing, not zeros
    s.end = 16000;
    s.businessKm = 1200;
    EXPECT_EQ(SplitText(s, text, hu), "<11300> 6" + g + "000 km   <11306> 1" + g + "200 km   <11301> 4" + g +
                                          "800 km   <11302> 20,0 %");
    s.end = 10000; // the odometer did not move: no share
    EXPECT_EQ(SplitText(s, text, hu), "<11300> 0 km   <11306> 1" + g + "200 km   <11301> -1" + g + "200 km");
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

#include "ScreenFixture.h"
#include "controls/TlfcComboBox.h"
#include "controls/TlfcwwDBComboBox.h"
#include "controls/TlfcwwDBGrid.h"
#include "controls/TlfcwwDBGridModel.h"
#include "controls/TlfcwwDBSpinEdit.h"
#include "screens/gepjarmu_eves_adatok.h"
#include "screens/nyilvantartas.h"

#include <QApplication>
#include <functional>

class RegisterScreen : public ScreenFixture<T_nyilvantartas> {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        const int year = QDate::currentDate().year();
        sql("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('12345676-1-42', 'Kft')");
        sql("INSERT INTO gepjarmuvek VALUES ('12345676-1-42', 'ABC-123', NULL, 'S', 'O', 1600, 5.0, 1)");
        sql(QStringLiteral("INSERT INTO gepjarmuparameterek VALUES ('ABC-123', %1, 0, NULL, 0, 0, 0, 0, 0)").arg(year));
        noSettlements();
        sql("INSERT INTO telepulesek (t_telepules) VALUES ('Budapest'), ('Tata')");
        sql("INSERT INTO tavolsagok VALUES (1, 2, 60, NULL)");
        sql("INSERT INTO soforok (s_c_adoszam, s_nev) VALUES ('12345676-1-42', 'Kiss Anna')");
    }
    void month(int m) {
        auto* box = w<TlfcComboBox>("n_ho");
        box->setCurrentIndex(m - 1);
        emit box->activated(m - 1);
    }
};

TEST_F(RegisterScreen, AnEmptyMonthThenATripTypedInWithItsTotals) {
    start();
    EXPECT_EQ(screen->Ev(), QDate::currentDate().year());
    EXPECT_EQ(screen->Ho(), QDate::currentDate().month());
    EXPECT_EQ(w<TlfcComboBox>("n_ho")->currentIndex(), QDate::currentDate().month() - 1);
    for (const char* name : {"nyilvantartas", "torol", "nyomtat", "ment"}) EXPECT_FALSE(enabled(name)) << name;
    for (const char* name : {"uj", "korut", "c_nev", "g_rendszam", "n_ev", "n_ho"}) EXPECT_TRUE(enabled(name)) << name;
    EXPECT_EQ(screen->Osszeg(0), "0");

    click("uj");
    db::Table& t = dm->a_nyilvantartas;
    ASSERT_EQ(t.state(), db::State::Insert);
    EXPECT_EQ(t.asString("n_sofor"), "Kiss Anna"); // the only driver
    for (const char* name : {"uj", "korut", "c_nev", "n_ho", "nyomtat"}) EXPECT_FALSE(enabled(name)) << name;
    EXPECT_TRUE(enabled("ment"));
    EXPECT_TRUE(enabled("nyilvantartas"));
    t.setValue("n_oda_vissza", true);
    t.setValue("n_honnan", "Budapest");
    t.setValue("n_hova", "Tata");
    EXPECT_EQ(t.asInteger("n_tavolsag"), 120);
    click("ment");
    EXPECT_EQ(t.state(), db::State::Browse);
    EXPECT_EQ(count("nyilvantartasok"), 1);
    EXPECT_EQ(screen->Osszeg(0), "120");
    EXPECT_EQ(screen->Osszeg(1), "6"); // 120 km at the own norm of 5 l

    // Delete asks; No keeps the row.
    click("torol");
    EXPECT_EQ(lastNumber(), 40014);
    EXPECT_EQ(count("nyilvantartasok"), 1);
}

TEST_F(RegisterScreen, ChangingTheMonthReloadsTheDaysAndTheRows) {
    sql(QStringLiteral("INSERT INTO nyilvantartasok (n_c_adoszam, n_g_rendszam, n_ev, n_ho, n_nap, n_tavolsag) "
                       "VALUES ('12345676-1-42', 'ABC-123', %1, 2, 3, 10)")
            .arg(QDate::currentDate().year()));
    start();
    month(2);
    EXPECT_EQ(screen->Ho(), 2);
    EXPECT_EQ(w<TlfcwwDBComboBox>("n_nap")->count(), QDate(QDate::currentDate().year(), 2, 1).daysInMonth());
    EXPECT_EQ(dm->a_nyilvantartas.recordCount(), 1);
    EXPECT_EQ(screen->Osszeg(0), "10");
    month(3);
    EXPECT_EQ(w<TlfcwwDBComboBox>("n_nap")->count(), 31);
    EXPECT_EQ(dm->a_nyilvantartas.recordCount(), 0);
    // The translation pass replaces the month names: the chosen month stays.
    TranslateForm(screen.get());
    EXPECT_EQ(w<TlfcComboBox>("n_ho")->currentIndex(), 2);
}

// A year without yearly data opens the yearly window with a row for that year, not the current one.
TEST_F(RegisterScreen, AYearWithoutYearlyDataOpensTheWindowForThatYear) {
    start();
    int opened = 0;
    SetModalHandler([&](QDialog& d) {
        ++opened;
        EXPECT_NE(qobject_cast<T_gepjarmu_eves_adatok*>(&d), nullptr);
        EXPECT_EQ(dm->a_gepjarmuparameterek.state(), db::State::Insert);
        EXPECT_EQ(dm->a_gepjarmuparameterek.asInteger("p_ev"), 2020);
        dm->a_gepjarmuparameterek.cancel();
        return 0;
    });
    w<TlfcwwDBSpinEdit>("n_ev")->SetValue(2020);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(screen->Ev(), 2020);
}

#include "screens/korutak.h"
#include "screens/korutak_beszuras.h"

// The round-trip button: the chosen round trip's legs go to the chosen day; Cancel inserts nothing.
TEST_F(RegisterScreen, RoundTripButtonInsertsTheLegsOnTheChosenDay) {
    sql("INSERT INTO korutnevek (kn_c_adoszam, kn_nev) VALUES ('12345676-1-42', 'Kör')");
    sql("INSERT INTO korutak VALUES (1, 'Budapest', 'Tata', NULL, 60, 0, 0, NULL), (1, 'Tata', 'Budapest', NULL, 61, 0, 0, NULL)");
    start();
    SetModalHandler([](QDialog&) { return int(QDialog::Rejected); });
    click("korut");
    EXPECT_EQ(count("nyilvantartasok"), 0);
    SetModalHandler([&](QDialog& d) {
        auto* window = qobject_cast<T_korutak_beszuras*>(&d);
        EXPECT_NE(window, nullptr);
        EXPECT_EQ(window->SelectedDay(), 0); // an empty month: the first day
        window->SelectDay(4);
        return int(QDialog::Accepted);
    });
    click("korut");
    EXPECT_EQ(count("nyilvantartasok WHERE n_nap = 5"), 2);
    EXPECT_EQ(count("nyilvantartasok WHERE n_tavolsag = 61"), 1);
    EXPECT_EQ(screen->Osszeg(0), "121");
}

// The round-trip window is made with the screen, before the main window is laid out; it still comes up
// over the screen's window, wherever that stands each time the button is pressed.
TEST_F(RegisterScreen, TheRoundTripWindowShowsCentredOnTheMainWindow) {
    start();
    QPoint centre;
    SetModalHandler([&](QDialog& d) {
        EXPECT_NE(qobject_cast<T_korutak_beszuras*>(&d), nullptr);
        centre = d.geometry().center();
        return int(QDialog::Rejected);
    });
    for (const QPoint at : {QPoint(260, 140), QPoint(20, 30)}) {
        screen->move(at);
        click("korut");
        EXPECT_EQ(centre, screen->geometry().center());
    }
}

// The day names follow a change of language at once, not only at the next month: the day list, the day
// cells of the grid and the round-trip window's days.
TEST_F(RegisterScreen, DayNamesFollowALanguageChange) {
    const QDate today = QDate::currentDate();
    sql(QStringLiteral(
            "INSERT INTO nyilvantartasok (n_c_adoszam, n_g_rendszam, n_ev, n_ho, n_nap, n_tavolsag) "
            "VALUES ('12345676-1-42', 'ABC-123', %1, %2, 1, 10)")
            .arg(today.year())
            .arg(today.month()));
    start();
    const int weekday = QDate(today.year(), today.month(), 1).dayOfWeek();
    auto* days = w<TlfcwwDBComboBox>("n_nap");
    auto* grid = w<TlfcwwDBGrid>("nyilvantartas");
    const QModelIndex cell = grid->Model()->index(0, 0);
    QString roundTripDay;
    SetModalHandler([&](QDialog& d) {
        roundTripDay = d.findChild<QComboBox*>("nap")->itemText(0);
        return int(QDialog::Rejected);
    });
    for (const char* language : {"english", "magyar"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(Languages().ChangeLanguage(QLatin1String(language)));
        QEvent changed(QEvent::LanguageChange); // as the main window sends it to every screen
        QCoreApplication::sendEvent(screen.get(), &changed);
        const QString first = "1. " + GetLanguageText(59 + weekday);
        EXPECT_EQ(days->itemText(0), first);
        EXPECT_EQ(cell.data(Qt::DisplayRole).toString(), first);
        click("korut");
        EXPECT_EQ(roundTripDay, first);
    }
    EXPECT_EQ(days->count(), today.daysInMonth());
}

class RoundTripsScreen : public ScreenFixture<T_korutak> {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        sql("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('12345676-1-42', 'Kft')");
        sql("INSERT INTO gepjarmuvek (g_c_adoszam, g_rendszam) VALUES ('12345676-1-42', 'ABC-123')");
    }
};

TEST_F(RoundTripsScreen, NewCopyAndDelete) {
    start();
    EXPECT_TRUE(enabled("korutnevek_uj"));
    for (const char* name : {"korutnevek_torol", "korutnevek_masol", "korutak_uj", "korutak"})
        EXPECT_FALSE(enabled(name)) << name;
    click("korutnevek_uj");
    dm->a_korutnevek.setValue("kn_nev", QString::fromUtf8("Heti túra"));
    EXPECT_FALSE(enabled("korutak_uj")); // the round trip is stored first
    click("korutnevek_ment");
    EXPECT_EQ(count("korutnevek WHERE kn_g_rendszam = 'ABC-123'"), 1);
    click("korutak_uj");
    dm->a_korutak.setValue("k_honnan", "Budapest");
    dm->a_korutak.setValue("k_tavolsag", 33);
    for (const char* name : {"korutnevek", "korutnevek_masol", "korutnevek_torol", "korutak_uj"})
        EXPECT_FALSE(enabled(name)) << name; // a leg being edited locks the round trips
    click("korutak_ment");
    EXPECT_EQ(screen->Osszeg(0), "33");
    click("korutnevek_masol");
    EXPECT_EQ(dm->a_korutnevek.asString("kn_nev"), QString::fromUtf8("Heti túra MÁSOLAT"));
    EXPECT_EQ(count("korutak"), 2);
    click("korutnevek_torol"); // No
    EXPECT_EQ(lastNumber(), 10412);
    EXPECT_EQ(count("korutnevek"), 2);
    messages.setNextAnswer(true);
    click("korutnevek_torol");
    EXPECT_EQ(count("korutnevek"), 1);
    EXPECT_EQ(count("korutak"), 1);
}

// A month typed from the keyboard only: Alt+J starts a row, Tab walks the cells, typing picks from the
// look-ups and lists, Space turns the there-and-back box, Alt+M stores. The distance comes from the distances
// table, the destination from the destinations, and the totals follow.
TEST_F(RegisterScreen, AMonthTypedFromTheKeyboard) {
    sql("INSERT INTO uticelok (u_c_adoszam, u_cel, u_telepules) VALUES ('12345676-1-42', 'Raktár', 'Tata')");
    start();
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    screen->setFocus();
    auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, k, m);
    };
    auto text = [](const QString& s) { // each key goes where the focus is at that moment
        for (QChar c : s) QTest::keyClicks(QApplication::focusWidget(), QString(c));
    };
    struct Row {
        const char* day;
        bool turnThereAndBack; // it starts on (the setting) and then follows the row before
        const char* from;
        const char* to;
        int distance;
        const char* destination;
    };
    const Row rows[] = {{"5", false, "Bud", "Tat", 120, "Raktár"},
                        {"12", true, "Tat", "Bud", 60, ""},
                        {"12", false, "Bud", "Tat", 60, "Raktár"}};
    for (const Row& r : rows) {
        key(Qt::Key_J, Qt::AltModifier);
        ASSERT_EQ(dm->a_nyilvantartas.state(), db::State::Insert);
        text(QLatin1String(r.day));
        key(Qt::Key_Tab);
        if (r.turnThereAndBack) key(Qt::Key_Space);
        key(Qt::Key_Tab);
        text(QLatin1String(r.from));
        key(Qt::Key_Tab);
        text(QLatin1String(r.to));
        key(Qt::Key_Tab);
        EXPECT_EQ(dm->a_nyilvantartas.asInteger("n_tavolsag"), r.distance) << r.day;
        EXPECT_EQ(dm->a_nyilvantartas.asString("n_cel"), QString::fromUtf8(r.destination)) << r.day;
        EXPECT_EQ(dm->a_nyilvantartas.asString("n_sofor"), "Kiss Anna");
        key(Qt::Key_M, Qt::AltModifier);
        EXPECT_EQ(dm->a_nyilvantartas.state(), db::State::Browse) << r.day;
    }
    EXPECT_EQ(count("nyilvantartasok"), 3);
    EXPECT_EQ(count("nyilvantartasok WHERE n_nap = 5 AND n_honnan = 'Budapest' AND n_hova = 'Tata' AND n_oda_vissza"), 1);
    EXPECT_EQ(count("nyilvantartasok WHERE n_nap = 12 AND n_honnan = 'Tata' AND n_hova = 'Budapest'"), 1);
    EXPECT_EQ(screen->Osszeg(0), "240");
    // a letter typed into a cell never reaches the buttons' accelerators (T is Delete's)
    key(Qt::Key_J, Qt::AltModifier);
    text(QStringLiteral("1"));
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    text(QStringLiteral("T"));
    EXPECT_EQ(dm->a_nyilvantartas.state(), db::State::Insert);
    EXPECT_TRUE(messages.shown.empty());
}

#include "controls/TlfcEdit.h"

// The month's end reading beside the month: refused below the month's start, stored when left, and the
// totals bar's second line follows; more business km than the odometer's is shown as a warning.
TEST_F(RegisterScreen, TheMonthEndReadingAndTheBusinessSplit) {
    sql("UPDATE gepjarmuparameterek SET p_kezdo_km = 1000");
    start();
    EXPECT_EQ(screen->Osszeg(3), QString::fromUtf8("–")); // no reading: no split, not a zero
    auto* edit = w<TlfcEdit>("ko_zaro_km");
    auto enter = [&](const QString& text, const QString& shown) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Backspace);
        EXPECT_EQ(edit->text(), shown);
        QTest::keyClick(edit, Qt::Key_Return); // as when the input is left
    };
    enter("9x00", "900"); // digits only
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.back().kind, TMessageKind::mkError);
    EXPECT_TRUE(messages.shown.back().text.contains("(900 km)")) << messages.shown.back().text.toStdString();
    EXPECT_TRUE(messages.shown.back().text.contains("(1000 km)"));
    EXPECT_EQ(edit->text(), ""); // back to what is stored
    EXPECT_EQ(count("kmorak"), 0);

    enter("1500", "1500");
    EXPECT_EQ(count("kmorak WHERE ko_zaro_km = 1500 AND ko_g_rendszam = 'ABC-123'"), 1);
    EXPECT_EQ(screen->Osszeg(3), "500");
    EXPECT_EQ(screen->Osszeg(4), "500");
    EXPECT_FALSE(screen->OsszegFigyelmeztet());

    sql(QStringLiteral("INSERT INTO nyilvantartasok (n_c_adoszam, n_g_rendszam, n_ev, n_ho, n_nap, n_tavolsag) "
                       "VALUES ('12345676-1-42', 'ABC-123', %1, %2, 3, 600)")
            .arg(screen->Ev())
            .arg(screen->Ho()));
    screen->osszegzes_frissitese();
    EXPECT_EQ(screen->Osszeg(4), "-100");
    EXPECT_TRUE(screen->OsszegFigyelmeztet());

    enter("", ""); // an emptied input removes the reading
    EXPECT_EQ(count("kmorak"), 0);
    EXPECT_EQ(screen->Osszeg(3), QString::fromUtf8("–"));
}

#include "datastore/kepernyo_kapcsolatok.h"

namespace {
// The keys of the register's keyboard tests: each goes where the focus is at that moment.
void keyToFocus(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, k, m);
}
void textToFocus(const QString& s) {
    for (QChar c : s)
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
}

// The settings screen's options with both questions on: new stations and destinations are asked about.
struct AskingOptions : I_beallitasok {
    bool OdaVisszaAlapbol() const override { return true; }
    bool AllomasokKerdesNelkul() const override { return false; }
    bool CelokKerdesNelkul() const override { return false; }
};
} // namespace

// A distance typed into its cell is what is stored, however the row is stored from the keyboard: Alt+M at
// once (the cell's editor still open), Up, which leaves the row for the one above, or Alt+M after the
// screen was closed and shown again.
TEST_F(RegisterScreen, ADistanceTypedJustBeforeStoringIsStored) {
    start();
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    screen->setFocus();
    struct Case {
        const char* distance;
        std::function<void()> store;
    };
    const Case cases[] = {{"75", [] { keyToFocus(Qt::Key_M, Qt::AltModifier); }},
                          {"33", [] { keyToFocus(Qt::Key_Up); }},
                          {"21", [this] {
                               screen->hide();
                               screen->show();
                               QApplication::setActiveWindow(screen.get());
                               w<TlfcButton>("ment")->Click(); // Alt+M, wherever the focus is now
                           }}};
    for (const Case& c : cases) {
        screen->idozito_esemeny(); // as the 25 ms timer does between the keys
        keyToFocus(Qt::Key_J, Qt::AltModifier);
        ASSERT_EQ(dm->a_nyilvantartas.state(), db::State::Insert);
        textToFocus(QStringLiteral("5"));
        keyToFocus(Qt::Key_Tab);
        keyToFocus(Qt::Key_Tab);
        textToFocus(QStringLiteral("Bud"));
        keyToFocus(Qt::Key_Tab);
        textToFocus(QStringLiteral("Tat"));
        keyToFocus(Qt::Key_Tab);
        keyToFocus(Qt::Key_Tab); // past the destination, to the distance
        ASSERT_EQ(w<TlfcwwDBGrid>("nyilvantartas")->SelectedField(), "n_tavolsag");
        EXPECT_EQ(dm->a_nyilvantartas.asInteger("n_tavolsag"), 120); // the stored pair, there and back
        textToFocus(QLatin1String(c.distance));
        c.store();
        EXPECT_EQ(
            count(QStringLiteral("nyilvantartasok WHERE n_tavolsag = %1").arg(QLatin1String(c.distance))), 1)
            << c.distance;
    }
    EXPECT_EQ(count("nyilvantartasok"), 3);
    EXPECT_EQ(dm->a_nyilvantartas.state(), db::State::Browse);
    EXPECT_EQ(screen->Osszeg(0), "129");
    EXPECT_TRUE(messages.shown.empty());
}

// Inserting a round trip from the keyboard (Alt+K, the day chosen in its window) enters the legs as they
// are stored: no question about the month's last settlement or the legs' own, and no station added.
TEST_F(RegisterScreen, ARoundTripIsInsertedWithoutTheChangeRules) {
    sql(QStringLiteral(
            "INSERT INTO nyilvantartasok (n_c_adoszam, n_g_rendszam, n_ev, n_ho, n_nap, n_honnan, n_hova, "
            "n_oda_vissza, n_tavolsag, n_sofor) VALUES ('12345676-1-42', 'ABC-123', %1, %2, 3, 'Budapest', "
            "'Tata', 0, 60, 'Kiss Anna')")
            .arg(QDate::currentDate().year())
            .arg(QDate::currentDate().month()));
    sql("INSERT INTO telepulesek (t_telepules) VALUES ('Győr')");
    sql("INSERT INTO korutnevek (kn_c_adoszam, kn_nev) VALUES ('12345676-1-42', 'Kör')");
    sql("INSERT INTO korutak VALUES (1, 'Budapest', 'Győr', 'Gyári raktár', 0, 0, 1, 'a'),"
        " (1, 'Győr', 'Budapest', NULL, 0, 0, 1, 'b')");
    AskingOptions asking;
    T_adatmodul_kapcsolat options(*dm, static_cast<I_beallitasok*>(&asking));
    start();
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    screen->setFocus();
    SetModalHandler([](QDialog& d) {
        auto* window = qobject_cast<T_korutak_beszuras*>(&d);
        EXPECT_NE(window, nullptr);
        if (window) window->SelectDay(9);
        return int(QDialog::Accepted);
    });
    keyToFocus(Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(count("nyilvantartasok WHERE n_nap = 10"), 2);
    EXPECT_EQ(count("nyilvantartasok WHERE n_nap = 10 AND n_tavolsag = 0 AND n_oda_vissza"), 2); // as stored
    EXPECT_EQ(count("nyilvantartasok WHERE n_nap = 10 AND n_cel = 'Gyári raktár' AND n_megjegyzes = 'a'"), 1);
    EXPECT_EQ(count("nyilvantartasok WHERE n_nap = 10 AND n_sofor = 'Kiss Anna'"), 2);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(count("allomasok"), 0);
    EXPECT_EQ(count("uticelok"), 0);
    EXPECT_EQ(dm->a_nyilvantartas.state(), db::State::Browse);
}

// The legs' grid: a distance typed into its cell is stored by Save pressed while the cell is still open.
TEST_F(RoundTripsScreen, ALegsDistanceTypedJustBeforeSaveIsStored) {
    sql("INSERT INTO korutnevek (kn_c_adoszam, kn_nev) VALUES ('12345676-1-42', 'Kör')");
    start();
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    click("korutak_uj");
    auto* legs = w<TlfcwwDBGrid>("korutak");
    ASSERT_EQ(QApplication::focusWidget(), legs);
    legs->SetSelectedField(QStringLiteral("k_tavolsag"));
    textToFocus(QStringLiteral("44"));
    ASSERT_NE(QApplication::focusWidget(), legs); // the cell's editor has the keys
    click("korutak_ment");                        // as its accelerator would: the focus stays in the cell
    EXPECT_EQ(count("korutak WHERE k_tavolsag = 44"), 1);
    EXPECT_EQ(dm->a_korutak.state(), db::State::Browse);
    EXPECT_EQ(screen->Osszeg(0), "44");
}

// A company name with "&" shows as typed on the company buttons, and takes no Alt letter of its own.
TEST_F(RegisterScreen, AnAmpersandInTheCompanyNameShowsAsTyped) {
    sql(QString::fromUtf8("UPDATE cegek SET c_nev = 'Kovács & Társa'"));
    start();
    auto* button = w<TlfcButton>("c_nev");
    EXPECT_TRUE(button->Accelerator().isNull());
    EXPECT_EQ(button->Caption(), QString::fromUtf8("Kovács && Társa"));
}

#include "screens/gepjarmuvek.h"

using VehiclesScreenCaption = ScreenFixture<T_gepjarmuvek>;
TEST_F(VehiclesScreenCaption, AnAmpersandInTheCompanyNameShowsAsTyped) {
    sql(QString::fromUtf8("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('12345676-1-42', 'Kovács & Társa')"));
    start();
    auto* button = w<TlfcButton>("c_nev");
    EXPECT_TRUE(button->Accelerator().isNull());
    EXPECT_TRUE(button->Caption().endsWith(QString::fromUtf8("[ KOVÁCS && TÁRSA ]")));
}
