#include "DataModuleFixture.h"
#include "controls/TlfcButton.h"
#include "controls/TlfcLabel.h"
#include "controls/TlfcwwDBEdit.h"
#include "controls/TlfcwwDBGrid.h"
#include "controls/TlfcwwDBLookupCombo.h"
#include "controls/TlfcwwDBSpinEdit.h"
#include "controls/TlfcwwIncrementalSearch.h"
#include "datastore/telepules_adatok.h"
#include "engine/db/Query.h"
#include "screens/engedelyezes.h"
#include "screens/tavolsagok.h"
#include "screens/telepulesek.h"
#include "services/lfcDialogs.h"
#include "services/nyelv_rutinok.h"

#include <QFile>
#include <QTest>

TEST(Enabling, SettlementsScreenRules) {
    using S = db::State;
    struct Case {
        bool hasRow;
        S state;
        bool filled;
        bool grid, uj, ment;
    };
    const Case cases[] = {
        {false, S::Browse, false, false, true, false}, // no settlement at all: New only
        {true, S::Insert, false, true, false, false},  // new, name or county missing
        {true, S::Insert, true, true, false, true},    {true, S::Browse, true, true, true, false},
        {true, S::Edit, true, true, false, true},
    };
    for (const Case& c : cases) {
        ScreenFacts f;
        f.hasRow = c.hasRow;
        f.state = c.state;
        f.requiredFilled = c.filled;
        f.mastersExist = false; // nothing a settlement depends on
        const StandardEnabling e = TelepulesekSzabalyok(f);
        const int at = int(&c - cases);
        EXPECT_EQ(e.grid, c.grid) << at;
        EXPECT_EQ(e.torol, c.grid) << at;
        EXPECT_EQ(e.inputs, c.grid) << at;
        EXPECT_EQ(e.uj, c.uj) << at;
        EXPECT_EQ(e.ment, c.ment) << at;
    }
}

class ScreenFixture : public DataModuleFixture {
protected:
    void SetUp() override {
        DataModuleFixture::SetUp();
        ASSERT_TRUE(LoadStartupLanguage(folder.path()));
    }
    void TearDown() override {
        screen.reset();
        DataModuleFixture::TearDown();
    }
    template <typename T> void start() {
        open();
        screen = std::make_unique<T>(*dm);
        screen->resize(628, 395);
        TranslateForm(screen.get());
        screen->show();
        screen->activateWindow(); // focus changes reach the controls
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    }
    template <typename T = QWidget> T* w(const char* name) {
        T* found = screen->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void type(const char* name, const QString& text) {
        QWidget* target = w(name);
        target->setFocus();
        QTest::keyClicks(target, text);
    }
    qint64 count(const QString& from) {
        db::Query q(dm->adatok);
        q.setSql("SELECT COUNT(*) AS n FROM " + from);
        q.open();
        return q.asInteger("n");
    }

    ScriptedMessages messages;
    std::unique_ptr<QWidget> screen;
};

class SettlementsScreen : public ScreenFixture {
protected:
    T_telepulesek& s() { return static_cast<T_telepulesek&>(*screen); }
    bool enabled(const char* name) {
        s().idozito_esemeny();
        return w(name)->isEnabled();
    }
    void click(const char* name) {
        s().idozito_esemeny();
        w<TlfcButton>(name)->Click();
        s().idozito_esemeny();
    }
    db::Table& t() { return s().Adatok().a_telepulesek; }
};

TEST_F(SettlementsScreen, EmptyTableNewOnlyAndNoPrintButton) {
    noSettlements();
    start<T_telepulesek>();
    EXPECT_EQ(screen->findChild<QWidget*>("nyomtat"), nullptr);
    EXPECT_TRUE(enabled("uj"));
    for (const char* name : {"telepulesek", "ment", "torol", "t_telepules", "t_megye"})
        EXPECT_FALSE(enabled(name)) << name;
    click("uj");
    for (const char* name : {"telepulesek", "torol", "t_telepules", "t_megye"})
        EXPECT_TRUE(enabled(name)) << name;
    EXPECT_FALSE(enabled("ment"));
    type("t_telepules", "Tata");
    EXPECT_FALSE(enabled("ment")); // the county is required too
    click("torol");                // a new row goes without a question
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(t().isEmpty());
}

// A county typed for one settlement is offered for the next; a stored settlement reaches the shared
// cursor that the other screens' settlement lists read.
TEST_F(SettlementsScreen, ANewSettlementsCountyListHasTheCountyStoredJustBefore) {
    noSettlements();
    sql("INSERT INTO telepulesek (t_telepules, t_megye) VALUES ('Budapest', 'Pest')");
    start<T_telepulesek>();
    click("uj");
    type("t_telepules", "Tata");
    type("t_megye", "Komarom-Esztergom");
    ASSERT_TRUE(enabled("ment"));
    click("ment");
    EXPECT_EQ(count("telepulesek WHERE t_telepules = 'Tata' AND t_megye = 'Komarom-Esztergom'"), 1);
    EXPECT_TRUE(dm->a_telepulesek.locate("t_telepules", "Tata"));
    click("uj");
    type("t_telepules", "Tat");
    type("t_megye", "Ko");
    EXPECT_EQ(w<TlfcwwDBLookupCombo>("t_megye")->text(), "Komarom-Esztergom");
    EXPECT_EQ(w<TlfcwwDBLookupCombo>("t_megye")->ListRowCount(), 2);
}

// Deleting asks; No keeps the row, Yes removes only the settlement (its distances stay).
TEST_F(SettlementsScreen, DeleteAsksAndKeepsTheDistances) {
    noSettlements();
    sql("INSERT INTO telepulesek (t_telepules, t_megye) VALUES ('Budapest', 'Pest'), ('Tata', 'K')");
    sql("INSERT INTO tavolsagok VALUES (1, 2, 60, NULL)");
    start<T_telepulesek>();
    messages.setNextAnswer(false);
    click("torol");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.back().number, 20008);
    EXPECT_EQ(count("telepulesek"), 2);
    messages.setNextAnswer(true);
    click("torol");
    EXPECT_EQ(count("telepulesek"), 1);
    EXPECT_EQ(count("tavolsagok"), 1);
}

