// The country's settlements: the list delivered beside the program, the delivered database filled from
// it, the Country list action on a data folder that has some of them, and the postcodes.
#include "DataModuleFixture.h"
#include "datastore/orszagos_lista.h"
#include "datastore/telepules_adatok.h"
#include "engine/db/Collation.h"
#include "engine/db/DbError.h"
#include "engine/db/Statement.h"

#include <QFile>
#include <QHash>

namespace {

const QString kGyor = QString::fromUtf8("Győr");

} // namespace

TEST(CountryListFile, RowsAreReadOrTheWholeFileIsRefused) {
    using P = CountryList::Problem;
    struct Case {
        const char* what;
        QByteArray content;
        P problem;
        int line;
        int rows;
    };
    const Case cases[] = {
        {"the delivered columns",
         "telepules;megye;ksh_kod;jogallas;iranyitoszamok\nAba;Fej\xC3\xA9r;17376;v;8127 8128\n", P::None, 0,
         1},
        {"a byte-order mark, CRLF lines, an empty line, columns in another order",
         "\xEF\xBB\xBFmegye;telepules\r\nPest;Acsa\r\n\r\nPest;Abony\r\n", P::None, 0, 2},
        {"no postcodes column: no postcodes", "telepules;megye\nTata;Kom\xC3\xA1rom-Esztergom\n", P::None, 0,
         1},
        {"a row without a county is kept", "telepules;megye\nTata;\n", P::None, 0, 1},
        {"no header at all", "", P::NoHeader, 1, 0},
        {"not the settlements' columns", "t_telepules;t_megye\nTata;K\n", P::NoHeader, 1, 0},
        {"a row without a name", "telepules;megye\nTata;K\n;Pest\n", P::BadRow, 3, 0},
        {"a postcode that is not four digits", "telepules;megye;iranyitoszamok\nTata;K;2890 289\n", P::BadRow,
         2, 0},
        {"a postcode that is not a number", "telepules;megye;iranyitoszamok\nTata;K;28a0\n", P::BadRow, 2, 0},
    };
    for (const Case& c : cases) {
        const CountryList l = ParseCountryList(c.content);
        EXPECT_EQ(l.problem, c.problem) << c.what;
        EXPECT_EQ(l.line, c.line) << c.what;
        EXPECT_EQ(l.settlements.size(), c.rows) << c.what;
    }
    const CountryList two =
        ParseCountryList("\xEF\xBB\xBFmegye;telepules\r\nPest;Acsa\r\n\r\nPest;Abony\r\n");
    ASSERT_EQ(two.settlements.size(), 2);
    EXPECT_EQ(two.settlements[0].telepules, "Acsa");
    EXPECT_EQ(two.settlements[1].megye, "Pest");
    const CountryList aba = ParseCountryList("telepules;megye;iranyitoszamok\nAba;Fej\xC3\xA9r;8128 8127\n");
    ASSERT_EQ(aba.settlements.size(), 1);
    EXPECT_EQ(aba.settlements[0].iranyitoszamok, (QList<int>{8127, 8128}));
    EXPECT_EQ(ReadCountryList(QStringLiteral("/nincs/ilyen/telepulesek.csv")).problem, P::Unreadable);
}

// The postcodes as a table: one settlement, a shared rural postcode, Budapest and its district, unknown.
TEST(Postcodes, APostcodeGivesItsSettlementsAndASettlementItsPostcodes) {
    const CountryList l = ReadCountryList(ProgramFolder::builtProgramDir() + "/telepulesek.csv");
    ASSERT_TRUE(l.ok());
    const PostcodeIndex p(l.settlements);
    struct Case {
        int postcode;
        QStringList settlements;
    };
    const Case cases[] = {
        {9021, {kGyor}},
        {7678, {"Abaliget", "Husztót", QString::fromUtf8("Kovácsszénája")}},
        {1011, {"Budapest", "Budapest 01. ker."}},
        {2941, {QString::fromUtf8("Ács")}},
        {1000, {}},
        {9999, {}},
    };
    for (const Case& c : cases) {
        QStringList got = p.settlements(c.postcode);
        EXPECT_EQ(got, c.settlements) << c.postcode;
    }
    EXPECT_EQ(p.postcodes(QString::fromUtf8("Ács")), QList<int>{2941});
    EXPECT_EQ(p.postcodes("Abaliget"), QList<int>{7678});
    EXPECT_EQ(p.postcodes(kGyor).size(), 15);
    EXPECT_TRUE(p.postcodes(kGyor).contains(9021));
    EXPECT_TRUE(p.postcodes("Sehol").isEmpty());
    EXPECT_TRUE(p.postcodes(QString::fromUtf8("győr")).isEmpty()); // exact names only
    EXPECT_TRUE(PostcodeIndex().isEmpty());
}

class CountryListFixture : public DataModuleFixture {
protected:
    struct Row {
        qint64 id;
        QString name, county;
    };
    QList<Row> settlements() {
        QList<Row> rows;
        db::Statement st(dm->adatok.handle(),
                         "SELECT t_id, t_telepules, t_megye FROM telepulesek ORDER BY t_id");
        while (st.step())
            rows << Row{st.columnInt64(0), st.column(1).toString(), st.column(2).toString()};
        return rows;
    }
    qint64 count(const QString& from) {
        db::Statement st(dm->adatok.handle(), "SELECT COUNT(*) FROM " + from);
        st.step();
        return st.columnInt64(0);
    }
};

