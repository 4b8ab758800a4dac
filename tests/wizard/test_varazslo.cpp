/*
 * Tests of the setup wizard, in three kinds. Two plain tests check the pure functions:
 * KovetkezoLap, which picks the next page from a page, its result and the stored facts, and
 * KitoltesSzoveg, which builds the status line. The fixture tests run T_varazslok::RunSetupWizard
 * over the data module with a modal handler in place of each page's own loop. The handler records
 * the page's name and initial focus, then hands the page to the next scripted step. Afterwards the
 * tests check the pages visited, the messages shown, the stored rows counted by SQL, and that no
 * table is left inserting. Steps must be set before run(), and table-driven tests call fresh()
 * before each case.
 */
#include "DataModuleFixture.h"
#include "WindowKeys.h"
#include "controls/TlfcButton.h"
#include "controls/TlfcLabel.h"
#include "controls/TlfcwwDBLookupCombo.h"
#include "controls/lfcModal.h"
#include "datastore/szamformatum.h"
#include "engine/db/Query.h"
#include "services/lfcDialogs.h"
#include "services/nyelv_rutinok.h"
#include "wizard/varazslo_folyamat.h"
#include "wizard/varazslo_lap.h"
#include "wizard/varazslok.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextBrowser>
#include <deque>
#include <functional>

// The order of the pages, as a table: every row of the flow with the facts that decide it.
TEST(WizardFlow, EveryPageLeadsWhereTheFlowSays) {
    using L = VarazsloLap;
    using E = LapEredmeny;
    // One row of the flow: the page left, the result it closed with, the facts in force, and the
    // page expected next.
    struct Case {
        L lap;
        E eredmeny;
        VarazsloTenyek t;
        L next;
    };
    // The five facts are positional. By the comment on bare, the last three are vehicle, driver
    // and destination. In the rows below, a first field of true turns Next back a page: P2 to P1,
    // P5 to P4, P7 to P6, P9 to P8.
    const VarazsloTenyek empty{true, 0, false, false, false};
    const VarazsloTenyek noVehicle{false, 1, false, false, false};
    const VarazsloTenyek oneFull{false, 1, true, true, true};
    const VarazsloTenyek twoFull{false, 2, true, true, true};
    const VarazsloTenyek bare{false, 1, true, false, false}; // a vehicle, no driver, no destination
    const Case cases[] = {
        {L::P0, E::Elore, empty, L::P1},
        {L::P0, E::Elore, noVehicle, L::P2},
        {L::P0, E::Megsem, empty, L::Vege},
        {L::P1, E::Elore, noVehicle, L::P4},
        {L::P1, E::Vissza, empty, L::P0},
        {L::P1, E::Megsem, empty, L::Vege},
        {L::P2, E::Elore, {true, 1, true, true, true}, L::P1},
        {L::P2, E::Elore, noVehicle, L::P4},
        {L::P2, E::Elore, oneFull, L::P5},
        {L::P2, E::Elore, twoFull, L::P3},
        {L::P2, E::Elore, {false, 2, false, false, false}, L::P4},
        {L::P3, E::Elore, twoFull, L::P5},
        {L::P3, E::Elore, {false, 2, false, false, false}, L::P4},
        {L::P4, E::Elore, noVehicle, L::P5},
        {L::P4, E::Vissza, noVehicle, L::P2},
        {L::P4, E::Vissza, bare, L::P5},
        {L::P4, E::Megsem, bare, L::Vege},
        {L::P5, E::Elore, {true, 1, true, false, false}, L::P4},
        {L::P5, E::Elore, bare, L::P6},
        {L::P5, E::Elore, oneFull, L::P7},
        {L::P6, E::Elore, bare, L::P7},
        {L::P6, E::Vissza, bare, L::P5},
        {L::P6, E::Vissza, oneFull, L::P7},
        {L::P6, E::Megsem, oneFull, L::Vege},
        {L::P7, E::Elore, {true, 1, true, true, false}, L::P6},
        {L::P7, E::Elore, {false, 1, true, true, false}, L::P8},
        {L::P7, E::Elore, oneFull, L::P9},
        {L::P8, E::Elore, bare, L::P9},
        {L::P8, E::Vissza, {false, 1, true, true, false}, L::P7},
        {L::P8, E::Vissza, oneFull, L::P9},
        {L::P9, E::Elore, {true, 1, true, true, true}, L::P8},
        {L::P9, E::Elore, oneFull, L::Vege},
        {L::P9, E::Megsem, oneFull, L::Vege},
    };
    // The failure message names the row by its position, taken as the pointer difference from the
    // start of the array.
    for (const Case& c : cases)
        EXPECT_EQ(KovetkezoLap(c.lap, c.eredmeny, c.t), c.next) << "row " << (&c - cases);
}

namespace {
constexpr const char* kTax = "12345676-1-42"; // its check digit matches
constexpr const char* kTax2 = "23456780-2-13";
} // namespace

// The wizard over the data module on a fresh program folder. Each page the wizard opens is handed to the
// next scripted step, which drives it by object name and key events; a page with no step left is
// cancelled with Esc.
class Wizard : public DataModuleFixture {
protected:
    using Step = std::function<void(QDialog&)>;