// "Country list" on a folder with a few settlements of its own: the rest is added in alphabetical order,
// the message says how many, and a second press adds nothing. The button waits while a row is typed.
TEST_F(SettlementsScreen, CountryListAddsTheMissingSettlementsAndSaysHowMany) {
    noSettlements();
    sql(QString::fromUtf8(
        "INSERT INTO telepulesek (t_telepules, t_megye) VALUES ('Tata', 'Saját'), ('Zsurk', NULL)"));
    sql("INSERT INTO tavolsagok VALUES (1, 2, 300, NULL)");
    start<T_telepulesek>();
    ASSERT_TRUE(t().locate("t_telepules", "Zsurk"));
    EXPECT_TRUE(enabled("orszagos_lista"));
    click("orszagos_lista");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.back().number, 20010);
    EXPECT_EQ(messages.shown.back().kind, TMessageKind::mkInformation);
    EXPECT_TRUE(messages.shown.back().text.endsWith("\n\n3176")) << messages.shown.back().text.toStdString();
    EXPECT_EQ(count("telepulesek"), 3178);
    EXPECT_EQ(count("telepulesek WHERE t_id = 1 AND t_telepules = 'Tata' AND t_megye = 'Saját'"), 1);
    EXPECT_EQ(count("tavolsagok WHERE v_t_id_a = 1 AND v_t_id_b = 2 AND v_tavolsag = 300"), 1);
    EXPECT_EQ(t().recordCount(), 3178);
    EXPECT_EQ(t().asString("t_telepules"), "Zsurk"); // the list keeps its row
    EXPECT_EQ(t().recordAt(0).asString("t_telepules"), "Aba");
    EXPECT_EQ(t().recordAt(3177).asString("t_telepules"), "Zsurk");

    click("orszagos_lista");
    EXPECT_TRUE(messages.shown.back().text.endsWith("\n\n0"));
    EXPECT_EQ(count("telepulesek"), 3178);

    click("uj");
    EXPECT_FALSE(enabled("orszagos_lista"));
    click("torol");

    // The list beside the program cannot be read: said with its name, nothing changes.
    QFile::remove(folder.file("telepulesek.csv"));
    click("orszagos_lista");
    EXPECT_EQ(messages.shown.back().number, 20011);
    EXPECT_EQ(messages.shown.back().kind, TMessageKind::mkError);
    EXPECT_TRUE(messages.shown.back().text.contains("telepulesek.csv"));
    EXPECT_EQ(count("telepulesek"), 3178);
}

class DistancesScreen : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // ids 1..4, listed by name: Budapest, Győr, Szeged, Tata
        noSettlements();
        sql("INSERT INTO telepulesek (t_telepules, t_megye) VALUES ('Tata', 'K'), ('Budapest', 'Pest'),"
            " ('Győr', 'GyMS'), ('Szeged', 'Cs')");
    }
    T_tavolsag_adatok& a() { return static_cast<T_tavolsagok&>(*screen).Adatok(); }
    db::Table& v() { return a().a_tavolsagok; }
    void choose(const char* box, const QString& prefix) {
        w<TlfcwwIncrementalSearch>(box)->clear();
        type(box, prefix);
    }
    QString shown() { return w<TlfcwwDBSpinEdit>("v_tavolsag")->text(); }
};

