/*
 * Checks the companies screen. A table first drives CegekSzabalyok over screen facts. The
 * CompaniesScreen fixture then drives a live T_cegek by object name through New and discard, Save
 * with its confirmation, a wrong check digit, a repeated tax number, a half-typed masked tax
 * number, logo loading and removal, deleting a company with its dependent rows, and the company
 * chooser run as a modal window. Each question is answered by queuing setNextAnswer on the
 * scripted messages before the click that raises it, and each file dialog by queuing on files.
 */
#include "ScreenFixture.h"
#include "controls/TlfcButton.h"
#include "controls/TlfcwwDBEdit.h"
#include "controls/TlfcwwDBGrid.h"
#include "controls/TlfcwwDBImage.h"
#include "controls/TlfcwwDBLookupCombo.h"
#include "controls/TlfcwwDBSpinEdit.h"
#include "controls/lfcModal.h"
#include "engine/db/Query.h"
#include "screens/ceglista.h"
#include "screens/cegek.h"
#include "screens/gepjarmulista.h"
#include "screens/engedelyezes.h"
#include "services/lfcDialogs.h"
#include "services/lfcFileDialogs.h"
#include "services/nyelv_rutinok.h"

#include <QImage>
#include <QTest>

// The common rules of the standard buttons and the companies screen's own, as a table.
TEST(Enabling, CompaniesScreenRules) {
    using S = db::State;
    // The first three fields are the facts fed in; the rest are the expected flags, where torol
    // also stands for Print, keys for adoszamNev and address for cimLogo.
    struct Case {
        bool hasRow;
        S state;
        bool filled;
        bool grid, uj, ment, torol, keys, address;
    };
    // Read across, the stored-company row says: grid, New, Delete and the address are open, while
    // Save and the key inputs are closed.
    const Case cases[] = {
        {false, S::Browse, false, false, true, false, false, false, false}, // no company at all
        {true, S::Insert, false, true, false, false, true, true, true},    // new row, not yet filled
        {true, S::Insert, true, true, false, true, true, true, true},      // new row, filled
        {true, S::Browse, true, true, true, false, true, false, true},     // a stored company
        {true, S::Edit, true, true, false, true, true, false, true},       // its address being changed
        {true, S::Edit, false, true, false, false, true, false, true},     // a required input emptied
    };
    for (const Case& c : cases) {
        ScreenFacts f;
        f.hasRow = c.hasRow;
        f.state = c.state;
        f.requiredFilled = c.filled;
        const CegekEngedelyek e = CegekSzabalyok(f);
        // The case's index comes from the pointer difference, so a failure names its row; the
        // stored company gives 3.
        const int at = int(&c - cases);
        EXPECT_EQ(e.alap.grid, c.grid) << at;
        EXPECT_EQ(e.alap.uj, c.uj) << at;
        EXPECT_EQ(e.alap.ment, c.ment) << at;
        EXPECT_EQ(e.alap.torol, c.torol) << at;
        // Print is expected to follow Delete in every row, so the table has no column of its own
        // for it.
        EXPECT_EQ(e.alap.nyomtat, c.torol) << at;
        EXPECT_EQ(e.adoszamNev, c.keys) << at;
        EXPECT_EQ(e.cimLogo, c.address) << at;
    }
}

class CompaniesScreen : public ScreenFixture<T_cegek> {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // Two settlements for the settlement lookup; fill's partial 'Budap' finds Budapest among
        // them.
        sql("INSERT INTO telepulesek (t_telepules, t_megye) VALUES ('Budapest', 'Pest'), ('Győr', 'Győr-Moson-Sopron')");
    }
    // Types every input a new company needs. The settlement goes through the lookup, where Return
    // takes the entry matching the typed prefix, and the postcode 1111 later reads back as the
    // integer 1111.
    void fill(const QString& tax) {
        type("c_adoszam", tax);
        type("c_nev", "Proba Kft");
        type("c_irsz", "1111");
        auto* place = w<TlfcwwDBLookupCombo>("c_telepules");
        place->setFocus();
        QTest::keyClicks(place, "Budap");
        QTest::keyClick(place, Qt::Key_Return);
        type("c_utca", "Fo utca 1");
    }
    // Returns an empty string when nothing was shown, so comparing it with a message text also
    // fails when no message came at all.
    QString lastMessage() const { return messages.shown.empty() ? QString() : messages.shown.back().text; }
    // Message texts come from the loaded language by number, so the tests compare with that
    // number's text rather than with a literal.
    static QString text(int number) { return GetLanguageText(number); }

    // Answers the file dialog of logo_betolt; each test queues a cancel or a file name before the
    // click.
    ScriptedFileDialogs files;
};

