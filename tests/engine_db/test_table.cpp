#include "DbFixture.h"

#include "engine/db/DataSource.h"
#include "engine/db/DbError.h"

#include <QRegularExpression>
#include <utility>

using db::DataSource;
using db::DbError;
using db::State;
using db::Table;

namespace {

QStringList column(Table& t, const QString& field) {
    QStringList out;
    for (t.first(); !t.eof(); t.next())
        out << t.asString(field);
    return out;
}

} // namespace

class TableTest : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        exec("INSERT INTO ceg VALUES ('B','Beta'),('A','Alfa'),('C','Ceta')");
        exec("INSERT INTO auto (a_ceg, a_rsz, a_km) VALUES "
             "('A','AAA-111',10),('A','AAA-222',20),('B','BBB-111',30)");
        exec("INSERT INTO ut VALUES ('A','AAA-111',2024,5,'Gyor',100),('A','AAA-111',2024,3,'Pecs',50),"
             "('A','AAA-111',2023,1,'Eger',7),('A','AAA-222',2024,1,'Vac',1),('B','BBB-111',2024,1,'Szeged',"
             "2)");
        ceg.setIndexName("");
        autok.setIndexFieldNames("a_ceg");
        autok.setMaster(&ceg, "c_kod", "a_ceg");
        utak.setIndexFieldNames("u_ceg;u_rsz");
        utak.setMaster(&autok, "a_ceg;a_rsz", "u_ceg;u_rsz");
        ceg.open();
        autok.open();
        utak.open();
    }

    Table ceg{database, "ceg", "a_ceg"};
    Table autok{database, "auto", "a_auto"};
    Table utak{database, "ut", "a_ut"};
};

TEST_F(TableTest, DetailRowsFollowTheMasterThroughTwoLevels) {
    EXPECT_EQ(ceg.asString("c_kod"), "A"); // primary order
    EXPECT_EQ(autok.recordCount(), 2);
    EXPECT_EQ(autok.asString("a_rsz"), "AAA-111");
    EXPECT_EQ(column(utak, "u_hova"), (QStringList{"Gyor", "Pecs", "Eger"})); // storage order within the key

    autok.next();
    EXPECT_EQ(column(utak, "u_hova"), (QStringList{"Vac"}));

    ceg.locate("c_kod", "B");
    EXPECT_EQ(column(autok, "a_rsz"), (QStringList{"BBB-111"}));
    EXPECT_EQ(column(utak, "u_hova"), (QStringList{"Szeged"}));

    ceg.locate("c_kod", "C"); // a company with no vehicles: both details empty
    EXPECT_TRUE(autok.isEmpty());
    EXPECT_TRUE(utak.isEmpty());
    EXPECT_TRUE(utak.eof());
    EXPECT_FALSE(utak.locate("u_hova", "Szeged")); // locate sees only the master's rows
}

TEST_F(TableTest, PredicateAndSqlFiltersNarrowTheVisibleRows) {
    utak.setFilter([](const db::Record& r) { return r.asInteger("u_ev") == 2024; });
    utak.setFiltered(true);
    EXPECT_EQ(column(utak, "u_hova"), (QStringList{"Gyor", "Pecs"}));
    EXPECT_FALSE(utak.locate("u_hova", "Eger"));
    EXPECT_TRUE(utak.locate("u_hova", "Pecs"));
    EXPECT_EQ(utak.recNo(), 1);

    utak.setFilter(nullptr);
    utak.setSqlFilter("u_ev = :ev AND u_nap >= :nap");
    utak.setFilterParam("ev", 2024);
    utak.setFilterParam("nap", 4);
    utak.refresh();
    EXPECT_EQ(column(utak, "u_hova"), (QStringList{"Gyor"}));
    utak.setFiltered(false);
    EXPECT_EQ(utak.recordCount(), 3);
}

TEST_F(TableTest, LocateIsExactCaseSensitiveAndStaysPutWhenNotFound) {
    Table t(database, "ut");
    t.setIndexFieldNames("u_km");
    t.open();
    t.last();
    EXPECT_FALSE(t.locate("u_hova", "gyor"));
    EXPECT_EQ(t.asString("u_hova"), "Gyor"); // did not move (Gyor, 100 km, is last by km)
    EXPECT_TRUE(t.locate("u_ceg;u_rsz", QVariantList{"A", "AAA-222"}));
    EXPECT_EQ(t.asString("u_hova"), "Vac");
    EXPECT_TRUE(t.locate("u_km", QString("7"))); // text value against an integer field
    EXPECT_EQ(t.asString("u_hova"), "Eger");
    EXPECT_THROW(t.locate("u_hova;u_km", QVariantList{"x"}), DbError);
}

