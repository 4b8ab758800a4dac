#include "DataModuleFixture.h"
#include "datastore/adatmappa.h"
#include "datastore/kmorak.h"
#include "engine/db/Statement.h"

namespace {
const QString kCompany = QStringLiteral("12345676-1-42");
const QString kPlate = QStringLiteral("ABC-123");
} // namespace

class Odometer : public DataModuleFixture {
protected:
    void SetUp() override {
        DataModuleFixture::SetUp();
        sql("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('12345676-1-42', 'Kft'), ('11111111-1-11', 'Bt')");
        sql("INSERT INTO gepjarmuvek (g_c_adoszam, g_rendszam) VALUES ('12345676-1-42', 'ABC-123'), "
            "('11111111-1-11', 'XYZ-999')");
        // 2025 starts at 10,000 km and has no closing reading yet; 2026 starts at 14,990 km
        sql("INSERT INTO gepjarmuparameterek (p_g_rendszam, p_ev, p_kezdo_km, p_zaro_km) VALUES "
            "('ABC-123', 2025, 10000, 0), ('ABC-123', 2026, 14990, 0)");
        open();
        dm->a_cegek.locate("c_adoszam", kCompany);
        dm->a_gepjarmuvek.locate("g_rendszam", kPlate);
    }
    void reading(int year, int month, qint64 km) { StoreMonthEndReading(*dm, kCompany, kPlate, year, month, km); }
    void trip(int year, int month, int km) {
        sql(QStringLiteral("INSERT INTO nyilvantartasok (n_c_adoszam, n_g_rendszam, n_ev, n_ho, n_nap, n_tavolsag) "
                           "VALUES ('12345676-1-42', 'ABC-123', %1, %2, 1, %3)")
                .arg(year)
                .arg(month)
                .arg(km));
    }
};

