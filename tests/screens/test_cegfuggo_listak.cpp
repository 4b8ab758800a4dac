#include "ScreenFixture.h"
#include "controls/TlfcButton.h"
#include "controls/TlfcwwDBGrid.h"
#include "controls/TlfcwwDBLookupCombo.h"
#include "controls/lfcModal.h"
#include "engine/db/Query.h"
#include "screens/cegfuggo_listak.h"
#include "screens/engedelyezes.h"
#include "services/lfcDialogs.h"
#include "services/nyelv_rutinok.h"

#include <QTest>
#include <functional>

// The company lists' rules: New and the company button need a company; the button waits for the vehicles.
TEST(Enabling, CompanyListRules) {
    using S = db::State;
    struct Case {
        bool company, hasRow;
        S state;
        bool filled, vehicleEditing;
        bool cegGomb, uj, grid, ment, inputs;
    };
    const Case cases[] = {
        {false, false, S::Browse, false, false, false, false, false, false, false}, // no company: nothing
        {true, false, S::Browse, false, false, true, true, false, false, false},    // empty list
        {true, false, S::Browse, false, true, false, true, false, false, false},    // a vehicle being edited
        {true, true, S::Insert, false, false, true, false, true, false, true},      // new row, no name yet
        {true, true, S::Insert, true, false, true, false, true, true, true}, // the name alone is enough
        {true, true, S::Edit, true, false, true, false, true, true, true},
        {true, true, S::Browse, true, false, true, true, true, false, true},
    };
    for (const Case& c : cases) {
        ScreenFacts f;
        f.mastersExist = c.company;
        f.hasRow = c.hasRow;
        f.state = c.state;
        f.requiredFilled = c.filled;
        const CegListaEngedelyek e = CegListaSzabalyok(f, c.vehicleEditing);
        const int at = int(&c - cases);
        EXPECT_EQ(e.cegGomb, c.cegGomb) << at;
        EXPECT_EQ(e.alap.uj, c.uj) << at;
        EXPECT_EQ(e.alap.grid, c.grid) << at;
        EXPECT_EQ(e.alap.torol, c.grid) << at;
        EXPECT_EQ(e.alap.nyomtat, c.grid) << at;
        EXPECT_EQ(e.alap.ment, c.ment) << at;
        EXPECT_EQ(e.alap.inputs, c.inputs) << at;
    }
}

// The three screens differ only in their descriptions: every named control exists with its Tag.
TEST(CompanyLists, DescriptionsNameDistinctControlsAndPresets) {
    const CegfuggoListaLeiras* all[] = {&SoforokLeiras(), &UticelokLeiras(), &AllomasokLeiras()};
    const int presets[] = {17, 33, 129};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(all[i]->nyomtatas, presets[i]);
        EXPECT_EQ(all[i]->ujTag, all[i]->tag + 3);
        EXPECT_FALSE(all[i]->bevitelek.empty());
    }
    EXPECT_EQ(AllomasokLeiras().jarmuMezo, nullptr); // a station keeps no vehicle
}

class CompanyListScreen : public ScreenFixture<T_cegfuggo_lista>, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        sql("INSERT INTO telepulesek (t_telepules, t_megye) VALUES ('Budapest', 'Pest'), ('Győr', "
            "'Győr-Moson-Sopron')");
    }
    const CegfuggoListaLeiras& leiras() const {
        return GetParam() == 13 ? SoforokLeiras() : GetParam() == 14 ? UticelokLeiras() : AllomasokLeiras();
    }
    db::Table& table() { return (*dm).*leiras().tabla; }
    const char* first() const { return leiras().bevitelek.front().mezo; }
    std::unique_ptr<T_cegfuggo_lista> create() override { return std::make_unique<T_cegfuggo_lista>(*dm, leiras()); }
    // Types the required input: a name, or a settlement taken from the list.
    void typeFirst(const QString& text) {
        QWidget* target = w(first());
        target->setFocus();
        QTest::keyClicks(target, text);
        if (qobject_cast<TlfcwwDBLookupCombo*>(target)) QTest::keyClick(target, Qt::Key_Return);
    }
    QString tableName() const { return leiras().lista; }
    void companies() {
        sql("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('12345676-1-42', 'Első Kft'), ('20000003-2-41', "
            "'Második Bt')");
    }
};

TEST_P(CompanyListScreen, WithoutCompanyNothingAndWithAnEmptyListOnlyNewAndTheCompanyButton) {
    start();
    QStringList names{"c_nev", "uj", "ment", "torol", "nyomtat", tableName()};
    for (const auto& b : leiras().bevitelek)
        names << b.mezo;
    for (const QString& name : names)
        EXPECT_FALSE(enabled(name.toLatin1().constData())) << name.toStdString();
    screen.reset();
    companies();
    dm->a_cegek.refresh();
    start();
    for (const QString& name : names) {
        const bool expected = name == "c_nev" || name == "uj";
        EXPECT_EQ(enabled(name.toLatin1().constData()), expected) << name.toStdString();
    }
    EXPECT_TRUE(w<TlfcButton>("c_nev")->Caption().contains("ELSŐ KFT"));
}

