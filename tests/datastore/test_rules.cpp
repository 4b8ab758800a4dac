/*
 * Tests the rules the data module applies while the register, round-trip and lookup cursors are
 * edited. The Rules fixture seeds one company, vehicle, driver, three settlements, a single known
 * distance, a station and two calendar days, then opens the module and registers stub options and
 * a stub screen. Each test drives a cursor with append, setValue and post and checks the defaults
 * filled in, the distances computed or learned, the rows stored beside the entry and the questions
 * shown through ScriptedMessages. The stubs expose plain fields, so a test can switch an option or
 * the screen's month and count refreshes.
 */
#include "DataModuleFixture.h"

#include "engine/db/DbError.h"
#include "engine/db/Query.h"
#include "services/lfcDialogs.h"

namespace {

// Screen stub: the module reads the register's year and month from Ev and Ho, so changing ho and
// calling NyilvantartasIdoszakValtozott moves the filter; refreshes counts calls to
// OsszesitesFrissitese.
struct RegisterScreen : I_nyilvantartas_kepernyo {
    int ev = 2024, ho = 6, refreshes = 0;
    int Ev() const override { return ev; }
    int Ho() const override { return ho; }
    void OsszesitesFrissitese() override { ++refreshes; }
};

// Options stub, all true by default: entries start as there and back, and new stations and
// destinations are stored without a question until a test switches them off.
struct Options : I_beallitasok {
    bool odaVissza = true, allomasok = true, celok = true;
    bool OdaVisszaAlapbol() const override { return odaVissza; }
    bool AllomasokKerdesNelkul() const override { return allomasok; }
    bool CelokKerdesNelkul() const override { return celok; }
};

} // namespace

class Rules : public DataModuleFixture {
protected:
    void SetUp() override {
        DataModuleFixture::SetUp();
        sql("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('11111111-1-11', 'Kft')");
        sql("INSERT INTO gepjarmuvek (g_c_adoszam, g_rendszam) VALUES ('11111111-1-11', 'ABC-123')");
        sql("INSERT INTO soforok (s_c_adoszam, s_nev) VALUES ('11111111-1-11', 'Kiss Anna')");
        // The settlements are inserted right after this, so the distance row (1, 2, 120) joins
        // Budapest and Győr, which later tests rely on as 120 km one way.
        noSettlements();
        sql("INSERT INTO telepulesek (t_telepules) VALUES ('Budapest'), ('Győr'), ('Tata')");
        sql("INSERT INTO tavolsagok VALUES (1, 2, 120, NULL)");
        sql("INSERT INTO allomasok VALUES ('11111111-1-11', 'ABC-123', 'Budapest')");
        // These two rows for June 1 and 2 are why a new June entry starts on day 3 and its date
        // becomes 2024-06-03.
        sql("INSERT INTO naptar VALUES ('2024-06-01', 0, NULL), ('2024-06-02', 0, NULL)");
        // Every row is inserted before open() so the cursors load them; rows added later need a
        // refresh, as some tests do.
        open();
        LoadCalendarYear(2024);
        dm->SetBeallitasok(&options);
        dm->SetNyilvantartasKepernyo(&screen);
    }
    void TearDown() override {
        // Unregistering before the base teardown keeps the tables' closing from calling the
        // screen.
        dm->SetNyilvantartasKepernyo(nullptr);
        DataModuleFixture::TearDown();
    }
    db::Table& ny() { return dm->a_nyilvantartas; }
    // The argument is pasted after FROM, so callers can pass a table followed by a WHERE clause.
    qint64 count(const QString& from) {
        db::Query q(dm->adatok);
        q.setSql("SELECT COUNT(*) AS n FROM " + from);
        q.open();
        return q.asInteger("n");
    }
    // Sets direction before the places, then posts, so the change rules fill the distance and the
    // save rule runs as for typed entries.
    void trip(const QString& from, const QString& to, bool odaVissza) {
        ny().append();
        ny().setValue("n_oda_vissza", odaVissza);
        ny().setValue("n_honnan", from);
        ny().setValue("n_hova", to);
        ny().post();
    }