    // An ASSERT failing here aborts the test before the handler is installed, so no page would be
    // scripted.
    void SetUp() override {
        DataModuleFixture::SetUp();
        // Loads the language from the fixture's folder, so page texts and the status line resolve
        // from the start.
        ASSERT_TRUE(LoadStartupLanguage(folder.path()));
        sql("INSERT INTO telepulesek (t_telepules, t_megye) VALUES ('Budapest', 'Pest'), ('Győr', "
            "'Győr-Moson-Sopron')");
        // Replaces each page's modal loop. The page runs its step, or is cancelled with Esc, and
        // its result is returned to the wizard, which picks the next page from it.
        SetModalHandler([this](QDialog& d) {
            visited << d.objectName();
            // Every helper below works on this page. It is reset to null once the step is done, so
            // helpers are only usable inside a step.
            page = &d;
            d.activateWindow(); // as the page's own event loop would: the page becomes the active window
            // Key events are only checked once the page is the active window, so the focus
            // recorded next is the one the keyboard would reach.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            focusedOn << (d.focusWidget() ? d.focusWidget()->objectName() : QString());
            // More than 40 pages means the flow is looping. Esc ends it, and the visited list then
            // shows the loop.
            if (steps.empty() || visited.size() > 40) {
                key(Qt::Key_Escape);
            } else {
                Step s = std::move(steps.front());
                steps.pop_front();
                s(d);
            }
            page = nullptr;
            // The wizard chooses the next page from the result the step left on the dialog. An
            // example is the Accepted result set by Next.
            return d.result();
        });
    }
    void TearDown() override {
        // The handler is cleared first, so any page shown while the wizard is destroyed cannot
        // reach the script. The wizard then goes before the data module it was built over.
        SetModalHandler({});
        wizard.reset();
        DataModuleFixture::TearDown();
    }
    // Starts over for the next case of a table: no wizard, no script, the entered rows gone.
    void fresh() {
        // SetUp inserts the two settlements again on every run. The query below keeps only the
        // lowest rowid of each name, which stops a second Budapest from appearing in the lookup.
        TearDown();
        SetUp();
        // Empties every table the cases write to, so each case starts from a known set of rows.
        for (const char* table : {"cegek", "gepjarmuvek", "gepjarmuparameterek", "soforok", "uticelok"})
            sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        sql("DELETE FROM telepulesek WHERE rowid NOT IN (SELECT MIN(rowid) FROM telepulesek GROUP BY "
            "t_telepules)");
        visited.clear();
        focusedOn.clear();
        steps.clear();
        messages.shown.clear();
    }
    // Returns only when the wizard has ended. Every step runs inside RunSetupWizard, and the
    // checks after run() see the final database.
    void run() {
        open();
        wizard = std::make_unique<T_varazslok>(*dm, nullptr);
        wizard->RunSetupWizard();
    }
    // The vehicle's plate is always XYZ-999. The interpolated tax number also becomes the
    // company's name.
    void company(const char* tax, bool vehicle) {
        sql(QStringLiteral("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('%1', 'Ceg %1')").arg(tax));
        if (vehicle)
            sql(QStringLiteral("INSERT INTO gepjarmuvek (g_c_adoszam, g_rendszam, g_uzemanyag) VALUES ('%1', "
                               "'XYZ-999', 2)")
                    .arg(tax));
    }