// A pair stored as (X, Y) is found in either order; the lists move by the search boxes.
TEST_F(DistancesScreen, APairIsFoundInEitherOrder) {
    sql("INSERT INTO tavolsagok VALUES (2, 3, 121, NULL)"); // Budapest - Győr
    start<T_tavolsagok>();
    screen->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), w("v_telepules_a"));
    choose("v_telepules_a", "bud");
    choose("v_telepules_b", QString::fromUtf8("gy"));
    EXPECT_EQ(a().a_telepulesek_b.asString("t_telepules"), QString::fromUtf8("Győr"));
    EXPECT_EQ(v().state(), db::State::Browse);
    EXPECT_EQ(shown(), "121");
    choose("v_telepules_a", QString::fromUtf8("gy"));
    choose("v_telepules_b", "bu");
    EXPECT_EQ(v().state(), db::State::Browse);
    EXPECT_EQ(shown(), "121");
    EXPECT_EQ(count("tavolsagok"), 1);
}

// With a row in each order (one learned, one typed), the row in the lists' order is the one shown.
TEST_F(DistancesScreen, TheRowInTheListsOrderComesFirst) {
    sql("INSERT INTO tavolsagok VALUES (3, 2, 99, 1), (2, 3, 121, NULL)");
    start<T_tavolsagok>();
    choose("v_telepules_a", "bud");
    choose("v_telepules_b", "gy");
    EXPECT_EQ(shown(), "121");
    choose("v_telepules_a", "gy");
    choose("v_telepules_b", "bu");
    EXPECT_EQ(shown(), "99");
}

// An unknown pair shows 0 and stores nothing when left untouched; typing 12 and moving stores it.
TEST_F(DistancesScreen, ANewPairIsStoredOnlyWithADistance) {
    start<T_tavolsagok>();
    choose("v_telepules_b", "sz");
    EXPECT_EQ(v().state(), db::State::Insert);
    EXPECT_EQ(shown(), "0");
    choose("v_telepules_b", "ta");
    EXPECT_EQ(count("tavolsagok"), 0);
    choose("v_telepules_b", "sz");
    auto* km = w<TlfcwwDBSpinEdit>("v_tavolsag");
    km->setFocus();
    km->selectAll();
    QTest::keyClicks(km, "12");
    choose("v_telepules_a", "gy");
    EXPECT_EQ(
        count("tavolsagok WHERE v_t_id_a = 2 AND v_t_id_b = 4 AND v_tavolsag = 12 AND v_automatikus IS NULL"),
        1);
    EXPECT_EQ(count("tavolsagok"), 1);
}

// 0 typed over a stored distance is not stored: moving away keeps the stored value.
TEST_F(DistancesScreen, ZeroOverAStoredDistanceKeepsIt) {
    sql("INSERT INTO tavolsagok VALUES (4, 2, 170, NULL)"); // Szeged - Budapest
    start<T_tavolsagok>();
    choose("v_telepules_b", "sz");
    ASSERT_EQ(shown(), "170");
    auto* km = w<TlfcwwDBSpinEdit>("v_tavolsag");
    km->setFocus();
    km->selectAll();
    QTest::keyClicks(km, "0");
    EXPECT_EQ(v().state(), db::State::Edit);
    choose("v_telepules_b", "ta");
    EXPECT_EQ(count("tavolsagok WHERE v_tavolsag = 170"), 1);
    EXPECT_EQ(count("tavolsagok"), 1);
    choose("v_telepules_b", "sz");
    EXPECT_EQ(v().asInteger("v_tavolsag"), 170);
    EXPECT_EQ(a().a_telepulesek_b.asString("t_telepules"), "Szeged");
    EXPECT_EQ(shown(), "170");
}