    RegisterScreen screen;
    Options options;
    ScriptedMessages messages;
};

TEST_F(Rules, FirstEntryOfAMonthStartsOnTheFirstWorkingDayWithDefaults) {
    // Both option values are tried; cancel discards each new row so the second pass is again the
    // month's first entry.
    for (bool odaVissza : {true, false}) {
        options.odaVissza = odaVissza;
        ny().append();
        EXPECT_EQ(ny().asInteger("n_nap"), 3);
        EXPECT_EQ(ny().asString("n_honnan"), "");
        EXPECT_EQ(ny().asInteger("n_szorzo"), 0);
        EXPECT_EQ(ny().asBoolean("n_oda_vissza"), odaVissza);
        EXPECT_EQ(ny().asString("n_sofor"), "Kiss Anna"); // the only driver
        EXPECT_EQ(ny().asInteger("n_ev"), 2024);
        EXPECT_EQ(ny().asInteger("n_ho"), 6);
        EXPECT_EQ(ny().asString("n_g_rendszam"), "ABC-123");
        ny().cancel();
    }
    EXPECT_EQ(count("allomasok"), 1); // the empty "from" was not stored as a station
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Rules, WithTwoDriversTheDriverStaysEmpty) {
    sql("INSERT INTO soforok (s_c_adoszam, s_nev) VALUES ('11111111-1-11', 'Nagy Béla')");
    // Without refresh the drivers' cursor would not see the second driver and the default would
    // still be Kiss Anna.
    dm->a_soforok.refresh();
    ny().append();
    EXPECT_EQ(ny().asString("n_sofor"), "");
}

TEST_F(Rules, NextEntryCarriesOverFromTheLastOne) {
    // One way Budapest to Győr, then edited to day 4 and multiplier 10, which the next new row
    // must take over.
    trip("Budapest", QString::fromUtf8("Győr"), false);
    ny().edit();
    ny().setValue("n_nap", 4);
    ny().setValue("n_szorzo", 10);
    ny().post();
    ny().append();
    EXPECT_EQ(ny().asString("n_honnan"), QString::fromUtf8("Győr")); // one way: where it ended
    EXPECT_EQ(ny().asInteger("n_nap"), 4);
    EXPECT_EQ(ny().asInteger("n_szorzo"), 10);
    EXPECT_FALSE(ny().asBoolean("n_oda_vissza"));
    EXPECT_EQ(ny().asInteger("n_tavolsag"), 0); // Győr -> nothing yet
    ny().setValue("n_hova", "Budapest");
    EXPECT_EQ(ny().asInteger("n_tavolsag"), 120); // found in the other direction
    ny().setValue("n_oda_vissza", true);
    ny().post();
    ny().append();
    EXPECT_EQ(ny().asString("n_honnan"), QString::fromUtf8("Győr")); // there and back: where it started
    EXPECT_TRUE(ny().asBoolean("n_oda_vissza"));
}

// Trace: 120 is known, there and back gives 240; back to one way 120; a typed 15 turned to one way
// gives 7, the integer half.
TEST_F(Rules, ThereAndBackDoublesAndHalvesTheDistance) {
    ny().append();
    ny().setValue("n_oda_vissza", true);
    ny().setValue("n_honnan", "Budapest");
    ny().setValue("n_hova", QString::fromUtf8("Győr"));
    EXPECT_EQ(ny().asInteger("n_tavolsag"), 240);
    ny().setValue("n_oda_vissza", false);
    EXPECT_EQ(ny().asInteger("n_tavolsag"), 120);
    ny().setValue("n_oda_vissza", true);
    EXPECT_EQ(ny().asInteger("n_tavolsag"), 240);
    ny().setValue("n_tavolsag", 15);
    ny().setValue("n_oda_vissza", false);
    EXPECT_EQ(ny().asInteger("n_tavolsag"), 7);
}

