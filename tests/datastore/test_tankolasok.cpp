#include "DataModuleFixture.h"
#include "datastore/sema.h"
#include "datastore/tankolasok.h"
#include "engine/db/DbError.h"
#include "engine/db/FolderCheck.h"
#include "engine/db/Statement.h"

#include <cmath>

namespace {
const QString kCompany = QStringLiteral("12345676-1-42");
const QString kPlate = QStringLiteral("ABC-123");
} // namespace

class Refuelling : public DataModuleFixture {
protected:
    void SetUp() override {
        DataModuleFixture::SetUp();
        sql("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('12345676-1-42', 'Kft'), ('11111111-1-11', 'Bt')");
        // petrol (ESZ95), its own norm of 7.5 l/100 km in 2026
        sql("INSERT INTO gepjarmuvek (g_c_adoszam, g_rendszam, g_hengerurtartalom, g_norma, g_uzemanyag) "
            "VALUES "
            "('12345676-1-42', 'ABC-123', 1600, 7.5, 1), ('12345676-1-42', 'DEF-456', 1600, 7.5, 1), "
            "('11111111-1-11', 'XYZ-999', 1600, 7.5, 1)");
        sql("INSERT INTO gepjarmuparameterek (p_g_rendszam, p_ev, p_kezdo_km, p_apeh_norma_b) VALUES "
            "('ABC-123', 2026, 19000, 0)");
        // the price changes in the middle of March: the month's norm cost takes the first day's
        sql("INSERT INTO uzemanyagarak (ua_tol, ua_ig, ua_ESZ95) VALUES ('2026-01-01', '2026-01-31', 570), "
            "('2026-02-01', '2026-02-28', 580), ('2026-03-01', '2026-03-15', 600), ('2026-03-16', "
            "'2026-03-31', 650)");
        trip(1, 400);  // norm 30 l
        trip(2, 200);  // 15 l
        trip(3, 1000); // 75 l
        open();
        dm->a_cegek.locate("c_adoszam", kCompany);
        dm->a_gepjarmuvek.locate("g_rendszam", kPlate);
    }
    void trip(int month, int km) {
        sql(QStringLiteral(
                "INSERT INTO nyilvantartasok (n_c_adoszam, n_g_rendszam, n_ev, n_ho, n_nap, n_tavolsag, "
                "n_szorzo) VALUES ('12345676-1-42', 'ABC-123', 2026, %1, 1, %2, 0)")
                .arg(month)
                .arg(km));
    }
    void refuel(const QString& plate, const char* date, double litres, double amount, int fuel,
                std::optional<qint64> km = {}, const QString& receipt = {}) {
        db::Statement st(
            dm->adatok.handle(),
            "INSERT INTO tankolasok (ta_c_adoszam, ta_g_rendszam, ta_datum, ta_liter, ta_osszeg, "
            "ta_uzemanyag, ta_km, ta_bizonylat) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
        st.bind(1, plate == "XYZ-999" ? QStringLiteral("11111111-1-11") : kCompany);
        st.bind(2, plate);
        st.bind(3, QString::fromLatin1(date));
        st.bind(4, litres);
        st.bind(5, amount);
        st.bind(6, fuel);
        st.bind(7, km ? QVariant(*km) : QVariant());
        st.bind(8, receipt.isEmpty() ? QVariant() : QVariant(receipt));
        st.exec();
    }
    qint64 count(const QString& where) {
        db::Statement st(dm->adatok.handle(), "SELECT COUNT(*) FROM tankolasok WHERE " + where);
        return st.step() ? st.columnInt64(0) : -1;
    }
};

TEST_F(Refuelling, TheMonthIsSetAgainstTheNormAndTheYearCarriesTheDifference) {
    refuel(kPlate, "2026-02-03", 10, 5800, 1);
    refuel(kPlate, "2026-02-28", 28, 16240, 1); // filled on the last day: counts in February, carries on
    refuel(kPlate, "2026-03-02", 40, 24000, 1, 20000);
    refuel(kPlate, "2026-03-20", 35, 21350, 4, 20500); // diesel into a petrol car's log: flagged
    refuel(kPlate, "2026-03-31", 20, 13000, 1);        // after the last reading: not in the consumption
    refuel("DEF-456", "2026-03-10", 50, 30000, 1, 1);  // another vehicle's
    refuel(kPlate, "2026-04-01", 45, 27000, 1, 21000); // the next month's

    struct Case {
        int month;
        int refuellings, otherFuel;
        double bought, amount, norm, price, diff, diffFt, yearDiff, yearDiffFt;
        std::optional<double> real;
        bool over;
    };
    const Case cases[] = {
        {1, 0, 0, 0, 0, 30, 570, -30, -17100, -30, -17100, {}, false}, // nothing bought
        {2, 2, 0, 38, 22040, 15, 580, 23, 13340, -7, -3760, {}, true}, // over the norm, no readings
        {3, 3, 1, 95, 58350, 75, 600, 20, 12000, 13, 8240, 7.0, true}, // two readings: 35 l / 500 km
        {5, 0, 0, 0, 0, 0, 0, 0, 0, 58, 8240, {}, false}, // April bought 45 l at no price; May nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.month);
        const FuelReconciliation r = MonthRefuelling(*dm, 2026, c.month);
        float distance = 0, fuel = 0, cost = 0;
        MonthlyTotals(*dm, 2026, c.month, false, distance, fuel, cost);
        EXPECT_EQ(r.normLitres, double(fuel)); // the register's own figures
        EXPECT_EQ(r.normCost, double(cost));
        EXPECT_EQ(r.refuellings, c.refuellings);
        EXPECT_EQ(r.otherFuel, c.otherFuel);
        EXPECT_NEAR(r.boughtLitres, c.bought, 1e-9);
        EXPECT_NEAR(r.boughtAmount, c.amount, 1e-9);
        EXPECT_NEAR(r.normLitres, c.norm, 1e-4);
        EXPECT_EQ(r.officialPrice, c.price);
        EXPECT_NEAR(r.diffLitres(), c.diff, 1e-4);
        EXPECT_NEAR(r.diffForints(), c.diffFt, 1e-2);
        EXPECT_NEAR(r.yearDiffLitres, c.yearDiff, 1e-4);
        EXPECT_NEAR(r.yearDiffForints, c.yearDiffFt, 1e-2);
        EXPECT_EQ(r.realConsumption.has_value(), c.real.has_value());
        if (c.real && r.realConsumption) {
            EXPECT_NEAR(*r.realConsumption, *c.real, 1e-9);
        }
        EXPECT_EQ(r.overNorm(), c.over);
        EXPECT_EQ(r.averagePrice().has_value(), c.bought > 0);
    }
    EXPECT_NEAR(*MonthRefuelling(*dm, 2026, 3).averagePrice(), 58350.0 / 95.0, 1e-9);
    // the norm's own consumption over the month's km: 75 l on 1,000 km; none in a month without trips
    EXPECT_NEAR(*MonthRefuelling(*dm, 2026, 3).normConsumption(), 7.5, 1e-4);
    EXPECT_FALSE(MonthRefuelling(*dm, 2026, 5).normConsumption().has_value());
    EXPECT_EQ(MonthRefuelling(*dm, 2026, 1).yearRefuellings, 0);
    EXPECT_EQ(MonthRefuelling(*dm, 2026, 5).yearRefuellings, 6); // January to May, this vehicle's only
}

// What the refuelling screen stores: a date of its month, litres the table takes, an amount.
TEST_F(Refuelling, ARowIsCheckedAgainstTheMonthShown) {
    struct Case {
        QVariant date, litres, amount;
        RefuellingProblem problem;
    };
    const Case cases[] = {
        {QDate(2026, 3, 1), 40.5, 24000, RefuellingProblem::None},
        {QDate(2026, 3, 31), 2000, 0, RefuellingProblem::None}, // a free refuelling at the largest size
        {QVariant(), 40, 24000, RefuellingProblem::NoDate},
        {QDate(2026, 4, 1), 40, 24000, RefuellingProblem::OutsideMonth}, // a tank of the next month
        {QDate(2025, 3, 10), 40, 24000, RefuellingProblem::OutsideMonth}, // the same month a year before
        {QDate(2026, 3, 2), 0, 24000, RefuellingProblem::Litres},
        {QDate(2026, 3, 2), 2000.5, 24000, RefuellingProblem::Litres},
        {QDate(2026, 3, 2), QVariant(), 24000, RefuellingProblem::Litres},
        {QDate(2026, 3, 2), 40, -1, RefuellingProblem::Amount},
        {QDate(2026, 3, 2), 40, QVariant(), RefuellingProblem::Amount},
    };
    db::Table& t = dm->a_tankolasok;
    for (const Case& c : cases) {
        t.append();
        t.setValue("ta_datum", c.date);
        t.setValue("ta_liter", c.litres);
        t.setValue("ta_osszeg", c.amount);
        EXPECT_EQ(CheckRefuelling(t.record(), 2026, 3), c.problem) << int(&c - cases);
        t.cancel();
    }
}

TEST(RefuellingCheck, ANewRefuellingStartsTodayWithinTheMonthElseOnItsFirstDay) {
    EXPECT_EQ(DefaultRefuellingDate(2026, 12, QDate(2026, 12, 15)), QDate(2026, 12, 15));
    EXPECT_EQ(DefaultRefuellingDate(2026, 11, QDate(2026, 12, 15)), QDate(2026, 11, 1));
    EXPECT_EQ(DefaultRefuellingDate(2025, 12, QDate(2026, 12, 15)), QDate(2025, 12, 1));
}

TEST_F(Refuelling, TheCursorShowsTheVehiclesMonthInDateOrderAndReadingsOutsideItAreFound) {
    refuel(kPlate, "2026-03-20", 35, 21000, 1);
    refuel(kPlate, "2026-03-02", 40, 24000, 1);
    refuel(kPlate, "2026-04-01", 45, 27000, 1);
    refuel("DEF-456", "2026-03-10", 50, 30000, 1);
    ShowRefuellingMonth(*dm, 2026, 3);
    db::Table& t = dm->a_tankolasok;
    ASSERT_EQ(t.recordCount(), 2);
    t.first();
    EXPECT_EQ(t.asDate("ta_datum"), QDate(2026, 3, 2));
    t.next();
    EXPECT_EQ(t.asDate("ta_datum"), QDate(2026, 3, 20));
    ShowRefuellingMonth(*dm, 2026, 4);
    EXPECT_EQ(t.recordCount(), 1);

    // a new row belongs to the vehicle and takes its fuel
    t.append();
    EXPECT_EQ(t.asString("ta_g_rendszam"), kPlate);
    EXPECT_EQ(t.asString("ta_c_adoszam"), kCompany);
    EXPECT_EQ(t.asInteger("ta_uzemanyag"), 1);
    t.cancel();

    // March runs from the year's 19,000 km (no February reading) to 20,000
    sql("INSERT INTO kmorak VALUES ('12345676-1-42', 'ABC-123', 2026, 3, 20000)");
    struct Case {
        qint64 km;
        bool outside;
    };
    for (const Case& c : {Case{18999, true}, Case{19000, false}, Case{20000, false}, Case{20001, true}})
        EXPECT_EQ(ReadingOutsideMonth(*dm, kCompany, kPlate, 2026, 3, c.km), c.outside) << c.km;
    // no readings at all: nothing to compare with
    EXPECT_FALSE(ReadingOutsideMonth(*dm, kCompany, "DEF-456", 2026, 3, 1));
}

TEST_F(Refuelling, ASingleReadingOrReadingsWithoutKmGiveNoConsumption) {
    refuel(kPlate, "2026-03-02", 40, 24000, 1, 20000);
    refuel(kPlate, "2026-03-09", 30, 18000, 1);
    EXPECT_FALSE(MonthRefuelling(*dm, 2026, 3).realConsumption.has_value()); // one reading
    refuel(kPlate, "2026-03-20", 35, 21000, 1, 20000);
    EXPECT_FALSE(MonthRefuelling(*dm, 2026, 3).realConsumption.has_value()); // no km between them
    refuel(kPlate, "2026-03-25", 10, 6000, 1, 21000);
    // every refuelling after the first reading up to the last: 30 + 35 + 10 l over 1,000 km
    EXPECT_NEAR(*MonthRefuelling(*dm, 2026, 3).realConsumption, 7.5, 1e-9);
}

TEST_F(Refuelling, TheTableRefusesWhatCannotBeARefuelling) {
    refuel(kPlate, "2026-03-02", 40, 24000, 1, {}, "K-1");
    refuel(kPlate, "2026-03-03", 40, 24000, 1); // no receipt number, twice: both kept
    refuel(kPlate, "2026-03-04", 40, 24000, 1);
    refuel("DEF-456", "2026-03-02", 40, 24000, 1, {}, "K-1"); // another vehicle's receipt
    const struct {
        const char* what;
        double litres, amount;
        int fuel;
        QString receipt;
    } refused[] = {
        {"the same receipt again", 40, 24000, 1, "K-1"}, {"no litres", 0, 0, 1, {}},
        {"over 2,000 litres", 2000.5, 24000, 1, {}},     {"a negative amount", 40, -1, 1, {}},
        {"an unknown fuel", 40, 24000, 6, {}},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(refuel(kPlate, "2026-03-05", c.litres, c.amount, c.fuel, {}, c.receipt), db::DbError);
    }
    EXPECT_EQ(count("1"), 4);
}

TEST_F(Refuelling, DeletingAVehicleOrACompanyTakesItsRefuellings) {
    refuel(kPlate, "2026-03-02", 40, 24000, 1);
    refuel("DEF-456", "2026-03-02", 40, 24000, 1);
    refuel("XYZ-999", "2026-03-02", 40, 24000, 1);
    DeleteVehicleWithYearlyData(*dm);
    EXPECT_EQ(count("ta_g_rendszam='ABC-123'"), 0);
    EXPECT_EQ(count("1"), 2);
    dm->a_cegek.locate("c_adoszam", kCompany);
    DeleteCompanyCascade(*dm);
    EXPECT_EQ(count("ta_c_adoszam='12345676-1-42'"), 0);
    EXPECT_EQ(count("ta_g_rendszam='XYZ-999'"), 1);
}

// A data folder of the version before: the refuellings' table is added in place, once, every row kept.
class RefuellingUpgrade : public DataModuleFixture {
protected:
    void SetUp() override {
        DataModuleFixture::SetUp();
        sql("DROP TABLE tankolasok");
        sql("UPDATE meta SET value='2' WHERE key='schema_version'");
        sql("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('12345676-1-42', 'Kft')");
        sql("INSERT INTO kmorak (ko_c_adoszam, ko_g_rendszam, ko_ev, ko_ho, ko_zaro_km) VALUES "
            "('12345676-1-42', 'ABC-123', 2026, 3, 15000)");
    }
};

TEST_F(RefuellingUpgrade, AVersionTwoFolderGainsTheTableOnce) {
    ASSERT_TRUE(reopen());
    EXPECT_TRUE(dm->adatok.hasTable("tankolasok"));
    EXPECT_EQ(SchemaVersion(dm->adatok), 3);
    EXPECT_EQ(value("SELECT COUNT(*) FROM sqlite_master WHERE name IN ('ta_kulcs', 'ta_bizonylat')"), 2);
    EXPECT_EQ(value("SELECT ko_zaro_km FROM kmorak"), 15000);
    EXPECT_EQ(value("SELECT COUNT(*) FROM cegek"), 1);
    EXPECT_TRUE(db::checkOpenDatabase(dm->adatok, DeliveredSchema()).ok());
    const qint64 cookie = value("PRAGMA schema_version");
    ASSERT_TRUE(reopen());
    EXPECT_EQ(value("PRAGMA schema_version"), cookie);
}

TEST_F(RefuellingUpgrade, AFailedStepLeavesTheFolderAsItWas) {
    sql("CREATE INDEX ta_kulcs ON cegek (c_nev)"); // the name the new index needs is taken
    ASSERT_TRUE(reopen());
    EXPECT_FALSE(UpgradeSchema(dm->adatok));
    EXPECT_FALSE(dm->adatok.hasTable("tankolasok"));
    EXPECT_EQ(SchemaVersion(dm->adatok), 2);
    EXPECT_EQ(value("SELECT ko_zaro_km FROM kmorak"), 15000);
}

// Storing a batch (an import): a receipt the vehicle already holds, or one met earlier in the batch, is
// skipped; a refuelling without a fuel gets the vehicle's; a row the table refuses stores nothing at all.
TEST_F(Refuelling, ABatchSkipsStoredReceiptsAndStoresAllOrNothing) {
    refuel(kPlate, "2026-03-02", 40, 24000, 1, {}, "K-1");
    auto row = [](const QString& plate, const char* date, double litres, const QString& receipt,
                  std::optional<int> fuel = {}) {
        RefuellingRow t;
        t.company = plate == "XYZ-999" ? QStringLiteral("11111111-1-11") : kCompany;
        t.plate = plate;
        t.date = QDate::fromString(QString::fromLatin1(date), Qt::ISODate);
        t.litres = litres;
        t.amount = litres * 600;
        t.fuel = fuel;
        t.receipt = receipt;
        t.place = QStringLiteral("MOL Győr");
        return t;
    };
    const std::vector<RefuellingRow> batch{
        row(kPlate, "2026-03-03", 30, "K-1"),    // stored before
        row(kPlate, "2026-03-04", 31, "K-2"),    // new
        row(kPlate, "2026-03-05", 32, "K-2"),    // the same receipt again in the batch
        row("DEF-456", "2026-03-05", 33, "K-1"), // another vehicle's K-1
        row(kPlate, "2026-03-06", 34, {}),       // no receipt: always stored
        row(kPlate, "2026-03-07", 35, {}),       row("XYZ-999", "2026-03-08", 36, {}, 4), // its own fuel
    };
    std::vector<std::pair<int, int>> heard;
    const StoredRefuellings stored =
        StoreRefuellings(*dm, batch, [&heard](int done, int total) { heard.emplace_back(done, total); });
    EXPECT_EQ(stored.stored, 5);
    EXPECT_EQ(stored.skipped, 2);
    ASSERT_EQ(heard.size(), batch.size());
    EXPECT_EQ(heard.back(), std::make_pair(7, 7));
    EXPECT_EQ(count("ta_bizonylat='K-1'"), 2);
    EXPECT_EQ(count("ta_bizonylat='K-2' AND ta_liter=31"), 1);
    EXPECT_EQ(count("ta_uzemanyag=1 AND ta_hely='MOL Győr'"), 4); // the vehicle's fuel where none was given
    EXPECT_EQ(count("ta_g_rendszam='XYZ-999' AND ta_uzemanyag=4"), 1);

    // the same batch again adds nothing but the rows without a receipt
    EXPECT_EQ(StoreRefuellings(*dm, batch).stored, 3);

    const qint64 before = count("1");
    std::vector<RefuellingRow> bad{row(kPlate, "2026-04-01", 20, "K-9"),
                                   row(kPlate, "2026-04-02", 0, "K-10")};
    int done = -1;
    EXPECT_THROW(StoreRefuellings(*dm, bad, [&done](int n, int) { done = n; }), db::DbError);
    EXPECT_EQ(done, 1); // the second row failed
    EXPECT_EQ(count("1"), before);
}

TEST_F(Refuelling, ListsAVehiclesMonthInDateOrderOrWhatTheFiltersLeave) {
    refuel(kPlate, "2026-03-20", 35, 21000, 1, 20500, "K-3");
    refuel(kPlate, "2026-03-02", 40, 24000, 4, 20000, "K-1");
    refuel(kPlate, "2026-03-20", 10, 6000, 1, {}, "K-2"); // no reading: before the one with a reading
    refuel(kPlate, "2025-03-15", 30, 17000, 1);
    refuel(kPlate, "2026-04-01", 45, 27000, 1);
    refuel("DEF-456", "2026-03-10", 50, 30000, 1);
    refuel("XYZ-999", "2026-03-11", 20, 12000, 1);
    auto litres = [this](const QString& company, const QString& plate, int year, int month) {
        QList<double> l;
        for (const RefuellingRow& t : ListRefuellings(*dm, company, plate, year, month))
            l << t.litres;
        return l;
    };
    struct Case {
        const char* what;
        QString company, plate;
        int year, month;
        QList<double> litres;
    };
    const Case cases[] = {
        {"the vehicle's month", kCompany, kPlate, 2026, 3, {40, 10, 35}},
        {"its year", kCompany, kPlate, 2026, 0, {40, 10, 35, 45}},
        {"March of every year", kCompany, kPlate, 0, 3, {30, 40, 10, 35}},
        {"the company's month", kCompany, {}, 2026, 3, {40, 10, 35, 50}},
        {"every vehicle", {}, {}, 0, 0, {20, 30, 40, 10, 35, 45, 50}},
        {"an empty month", kCompany, kPlate, 2026, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(litres(c.company, c.plate, c.year, c.month), c.litres);
    }
    const std::vector<RefuellingRow> march = ListRefuellings(*dm, kCompany, kPlate, 2026, 3);
    ASSERT_EQ(march.size(), 3u);
    EXPECT_EQ(march[0].date, QDate(2026, 3, 2));
    EXPECT_EQ(march[0].fuel, 4);
    EXPECT_EQ(march[0].km, 20000);
    EXPECT_EQ(march[0].receipt, "K-1");
    EXPECT_FALSE(march[1].km.has_value());
    EXPECT_GT(march[0].id, 0);
    EXPECT_NEAR(*march[0].unitPrice(), 600, 1e-9);
}