TEST_F(CompaniesScreen, EmptyTableNewAndDiscard) {
    start();
    for (const char* name : {"cegek", "ment", "torol", "nyomtat", "c_adoszam", "c_nev", "c_irsz", "c_utca"})
        EXPECT_FALSE(enabled(name)) << name;
    EXPECT_TRUE(enabled("uj"));
    click("uj");
    EXPECT_EQ(dm->a_cegek.state(), db::State::Insert);
    for (const char* name : {"cegek", "torol", "c_adoszam", "c_nev", "c_irsz", "c_telepules", "c_utca", "logo_betolt"})
        EXPECT_TRUE(enabled(name)) << name;
    EXPECT_FALSE(enabled("uj"));
    EXPECT_FALSE(enabled("ment")); // nothing typed yet
    click("torol");                // a new row goes without a question
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(dm->a_cegek.state(), db::State::Browse);
    EXPECT_TRUE(dm->a_cegek.isEmpty());
}

TEST_F(CompaniesScreen, SaveAsksAndNoKeepsTheRowInInsert) {
    start();
    click("uj");
    fill("12345676-1-42");
    ASSERT_TRUE(enabled("ment"));
    // No to the save question 10015 keeps the row in Insert with nothing in the table; the same
    // click answered Yes then stores it.
    messages.setNextAnswer(false);
    click("ment");
    EXPECT_EQ(lastMessage(), text(10015));
    EXPECT_EQ(dm->a_cegek.state(), db::State::Insert);
    EXPECT_EQ(count("cegek"), 0);
    messages.setNextAnswer(true);
    click("ment");
    EXPECT_EQ(count("cegek"), 1);
    EXPECT_EQ(dm->a_cegek.asString("c_telepules"), "Budapest");
    EXPECT_EQ(dm->a_cegek.asInteger("c_irsz"), 1111);
    // A stored company: the key inputs are closed, the address open.
    EXPECT_FALSE(enabled("c_adoszam"));
    EXPECT_FALSE(enabled("c_nev"));
    EXPECT_TRUE(enabled("c_utca"));
}

TEST_F(CompaniesScreen, AWrongCheckDigitAsksFirstAndASecondTaxNumberIsNamed) {
    // A stored company whose tax number 12345676-1-42 has a correct check digit, so it serves
    // later as the duplicate.
    sql("INSERT INTO cegek (c_adoszam, c_nev, c_irsz, c_telepules, c_utca) VALUES ('12345676-1-42', 'Első', 1000,"
        " 'Budapest', 'Út 1')");
    start();
    click("uj");
    fill("12345678-1-42"); // check digit should be 6
    messages.setNextAnswer(false);
    click("ment");
    // Exactly one message: the check-digit question, answered No, stops before any further
    // question or save.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(lastMessage(), text(10017));
    EXPECT_EQ(messages.shown.back().kind, TMessageKind::mkQuestion); // Yes and No, Esc answers No
    EXPECT_EQ(dm->a_cegek.state(), db::State::Insert);

    // The same tax number as the stored one: the message says so in words; the row stays new.
    dm->a_cegek.setValue("c_adoszam", "12345676-1-42");
    messages.setNextAnswer(true);
    click("ment");
    EXPECT_EQ(lastMessage(), text(10016));
    EXPECT_EQ(messages.shown.back().kind, TMessageKind::mkError);
    EXPECT_EQ(dm->a_cegek.state(), db::State::Insert);
    EXPECT_EQ(count("cegek"), 1);
}

// A tax number typed only in part is no key: Save waits for the whole mask, and Save from its accelerator
// before the next tick stores nothing and asks nothing.
TEST_F(CompaniesScreen, AnIncompleteTaxNumberIsNeverStored) {
    start();
    click("uj");
    fill("1234");
    EXPECT_FALSE(enabled("ment"));
    // Called straight, not through click, so no timer tick updates the buttons first; the handler
    // itself has to leave a partial tax number alone.
    screen->mentClick();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(count("cegek"), 0);
    EXPECT_EQ(dm->a_cegek.state(), db::State::Insert);
    // '1234' and these seven digits make 12345676, 1 and 42, the mask's three groups.
    type("c_adoszam", "5676142"); // the rest of the mask; its hyphens come by themselves
    EXPECT_EQ(w<TlfcwwDBEdit>("c_adoszam")->text(), "12345676-1-42");
    ASSERT_TRUE(enabled("ment"));
    messages.setNextAnswer(true);
    click("ment");
    // count appends its argument after FROM, so a WHERE clause can ride along with the table name.
    EXPECT_EQ(count("cegek WHERE c_adoszam = '12345676-1-42'"), 1);
}