TEST_F(Rules, SavingLearnsAnUnknownDistanceOnce) {
    ny().append();
    ny().setValue("n_oda_vissza", true);
    ny().setValue("n_honnan", "Budapest");
    ny().setValue("n_hova", "Tata");
    // A typed 241 there and back is learned as 120 one way, and the lookup also finds it from Tata
    // to Budapest.
    ny().setValue("n_tavolsag", 241);
    ny().post();
    EXPECT_EQ(FindDistance("Tata", "Budapest"), 120);
    EXPECT_EQ(ny().asDate("n_datum"), QDate(2024, 6, 3));
    trip("Budapest", "Tata", false);
    // Two rows: the seeded one and the one learned above.
    EXPECT_EQ(count("tavolsagok"), 2); // known now: nothing more is learned
    trip("Budapest", "Sehol", false);
    EXPECT_EQ(count("tavolsagok"), 2); // unknown settlement: nothing learned
}

TEST_F(Rules, DestinationSetsToAndRecomputesTheDistance) {
    // The destination's settlement is Győr, so picking it replaces the typed Tata as "to".
    sql("INSERT INTO uticelok VALUES ('11111111-1-11', 'ABC-123', 'Gyári iroda', NULL, 'Győr', NULL)");
    dm->a_uticelok.refresh();
    ny().append();
    ny().setValue("n_honnan", "Budapest");
    ny().setValue("n_hova", "Tata");
    ny().setValue("n_cel", QString::fromUtf8("Gyári iroda"));
    EXPECT_EQ(ny().asString("n_hova"), QString::fromUtf8("Győr"));
    // 240 because Options.odaVissza starts true.
    EXPECT_EQ(ny().asInteger("n_tavolsag"), 240); // there and back by default

    ny().cancel();
    ny().append(); // choosing Győr as "to" with no destination fills it from the company's destinations
    ny().setValue("n_hova", QString::fromUtf8("Győr"));
    EXPECT_EQ(ny().asString("n_cel"), QString::fromUtf8("Gyári iroda"));
}

TEST_F(Rules, NewStationsAndDestinationsAskWhenTheOptionIsOff) {
    // With both options off, an unknown place asks question 40010 before storing a station or
    // destination.
    options.allomasok = false;
    options.celok = false;
    messages.setNextAnswer(false);
    ny().append();
    ny().setValue("n_hova", "Tata"); // No: nothing stored
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.back().number, 40010);
    EXPECT_EQ(messages.shown.back().kind, TMessageKind::mkQuestion);
    EXPECT_TRUE(messages.shown.back().text.startsWith(QString::fromUtf8(
        "A megadott hely még nincs a cég állomásai között, vagy az úticél az úticélok között.")));
    EXPECT_EQ(count("allomasok"), 1);
    messages.setNextAnswer(true);
    ny().setValue("n_hova", "Tata"); // asked again; Yes stores it with company and plate
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(count("allomasok WHERE a_telepules = 'Tata' AND a_c_adoszam = '11111111-1-11' AND a_g_rendszam "
                    "= 'ABC-123'"),
              1);
    ny().setValue("n_hova", "Tata"); // a known station asks nothing
    EXPECT_EQ(messages.shown.size(), 2u);

    messages.setNextAnswer(true);
    // The new destination is stored with the current "to", Tata, and no postcode.
    ny().setValue("n_cel", "Raktár");
    ASSERT_EQ(messages.shown.size(), 3u);
    for (const TShownMessage& m : messages.shown) { // the same question for stations and destinations
        EXPECT_EQ(m.number, 40010);
        EXPECT_EQ(m.kind, TMessageKind::mkQuestion);
        EXPECT_EQ(m.text, messages.shown.front().text);
    }
    EXPECT_EQ(count("uticelok WHERE u_cel = 'Raktár' AND u_telepules = 'Tata' AND u_irsz IS NULL"), 1);
    ny().cancel(); // stored stations and destinations stay although the row is cancelled
    EXPECT_EQ(count("uticelok"), 1);

    // With the options on again, Szeged and Kikötő are stored and the count of shown messages
    // stays at three.
    options.allomasok = options.celok = true;
    ny().append();
    ny().setValue("n_honnan", "Szeged");
    ny().setValue("n_cel", "Kikötő");
    EXPECT_EQ(messages.shown.size(), 3u); // stored without asking
    EXPECT_EQ(count("allomasok WHERE a_telepules = 'Szeged'"), 1);
    EXPECT_EQ(count("uticelok WHERE u_cel = 'Kikötő'"), 1);
}