// A look-up prepared once is made again for what decides the visible rows and their order: the master's
// row, the filter, the order, a NULL searched for, a reopened connection.
TEST_F(TableTest, ARepeatedLocateFollowsMasterFilterOrderNullsAndReopening) {
    EXPECT_FALSE(utak.locate("u_hova", "Vac")); // AAA-222's
    autok.next();
    EXPECT_TRUE(utak.locate("u_hova", "Vac"));
    autok.first();
    EXPECT_FALSE(utak.locate("u_hova", "Vac"));

    utak.setSqlFilter("u_ev = :ev");
    utak.setFilterParam("ev", 2023);
    utak.setFiltered(true);
    EXPECT_FALSE(utak.locate("u_hova", "Pecs"));
    EXPECT_TRUE(utak.locate("u_hova", "Eger"));
    utak.setFiltered(false);
    EXPECT_TRUE(utak.locate("u_hova", "Pecs"));

    Table t(database, "ut");
    t.setIndexFieldNames("u_ceg;u_rsz");
    t.open();
    ASSERT_TRUE(t.locate("u_ceg", "A"));
    EXPECT_EQ(t.asString("u_hova"), "Gyor"); // the first of A by vehicle, then as stored
    t.setIndexFieldNames("u_km");
    ASSERT_TRUE(t.locate("u_ceg", "A"));
    EXPECT_EQ(t.asString("u_hova"), "Vac"); // the first of A by distance

    exec("INSERT INTO ut VALUES ('A','AAA-111',2024,9,NULL,3)");
    t.refresh();
    ASSERT_TRUE(t.locate("u_hova", QVariant()));
    EXPECT_EQ(t.asInteger("u_km"), 3);
    ASSERT_TRUE(t.locate("u_hova", "Pecs"));
    EXPECT_EQ(t.asInteger("u_km"), 50);
    ASSERT_TRUE(t.locate("u_hova;u_km", QVariantList{QVariant(), 3}));
    EXPECT_TRUE(t.isNull("u_hova"));

    database.close();
    database.open();
    t.open();
    ASSERT_TRUE(t.locate("u_hova", "Szeged"));
    EXPECT_EQ(t.asInteger("u_km"), 2);
    EXPECT_FALSE(t.locate("u_hova", "Nincs"));
    EXPECT_THROW(t.locate("u_nincs", "x"), DbError);
}

TEST_F(TableTest, AppendedRowsKeepIndexOrderThenStorageOrder) {
    Table t(database, "ut");
    t.setIndexFieldNames("u_nap");
    t.open();
    for (const char* hova : {"Elso", "Masodik"}) {
        t.append();
        t.setValue("u_nap", 3);
        t.setValue("u_hova", hova);
        t.post();
        EXPECT_EQ(t.asString("u_hova"), hova); // the cursor stays on the posted row
    }
    EXPECT_EQ(column(t, "u_hova"), (QStringList{"Eger", "Vac", "Szeged", "Pecs", "Elso", "Masodik", "Gyor"}));
    ASSERT_TRUE(t.locate("u_hova", "Elso"));
    t.edit();
    t.setValue("u_nap", 9); // a changed key moves the row, and the cursor stays on it
    t.post();
    EXPECT_EQ(t.recNo(), 6);
    EXPECT_EQ(t.asString("u_hova"), "Elso");
    t.edit();
    t.setValue("u_nap", QVariant()); // NULL sorts first
    t.post();
    EXPECT_EQ(t.recNo(), 0);
    EXPECT_EQ(column(t, "u_hova"), (QStringList{"Elso", "Eger", "Vac", "Szeged", "Pecs", "Masodik", "Gyor"}));
    Table fresh(database, "ut"); // the same order as a cursor that reads everything anew
    fresh.setIndexFieldNames("u_nap");
    fresh.open();
    EXPECT_EQ(column(fresh, "u_hova"), column(t, "u_hova"));
}

