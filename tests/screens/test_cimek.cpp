// The postcode and the settlement of an address fill each other from the country list, on the delivered
// settlements; lists of settlements are in Hungarian alphabetical order.
#include "ScreenFixture.h"
#include "controls/TlfcwwDBGrid.h"
#include "controls/TlfcwwDBGridModel.h"
#include "controls/TlfcwwDBLookupCombo.h"
#include "controls/TlfcwwDBSpinEdit.h"
#include "screens/cegek.h"
#include "screens/cegfuggo_listak.h"
#include "screens/cim_szabalyok.h"
#include "screens/telepulesek.h"

#include <QApplication>
#include <QTableView>

namespace {
// Accented names are built from UTF-8, so their letters survive the source encoding.
const QString kGyor = QString::fromUtf8("Győr");
const QString kAcs = QString::fromUtf8("Ács");

// Typed key by key, accented letters too (their key codes are their capitals' code points).
void typeText(QWidget* target, const QString& text) {
    // The key code is the upper-case letter's code point and the text is the character itself, so
    // typing 'ő' sends Ő's code with the text 'ő'.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}
} // namespace

TEST(AddressRules, WhatAPostcodeAndASettlementFillIn) {
    using K = PostcodeSettlement::Kind;
    // Holds a typed postcode, the settlement already in the input, whether that settlement came
    // from an earlier postcode, the settlements stored under the postcode, and the expected kind.
    struct Case {
        const char* what;
        QString typed, settlement;
        bool filledFromPostcode;
        QStringList stored;
        K kind;
    };
    // Two settlements under one postcode, so a complete postcode offers them rather than choosing
    // one.
    const QStringList shared{"Abaliget", "Husztót"};
    // A postcode counts only as four digits: '902' and '90a1' give Nothing even though Győr is
    // stored. A settlement the user picked blocks the fill unless it came from a postcode.
    const Case cases[] = {
        {"one settlement: chosen", "9021", "", false, {kGyor}, K::Choose},
        {"several: offered", "7678", "", false, shared, K::Offer},
        {"none stored: nothing", "1000", "", false, {}, K::Nothing},
        {"not yet four digits", "902", "", false, {kGyor}, K::Nothing},
        {"not digits", "90a1", "", false, {kGyor}, K::Nothing},
        {"a settlement the user chose stays", "9021", "Acsa", false, {kGyor}, K::Nothing},
        {"one filled from a postcode follows the next", "9021", "Acsa", true, {kGyor}, K::Choose},
        {"one that is among them already stays", "7678", "Husztót", true, shared, K::Nothing},
    };
    for (const Case& c : cases) {
        const PostcodeSettlement p =
            SettlementForPostcode(c.typed, c.settlement, c.filledFromPostcode, c.stored);
        EXPECT_EQ(p.kind, c.kind) << c.what;
        // The list is compared only when something is chosen or offered; for Nothing its content
        // is not checked.
        if (c.kind != K::Nothing) {
            EXPECT_EQ(p.settlements, c.stored) << c.what;
        }
    }
    // The reverse rule: the postcodes stored for a settlement give the postcode to fill, where 0
    // means none.
    struct Back {
        const char* what;
        QString postcode;
        bool filledFromSettlement;
        QList<int> postcodes;
        int fills;
    };
    // One postcode, 2941, fills an empty input; two postcodes give 0; a typed 1234 stays; a 2683
    // that came from a settlement gives way to 2941.
    const Back back[] = {
        {"one postcode, empty input", "", false, {2941}, 2941},
        {"several postcodes", "", false, {9021, 9022}, 0},
        {"unknown settlement", "", false, {}, 0},
        {"a typed postcode stays", "1234", false, {2941}, 0},
        {"one filled from a settlement follows the next", "2683", true, {2941}, 2941},
    };
    for (const Back& b : back)
        EXPECT_EQ(PostcodeForSettlement(b.postcode, b.filledFromSettlement, b.postcodes), b.fills) << b.what;
}

// The companies screen's address on the delivered settlements, as a table of key sequences.
class AddressInputs : public ScreenFixture<T_cegek> {
protected:
    void startNew() {
        start();
        click("uj");
    }
    // Selects first so each postcode replaces the last: 9021 then 2941 leaves 2941, not 90212941.
    void postcode(const QString& code) {
        auto* p = w<TlfcwwDBSpinEdit>("c_irsz");
        p->setFocus();
        p->selectAll();
        QTest::keyClicks(p, code);
    }
    TlfcwwDBLookupCombo* place() { return w<TlfcwwDBLookupCombo>("c_telepules"); }
    // Selects the input, types key by key so accented names match, then Return takes the
    // settlement from the list.
    void choose(const QString& name) {
        place()->setFocus();
        place()->selectAll();
        typeText(place(), name);
        QTest::keyClick(place(), Qt::Key_Return);
    }
    // A key pressed in the open list (where the keyboard is while it is open).
    void listKey(Qt::Key key) {
        // The open list is a QTableView inside the combo; without one the key has nowhere to go
        // and the step fails.
        auto* list = place()->findChild<QTableView*>();
        ASSERT_NE(list, nullptr);
        QTest::keyClick(list, key);
    }
    QStringList offered() {
        QStringList values;
        // A hidden list offers nothing, so a case that expects no offer expects an empty list.
        if (!place()->PopupVisible()) return values;
        for (int row = 0; row < place()->ListRowCount(); ++row)
            values << place()->ListValue(row);
        return values;
    }
};

TEST_F(AddressInputs, PostcodeAndSettlementFillEachOtherButNeverWhatWasTyped) {
    // Each step is a postcode typed, a settlement chosen, or Down or Return in the open list.
    enum Kind { Postcode, Settlement, ListDown, ListEnter };
    struct Step {
        Kind kind;
        QString text;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        QString postcode, settlement;
        QStringList offered;
    };
    const std::vector<Case> cases{
        {"a postcode of one settlement chooses it", {{Postcode, "9021"}}, "9021", kGyor, {}},
        {"an unknown postcode chooses nothing", {{Postcode, "1000"}}, "1000", "", {}},
        {"a shared postcode offers its settlements",
         {{Postcode, "7678"}},
         "7678",
         "",
         {"Abaliget", QString::fromUtf8("Husztót"), QString::fromUtf8("Kovácsszénája")}},
        {"Budapest's postcode offers the capital and the district",
         {{Postcode, "1011"}},
         "1011",
         "",
         {"Budapest", "Budapest 01. ker."}},
        {"one of the offer is taken from the keyboard",
         {{Postcode, "7678"}, {ListDown, ""}, {ListEnter, ""}},
         "7678",
         QString::fromUtf8("Husztót"),
         {}},
        {"a settlement with one postcode fills it", {{Settlement, kAcs}}, "2941", kAcs, {}},
        {"a settlement with several postcodes fills none", {{Settlement, kGyor}}, "", kGyor, {}},
        {"a typed postcode is never overwritten", {{Postcode, "1234"}, {Settlement, kAcs}}, "1234", kAcs, {}},
        {"a chosen settlement is never overwritten",
         {{Settlement, "Acsa"}, {Postcode, "9021"}},
         "9021",
         "Acsa",
         {}},
        {"a settlement filled from a postcode follows the next postcode",
         {{Postcode, "9021"}, {Postcode, "2941"}},
         "2941",
         kAcs,
         {}},
        {"a postcode filled from a settlement follows the next settlement",
         {{Settlement, kAcs}, {Settlement, "Acsa"}},
         "2683",
         "Acsa",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts on a fresh screen. An Insert row left by the last case is cancelled
        // first, since New stays closed while a row is being inserted.
        screen.reset();
        if (dm->a_cegek.state() == db::State::Insert) dm->a_cegek.cancel();
        startNew();
        for (const Step& s : c.steps) {
            switch (s.kind) {
            case Postcode:
                postcode(s.text);
                break;
            case Settlement:
                choose(s.text);
                break;
            case ListDown:
                listKey(Qt::Key_Down);
                break;
            case ListEnter:
                listKey(Qt::Key_Return);
                break;
            }
        }
        EXPECT_EQ(offered(), c.offered);
        EXPECT_EQ(w<TlfcwwDBSpinEdit>("c_irsz")->text(), c.postcode);
        // Both the input and the row are compared, so what is shown is also what is stored.
        EXPECT_EQ(dm->a_cegek.value("c_irsz").toString(), c.postcode);
        EXPECT_EQ(place()->text(), c.settlement);
        EXPECT_EQ(dm->a_cegek.asString("c_telepules"), c.settlement);
        if (!c.offered.isEmpty()) {
            EXPECT_TRUE(place()->hasFocus() || place()->PopupVisible()); // the list is where the keys go
        }
        // The list is closed so it cannot carry into the next case.
        place()->HidePopup();
    }
}

// A postcode chooses only a settlement the folder has: one that is missing is not written in.
TEST_F(AddressInputs, OnlyAStoredSettlementIsChosen) {
    // Of the three settlements under 7678 only Abaliget stays, and Győr, the one under 9021, goes.
    sql(QString::fromUtf8(
        "DELETE FROM telepulesek WHERE t_telepules IN ('Győr', 'Husztót', 'Kovácsszénája')"));
    startNew();
    // 9021's only settlement is missing, so nothing is written and the field stays null.
    postcode("9021");
    EXPECT_TRUE(place()->text().isEmpty());
    EXPECT_TRUE(dm->a_cegek.isNull("c_telepules"));
    postcode("7678"); // one of three is stored: it is chosen
    EXPECT_EQ(place()->text(), "Abaliget");
    EXPECT_FALSE(place()->PopupVisible());
}

// The drivers screen pairs its inputs the same way.
class DriverAddress : public ScreenFixture<T_cegfuggo_lista> {
protected:
    std::unique_ptr<T_cegfuggo_lista> create() override {
        // The list screen is built from a description; here it is the drivers' one.
        return std::make_unique<T_cegfuggo_lista>(*dm, SoforokLeiras());
    }
};

TEST_F(DriverAddress, APostcodeChoosesTheDriversSettlement) {
    // One company, since New on a company list needs one.
    sql("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('12345676-1-42', 'Első Kft')");
    start();
    click("uj");
    // 9021 has Győr alone, so the driver's settlement is chosen just as on the companies screen.
    type("s_irsz", "9021");
    EXPECT_EQ(dm->a_soforok.asString("s_telepules"), kGyor);
    EXPECT_EQ(w<TlfcwwDBLookupCombo>("s_telepules")->text(), kGyor);
}

// The order a user sees: the settlements screen's list and a settlement drop-down.
class SettlementOrder : public ScreenFixture<T_telepulesek> {};

TEST_F(SettlementOrder, ListsAreInHungarianAlphabeticalOrder) {
    // A and Á sort as one letter (Abony, Ábrahámhegy, Ács, Acsa), while Ó goes with O ahead of Ö,
    // so Ózd comes before Örs although r would precede z.
    const QStringList ordered{"Abony",
                              QString::fromUtf8("Ábrahámhegy"),
                              kAcs,
                              "Acsa",
                              "Budapest",
                              QString::fromUtf8("Cegléd"),
                              "Csorna",
                              kGyor,
                              "Gyula",
                              QString::fromUtf8("Ózd"),
                              QString::fromUtf8("Örs"),
                              QString::fromUtf8("Zsámbék")};
    noSettlements();
    // Each index from 0 to 11 appears once, so all twelve are stored in an order unlike the
    // expected one.
    for (const int i : {11, 5, 10, 1, 3, 7, 0, 9, 2, 8, 4, 6}) // stored out of order
        sql(QStringLiteral("INSERT INTO telepulesek (t_telepules, t_megye) VALUES ('%1', 'M')")
                .arg(ordered[i]));
    start();
    TlfcwwDBGridModel* grid = w<TlfcwwDBGrid>("telepulesek")->Model();
    // The column is found by field name, not by position.
    const int column = grid->ColumnOfField("t_telepules");
    QStringList shown;
    for (int row = 0; row < grid->rowCount(); ++row)
        shown << grid->data(grid->index(row, column)).toString();
    EXPECT_EQ(shown, ordered);

    // A settlement drop-down of another screen lists them the same way; typing finds in that order.
    T_cegek companies(*dm);
    // This companies screen is created but never shown; its drop-down's list is read directly.
    auto* place = companies.findChild<TlfcwwDBLookupCombo*>("c_telepules");
    ASSERT_NE(place, nullptr);
    QStringList listed;
    for (int row = 0; row < place->ListRowCount(); ++row)
        listed << place->ListValue(row);
    EXPECT_EQ(listed, ordered);
    // Prefix search follows the same order: 'A' finds Abony, the first of the A names.
    EXPECT_EQ(place->ListValue(place->FindPrefix("A")), "Abony");
    EXPECT_EQ(place->ListValue(place->FindPrefix("Cs")), "Csorna");
    EXPECT_EQ(place->ListValue(place->FindPrefix("Gy")), kGyor);
}