TEST_F(Rules, TheMonthFilterAndTotalsRefresh) {
    trip("Budapest", QString::fromUtf8("Győr"), false);
    // Moving the screen to July and announcing it empties the filtered register; the June entry
    // comes back when the month returns to 6.
    screen.ho = 7;
    dm->NyilvantartasIdoszakValtozott();
    EXPECT_TRUE(ny().isEmpty());
    const int before = screen.refreshes;
    ny().append(); // July 1st is a working day
    EXPECT_EQ(ny().asInteger("n_nap"), 1);
    EXPECT_EQ(ny().asString("n_honnan"), "");
    EXPECT_GT(screen.refreshes, before); // the state change refreshed the totals
    ny().cancel();
    screen.ho = 6;
    dm->NyilvantartasIdoszakValtozott();
    EXPECT_EQ(ny().recordCount(), 1);
}

TEST_F(Rules, RoundTripLegsFollowTheSameRulesWithoutDayOrDriver) {
    sql("INSERT INTO korutnevek (kn_c_adoszam, kn_nev) VALUES ('11111111-1-11', 'Heti kör')");
    dm->a_korutnevek.refresh();
    // Legs follow the register's rules: the only round trip name gives k_kn_id 1, there and back
    // starts true, and 120 doubles to 240.
    db::Table& k = dm->a_korutak;
    k.append();
    EXPECT_EQ(k.asInteger("k_kn_id"), 1);
    EXPECT_TRUE(k.asBoolean("k_oda_vissza"));
    k.setValue("k_honnan", "Budapest");
    k.setValue("k_hova", QString::fromUtf8("Győr"));
    EXPECT_EQ(k.asInteger("k_tavolsag"), 240);
    k.setValue("k_oda_vissza", false);
    k.post();
    k.append();
    EXPECT_EQ(k.asString("k_honnan"), QString::fromUtf8("Győr"));
    k.setValue("k_hova", "Tata");
    // Typed for the one-way leg Győr to Tata carried over from the previous leg, so 33 is learned
    // unchanged.
    k.setValue("k_tavolsag", 33);
    k.post();
    EXPECT_EQ(FindDistance(QString::fromUtf8("Győr"), "Tata"), 33);
}

TEST_F(Rules, AppendingAWholeRowBypassesTheChangeRules) {
    // Fields in table order: tax number, plate, year, month, day, then from Budapest, to Győr, one
    // way, distance 99.
    ny().appendRecord({"11111111-1-11", "ABC-123", 2024, 6, 5, QVariant(), "Budapest", QString::fromUtf8("Győr"),
                       QVariant(), false, 99});
    EXPECT_EQ(ny().asInteger("n_tavolsag"), 99);          // rule 1 did not overwrite it
    EXPECT_EQ(ny().asDate("n_datum"), QDate(2024, 6, 5)); // the save rule ran
    EXPECT_EQ(ny().asString("n_sofor"), "Kiss Anna");     // the new-row defaults ran
}