// A cursor of many rows finds positions through an index of its rows; appends, moved keys and deletions
// between searches must leave every row found at the place a fresh cursor gives it.
TEST_F(TableTest, SearchesInALargeCursorFindEveryRowWhereAFreshCursorHasIt) {
    Table t(database, "sor");
    t.open();
    auto appendName = [&t](const QString& name) {
        t.append();
        t.setValue("s_nev", name);
        t.post();
    };
    for (int i = 0; i < 100; ++i) appendName(QStringLiteral("n%1").arg(i));
    auto check = [&](const char* step) {
        SCOPED_TRACE(step);
        Table fresh(database, "sor");
        fresh.setIndexFieldNames(t.orderFields().join(';'));
        fresh.open();
        ASSERT_EQ(fresh.recordCount(), t.recordCount());
        for (fresh.first(); !fresh.eof(); fresh.next()) {
            const QString name = fresh.asString("s_nev");
            ASSERT_TRUE(t.locate("s_nev", name)) << name.toStdString();
            EXPECT_EQ(t.recNo(), fresh.recNo()) << name.toStdString();
        }
    };
    check("filled");
    appendName("last1"); // placed last: the index grows
    appendName("last2");
    check("appended");
    ASSERT_TRUE(t.locate("s_nev", "n50"));
    t.remove();
    appendName("after delete");
    check("deleted and appended");

    Table ordered(database, "sor");
    ordered.setIndexFieldNames("s_nev");
    ordered.open();
    ASSERT_TRUE(ordered.locate("s_nev", "n7"));
    ordered.append();
    ordered.setValue("s_nev", "a-first"); // placed before every row
    ordered.post();
    ordered.append();
    ordered.setValue("s_nev", "zz-last");
    ordered.post();
    ASSERT_TRUE(ordered.locate("s_nev", "n20"));
    ordered.edit();
    ordered.setValue("s_nev", "zzz"); // a changed key moves the row to the end
    ordered.post();
    Table fresh(database, "sor");
    fresh.setIndexFieldNames("s_nev");
    fresh.open();
    for (fresh.first(); !fresh.eof(); fresh.next()) {
        const QString name = fresh.asString("s_nev");
        ASSERT_TRUE(ordered.locate("s_nev", name)) << name.toStdString();
        EXPECT_EQ(ordered.recNo(), fresh.recNo()) << name.toStdString();
    }
}

TEST_F(TableTest, MovingOffPostsAModifiedRowAndCancelsAnUnmodifiedOne) {
    int before = autok.recordCount();
    autok.append(); // nothing typed: leaving cancels it
    EXPECT_EQ(autok.state(), State::Insert);
    EXPECT_EQ(autok.asString("a_ceg"), "A"); // link field comes from the master
    autok.first();
    EXPECT_EQ(autok.state(), State::Browse);
    EXPECT_EQ(autok.recordCount(), before);

    autok.append();
    autok.setValue("a_rsz", "NEW-001");
    autok.first();
    EXPECT_EQ(autok.recordCount(), before + 1);

    autok.edit();
    autok.setValue("a_km", 99);
    ceg.next(); // the master moving also posts the detail's edit
    ceg.first();
    ASSERT_TRUE(autok.locate("a_rsz", "AAA-111"));
    EXPECT_EQ(autok.asInteger("a_km"), 99);

    autok.edit();
    autok.setValue("a_km", 5);
    autok.cancel();
    EXPECT_EQ(autok.asInteger("a_km"), 99);
}

TEST_F(TableTest, DeleteMovesToTheNextRowOrThePreviousAtTheEnd) {
    Table t(database, "ceg");
    t.open();
    t.locate("c_kod", "B");
    t.remove();
    EXPECT_EQ(t.asString("c_kod"), "C");
    t.remove();
    EXPECT_EQ(t.asString("c_kod"), "A");
    t.remove();
    EXPECT_TRUE(t.isEmpty());
    EXPECT_THROW(t.remove(), DbError);
    t.append();
    t.remove(); // deleting an unsaved row only cancels it
    EXPECT_EQ(t.state(), State::Browse);
    EXPECT_TRUE(t.isEmpty());
}

TEST_F(TableTest, FailedPostKeepsTheRowAndItsState) {
    Table t(database, "ceg");
    t.open();
    t.append();
    t.setValue("c_kod", "A");
    t.setValue("c_nev", "Masodik A");
    EXPECT_THROW(t.post(), DbError);
    EXPECT_EQ(t.state(), State::Insert);
    EXPECT_TRUE(t.modified());
    EXPECT_EQ(t.asString("c_nev"), "Masodik A");
    t.setValue("c_kod", "D");
    t.post();
    EXPECT_EQ(t.recordCount(), 4);
    EXPECT_THROW(t.setValue("c_nev", "x"), DbError); // browse state
}