// A distance longer than any a trip may have is said in the language's words, naming the input and the
// range; the input and the stored row keep the distance from before.
TEST_F(DistancesScreen, ADistanceOutOfRangeIsSaidInWordsAndTheStoredOneStays) {
    sql("INSERT INTO tavolsagok VALUES (4, 2, 170, NULL)"); // Szeged - Budapest
    start<T_tavolsagok>();
    choose("v_telepules_b", "sz");
    ASSERT_EQ(shown(), "170");
    auto* km = w<TlfcwwDBSpinEdit>("v_tavolsag");
    for (const char* language : {"magyar", "english"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(Languages().ChangeLanguage(QLatin1String(language)));
        messages.shown.clear();
        km->setFocus();
        km->selectAll();
        QTest::keyClicks(km, "1234567");
        EXPECT_EQ(km->text(), "1234567"); // as typed until the input is left
        w("v_telepules_a")->setFocus();
        ASSERT_EQ(messages.shown.size(), 1u);
        const QString text = messages.shown[0].text;
        EXPECT_EQ(text, GetLanguageText(12110).arg(GetLanguageText(20104), QLocale().toString(0),
                                                   QLocale().toString(100000), QStringLiteral("1234567")));
        EXPECT_FALSE(text.contains(QStringLiteral("out of range"))) << text.toStdString();
        EXPECT_EQ(shown(), "170");
        EXPECT_EQ(v().asInteger("v_tavolsag"), 170);
    }
    choose("v_telepules_b", "ta");
    EXPECT_EQ(count("tavolsagok WHERE v_tavolsag = 170"), 1);
    EXPECT_EQ(count("tavolsagok"), 1);
}

// Leaving the screen resolves a pending distance by the same rule: a typed one is stored, a 0 is not.
TEST_F(DistancesScreen, HidingTheScreenStoresATypedDistanceButNeverZero) {
    start<T_tavolsagok>();
    choose("v_telepules_b", "ta");
    screen->hide();
    EXPECT_EQ(count("tavolsagok"), 0);
    screen->show();
    EXPECT_EQ(v().state(), db::State::Insert);
    auto* km = w<TlfcwwDBSpinEdit>("v_tavolsag");
    km->setFocus();
    km->selectAll();
    QTest::keyClicks(km, "57");
    screen->hide();
    EXPECT_EQ(count("tavolsagok WHERE v_t_id_a = 2 AND v_t_id_b = 1 AND v_tavolsag = 57"), 1);
    screen->show();
    EXPECT_EQ(v().state(), db::State::Browse);
    EXPECT_EQ(shown(), "57");
}

// Without settlements there is no pair: the distance input is closed, and a distance given to the cursor
// anyway is never stored without both settlements. The first settlements open it.
TEST_F(DistancesScreen, WithoutSettlementsNoDistanceIsTakenOrStored) {
    sql("DELETE FROM telepulesek");
    start<T_tavolsagok>();
    EXPECT_FALSE(w("v_tavolsag")->isEnabled());
    EXPECT_EQ(v().state(), db::State::Browse);
    v().edit(); // as typing into the input does
    v().setValue("v_tavolsag", 12);
    screen->hide();
    EXPECT_EQ(count("tavolsagok"), 0);
    EXPECT_EQ(v().state(), db::State::Browse);
    sql("INSERT INTO telepulesek (t_telepules) VALUES ('Tata'), ('Budapest')");
    screen->show();
    EXPECT_TRUE(w("v_tavolsag")->isEnabled());
    auto* km = w<TlfcwwDBSpinEdit>("v_tavolsag");
    km->setFocus();
    km->selectAll();
    QTest::keyClicks(km, "57");
    screen->hide();
    EXPECT_EQ(count("tavolsagok WHERE v_t_id_a IS NOT NULL AND v_t_id_b IS NOT NULL AND v_tavolsag = 57"), 1);
    EXPECT_EQ(count("tavolsagok"), 1);
}

// A distance stored here is found by the trip entry's lookup once the screen is left.
TEST_F(DistancesScreen, ATypedDistanceReachesTheLookupOfTheRegister) {
    start<T_tavolsagok>();
    EXPECT_EQ(FindDistance(*dm, "Budapest", "Szeged"), 0);
    choose("v_telepules_b", "sz");
    auto* km = w<TlfcwwDBSpinEdit>("v_tavolsag");
    km->setFocus();
    km->selectAll();
    QTest::keyClicks(km, "170");
    choose("v_telepules_b", "gy");
    screen->hide();
    EXPECT_EQ(FindDistance(*dm, "Szeged", "Budapest"), 170);
}

// Leaving either search box empties both; the lists stay where they are.
TEST_F(DistancesScreen, LeavingASearchBoxEmptiesBoth) {
    start<T_tavolsagok>();
    choose("v_telepules_a", "sze");
    choose("v_telepules_b", "gy"); // the first box lost the focus: emptied
    EXPECT_TRUE(w<TlfcwwIncrementalSearch>("v_telepules_a")->text().isEmpty());
    EXPECT_FALSE(w<TlfcwwIncrementalSearch>("v_telepules_b")->text().isEmpty());
    w("v_tavolsag")->setFocus();
    EXPECT_TRUE(w<TlfcwwIncrementalSearch>("v_telepules_b")->text().isEmpty());
    EXPECT_EQ(a().a_telepulesek_a.asString("t_telepules"), "Szeged");
    EXPECT_EQ(a().a_telepulesek_b.asString("t_telepules"), QString::fromUtf8("Győr"));
    // A search that matches nothing leaves the list where it is.
    choose("v_telepules_a", "x");
    EXPECT_EQ(a().a_telepulesek_a.asString("t_telepules"), "Szeged");
}