TEST_F(Rules, DistancesOutsideTheirRangeAreRefused) {
    ny().append();
    ny().setValue("n_tavolsag", 15);
    // Values the rules refuse: one too long for a 64-bit integer, 100001, a negative one and one
    // past the 32-bit range; each throws and leaves the earlier 15.
    for (const QVariant& bad :
         {QVariant("99999999999999999999"), QVariant(100001), QVariant(-5), QVariant("3000000000")}) {
        EXPECT_THROW(ny().setValue("n_tavolsag", bad), db::DbError) << bad.toString().toStdString();
        EXPECT_EQ(ny().asInteger("n_tavolsag"), 15);
    }
    ny().cancel();
    // The distances table refuses 200000 on its own, so only the seeded row remains.
    EXPECT_THROW(dm->a_tavolsagok.appendRecord({1, 3, 200000, false}), db::DbError);
    EXPECT_EQ(count("tavolsagok"), 1);
}

namespace {
// Round-trip screen stub that only counts refreshes, used to check that shutdown and the guard
// stop reaching it.
struct RoundTripScreen : I_korutak_kepernyo {
    int refreshes = 0;
    void OsszesitesFrissitese() override { ++refreshes; }
};
} // namespace

// Closing the tables fires the cursors' handlers: by then no screen may be reached.
TEST_F(Rules, ShutdownReachesNoRegisteredScreen) {
    RoundTripScreen legs;
    dm->SetKorutakKepernyo(&legs);
    trip("Budapest", "Tata", false);
    const int before = screen.refreshes, legsBefore = legs.refreshes;
    T_inditas lepesek;
    // Megszuntetes closes the tables; neither screen's refresh count may grow, and all three
    // registrations end up null.
    dm->Megszuntetes(lepesek);
    EXPECT_EQ(screen.refreshes, before);
    EXPECT_EQ(legs.refreshes, legsBefore);
    EXPECT_EQ(dm->NyilvantartasKepernyo(), nullptr);
    EXPECT_EQ(dm->KorutakKepernyo(), nullptr);
    EXPECT_EQ(dm->Beallitasok(), nullptr);
}

// A screen registered through the guard is let go when the guard goes, so a destroyed screen is never called.
TEST_F(Rules, TheRegistrationGuardUnregistersItsScreen) {
    RegisterScreen other;
    RoundTripScreen legs;
    Options otherOptions;
    {
        // One guard per kind of registration: register screen, round-trip screen and options, each
        // let go as its guard's scope ends.
        T_adatmodul_kapcsolat a(*dm, &other), b(*dm, &legs), c(*dm, &otherOptions);
        EXPECT_EQ(dm->NyilvantartasKepernyo(), &other);
        EXPECT_EQ(dm->KorutakKepernyo(), &legs);
        EXPECT_EQ(dm->Beallitasok(), &otherOptions);
    }
    EXPECT_EQ(dm->NyilvantartasKepernyo(), nullptr);
    EXPECT_EQ(dm->KorutakKepernyo(), nullptr);
    EXPECT_EQ(dm->Beallitasok(), nullptr);
    const int refreshes = other.refreshes;
    trip("Budapest", "Tata", false);
    // The post after the guards are gone fires the rules without reaching the released screen.
    EXPECT_EQ(other.refreshes, refreshes);
    // A guard whose screen was replaced meanwhile leaves the newer one registered.
    {
        T_adatmodul_kapcsolat a(*dm, &other);
        // The guard's destructor sees a different screen registered and leaves it in place.
        dm->SetNyilvantartasKepernyo(&screen);
    }
    EXPECT_EQ(dm->NyilvantartasKepernyo(), &screen);
}