TEST_F(TableTest, FieldValuesConvertByType) {
    autok.edit();
    autok.setValue("a_km", "42");
    autok.setValue("a_norma", "6,5");
    autok.setValue("a_aktiv", true);
    autok.setValue("a_nap", QDate(2024, 2, 29));
    autok.setValue("a_rsz", "AAA-111");
    EXPECT_THROW(autok.setValue("a_km", "sok"), DbError);
    autok.post();
    autok.refresh();
    EXPECT_EQ(autok.asInteger("a_km"), 42);
    EXPECT_DOUBLE_EQ(autok.asFloat("a_norma"), 6.5);
    EXPECT_TRUE(autok.asBoolean("a_aktiv"));
    EXPECT_EQ(autok.asDate("a_nap"), QDate(2024, 2, 29));
    autok.edit();
    autok.setValue("a_norma", "");
    EXPECT_TRUE(autok.isNull("a_norma")); // empty is NULL
}

// Numbers outside a field's range are refused, never wrapped; the field keeps its value.
TEST_F(TableTest, OutOfRangeNumbersAreRefused) {
    autok.setFieldLimits("a_km", 0, 100000);
    autok.edit();
    struct Case {
        QVariant value;
        bool accepted;
    };
    const Case cases[] = {{"99999999999999999999", false},
                          {"2147483648", false},
                          {QVariant(qlonglong(1) << 40), false},
                          {QVariant(1e12), false},
                          {"-1", false},
                          {"100001", false},
                          {"100000", true},
                          {"0", true},
                          {" 1234 ", true}};
    for (const Case& c : cases) {
        autok.setValue("a_km", 77);
        if (c.accepted) {
            EXPECT_NO_THROW(autok.setValue("a_km", c.value)) << c.value.toString().toStdString();
            EXPECT_EQ(autok.asInteger("a_km"), c.value.toString().trimmed().toLongLong());
        } else {
            EXPECT_THROW(autok.setValue("a_km", c.value), DbError) << c.value.toString().toStdString();
            EXPECT_EQ(autok.asInteger("a_km"), 77);
        }
    }
    autok.cancel();
    // Without limits an integer field still takes only 32-bit values.
    utak.edit();
    EXPECT_THROW(utak.setValue("u_km", "2147483648"), DbError);
    EXPECT_THROW(utak.setValue("u_km", "-2147483649"), DbError);
    EXPECT_NO_THROW(utak.setValue("u_km", "2147483647"));
    utak.cancel();
    autok.edit();
    EXPECT_THROW(autok.setValue("a_norma", "1e999"), DbError);
    autok.cancel();
}

TEST_F(TableTest, AutoIncrementIdsAreNeverReused) {
    Table t(database, "sor");
    t.open();
    t.appendRecord({QVariant(), "egy"});
    t.appendRecord({QVariant(), "ketto"});
    EXPECT_EQ(t.asInteger("s_id"), 2);
    t.remove();
    t.appendRecord({QVariant(), "harom"});
    EXPECT_EQ(t.asInteger("s_id"), 3);
}

// Event order and nesting, as the trip-entry rules rely on them.
class EventLog : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        src.onDataChange = [this](int f) {
            const QString name = f < 0 ? "*" : utak.fieldName(f);
            log << "data:" + name;
            // a nested change: setting u_hova fills u_km at once
            if (name == "u_hova" && utak.state() != State::Browse) utak.setValue("u_km", 10);
        };
        src.onStateChange = [this] { log << "state"; };
        auto add = [this](Table::Handler& h, const QString& n) { h = [this, n](Table&) { log << n; }; };
        add(utak.beforeInsert, "beforeInsert");
        add(utak.afterInsert, "afterInsert");
        add(utak.beforePost, "beforePost");
        add(utak.afterPost, "afterPost");
        add(utak.beforeScroll, "beforeScroll");
        add(utak.afterScroll, "afterScroll");
        add(utak.beforeDelete, "beforeDelete");
        add(utak.afterDelete, "afterDelete");
        utak.onNewRecord = [this](Table& t) {
            log << "newRecord";
            t.setValue("u_nap", 1);
        };
    }
    DataSource src{&utak, "s_ut"};
    QStringList log;
};