TEST_F(Odometer, TheMonthStartsWhereTheMonthBeforeEnded) {
    reading(2025, 3, 11000); // the first reading of 2025: its month starts at the year's start
    reading(2025, 4, 11500);
    reading(2025, 6, 12600); // May has none
    reading(2025, 12, 15000);
    reading(2026, 1, 15800);
    trip(2025, 3, 600);
    trip(2025, 4, 200);
    trip(2025, 4, 100);
    trip(2026, 1, 900);

    struct Case {
        int year, month;
        std::optional<qint64> start, end;
        qint64 business;
    };
    const Case cases[] = {
        {2025, 3, 10000, 11000, 600},      // from the yearly data
        {2025, 4, 11000, 11500, 300},      // from March
        {2025, 5, {}, {}, 0},              // no reading: no split, not a zero
        {2025, 6, {}, 12600, 0},           // May has none and March does: the start is unknown
        {2026, 1, 15000, 15800, 900},      // December's end, not the new year's start
        {2026, 2, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1-%2").arg(c.year).arg(c.month).toStdString());
        const OdometerSplit s = MonthOdometer(*dm, c.year, c.month);
        EXPECT_EQ(s.start, c.start);
        EXPECT_EQ(s.end, c.end);
        EXPECT_EQ(s.businessKm, c.business);
        EXPECT_EQ(s.known(), c.start.has_value() && c.end.has_value());
    }
    const OdometerSplit march = MonthOdometer(*dm, 2025, 3);
    EXPECT_EQ(march.odometerKm(), 1000);
    EXPECT_EQ(march.privateKm(), 400);
    EXPECT_EQ(march.share(), 60.0);
    EXPECT_FALSE(march.overrun());
    EXPECT_FALSE(MonthOdometer(*dm, 2025, 5).share().has_value());

    // more business km than the car drove: shown, with a negative private km
    const OdometerSplit jan = MonthOdometer(*dm, 2026, 1);
    EXPECT_TRUE(jan.overrun());
    EXPECT_EQ(jan.privateKm(), -100);
    EXPECT_EQ(jan.share(), 112.5);
}

TEST_F(Odometer, ReadingsAreReplacedRemovedAndRoundedShares) {
    reading(2025, 1, 10003);
    reading(2025, 1, 10007); // the month's one reading is replaced
    trip(2025, 1, 2);
    EXPECT_EQ(MonthEndReading(*dm, kCompany, kPlate, 2025, 1), 10007);
    EXPECT_EQ(MonthOdometer(*dm, 2025, 1).share(), 28.6); // 2 of 7 km
    StoreMonthEndReading(*dm, kCompany, kPlate, 2025, 1, std::nullopt);
    EXPECT_FALSE(MonthEndReading(*dm, kCompany, kPlate, 2025, 1).has_value());
    // an odometer that did not move has no share
    reading(2025, 1, 10000);
    EXPECT_TRUE(MonthOdometer(*dm, 2025, 1).known());
    EXPECT_FALSE(MonthOdometer(*dm, 2025, 1).share().has_value());
}

TEST_F(Odometer, TheYearFromItsReadingsOrItsLastMonth) {
    reading(2025, 2, 10800);
    reading(2025, 7, 13000);
    trip(2025, 2, 500);
    trip(2025, 9, 700); // after the last reading
    OdometerSplit y = YearOdometer(*dm, 2025);
    EXPECT_EQ(y.start, 10000);
    EXPECT_EQ(y.end, 13000);
    EXPECT_EQ(y.businessKm, 500);
    sql("UPDATE gepjarmuparameterek SET p_zaro_km = 16000 WHERE p_ev = 2025");
    y = YearOdometer(*dm, 2025);
    EXPECT_EQ(y.end, 16000);
    EXPECT_EQ(y.businessKm, 1200);
    EXPECT_EQ(y.privateKm(), 4800);
    EXPECT_EQ(y.share(), 20.0);
    EXPECT_FALSE(YearOdometer(*dm, 2024).known());
}

TEST_F(Odometer, DeletingACompanyOrAVehicleTakesItsReadings) {
    reading(2025, 1, 10100);
    StoreMonthEndReading(*dm, "11111111-1-11", "XYZ-999", 2025, 1, 500);
    auto readings = [&] {
        db::Statement st(dm->adatok.handle(), "SELECT COUNT(*) FROM kmorak");
        st.step();
        return st.columnInt64(0);
    };
    ASSERT_EQ(readings(), 2);
    DeleteVehicleWithYearlyData(*dm);
    EXPECT_EQ(readings(), 1);
    dm->a_cegek.locate("c_adoszam", "11111111-1-11");
    DeleteCompanyCascade(*dm);
    EXPECT_EQ(readings(), 0);
}

// A data folder of the version before: the readings' table is added, every row kept, once.
class SchemaUpgrade : public DataModuleFixture {
protected:
    void SetUp() override {
        DataModuleFixture::SetUp();
        sql("DROP TABLE kmorak");
        sql("DROP TABLE tankolasok");
        sql("DROP INDEX nyilvantartasok_megjegyzes");
        sql("UPDATE meta SET value='1' WHERE key='schema_version'");
        sql("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('12345676-1-42', 'Kft')");
        sql("INSERT INTO nyilvantartasok (n_c_adoszam, n_tavolsag) VALUES ('12345676-1-42', 42)");
    }
};

TEST_F(SchemaUpgrade, AnOlderFolderGainsTheTableOnceAndKeepsItsRows) {
    ASSERT_TRUE(reopen());
    EXPECT_TRUE(dm->adatok.hasTable("kmorak"));
    EXPECT_TRUE(dm->adatok.hasTable("tankolasok")); // and every later version's table
    EXPECT_EQ(SchemaVersion(dm->adatok), DeliveredSchema().version);
    EXPECT_EQ(value("SELECT COUNT(*) FROM cegek"), 1);
    EXPECT_EQ(value("SELECT n_tavolsag FROM nyilvantartasok"), 42);
    EXPECT_EQ(value("SELECT COUNT(*) FROM sqlite_master WHERE name IN ('ko_kulcs', 'nyilvantartasok_megjegyzes')"), 2);
    EXPECT_TRUE(db::checkOpenDatabase(dm->adatok, DeliveredSchema()).ok());
    const qint64 schemaCookie = value("PRAGMA schema_version");
    ASSERT_TRUE(reopen()); // the second start changes nothing
    EXPECT_EQ(value("PRAGMA schema_version"), schemaCookie);
}

TEST_F(SchemaUpgrade, AFailedStepLeavesTheFolderAsItWas) {
    sql("CREATE INDEX ko_kulcs ON cegek (c_nev)"); // the name the new index needs is taken
    ASSERT_TRUE(reopen());
    EXPECT_FALSE(UpgradeSchema(dm->adatok));
    EXPECT_FALSE(dm->adatok.hasTable("kmorak"));
    EXPECT_EQ(SchemaVersion(dm->adatok), 1);
    EXPECT_EQ(value("SELECT COUNT(*) FROM cegek"), 1);
}