// Round trips: the copy keeps every leg's values; the insertion enters the legs as they are on one day.
TEST_F(Rules, RoundTripsAreCopiedDeletedAndInsertedAsStored) {
    sql("INSERT INTO korutnevek (kn_c_adoszam, kn_nev) VALUES ('11111111-1-11', 'Heti túra')");
    // Legs of round trip 1: there and back 240 with destination Raktár, a typed 999 with
    // multiplier 15, and a plain 70.
    sql("INSERT INTO korutak VALUES (1, 'Budapest', 'Győr', 'Raktár', 240, 0, 1, 'a'),"
        " (1, 'Győr', 'Tata', NULL, 999, 15, 0, 'b'), (1, 'Tata', 'Budapest', NULL, 70, 0, 0, NULL)");
    dm->a_korutnevek.refresh();
    dm->a_korutak.refresh();
    ASSERT_EQ(dm->a_korutak.recordCount(), 3);

    // The copy appends " MÁSOLAT" to the name, takes the vehicle's plate and copies the three legs
    // under identifier 2 with their stored values.
    CopyRoundTrip(*dm);
    EXPECT_EQ(dm->a_korutnevek.asString("kn_nev"), QString::fromUtf8("Heti túra MÁSOLAT"));
    EXPECT_EQ(dm->a_korutnevek.asString("kn_g_rendszam"), "ABC-123");
    EXPECT_EQ(count("korutak WHERE k_kn_id = 2"), 3);
    EXPECT_EQ(count("korutak WHERE k_kn_id = 2 AND k_honnan = 'Győr' AND k_tavolsag = 999 AND k_szorzo = 15"), 1);
    EXPECT_EQ(count("korutak WHERE k_kn_id = 2 AND k_tavolsag = 240 AND k_oda_vissza = 1"), 1); // not doubled

    // Inserting on day 5: three entries as the legs are, with the carried-over driver.
    ASSERT_TRUE(dm->a_korutnevek.locate("kn_id", 1));
    // Returns the number of entries inserted; the legs keep their stored distances, so 240 is not
    // doubled again and 999 is kept.
    EXPECT_EQ(InsertRoundTripLegs(*dm, 5), 3);
    EXPECT_EQ(count("nyilvantartasok WHERE n_nap = 5 AND n_ev = 2024 AND n_ho = 6"), 3);
    EXPECT_EQ(count("nyilvantartasok WHERE n_hova = 'Tata' AND n_tavolsag = 999 AND n_szorzo = 15"), 1);
    EXPECT_EQ(count("nyilvantartasok WHERE n_tavolsag = 240 AND n_cel = 'Raktár' AND n_sofor = 'Kiss Anna'"), 1);
    EXPECT_EQ(count("nyilvantartasok WHERE n_datum = '2024-06-05'"), 3);

    // A leg that cannot be stored: none of the round trip's legs stays, and the cursor shows what is stored.
    sql("CREATE TRIGGER tilt BEFORE INSERT ON nyilvantartasok WHEN NEW.n_tavolsag = 70 BEGIN SELECT RAISE(ABORT, 'no'); END");
    EXPECT_THROW(InsertRoundTripLegs(*dm, 6), std::exception);
    sql("DROP TRIGGER tilt");
    EXPECT_EQ(count("nyilvantartasok WHERE n_nap = 6"), 0);
    // After the failure the register cursor is back in Browse and still holds only the three day-5
    // entries.
    EXPECT_EQ(dm->a_nyilvantartas.state(), db::State::Browse);
    EXPECT_EQ(dm->a_nyilvantartas.recordCount(), 3);

    // Deletes the current round trip, identifier 1 after the locate above, with its legs; the copy
    // and its three legs remain.
    DeleteRoundTripWithLegs(*dm);
    EXPECT_EQ(count("korutnevek"), 1);
    EXPECT_EQ(count("korutak"), 3);
    EXPECT_EQ(count("korutak WHERE k_kn_id = 1"), 0);
    // A round trip without legs inserts nothing.
    sql("INSERT INTO korutnevek (kn_c_adoszam, kn_nev) VALUES ('11111111-1-11', 'Üres')");
    dm->a_korutnevek.refresh();
    ASSERT_TRUE(dm->a_korutnevek.locate("kn_nev", QString::fromUtf8("Üres")));
    // A round trip with no legs makes InsertRoundTripLegs return 0.
    EXPECT_EQ(InsertRoundTripLegs(*dm, 1), 0);
}