TEST_F(EventLog, AppendEditPostFireInOrderWithNestedDataChange) {
    utak.append();
    EXPECT_EQ(log, (QStringList{"beforeInsert", "beforeScroll", "state", "newRecord", "data:u_nap", "data:*",
                                "afterInsert", "afterScroll"}));
    EXPECT_FALSE(utak.modified()); // defaults alone do not make the row modified
    log.clear();
    utak.setValue("u_hova", "Tata");
    EXPECT_EQ(log, (QStringList{"data:u_hova", "data:u_km"}));
    EXPECT_EQ(utak.asInteger("u_km"), 10);
    log.clear();
    utak.post();
    EXPECT_EQ(log, (QStringList{"beforePost", "state", "data:*", "afterPost"}));
    log.clear();
    utak.remove();
    EXPECT_EQ(log, (QStringList{"beforeDelete", "beforeScroll", "data:*", "afterDelete", "afterScroll"}));
}

// A bound control with typed text that is not in the field yet.
struct PendingInput : db::DataLink {
    Table& t;
    QString typed;
    explicit PendingInput(Table& table) : t(table) {}
    void dataChanged(int) override {}
    void stateChanged() override {}
    void updateData() override {
        if (!typed.isEmpty()) t.setValue("u_hova", std::exchange(typed, QString()));
    }
};

TEST_F(EventLog, PendingInputIsWrittenBeforeTheRowIsStoredOrLeft) {
    PendingInput input(utak);
    src.addLink(&input);
    utak.append();
    input.typed = "Tata";
    utak.post(); // written before the store
    EXPECT_TRUE(utak.locate("u_hova", "Tata"));
    utak.edit();
    input.typed = "Komarom";
    utak.first(); // leaving an unmodified row would cancel it: the pending text makes it modified
    EXPECT_TRUE(utak.locate("u_hova", "Komarom"));
    src.removeLink(&input);
}

TEST_F(EventLog, AppendRecordRunsRowEventsButNoFieldChanges) {
    utak.appendRecord({"A", "AAA-111", 2025, 2, "Komarom", 12});
    EXPECT_EQ(log, (QStringList{"beforeInsert", "beforeScroll", "state", "newRecord", "data:*", "afterInsert",
                                "afterScroll", "beforePost", "state", "data:*", "afterPost"}));
    EXPECT_EQ(utak.asString("u_hova"), "Komarom");
    EXPECT_EQ(utak.asInteger("u_nap"), 2); // the given value overwrote the new-record default
    EXPECT_EQ(utak.asInteger("u_km"), 12); // no nested rule ran
}

TEST_F(EventLog, DisabledControlsHoldBackNotificationsUntilReleased) {
    utak.disableControls();
    utak.disableControls();
    utak.append();
    utak.setValue("u_hova", "Tata");
    utak.post();
    utak.enableControls();
    EXPECT_FALSE(log.contains("state"));
    EXPECT_FALSE(log.contains("data:u_hova"));
    utak.enableControls();
    EXPECT_EQ(log.filter(QRegularExpression("^(state|data)")), (QStringList{"state", "data:*"}));
    EXPECT_TRUE(log.contains("beforePost")); // row events are not held back
}

// Closing the database with a detail row that cannot be stored gives the row up instead of failing.
TEST_F(TableTest, ClosingTheDatabaseNeverFailsOnAPendingRow) {
    autok.append();
    autok.setValue("a_rsz", "AAA-111"); // the key of a stored row
    EXPECT_NO_THROW(database.close());
    EXPECT_FALSE(autok.isActive());
    EXPECT_FALSE(ceg.isActive());
}

namespace {
struct Bound : db::DataLink {
    db::DataSource* source = nullptr;
    void dataChanged(int) override {}
    void stateChanged() override {}
    void sourceDestroyed() override { source = nullptr; }
    ~Bound() override {
        if (source) source->removeLink(this);
    }
};
} // namespace

// A control that outlives its data source is told, so it never reaches the destroyed source.
TEST_F(TableTest, LinksAreToldWhenTheirSourceGoes) {
    Bound control;
    {
        DataSource source(&autok);
        source.addLink(&control);
        control.source = &source;
    }
    EXPECT_EQ(control.source, nullptr);
}