TEST_F(CompaniesScreen, LogoIsStoredAtOnceOrWithTheNextSave) {
    sql("INSERT INTO cegek (c_adoszam, c_nev, c_irsz, c_telepules, c_utca) VALUES ('12345676-1-42', 'Első', 1000,"
        " 'Budapest', 'Út 1')");
    // A 2000 by 800 half-transparent picture; its 5:2 shape reappears in the stored 250 by 100.
    QImage big(2000, 800, QImage::Format_ARGB32);
    big.fill(QColor(200, 30, 30, 128));
    const QString png = folder.file("logo.png");
    ASSERT_TRUE(big.save(png));
    // A .png name over plain text, so loading it as a picture fails and message 10019 is expected.
    const QString notAPicture = folder.file("szoveg.png");
    QFile f(notAPicture);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    start();

    files.setNextCancel();
    click("logo_betolt"); // cancelled: nothing changes
    EXPECT_EQ(dm->a_cegek.state(), db::State::Browse);
    EXPECT_EQ(count("cegek WHERE c_logo IS NOT NULL"), 0);

    files.setNextFileName(notAPicture);
    click("logo_betolt");
    EXPECT_EQ(lastMessage(), text(10019));
    EXPECT_EQ(count("cegek WHERE c_logo IS NOT NULL"), 0);

    files.setNextFileName(png); // an unchanged row: stored at once, scaled down, as a bitmap
    click("logo_betolt");
    EXPECT_EQ(dm->a_cegek.state(), db::State::Browse);
    ASSERT_EQ(count("cegek WHERE c_logo IS NOT NULL"), 1);
    const QByteArray stored = dm->a_cegek.value("c_logo").toByteArray();
    // 'BM' opens every BMP file, so the PNG was stored converted to a bitmap.
    EXPECT_TRUE(stored.startsWith("BM"));
    QImage back;
    ASSERT_TRUE(back.loadFromData(stored));
    // 2000 by 800 is divided by eight in both directions, so the shape is kept while it is scaled
    // down.
    EXPECT_EQ(back.size(), QSize(250, 100));
    EXPECT_TRUE(w<TlfcwwDBImage>("c_logo")->HasPicture());

    // While the address is being changed, removing the logo waits for Save.
    type("c_utca", "2");
    ASSERT_EQ(dm->a_cegek.state(), db::State::Edit);
    // Pushes the typed text into the row before the logo button acts, so the later Save writes the
    // street together with the removed logo.
    w<TlfcwwDBEdit>("c_utca")->CommitPending();
    click("logo_torol");
    EXPECT_EQ(dm->a_cegek.state(), db::State::Edit);
    EXPECT_EQ(count("cegek WHERE c_logo IS NOT NULL"), 1);
    click("ment");
    EXPECT_EQ(count("cegek WHERE c_logo IS NOT NULL"), 0);
    EXPECT_EQ(count("cegek WHERE c_utca = 'Út 12'"), 1);
}

TEST_F(CompaniesScreen, DeleteAsksAndRemovesTheCompanyWithItsRows) {
    // Only the second company has a vehicle and a record, so the delete must take them along while
    // the first company stays.
    sql("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('12345676-1-42', 'Első'), ('10000001-2-41', 'Második')");
    sql("INSERT INTO gepjarmuvek (g_c_adoszam, g_rendszam) VALUES ('10000001-2-41', 'ABC-123')");
    sql("INSERT INTO nyilvantartasok (n_c_adoszam, n_g_rendszam, n_ev, n_ho) VALUES ('10000001-2-41', 'ABC-123', 2024, 1)");
    start();
    ASSERT_TRUE(dm->a_cegek.locate("c_adoszam", "10000001-2-41"));
    messages.setNextAnswer(false);
    click("torol");
    EXPECT_EQ(lastMessage(), text(10014));
    EXPECT_EQ(count("cegek"), 2);
    messages.setNextAnswer(true);
    click("torol");
    EXPECT_EQ(count("cegek"), 1);
    EXPECT_EQ(count("gepjarmuvek"), 0);
    EXPECT_EQ(count("nyilvantartasok"), 0);
    // After the delete, the cursor stands on the remaining company.
    EXPECT_EQ(dm->a_cegek.asString("c_adoszam"), "12345676-1-42");
}

// Choosing is moving: the company moved to stays current however the chooser closes.
TEST_F(CompaniesScreen, ChooserKeepsTheCompanyMovedTo) {
    sql("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('12345676-1-42', 'Első'), ('10000001-2-41', 'Második')");
    // Opens the cursors only; the chooser runs on its own, without the companies screen.
    open();
    ASSERT_EQ(dm->a_cegek.asString("c_nev"), QString::fromUtf8("Második")); // by tax number
    T_ceglista chooser(*dm, nullptr);
    // Stands in for the user in the modal window: Down moves from Második to Első, then Escape
    // closes it, and the move is expected to last.
    SetModalHandler([](QDialog& d) {
        auto* list = d.findChild<TlfcwwDBGrid*>("lista");
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(&d, Qt::Key_Escape);
        return d.result();
    });
    RunModal(chooser);
    // Cleared at once, so a later modal window is not answered by this handler.
    SetModalHandler({});
    EXPECT_EQ(dm->a_cegek.asString("c_nev"), QString::fromUtf8("Első"));
}

// The choosers open on empty lists without harm; keys do nothing there.
TEST_F(CompaniesScreen, ChoosersOnEmptyLists) {
    open();
    T_ceglista companies(*dm, nullptr);
    T_gepjarmulista vehicles(*dm, nullptr);
    SetModalHandler([](QDialog& d) {
        auto* list = d.findChild<TlfcwwDBGrid*>("lista");
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Up);
        // Return on an empty list, after Down and Up there, must close the chooser without moving
        // either cursor.
        QTest::keyClick(&d, Qt::Key_Return);
        return d.result();
    });
    RunModal(companies);
    RunModal(vehicles);
    EXPECT_TRUE(dm->a_cegek.isEmpty());
    EXPECT_TRUE(dm->a_gepjarmuvek.isEmpty());
}