// A new row takes the company, and the vehicle only when the company has one; the first input alone is
// enough to save; Delete discards a new row without asking and asks for a stored one.
TEST_P(CompanyListScreen, NewSaveAndDelete) {
    companies();
    start();
    click("uj");
    EXPECT_EQ(table().state(), db::State::Insert);
    EXPECT_EQ(screen->focusWidget(), w(first()));
    EXPECT_FALSE(enabled("ment"));
    typeFirst("Gy");
    EXPECT_TRUE(enabled("ment"));
    click("ment");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(table().state(), db::State::Browse);
    EXPECT_EQ(count(tableName() + " WHERE " + leiras().cegMezo + " = '12345676-1-42'"), 1);
    if (leiras().jarmuMezo)
        EXPECT_EQ(count(tableName() + " WHERE " + leiras().jarmuMezo + " IS NULL"), 1);
    else
        EXPECT_EQ(count("allomasok WHERE a_g_rendszam IS NULL"), 1);

    // With a vehicle, a new row records its plate.
    if (leiras().jarmuMezo) {
        screen.reset();
        sql("INSERT INTO gepjarmuvek (g_c_adoszam, g_rendszam) VALUES ('12345676-1-42', 'ABC-123')");
        dm->a_gepjarmuvek.refresh();
        start();
        click("uj");
        typeFirst("Budapest");
        click("ment");
        EXPECT_EQ(count(tableName() + " WHERE " + leiras().jarmuMezo + " = 'ABC-123'"), 1);
    }
    const qint64 stored = count(tableName());

    click("uj");
    click("torol");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(count(tableName()), stored);

    messages.setNextAnswer(false);
    click("torol");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.back().number, leiras().torlesKerdes);
    EXPECT_EQ(count(tableName()), stored);
    messages.setNextAnswer(true);
    click("torol");
    EXPECT_EQ(count(tableName()), stored - 1);
}

// The chooser moves to the other company: the grid shows its rows and the button its name; a row being
// inserted before the switch is stored for the company it was made for.
TEST_P(CompanyListScreen, CompanySwitchShowsTheOtherCompanysRows) {
    companies();
    start();
    click("uj");
    typeFirst("Budapest");
    SetModalHandler([](QDialog& d) {
        QTest::keyClick(d.findChild<TlfcwwDBGrid*>("lista"), Qt::Key_Down);
        QTest::keyClick(&d, Qt::Key_Escape);
        return d.result();
    });
    click("c_nev");
    EXPECT_EQ(dm->a_cegek.asString("c_nev"), QString::fromUtf8("Második Bt"));
    EXPECT_TRUE(w<TlfcButton>("c_nev")->Caption().contains(QString::fromUtf8("MÁSODIK BT")));
    EXPECT_EQ(table().state(), db::State::Browse);
    EXPECT_TRUE(table().isEmpty());
    EXPECT_EQ(count(tableName() + " WHERE " + leiras().cegMezo + " = '12345676-1-42'"), 1);
    EXPECT_FALSE(enabled(tableName().toLatin1().constData()));
}

// While a new company is being entered (on the companies screen) there is no company to add rows to: New
// and the company button wait, and New from its accelerator adds nothing. A row made afterwards takes the
// stored company and its vehicle.
TEST_P(CompanyListScreen, ACompanyBeingEnteredIsNoCompany) {
    companies();
    sql("INSERT INTO gepjarmuvek (g_c_adoszam, g_rendszam) VALUES ('12345676-1-42', 'ABC-123')");
    start();
    ASSERT_TRUE(enabled("uj"));
    dm->a_cegek.append();
    EXPECT_FALSE(enabled("uj"));
    EXPECT_FALSE(enabled("c_nev"));
    screen->ujClick(); // before the next tick
    EXPECT_EQ(table().state(), db::State::Browse);
    dm->a_cegek.cancel(); // given up: the list stands on the last company
    ASSERT_TRUE(dm->a_cegek.locate("c_adoszam", "12345676-1-42"));
    click("uj");
    typeFirst("Budapest");
    click("ment");
    EXPECT_EQ(count(tableName() + " WHERE " + leiras().cegMezo + " IS NULL"), 0);
    EXPECT_EQ(count(tableName() + " WHERE " + leiras().cegMezo + " = '12345676-1-42'"), 1);
    if (leiras().jarmuMezo) {
        EXPECT_EQ(count(tableName() + " WHERE " + leiras().jarmuMezo + " = 'ABC-123'"), 1);
    }
}

// Whether a company (or any master) has a stored current row: a row being entered is not one yet.
using StoredRows = DataModuleFixture;
TEST_F(StoredRows, ByTheCursorsState) {
    struct Case {
        const char* name;
        bool companies; // two companies are stored
        std::function<void(db::Table&)> act;
        bool stored;
    };
    const Case cases[] = {
        {"no company", false, [](db::Table&) {}, false},
        {"the first of none being entered", false, [](db::Table& t) { t.append(); }, false},
        {"a stored company", true, [](db::Table&) {}, true},
        {"a second one being entered", true, [](db::Table& t) { t.append(); }, false},
        {"a stored one being edited", true,
         [](db::Table& t) {
             t.edit();
             t.setValue("c_utca", "Fő utca");
         },
         true},
    };
    for (const Case& c : cases) {
        sql("DELETE FROM cegek");
        if (c.companies)
            sql("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('12345676-1-42', 'A'), ('20000003-2-41', 'B')");
        dm->a_cegek.close();
        dm->a_cegek.open();
        c.act(dm->a_cegek);
        EXPECT_EQ(StoredRow(dm->a_cegek), c.stored) << c.name;
        dm->a_cegek.cancel();
    }
}

TEST_P(CompanyListScreen, PrintCallsTheDialogWithTheScreensPreset) {
    companies();
    sql("INSERT INTO " + tableName() + " (" + leiras().cegMezo + ", " + first() +
        ") VALUES ('12345676-1-42', 'Győr')");
    start();
    int preset = -1;
    SetMasterDataPrintHandler([&](int p) { preset = p; });
    click("nyomtat");
    SetMasterDataPrintHandler({});
    EXPECT_EQ(preset, leiras().nyomtatas);
}

INSTANTIATE_TEST_SUITE_P(DriversDestinationsStations, CompanyListScreen, ::testing::Values(13, 14, 16));