// The delivered database holds every settlement of the list with its county, stored in alphabetical
// order, so that its storage order reads like a list.
TEST_F(CountryListFixture, TheDeliveredDatabaseHoldsTheWholeListInAlphabeticalOrder) {
    const CountryList list = ReadCountryList(CountryListFile());
    ASSERT_TRUE(list.ok());
    ASSERT_EQ(list.settlements.size(), 3178);
    const QList<Row> stored = settlements();
    ASSERT_EQ(stored.size(), list.settlements.size());
    QHash<QString, QString> county;
    for (const Row& r : stored)
        county.insert(r.name, r.county);
    for (const CountrySettlement& s : list.settlements) {
        ASSERT_TRUE(county.contains(s.telepules)) << s.telepules.toStdString();
        EXPECT_EQ(county.value(s.telepules), s.megye) << s.telepules.toStdString();
    }
    for (int i = 1; i < stored.size(); ++i)
        EXPECT_LT(db::compareHungarian(stored[i - 1].name, stored[i].name), 0)
            << stored[i - 1].name.toStdString() << " / " << stored[i].name.toStdString();
    EXPECT_EQ(stored.front().name, "Aba");
    EXPECT_EQ(stored.back().name, "Zsurk"); // not Ábrahámhegy, as byte order would have it
}

// A folder with a few settlements of its own (one renamed county, one not on the list) and distances
// between them: the rest is added, nothing stored changes, and a second run adds nothing.
TEST_F(CountryListFixture, CountryListAddsTheRestAndKeepsEveryStoredRow) {
    noSettlements();
    sql(QString::fromUtf8("INSERT INTO telepulesek (t_telepules, t_megye) VALUES ('Győr', 'Saját megye'),"
                          " ('Tanya', 'Pest'), ('Budapest', 'Budapest'), ('Ács', NULL)"));
    sql("DELETE FROM telepulesek WHERE t_telepules = 'Budapest'"); // a gap in the identifiers
    sql("INSERT INTO tavolsagok VALUES (1, 2, 12, NULL), (4, 1, 30, 1)");
    open();
    const QList<Row> before = settlements();
    T_telepules_adatok adatok(*dm);
    adatok.Megnyitas();
    ASSERT_EQ(adatok.a_telepulesek.recordCount(), 3);

    const T_telepules_adatok::OrszagosEredmeny first = adatok.OrszagosListaFelvetele(CountryListFile());
    EXPECT_EQ(first.problem, CountryList::Problem::None);
    EXPECT_EQ(first.felvett, 3178 - 2); // Győr and Ács were there
    const QList<Row> after = settlements();
    ASSERT_EQ(after.size(), 3178 + 1); // and Tanya stays
    for (int i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].id, before[i].id);
        EXPECT_EQ(after[i].name, before[i].name);
        EXPECT_EQ(after[i].county, before[i].county);
    }
    EXPECT_GT(after[before.size()].id, 4) << "a deleted identifier is not given again";
    EXPECT_EQ(count("tavolsagok WHERE v_t_id_a = 1 AND v_t_id_b = 2 AND v_tavolsag = 12"), 1);
    EXPECT_EQ(count("tavolsagok WHERE v_t_id_a = 4 AND v_t_id_b = 1 AND v_tavolsag = 30"), 1);
    EXPECT_EQ(count("tavolsagok"), 2);
    EXPECT_EQ(count("telepulesek WHERE t_telepules = 'Budapest' AND t_megye = 'Budapest'"), 1);
    // Both cursors show the new rows, alphabetically, and keep their place.
    EXPECT_EQ(adatok.a_telepulesek.recordCount(), 3178 + 1);
    EXPECT_EQ(adatok.a_telepulesek.recordAt(0).asString("t_telepules"), "Aba");
    EXPECT_EQ(dm->a_telepulesek.recordCount(), 3178 + 1);
    EXPECT_EQ(FindDistance(*dm, kGyor, "Tanya"), 12);

    const T_telepules_adatok::OrszagosEredmeny second = adatok.OrszagosListaFelvetele(CountryListFile());
    EXPECT_EQ(second.felvett, 0);
    EXPECT_EQ(count("telepulesek"), 3178 + 1);
}

// A list that cannot be read changes nothing and says why.
TEST_F(CountryListFixture, AnUnreadableListAddsNothing) {
    noSettlements();
    sql("INSERT INTO telepulesek (t_telepules) VALUES ('Tata')");
    open();
    T_telepules_adatok adatok(*dm);
    adatok.Megnyitas();
    QFile bad(folder.file("rossz.csv"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("telepules;megye;iranyitoszamok\nAba;Fejer;8127\nTata;Komarom;abc\n");
    bad.close();
    const T_telepules_adatok::OrszagosEredmeny e = adatok.OrszagosListaFelvetele(folder.file("rossz.csv"));
    EXPECT_EQ(e.problem, CountryList::Problem::BadRow);
    EXPECT_EQ(e.sor, 3);
    EXPECT_EQ(e.felvett, 0);
    EXPECT_EQ(count("telepulesek"), 1);
    EXPECT_EQ(adatok.OrszagosListaFelvetele(folder.file("nincs.csv")).problem,
              CountryList::Problem::Unreadable);
}

// The addition is one transaction: a failure part way leaves the table as it was.
TEST_F(CountryListFixture, AFailedAdditionLeavesTheTableAsItWas) {
    noSettlements();
    sql("INSERT INTO telepulesek (t_telepules) VALUES ('Tata')");
    // A trigger of the test refuses one name, after others have been written in the same transaction.
    sql("CREATE TRIGGER nem_kell BEFORE INSERT ON telepulesek WHEN NEW.t_telepules = 'Zsujta' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const CountryList list = ReadCountryList(CountryListFile());
    ASSERT_TRUE(list.ok());
    EXPECT_THROW(AddMissingSettlements(dm->adatok, list.settlements), db::DbError);
    EXPECT_EQ(count("telepulesek"), 1);
}