    // --- on the page being shown
    template <typename T = QWidget> T* w(const char* name) {
        // A missing control records a failure that names it, but null is still returned to the
        // caller.
        T* found = page->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Calls the page's timer handler directly, so the state it updates is current before any key
    // or check without waiting for the real timer. That state includes Next's enabled state, the
    // status line and the norm preview.
    void tick() { static_cast<T_varazslo_lap*>(page)->idozito_esemeny(); }
    void type(const char* name, const QString& text) {
        QWidget* target = w(name);
        target->setFocus();
        QTest::keyClicks(target, text);
    }
    // Types the start of Budapest and takes the item with Return. Budapest is one of the
    // settlements SetUp inserts, and the first test expects it stored.
    void settlement(const char* name) {
        auto* place = w<TlfcwwDBLookupCombo>(name);
        place->setFocus();
        QTest::keyClicks(place, "Budap");
        QTest::keyClick(place, Qt::Key_Return);
    }
    // A key where the focus is, as the keyboard sends it.
    QWidget* here() const { return page->focusWidget() ? page->focusWidget() : page; }
    void press(Qt::Key k) {
        // The tick first brings Next's enabled state up to date with what has been typed, so
        // Return sees the current state.
        tick();
        QTest::keyClick(here(), k);
    }
    // A key that reaches the page window itself: Enter presses Next, Esc Cancel.
    void key(Qt::Key k) {
        tick();
        // Clearing the focus keeps the key from being handled by a focused button or input.
        // Without it, Enter on a focused Cancel would cancel.
        if (QWidget* f = page->focusWidget()) f->clearFocus();
        QTest::keyClick(page, k);
    }
    bool nextEnabled() {
        tick();
        return w("elore")->isEnabled();
    }
    void answerNo() { w<QRadioButton>("nem")->setChecked(true); }

    void fillCompany(const char* tax) {
        type("c_adoszam", QString::fromLatin1(tax));
        type("c_nev", "Proba Kft");
        type("c_irsz", "1111");
        settlement("c_telepules");
        type("c_utca", "Fo utca 1");
    }
    // An empty km leaves the odometer untouched, at 0, so Next waits. The odometer tests rely on
    // this.
    void fillVehicle(const QString& plate, const QString& km = QStringLiteral("12000")) {
        type("g_rendszam", plate);
        type("g_gyartmany", "Skoda");
        type("g_tipus", "Octavia");
        type("g_hengerurtartalom", "1600");
        type("g_norma", "7");
        if (!km.isEmpty()) type("p_kezdo_km", km);
    }
    // The prefix builds the other three names: "s" gives s_irsz, s_telepules and s_utca. The first
    // input's name differs per page, so it is passed apart.
    void fillDriverOrDestination(const char* first, const char* prefix) {
        type(first, "Kovacs Janos");
        type((QByteArray(prefix) + "_irsz").constData(), "1111");
        settlement((QByteArray(prefix) + "_telepules").constData());
        type((QByteArray(prefix) + "_utca").constData(), "Fo utca 2");
    }

    // The argument is appended after FROM, so callers can pass a table followed by a WHERE clause.
    // The count is read from the alias n.
    qint64 count(const QString& from) {
        db::Query q(dm->adatok);
        q.setSql("SELECT COUNT(*) AS n FROM " + from);
        q.open();
        return q.asInteger("n");
    }
    // True while any of the four tables is still inserting, which means a row was begun but
    // neither posted nor cancelled. Every path is expected to end with none.
    bool anyInserting() const {
        for (const db::Table* t : {&dm->a_cegek, &dm->a_gepjarmuvek, &dm->a_soforok, &dm->a_uticelok})
            if (t->state() == db::State::Insert) return true;
        return false;
    }

    // Records each message shown and supplies scripted answers to questions. It is cleared by
    // fresh().
    ScriptedMessages messages;
    std::unique_ptr<T_varazslok> wizard;
    // One step per page, taken from the front. When it is empty, the next page is cancelled.
    std::deque<Step> steps;
    QStringList visited;
    QStringList focusedOn; // the control that had the focus when each page came up
    QDialog* page = nullptr;
};

// From the keyboard alone, at the focus: every page opens with the focus where it belongs (an input, igen,
// or Next on the welcome page), so Enter goes on from the first page to the last without a click.
TEST_F(Wizard, TheFullPathOnAnEmptyDatabaseStoresOneOfEach) {
    // Eight steps for the eight pages of the full path, from the welcome page to the destination
    // question. After the last step no further page opens, so Esc is never needed.
    steps = {
        [&](QDialog&) { press(Qt::Key_Return); },
        [&](QDialog&) {
            fillCompany(kTax);
            press(Qt::Key_Return);
        },
        [&](QDialog&) {
            fillVehicle(QStringLiteral("ABC-123"));
            press(Qt::Key_Return);
        },
        [&](QDialog&) {
            // Right moves the radio choice from igen to nem, so Return answers No to the question
            // of adding another.
            press(Qt::Key_Right); // igen -> nem
            press(Qt::Key_Return);
        },
        [&](QDialog&) {
            fillDriverOrDestination("s_nev", "s");
            // After filling, the focus stays on the last input, so the Enter below comes from an
            // input and not from the page.
            EXPECT_EQ(here()->objectName(), "s_utca");
            press(Qt::Key_Return); // Enter in an input presses Next too
        },
        [&](QDialog&) {
            press(Qt::Key_Right);
            press(Qt::Key_Return);
        },
        [&](QDialog&) {
            fillDriverOrDestination("u_cel", "u");
            press(Qt::Key_Return);
        },
        [&](QDialog&) {
            press(Qt::Key_Right);
            press(Qt::Key_Return);
        },
    };
    run();
    EXPECT_EQ(visited, (QStringList{"_varazslo", "_varazslo_ceg", "_varazslo_gepjarmu",
                                    "_varazslo_gepjarmu_uj", "_varazslo_sofor", "_varazslo_sofor_uj",
                                    "_varazslo_uticel", "_varazslo_uticel_uj"}));
    // Each page opens with the focus on its first control. These are Next on the welcome page, the
    // first input on entry pages, and igen on questions.
    EXPECT_EQ(focusedOn,
              (QStringList{"elore", "c_adoszam", "g_rendszam", "igen", "s_nev", "igen", "u_cel", "igen"}));
    EXPECT_TRUE(messages.shown.empty());
    // The settlement chosen from "Budap" is stored as Budapest.
    EXPECT_EQ(count("cegek WHERE c_adoszam = '12345676-1-42' AND c_telepules = 'Budapest'"), 1);
    EXPECT_EQ(count("cegek"), 1);
    EXPECT_EQ(
        count(
            "gepjarmuvek WHERE g_c_adoszam = '12345676-1-42' AND g_rendszam = 'ABC-123' AND g_uzemanyag = 2"),
        1);
    // The odometer is the default 12000 from fillVehicle, and the year is the current one. The
    // other switches and amounts are the page's own defaults, since no step touched them.
    EXPECT_EQ(count(QStringLiteral(
                        "gepjarmuparameterek WHERE p_g_rendszam = 'ABC-123' AND p_ev = %1 AND p_kezdo_km = "
                        "12000 AND p_zaro_km IS NULL AND p_apeh_norma_b = 1 AND p_egyeb_koltseg_b = 1 AND "
                        "p_egyeb_koltseg = 3 AND p_teli_szorzo_b = 0 AND p_teli_szorzo = 0")
                        .arg(QDate::currentDate().year())),
              1);
    EXPECT_EQ(count("soforok WHERE s_c_adoszam = '12345676-1-42' AND s_g_rendszam = 'ABC-123' AND s_nev = "
                    "'Kovacs Janos'"),
              1);
    EXPECT_EQ(count("uticelok WHERE u_c_adoszam = '12345676-1-42' AND u_g_rendszam = 'ABC-123'"), 1);
    // The total of 3 proves the wizard stored one row each and nothing more.
    EXPECT_EQ(count("soforok") + count("uticelok") + count("gepjarmuvek"), 3);
    EXPECT_FALSE(anyInserting());
}

// The company page from the keyboard alone, the keys sent to the page's window as a keyboard sends them: the
// settlement chosen by typing its beginning, then Tab (or Enter: the list closes and a second Enter presses
// Next); the street typed after the settlement is kept.
// (The delivered settlements are listed: the first one beginning with "Győ" is Győr.)
TEST_F(Wizard, TheCompanyPageFromTheKeyboardWithTheSettlementChosenByItsBeginning) {
    // The same keys are run twice, once leaving the list by Tab and once by Enter. A fresh()
    // between them resets the database and the script.
    for (const bool byEnter : {false, true}) {
        SCOPED_TRACE(byEnter ? "Enter" : "Tab");
        fresh();
        auto focused = [this] { return page->focusWidget() ? page->focusWidget()->objectName() : QString(); };
        // Shadows the fixture's press: the key goes through PressKey to the page window, as a
        // keyboard sends it, not to a chosen widget.
        auto press = [this](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
            tick();
            PressKey(page, k, m);
        };
        QString stored, street, afterList;
        bool listOpened = false, listClosed = false;
        steps = {
            [&](QDialog&) { press(Qt::Key_Return); },
            [&](QDialog&) {
                auto* place = w<TlfcwwDBLookupCombo>("c_telepules");
                // No Tab is needed first, since the company page opens with the focus on the tax
                // number.
                TypeKeys(page, QString::fromLatin1(kTax));
                press(Qt::Key_Tab);
                TypeKeys(page, "Proba Kft");
                press(Qt::Key_Tab);
                TypeKeys(page, "2941"); // the postcode of Ács: the settlement follows it
                press(Qt::Key_Tab);
                EXPECT_EQ(focused(), "c_telepules");
                // Typing over the settlement the postcode filled in opens the list on the items
                // that begin with these letters.
                TypeKeys(page, QString::fromUtf8("Győ")); // the beginning of another one
                listOpened = place->PopupVisible();
                if (byEnter) {
                    press(Qt::Key_Return);
                    afterList = focused(); // Enter takes the item and stays
                    press(Qt::Key_Tab);
                } else {
                    press(Qt::Key_Tab);
                    afterList = focused();
                }
                listClosed = !place->PopupVisible();
                TypeKeys(page, "Fo utca 1");
                // Read from the table's current record while the page is still open, to show that
                // the list's choice reached the record and not only the combo.
                stored = dm->a_cegek.asString("c_telepules");
                street = w<QLineEdit>("c_utca")->text();
                if (byEnter) {
                    // Shift+Tab goes back to the settlement. The list is reopened and Enter takes
                    // the item again. Two pages visited proves this Enter did not press Next.
                    press(Qt::Key_Backtab, Qt::ShiftModifier);
                    TypeKeys(page, QString::fromUtf8("Győ"));
                    press(Qt::Key_Return); // takes the item: the page stays
                    EXPECT_EQ(visited.size(), 2);
                }
                press(Qt::Key_Return); // Next
            },
        };
        run();
        EXPECT_TRUE(listOpened);
        EXPECT_TRUE(listClosed);
        EXPECT_EQ(afterList, byEnter ? "c_telepules" : "c_utca");
        EXPECT_EQ(stored, QString::fromUtf8("Győr"));
        EXPECT_EQ(street, "Fo utca 1");
        // ASSERT before indexing, so a short list stops the test instead of reading past its end.
        ASSERT_GE(visited.size(), 3);
        EXPECT_EQ(visited[2], "_varazslo_gepjarmu"); // Next took the page
    }
}

// A new user on the delivered database, from the keyboard alone: the typed postcode fills the settlement
// and Next goes on, on the company page and on the driver page.
TEST_F(Wizard, TheFirstPagesFromTheKeyboardOnTheDeliveredSettlements) {
    // The keys go where the page's focus is, as they would in the page's own window.
    auto focused = [&] { return here()->objectName(); };
    // The text goes to whatever control has the focus, so each expected focus is checked before
    // typing.
    auto keys = [&](const QString& text) { QTest::keyClicks(here(), text); };
    QString settlementShown;
    bool nextWasEnabled = false;
    steps = {
        [&](QDialog&) { press(Qt::Key_Return); },
        [&](QDialog&) {
            EXPECT_EQ(focused(), "c_adoszam");
            keys(QString::fromLatin1(kTax));
            press(Qt::Key_Tab);
            keys("Proba Kft");
            press(Qt::Key_Tab);
            EXPECT_EQ(focused(), "c_irsz");
            // The postcode alone chooses the settlement: 9021 shows Győr in the combo, which is
            // read before Tab.
            keys("9021");
            press(Qt::Key_Tab);
            EXPECT_EQ(focused(), "c_telepules");
            settlementShown = w<TlfcwwDBLookupCombo>("c_telepules")->text();
            press(Qt::Key_Tab);
            EXPECT_EQ(focused(), "c_utca");
            keys("Fo utca 1");
            // Read after the tick, just before Enter, so it shows that Enter meets an enabled
            // Next.
            nextWasEnabled = nextEnabled();
            press(Qt::Key_Return);
        },
        [&](QDialog&) {
            fillVehicle(QStringLiteral("ABC-123"));
            // key rather than press: the focus is cleared so Enter reaches the page as Next.
            key(Qt::Key_Return);
        },
        [&](QDialog&) {
            answerNo();
            key(Qt::Key_Return);
        },
        [&](QDialog&) {
            EXPECT_EQ(focused(), "s_nev");
            keys("Kovacs Janos");
            press(Qt::Key_Tab);
            EXPECT_EQ(focused(), "s_irsz");
            // After postcode 2941, two Tabs pass over the settlement it filled, reaching the
            // street. The row checked at the end holds Ács.
            keys("2941");
            press(Qt::Key_Tab);
            press(Qt::Key_Tab);
            EXPECT_EQ(focused(), "s_utca");
            keys("Fo utca 2");
            press(Qt::Key_Return);
        },
    };
    run();
    EXPECT_EQ(settlementShown, QString::fromUtf8("Győr"));
    EXPECT_TRUE(nextWasEnabled);
    EXPECT_EQ(visited, (QStringList{"_varazslo", "_varazslo_ceg", "_varazslo_gepjarmu", "_varazslo_gepjarmu_uj",
                                    "_varazslo_sofor", "_varazslo_sofor_uj"}));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(
        count(QString::fromUtf8("cegek WHERE c_irsz = 9021 AND c_telepules = 'Győr' AND c_utca = 'Fo utca 1'")), 1);
    EXPECT_EQ(count(QString::fromUtf8("soforok WHERE s_irsz = 2941 AND s_telepules = 'Ács'")), 1);
}

// Each case seeds the rows, presses Enter on the welcome page and answers No on the company
// question. The page No leads to has no step left and is cancelled, so it ends the visited list.
TEST_F(Wizard, WhereThePagesLeadByTheStoredRows) {
    struct Case {
        const char* name;
        std::function<void()> data;
        QStringList visited; // the last page is cancelled
    };
    const std::vector<Case> cases{
        {"one company without a vehicle: No leads straight to the vehicle",
         [this] { company(kTax, false); },
         {"_varazslo", "_varazslo_ceg_uj", "_varazslo_gepjarmu"}},
        {"two companies, the current one with a vehicle: No leads to the choice",
         [this] {
             company(kTax, true);
             company(kTax2, false);
         },
         {"_varazslo", "_varazslo_ceg_uj", "_varazslo_ceg_valaszt"}},
        {"one company with a vehicle: No leads to the vehicle question",
         [this] { company(kTax, true); },
         {"_varazslo", "_varazslo_ceg_uj", "_varazslo_gepjarmu_uj"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        c.data();
        steps = {[&](QDialog&) { key(Qt::Key_Return); },
                 [&](QDialog&) {
                     answerNo();
                     key(Qt::Key_Return);
                 }};
        run();
        EXPECT_EQ(visited, c.visited);
    }
}

TEST_F(Wizard, BackOnTheVehiclePageWithoutAVehicleReturnsToTheCompanyQuestionAndDiscardsIt) {
    // One company without a vehicle, so No on the company question opens the vehicle page.
    company(kTax, false);
    steps = {[&](QDialog&) { key(Qt::Key_Return); },
             [&](QDialog&) {
                 answerNo();
                 key(Qt::Key_Return);
             },
             [&](QDialog&) {
                 fillVehicle(QStringLiteral("ABC-123"));
                 // Back is clicked with the vehicle filled in. No vehicle or parameter row may
                 // remain, and no insert may be left open.
                 w<TlfcButton>("vissza")->Click();
             }};
    run();
    EXPECT_EQ(visited,
              (QStringList{"_varazslo", "_varazslo_ceg_uj", "_varazslo_gepjarmu", "_varazslo_ceg_uj"}));
    EXPECT_EQ(count("gepjarmuvek"), 0);
    EXPECT_EQ(count("gepjarmuparameterek"), 0);
    EXPECT_FALSE(anyInserting());
}

// Each case reaches one page, fills it and cancels with Esc. Rows entered on the driver and
// destination pages are kept, while those on the company and vehicle pages are dropped.
TEST_F(Wizard, CancelStoresOnTheDriverAndDestinationPagesButNotOnTheCompanyAndVehiclePages) {
    struct Case {
        const char* name;
        std::function<void()> data;
        std::vector<Step> before; // the pages up to the one cancelled
        Step fill;
        QString lastPage;
        const char* table;
        qint64 stored;
    };
    auto enter = [this](QDialog&) { key(Qt::Key_Return); };
    auto no = [this](QDialog&) {
        answerNo();
        key(Qt::Key_Return);
    };
    const std::vector<Case> cases{
        {"company page",
         [] {},
         {enter},
         [this](QDialog&) { fillCompany(kTax); },
         "_varazslo_ceg",
         "cegek",
         0},
        {"vehicle page",
         [this] { company(kTax, false); },
         {enter, no},
         [this](QDialog&) { fillVehicle(QStringLiteral("ABC-123")); },
         "_varazslo_gepjarmu",
         "gepjarmuvek",
         0},
        {"driver page",
         [this] { company(kTax, true); },
         {enter, no, no},
         [this](QDialog&) { fillDriverOrDestination("s_nev", "s"); },
         "_varazslo_sofor",
         "soforok",
         1},
        {"destination page",
         [this] {
             company(kTax, true);
             // A company with a vehicle and one driver, so a third No passes over the driver page
             // to the destination page.
             sql(QStringLiteral("INSERT INTO soforok (s_c_adoszam, s_nev) VALUES ('%1', 'Sofor')").arg(kTax));
         },
         {enter, no, no, no},
         [this](QDialog&) { fillDriverOrDestination("u_cel", "u"); },
         "_varazslo_uticel",
         "uticelok",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        c.data();
        steps.assign(c.before.begin(), c.before.end());
        // The lambda holds c by reference. That is valid because run() returns within the same
        // iteration.
        steps.push_back([&](QDialog& d) {
            c.fill(d);
            key(Qt::Key_Escape);
        });
        run();
        EXPECT_EQ(visited.last(), c.lastPage);
        // One more page than the steps before it: Esc on the filled page ended the wizard rather
        // than opening another.
        EXPECT_EQ(visited.size(), qsizetype(c.before.size() + 1)); // Cancel ended the wizard
        EXPECT_EQ(count(QString::fromLatin1(c.table)), c.stored);
        EXPECT_FALSE(anyInserting());
    }
}

TEST_F(Wizard, NextOnTheVehiclePageWaitsForTheStartOdometer) {
    company(kTax, false);
    steps = {[&](QDialog&) { key(Qt::Key_Return); },
             [&](QDialog&) {
                 answerNo();
                 key(Qt::Key_Return);
             },
             [&](QDialog& d) {
                 // Everything is filled but the odometer, which stays 0.
                 fillVehicle(QStringLiteral("ABC-123"), QString());
                 EXPECT_FALSE(nextEnabled()); // the odometer shows 0
                 // Enter while Next waits leaves the page open and stores nothing.
                 key(Qt::Key_Return);
                 EXPECT_TRUE(d.isVisible());
                 EXPECT_EQ(count("gepjarmuvek"), 0);
                 type("p_kezdo_km", "5");
                 EXPECT_TRUE(nextEnabled());
                 // After the tick, unchecking the switch disables the amount input next to it.
                 w<QCheckBox>("p_egyeb_koltseg_b")->setChecked(false);
                 tick();
                 EXPECT_FALSE(w("p_egyeb_koltseg")->isEnabled());
                 key(Qt::Key_Return);
             }};
    run();
    // Four pages: the next page opened after the vehicle and was cancelled there. The stored
    // parameters keep the 5 km and the switch that was turned off.
    EXPECT_EQ(visited.size(), 4);
    EXPECT_EQ(count("gepjarmuparameterek WHERE p_kezdo_km = 5 AND p_egyeb_koltseg_b = 0"), 1);
}

TEST_F(Wizard, ADuplicateTaxNumberKeepsTheCompanyPageOpenWithItsMessage) {
    // The company exists already, so the page then asks whether to add another. Enter answers with
    // the focused igen.
    company(kTax, true);
    steps = {[&](QDialog&) { key(Qt::Key_Return); },
             [&](QDialog&) { key(Qt::Key_Return); }, // Yes: another company
             [&](QDialog& d) {
                 fillCompany(kTax);
                 key(Qt::Key_Return);
                 EXPECT_EQ(messages.shown.size(), 1u);
                 // Guarded, so an empty list fails on the size check above instead of reading
                 // back() of nothing.
                 EXPECT_EQ(messages.shown.empty() ? 0 : messages.shown.back().number, 10016);
                 EXPECT_TRUE(d.isVisible());
                 // The refused insert stays open while the page is shown. Only Esc cancels it, as
                 // the final anyInserting check shows.
                 EXPECT_EQ(dm->a_cegek.state(), db::State::Insert);
                 EXPECT_EQ(count("cegek"), 1);
                 key(Qt::Key_Escape);
             }};
    run();
    EXPECT_EQ(visited, (QStringList{"_varazslo", "_varazslo_ceg_uj", "_varazslo_ceg"}));
    EXPECT_EQ(count("cegek"), 1);
    EXPECT_FALSE(anyInserting());
}

TEST_F(Wizard, TheKeyRulesOfTheCompanyAndVehicleScreensApply) {
    // A tax number whose check digit does not match asks first; No keeps the page open, Yes stores it.
    // A plate of neither form is refused in words; the newer form, typed without its hyphen, is stored.
    steps = {[&](QDialog&) { key(Qt::Key_Return); },
             [&](QDialog& d) {
                 // A tax number typed in part keeps Next disabled. Enter then does nothing and
                 // asks nothing.
                 fillCompany("1234"); // a tax number typed in part: Next waits and nothing is asked
                 EXPECT_FALSE(nextEnabled());
                 key(Qt::Key_Return);
                 EXPECT_TRUE(messages.shown.empty());
                 EXPECT_TRUE(d.isVisible());
                 EXPECT_EQ(count("cegek"), 0);
                 // Typed after the 1234 already there, giving the digits 12345677142. Its check
                 // digit does not match, and it is stored as 12345677-1-42.
                 type("c_adoszam", "5677142");
                 // The question the next Enter raises is answered No, which keeps the page open.
                 // The following answer, Yes, lets it store the number.
                 messages.setNextAnswer(false);
                 key(Qt::Key_Return);
                 EXPECT_EQ(messages.shown.back().number, 10017);
                 EXPECT_EQ(messages.shown.back().kind, TMessageKind::mkQuestion);
                 EXPECT_TRUE(d.isVisible());
                 messages.setNextAnswer(true);
                 key(Qt::Key_Return);
             },
             [&](QDialog& d) {
                 fillVehicle(QStringLiteral("AB-12"));
                 key(Qt::Key_Return);
                 EXPECT_EQ(messages.shown.back().number, 10120);
                 EXPECT_TRUE(d.isVisible());
                 EXPECT_EQ(count("gepjarmuvek"), 0);
                 auto* plate = w<QLineEdit>("g_rendszam");
                 // Selecting all makes the typing replace the refused plate. "aabb 123" is stored
                 // as AA BB-123, with both the vehicle row and its parameter row.
                 plate->selectAll();
                 QTest::keyClicks(plate, "aabb 123"); // stored in its form
                 key(Qt::Key_Return);
             }};
    run();
    EXPECT_EQ(count("cegek WHERE c_adoszam = '12345677-1-42'"), 1);
    EXPECT_EQ(count("gepjarmuvek WHERE g_rendszam = 'AA BB-123'"), 1);
    EXPECT_EQ(count("gepjarmuparameterek WHERE p_g_rendszam = 'AA BB-123'"), 1);
}

TEST_F(Wizard, TheNormPreviewFollowsTheSwitchAndTheCapacity) {
    company(kTax, false);
    steps = {[&](QDialog&) { key(Qt::Key_Return); },
             [&](QDialog&) {
                 answerNo();
                 key(Qt::Key_Return);
             },
             [&](QDialog&) {
                 auto* label = w<TlfcLabel>("p_apeh_norma_b_");
                 tick();
                 // Before any capacity is typed, the preview shows a question mark in place of the
                 // norm.
                 EXPECT_EQ(label->text(), QStringLiteral("? l/ 100 km"));
                 fillVehicle(QStringLiteral("ABC-123"));
                 tick();
                 // the official norm with its decimals, as the totals use it (9.5, not 10)
                 const double official = OfficialNorm(2, 1600, OfficialNormDay(QDate::currentDate().year()));
                 EXPECT_DOUBLE_EQ(official, 9.5);
                 EXPECT_EQ(label->text(), NormText(official) + QStringLiteral(" l/ 100 km"));
                 EXPECT_TRUE(label->text().startsWith(QStringLiteral("9") + QLocale().decimalPoint() + "5 "));
                 w<QCheckBox>("p_apeh_norma_b")->setChecked(false);
                 // With the official norm switched off, the preview shows the 7 typed by
                 // fillVehicle. It is checked without a tick, so the label follows the checkbox
                 // directly.
                 EXPECT_EQ(label->text(), QStringLiteral("7 l/ 100 km"));
                 key(Qt::Key_Escape);
             }};
    run();
}

TEST_F(Wizard, EveryPageShowsItsTextsPictureAndButtons) {
    // The wizard is built but not run. Each of the ten pages is taken from Lap and shown on its
    // own.
    open();
    wizard = std::make_unique<T_varazslok>(*dm, nullptr);
    const char* entries[] = {"_varazslo_ceg", "_varazslo_gepjarmu", "_varazslo_sofor", "_varazslo_uticel"};
    for (int i = 0; i < 10; ++i) {
        T_varazslo_lap* p = wizard->Lap(VarazsloLap(i));
        ASSERT_NE(p, nullptr);
        SCOPED_TRACE(p->objectName().toStdString());
        p->show();
        EXPECT_EQ(p->size(), QSize(600, 400));
        EXPECT_FALSE(p->findChild<QTextBrowser*>("szoveg")->toPlainText().isEmpty());
        EXPECT_FALSE(p->findChild<QLabel*>("kep")->pixmap().isNull());
        EXPECT_EQ(p->findChild<TlfcButton*>("elore")->Caption(), GetLanguageText(50002));
        EXPECT_EQ(p->findChild<TlfcButton*>("megsem")->Caption(), GetLanguageText(50003));
        const bool entry = std::find_if(std::begin(entries), std::end(entries), [&](const char* e) {
                               return p->objectName() == QLatin1String(e);
                           }) != std::end(entries);
        // Only the four entry pages carry a Back button, and every other page must lack one.
        EXPECT_EQ(p->findChild<TlfcButton*>("vissza") != nullptr, entry);
        // Cancel hides the page and leaves no table inserting.
        p->findChild<TlfcButton*>("megsem")->Click();
        EXPECT_FALSE(p->isVisible());
        EXPECT_FALSE(anyInserting());
    }
}

TEST(WizardStatusLine, NamesTheFirstInputNextWaitsForAndCountsTheOthers) {
    using K = Kitoltes;
    // Maps each text constant to a short template, so the expected lines show the structure
    // without language texts. An unknown number gives an empty string.
    const auto text = [](int n) {
        switch (n) {
        case kSzovegUres:
            return QStringLiteral("empty: %1");
        case kSzovegNulla:
            return QStringLiteral("%1 is 0");
        case kSzovegHianyos:
            return QStringLiteral("%1 in part");
        case kSzovegMindenKesz:
            return QStringLiteral("done");
        case kSzovegEsMeg:
            return QStringLiteral("+%1");
        }
        return QString();
    };
    const struct {
        std::vector<KotelezoBevitel> inputs;
        QString line;
    } cases[] = {
        {{{"A", K::Kesz}, {"B", K::Kesz}}, "done"},
        {{}, "done"},
        {{{"A", K::Kesz}, {"B", K::Ures}}, "empty: B"},
        {{{"A", K::Ures}, {"B", K::Ures}, {"C", K::Kesz}, {"D", K::Nulla}}, "empty: A +2"},
        {{{"A", K::Kesz}, {"Km", K::Nulla}}, "Km is 0"},
        {{{"Tax", K::Hianyos}, {"Name", K::Ures}}, "Tax in part +1"},
    };
    // The first input not yet done is named with its own text, and every further such input is
    // counted. For example, A and B empty, C done and D at zero give "empty: A" and "+2" for B and
    // D. An empty list gives "done".
    for (const auto& c : cases)
        EXPECT_EQ(KitoltesSzoveg(c.inputs, text), c.line) << c.line.toStdString();
}

// The company question and the choice of company from the keyboard: igen, then the list, have the focus.
TEST_F(Wizard, TheCompanyQuestionAndTheChoiceFromTheKeyboard) {
    // Two companies, both with vehicles, so No on the company question leads to the choice of
    // company.
    company(kTax, true);
    company(kTax2, true);
    steps = {[&](QDialog&) { press(Qt::Key_Return); },
             [&](QDialog&) {
                 // Right moves from igen to nem. Return on the list then takes the current
                 // company, and the vehicle question that follows is cancelled.
                 press(Qt::Key_Right);
                 press(Qt::Key_Return);
             },
             [&](QDialog&) { press(Qt::Key_Return); }};
    run();
    EXPECT_EQ(visited, (QStringList{"_varazslo", "_varazslo_ceg_uj", "_varazslo_ceg_valaszt",
                                    "_varazslo_gepjarmu_uj"}));
    EXPECT_EQ(focusedOn, (QStringList{"elore", "igen", "lista", "igen"}));
}

// Enter presses Next unless the user has tabbed onto another button.
TEST_F(Wizard, EnterPressesTheButtonTheUserTabbedOnto) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        QStringList visited;
    };
    const std::vector<Case> cases{
        {"Tab from Next to Cancel on the welcome page",
         {[&](QDialog&) {
             // Tab moves from Next to Cancel, so Return cancels and only the welcome page is
             // visited.
             press(Qt::Key_Tab);
             EXPECT_EQ(here()->objectName(), "megsem");
             press(Qt::Key_Return);
         }},
         {"_varazslo"}},
        {"Shift+Tab from the tax number to Cancel, then past the waiting Next to Back on the company page",
         {[&](QDialog&) { press(Qt::Key_Return); },
          [&](QDialog&) {
              // Shift+Tab goes from the tax number to Cancel, then past the disabled Next to Back.
              // Return on Back reopens the welcome page, which is then cancelled.
              press(Qt::Key_Backtab);
              EXPECT_EQ(here()->objectName(), "megsem");
              press(Qt::Key_Backtab);
              EXPECT_EQ(here()->objectName(), "vissza");
              press(Qt::Key_Return);
          }},
         {"_varazslo", "_varazslo_ceg", "_varazslo"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        steps.assign(c.steps.begin(), c.steps.end());
        run();
        EXPECT_EQ(visited, c.visited);
    }
}

// Next waits while an input is empty, and the status line says which: in both languages.
TEST_F(Wizard, TheStatusLineNamesTheInputNextWaitsFor) {
    struct Shown {
        QString language, empty, odometer, done;
    };
    std::vector<Shown> shown;
    // Both languages are run on a fresh database. The language is changed after fresh(), since
    // SetUp reloads the startup language.
    for (const char* language : {"magyar", "english"}) {
        fresh();
        company(kTax, false);
        ASSERT_TRUE(Languages().ChangeLanguage(QLatin1String(language)));
        // The steps fill s by reference, and it is appended once run() returns.
        Shown s{QLatin1String(language), {}, {}, {}};
        steps = {[&](QDialog&) { key(Qt::Key_Return); },
                 [&](QDialog&) {
                     answerNo();
                     key(Qt::Key_Return);
                 },
                 [&](QDialog& d) {
                     auto* status = w<QLabel>("allapot");
                     EXPECT_FALSE(nextEnabled());
                     s.empty = status->text();
                     fillVehicle(QStringLiteral("ABC-123"), QString());
                     EXPECT_FALSE(nextEnabled());
                     s.odometer = status->text();
                     key(Qt::Key_Return);
                     EXPECT_TRUE(d.isVisible()); // Enter does nothing while Next waits ...
                     type("p_kezdo_km", "100");
                     EXPECT_TRUE(nextEnabled());
                     s.done = status->text();
                     key(Qt::Key_Escape); // ... and the line has said why
                 }};
        run();
        shown.push_back(s);
    }
    ASSERT_EQ(shown.size(), 2u);
    // The plate is named and five more inputs are counted, so the vehicle page waits for six.
    // After fillVehicle only the odometer is left, and it is reported at 0 with no count.
    EXPECT_EQ(shown[0].empty, QString::fromUtf8("Még üres: Rendszám (és még 5)"));
    EXPECT_EQ(shown[0].odometer, QString::fromUtf8("Kezdő km: nem lehet 0"));
    EXPECT_EQ(shown[0].done, QString::fromUtf8("Minden megvan: Enter = Tovább"));
    EXPECT_EQ(shown[1].empty, "Still empty: Plate (and 5 more)");
    EXPECT_EQ(shown[1].odometer, "Start km: must not be 0");
    EXPECT_EQ(shown[1].done, "All filled in: Enter = Next");
}

TEST_F(Wizard, TheCompanyPageSaysATaxNumberTypedInPartIsNotComplete) {
    steps = {[&](QDialog&) { key(Qt::Key_Return); },
             [&](QDialog&) {
                 auto* status = w<QLabel>("allapot");
                 tick();
                 // Tax number named and four more counted: five inputs, the same five that
                 // fillCompany fills.
                 EXPECT_EQ(status->text(), QString::fromUtf8("Még üres: Adószám (és még 4)"));
                 fillCompany("1234");
                 tick();
                 // With the other four filled, only the partial tax number is named, and nothing
                 // is counted after it.
                 EXPECT_EQ(status->text(), QString::fromUtf8("Adószám: még nem teljes"));
                 EXPECT_FALSE(nextEnabled());
                 key(Qt::Key_Escape);
             }};
    run();
}
