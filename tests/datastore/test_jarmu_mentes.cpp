/*
 * Checks that storing a vehicle being entered also writes its first yearly row, and that a failure
 * in either write leaves both tables as they were while the vehicle stays in Insert with its typed
 * values. The fixture seeds one company that already owns XYZ-999; newVehicle fills the vehicle
 * cursor, and each test then calls StoreVehicleWithFirstYear.
 */
#include "DataModuleFixture.h"

#include "engine/db/DbError.h"
#include "engine/db/Query.h"

// A new vehicle is stored together with its first yearly row, or not at all.
class VehicleWithFirstYear : public DataModuleFixture {
protected:
    void SetUp() override {
        DataModuleFixture::SetUp();
        sql("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('12345676-1-42', 'Ceg')");
        // XYZ-999 already belongs to the company, so the duplicate-plate case fails on the vehicle
        // write itself.
        sql("INSERT INTO gepjarmuvek (g_c_adoszam, g_rendszam) VALUES ('12345676-1-42', 'XYZ-999')");
        open();
    }
    // Leaves the vehicle cursor in Insert with only the company, plate and make set; nothing is
    // posted here.
    void newVehicle(const QString& plate) {
        db::Table& g = dm->a_gepjarmuvek;
        g.append();
        g.setValue("g_c_adoszam", "12345676-1-42");
        g.setValue("g_rendszam", plate);
        g.setValue("g_gyartmany", "Skoda");
    }
    qint64 count(const QString& from) {
        db::Query q(dm->adatok);
        q.setSql("SELECT COUNT(*) AS n FROM " + from);
        q.open();
        return q.asInteger("n");
    }
    // Read back by BothRowsAreStored as year 2026, starting km 12000, official-norm flag 0,
    // other-cost flag 1 and other cost 4.5.
    FirstYearValues values{2026, 12000, false, true, 4.5};
};

TEST_F(VehicleWithFirstYear, BothRowsAreStored) {
    newVehicle("ABC-123");
    StoreVehicleWithFirstYear(*dm, values);
    EXPECT_EQ(dm->a_gepjarmuvek.state(), db::State::Browse);
    EXPECT_EQ(dm->a_gepjarmuvek.asString("g_rendszam"), "ABC-123");
    EXPECT_EQ(
        count("gepjarmuparameterek WHERE p_g_rendszam = 'ABC-123' AND p_ev = 2026 AND p_kezdo_km = 12000 AND "
              "p_zaro_km IS NULL AND p_apeh_norma_b = 0 AND p_egyeb_koltseg_b = 1 AND p_egyeb_koltseg = 4.5 "
              "AND "
              "p_teli_szorzo_b = 0 AND p_teli_szorzo = 0"),
        1);
    EXPECT_EQ(dm->a_gepjarmuparameterek.recordCount(), 1);
}

TEST_F(VehicleWithFirstYear, AnErrorStoresNothingAndKeepsTheVehicleBeingEntered) {
    struct Case {
        const char* name;
        QString plate;
        bool yearlyRowFails;
    };
    const Case cases[] = {
        {"a plate the company has already", QStringLiteral("XYZ-999"), false},
        {"the yearly row refused after the vehicle was written", QStringLiteral("DEF-456"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A starting km of 12000 lies outside 0..100, so the yearly row is refused after the
        // vehicle was written; the vehicle count of 1 then shows that write was undone too.
        if (c.yearlyRowFails) dm->a_gepjarmuparameterek.setFieldLimits("p_kezdo_km", 0, 100);
        newVehicle(c.plate);
        EXPECT_THROW(StoreVehicleWithFirstYear(*dm, values), db::DbError);
        EXPECT_EQ(dm->a_gepjarmuvek.state(), db::State::Insert);
        EXPECT_EQ(dm->a_gepjarmuvek.asString("g_rendszam"), c.plate);
        EXPECT_EQ(dm->a_gepjarmuvek.asString("g_gyartmany"), "Skoda");
        EXPECT_EQ(count("gepjarmuvek"), 1);
        EXPECT_EQ(count("gepjarmuparameterek"), 0);
        dm->a_gepjarmuvek.cancel();
    }
}
