// The printouts built headless from a small database with the delivered templates: bands and values.
#include "DataModuleFixture.h"
#include "datastore/kmorak.h"
#include "datastore/nyomtatvanyok.h"
#include "datastore/szamformatum.h"
#include "engine/db/Query.h"
#include "engine/report/Report.h"
#include "engine/report/ReportExport.h"
#include "services/datumformatum.h"
#include "services/nyelv_rutinok.h"

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
// Tax number of the first company inserted in SetUp, the one that owns both vehicles and all
// register rows; current() locates the company by it.
const QString kC1 = QStringLiteral("12345676-1-42");
// Tax number of the second company, which has no vehicles; SetUp inserts it with no postcode and
// no street.
const QString kC2 = QStringLiteral("11111111-1-11");

// The names of the report's bands in order.
QStringList BandNames(const report::Report& r) {
    // Lists one name per band, duplicates included, so tests can check for names with contains()
    // or read the last band's name.
    QStringList names;
    for (int i = 0; i < r.BandCount(); ++i)
        names << r.Band(i).name;
    return names;
}

// Band numbers of the bands of that name that start a group (the template may hold several of one name).
QList<int> GroupStarts(const report::Report& r, const QString& name) {
    QList<int> starts;
    // A band starts a group when it is band 0 or the band before it has another name. For the
    // names [a, b, b, c, b], the starts of b are 1 and 4, so a run of rows counts once.
    for (int i = 0; i < r.BandCount(); ++i)
        if (r.Band(i).name == name && (i == 0 || r.Band(i - 1).name != name)) starts << i;
    return starts;
}

QString CellText(const report::Report& r, int band, int cell) {
    // The cell number is the cell's position in the band as laid out by the template, so these
    // reads depend on the delivered templates' column order.
    return r.Band(band).cells.at(size_t(cell)).text;
}

bool BandShows(const report::Report& r, int band, const QString& text) {
    // Matches a substring of any cell in the band, so a heading or label that wraps the expected
    // text still counts.
    for (const report::ReportCell& c : r.Band(band).cells)
        if (c.text.contains(text)) return true;
    return false;
}
} // namespace

// The norm as every screen and printout shows it: with its decimals (at most two, no trailing zeros), in
// the numbers of the language.
TEST(NormText, DecimalsAsTheyAreInTheLanguagesNumbers) {
    // Both locales are passed explicitly, so these cases do not depend on the number format chosen
    // in a fixture.
    const QLocale hu(QLocale::Hungarian, QLocale::Hungary), en(QLocale::English, QLocale::UnitedKingdom);
    struct Case {
        double norm;
        const char* hu;
        const char* en;
    };
    // 7.256 rounds to two decimals (7,26), whole values lose their decimals (10.0 gives "10"), and
    // zero gives "0", not an empty text.
    const Case cases[] = {{9.5, "9,5", "9.5"},     {10.0, "10", "10"}, {6.7, "6,7", "6.7"},
                          {7.25, "7,25", "7.25"},  {5.0, "5", "5"},    {13.3, "13,3", "13.3"},
                          {7.256, "7,26", "7.26"}, {0.0, "0", "0"}};
    for (const Case& c : cases) {
        EXPECT_EQ(NormText(c.norm, hu), QString::fromLatin1(c.hu)) << c.norm;
        EXPECT_EQ(NormText(c.norm, en), QString::fromLatin1(c.en)) << c.norm;
    }
}

// Fixture with two companies, two vehicles of the first one, two fuel price periods and six
// register rows for ABC-123 from November 2001 to February 2002; each test opens the data itself
// with open() after any extra SQL.
class Printouts : public DataModuleFixture {
protected:
    void SetUp() override {
        DataModuleFixture::SetUp();
        // Runs before the inserts so that texts built later (dates such as "2001.11.05." and
        // decimal commas) follow the language, as the expectations below assume.
        SetNumberFormat(); // the numbers and dates of the language, as at start-up
        sql("INSERT INTO cegek (c_adoszam, c_nev, c_irsz, c_telepules, c_utca) VALUES "
            "('12345676-1-42', 'Próba Kft', 1111, 'Budapest', 'Fő utca 1'), "
            "('11111111-1-11', 'Második Bt', NULL, 'Győr', NULL)");
        sql("INSERT INTO gepjarmuvek VALUES ('12345676-1-42', 'ABC-123', 'személygépkocsi', 'Opel', 'Astra', "
            "1600, "
            "7.5, 1), ('12345676-1-42', 'DEF-456', 'kisteher', 'Ford', 'Transit', 2400, 6.5, 4)");
        // The price period changes on 15 November, so November rows on either side of that day see
        // different prices; the totals tests use the price of the 1st.
        sql("INSERT INTO uzemanyagarak (ua_tol, ua_ig, ua_ESZ95, ua_gazolaj) VALUES "
            "('2001-10-01', '2001-11-14', 250, 240), ('2001-11-15', '2002-12-31', 300, 280)");
        // Entered out of order: the printout lists them by day, then as entered.
        entry(2001, 11, 5, "Aszód", "Budapest", true, 30, 0, "első");
        // The Cegléd row has an earlier day than the Aszód row entered before it, which lets the
        // order test see sorting by day.
        entry(2001, 11, 3, "Budapest", "Cegléd", false, 70, 0, "");
        entry(2001, 11, 5, "Budapest", "Vác", false, 50, 10, "második");
        entry(2001, 12, 1, "Budapest", "Gödöllő", false, 30, 0, "");
        entry(2002, 1, 2, "Budapest", "Szeged", false, 170, 0, "");
        entry(2002, 2, 4, "Budapest", "Pécs", false, 200, 0, "");
    }
    void TearDown() override {
        // Clears the date format the tests set, before the base fixture tears down.
        SetDateFormat(QString());
        DataModuleFixture::TearDown();
    }
    void entry(int y, int m, int d, const char* from, const char* to, bool back, int km, int pct,
               const char* note) {
        // Each single .arg() fills the lowest-numbered marker still in the string, and the
        // three-string .arg() fills the next three, so the note given last lands in %10 only after
        // %1 to %9 are gone.
        sql(QStringLiteral(
                "INSERT INTO nyilvantartasok (n_c_adoszam, n_g_rendszam, n_ev, n_ho, n_nap, n_datum, "
                "n_honnan, n_hova, n_oda_vissza, n_tavolsag, n_szorzo, n_sofor, n_megjegyzes) VALUES "
                "('12345676-1-42', 'ABC-123', %1, %2, %3, '%4', '%5', '%6', %7, %8, %9, 'Kiss Pál', '%10')")
                .arg(y)
                .arg(m)
                .arg(d)
                .arg(QDate(y, m, d).toString(Qt::ISODate), QString::fromUtf8(from), QString::fromUtf8(to))
                .arg(back ? 1 : 0)
                .arg(km)
                .arg(pct)
                .arg(QString::fromUtf8(note)));
    }
    void current(const QString& company, const QString& plate = QString()) {
        // locate() moves the table's current row, and the report functions read the current
        // company and vehicle from there. A failed ASSERT ends only this helper, not the calling
        // test.
        ASSERT_TRUE(dm->a_cegek.locate("c_adoszam", company));
        if (!plate.isEmpty()) {
            ASSERT_TRUE(dm->a_gepjarmuvek.locate("g_rendszam", plate));
        }
    }
    // A report with the delivered template of that name.
    void start(report::Report& r, const char* name) {
        // The last argument is the printing date;
        // EmptyFieldsLeaveNoPunctuationAndDatesAreTheLanguages reads it back as "2026.12.15." in
        // the nyomtatva value.
        ASSERT_TRUE(JelentesInditasa(r, QLatin1String(name), QStringLiteral("próba"), QDate(2026, 12, 15)))
            << r.Error().Describe().toStdString();
    }
    void month(report::Report& r, int y, int m, bool szorzo = true, bool osszesites = true,
               bool sofor = false) {
        start(r, "nyilvantartas");
        // The selection's field order differs from the parameters: first and last year and month,
        // then sofor, osszesites and szorzo. A single month gets the same year and month twice.
        NyilvantartasValasztas v{y, m, y, m, sofor, osszesites, szorzo};
        NyilvantartasJelentes(*dm, r, v);
    }
};

TEST_F(Printouts, FieldsGoOverByType) {
    // With this yearly row for ABC-123, p_zaro_km stays NULL, p_egyeb_koltseg is 2.5, and one
    // boolean is 1 and another 0, giving one value of each kind to check.
    sql("INSERT INTO gepjarmuparameterek VALUES ('ABC-123', 2001, 1000, NULL, 1, 0, 2.5, 1, 10)");
    QImage logo(8, 4, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    // The picture is stored as BMP bytes and bound as a query parameter, because a blob cannot be
    // written in a plain SQL string.
    logo.save(&buffer, "BMP");
    db::Query q(dm->adatok);
    q.setSql(QStringLiteral("UPDATE cegek SET c_logo=:logo WHERE c_adoszam='12345676-1-42'"));
    q.setParam("logo", bmp);
    q.execSql();
    open();
    current(kC1, QStringLiteral("ABC-123"));
    report::Report r;
    // mezok_atadasa copies the current row of each table into the report's named values, so which
    // row is current (set by current()) decides the values read below.
    mezok_atadasa(dm->a_cegek, r);
    mezok_atadasa(dm->a_gepjarmuvek, r);
    mezok_atadasa(dm->a_gepjarmuparameterek, r);
    struct Case {
        const char* name;
        QString text;
    };
    const Case cases[] = {
        {"c_nev", QStringLiteral("Próba Kft")}, // text
        {"c_irsz", QStringLiteral("1111")},     // integer
        {"g_norma", QStringLiteral("7,50")},    // float: two decimals, in the language's numbers
        {"p_egyeb_koltseg", QStringLiteral("2,50")},
        {"p_apeh_norma_b", QStringLiteral("igen")}, // booleans
        {"p_egyeb_koltseg_b", QStringLiteral("nem")},
        {"p_zaro_km", QString()}, // empty stays empty
        {"c_logo", QString()},    // a picture has no text
    };
    for (const Case& c : cases)
        EXPECT_EQ(r.Value(QLatin1String(c.name)), c.text) << c.name;

    // The date in the language's form (as every printout sets it), a boolean of the entry.
    db::Record entry(dm->adatok.tableInfo(QStringLiteral("nyilvantartasok")));
    entry.setAt(entry.info()->fieldIndex("n_datum"), QStringLiteral("2001-11-05"));
    entry.setAt(entry.info()->fieldIndex("n_oda_vissza"), 1);
    entry.setAt(entry.info()->fieldIndex("n_tavolsag"), 30);
    report::Report e;
    // A report starts without the language's date format; it must be given one before values are
    // passed, or n_datum would not read "2001.11.05.".
    e.SetDateFormat(DateFormat());
    mezok_atadasa(entry, e);
    EXPECT_EQ(e.Value("n_datum"), QStringLiteral("2001.11.05."));
    EXPECT_EQ(e.Value("n_oda_vissza"), QStringLiteral("igen"));
    EXPECT_EQ(e.Value("n_tavolsag"), QStringLiteral("30"));
    EXPECT_EQ(e.Value("n_honnan"), QString());

    report::ReportTemplate t;
    // A one-band template whose single cell names the c_logo field; adding that band must turn the
    // stored BMP back into an 8 by 4 picture, though its text value was empty.
    t.bands.push_back({QStringLiteral("b"), 10, {report::TemplateCell{{}, {}, QStringLiteral("c_logo")}}});
    r.SetTemplate(t);
    r.AddBands(QStringLiteral("b"));
    EXPECT_EQ(r.Band(0).cells[0].picture.size(), QSize(8, 4));
}

TEST_F(Printouts, ARangeOfMonthsEachFromANewPage) {
    open();
    current(kC1, QStringLiteral("ABC-123"));
    report::Report r;
    start(r, "nyilvantartas");
    // November 2001 to February 2002 with sofor and osszesites off and szorzo on; the register has
    // rows in each of these four months.
    NyilvantartasJelentes(*dm, r, NyilvantartasValasztas{2001, 11, 2002, 2, false, false, true});
    const QList<int> months = GroupStarts(r, QStringLiteral("ceg"));
    ASSERT_EQ(months.size(), 4);
    const char* heads[] = {"2001. 11. (november)", "2001. 12. (december)", "2002. 1. (január)",
                           "2002. 2. (február)"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(BandShows(r, months[i], QString::fromUtf8(heads[i]))) << heads[i];
        // Only the months after the first start on a new page, so the first month follows the
        // header band without an empty first page.
        EXPECT_EQ(r.Band(months[i]).pageBreakBefore, i > 0);
    }
    EXPECT_EQ(r.Band(0).name, QStringLiteral("header"));
    EXPECT_TRUE(GroupStarts(r, QStringLiteral("osszesites")).isEmpty()); // totals off
    // The four months of a few rows each fit on one page apiece, so the page count equals the
    // month count.
    EXPECT_EQ(r.PageCount(), 4);

    // A last month before the first prints the first only.
    report::Report one;
    start(one, "nyilvantartas");
    // The last month comes before the first; the range is not swapped, and only February 2002
    // prints.
    NyilvantartasJelentes(*dm, one, NyilvantartasValasztas{2002, 2, 2001, 11, false, false, true});
    EXPECT_EQ(GroupStarts(one, QStringLiteral("ceg")).size(), 1);
}

TEST_F(Printouts, RowsInTheRegistersOrderWithTheirRoutes) {
    open();
    current(kC1, QStringLiteral("ABC-123"));
    report::Report r;
    // November 2001 holds three register rows: the 3rd, then two on the 5th, in the order they
    // were entered.
    month(r, 2001, 11);
    QStringList routes, notes;
    for (int i = 0; i < r.BandCount(); ++i)
        if (r.Band(i).name == QStringLiteral("nyilvantartas")) {
            // Cell 1 holds the route and cell 5 the note, following the delivered register
            // template's columns.
            routes << CellText(r, i, 1);
            notes << CellText(r, i, 5);
            EXPECT_TRUE(CellText(r, i, 0).startsWith(QLatin1Char(' '))); // the date after a space
        }
    // The round trip from Aszód prints its start again at the end, "Aszód - Budapest - Aszód",
    // while one-way rows print only their two places.
    EXPECT_EQ(routes, (QStringList{"Budapest - Cegléd", "Aszód - Budapest - Aszód", "Budapest - Vác"}));
    EXPECT_EQ(notes, (QStringList{"", "első", "második"}));
}

TEST_F(Printouts, SurchargeColumnAndTotalsFollowTheirBoxes) {
    open();
    current(kC1, QStringLiteral("ABC-123"));
    // All four pairs of the surcharge and driver boxes; osszesites is set to the opposite of
    // szorzo, so the totals band appears only when the surcharge column is hidden.
    for (bool szorzo : {false, true})
        for (bool sofor : {false, true}) {
            SCOPED_TRACE(testing::Message() << "szorzo " << szorzo << " sofor " << sofor);
            report::Report r;
            month(r, 2001, 11, szorzo, !szorzo, sofor);
            const QString row =
                sofor ? QStringLiteral("nyilvantartas_sofor") : QStringLiteral("nyilvantartas");
            int rows = 0;
            for (int i = 0; i < r.BandCount(); ++i) {
                const QString name = r.Band(i).name;
                // Checks both the header band (name + "_fejlec") and the rows, since hiding the
                // column has to clear the header's text and frame as well as the rows'.
                if (name != row && name != row + QStringLiteral("_fejlec")) continue;
                rows += name == row;
                const auto& cells = r.Band(i).cells;
                if (szorzo) {
                    // A visible surcharge column shows as a left frame on the following cell 5,
                    // and a hidden one as an empty cell 4 with no frame after it.
                    EXPECT_GT(cells[5].style.frameLeft, 0) << i;
                } else {
                    EXPECT_EQ(cells[4].text, QString()) << i;
                    EXPECT_EQ(cells[5].style.frameLeft, 0) << i;
                }
                if (sofor && name == row) {
                    // With the driver box on, cell 5 carries the driver that entry() writes for
                    // every row.
                    EXPECT_EQ(cells[5].text, QStringLiteral("Kiss Pál"));
                }
            }
            EXPECT_EQ(rows, 3);
            EXPECT_EQ(GroupStarts(r, QStringLiteral("osszesites")).size(), szorzo ? 0 : 1);
            if (szorzo) {
                // The rows follow the header band directly, so header + 3 is the third November
                // row, the one on the 5th to Vác entered with a 10 % surcharge.
                const int header = GroupStarts(r, row + QStringLiteral("_fejlec")).at(0);
                EXPECT_EQ(CellText(r, header, 4), QStringLiteral("Szorzó %"));
                EXPECT_EQ(CellText(r, header + 3, 4), QStringLiteral("10")); // the third row
            }
        }
}

TEST_F(Printouts, NormOwnOrOfficialByTheYearlyRow) {
    struct Case {
        const char* yearly; // the 2001 row, or none
        bool own;
    };
    // No yearly row and a row with the fifth value 1 both give the official norm; a row with 0
    // there gives the vehicle's own 7.5 l.
    const Case cases[] = {
        {nullptr, false},
        {"('ABC-123', 2001, 0, NULL, 1, 0, 0, 0, 0)", false},
        {"('ABC-123', 2001, 0, NULL, 0, 0, 0, 0, 0)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yearly ? c.yearly : "none");
        sql("DELETE FROM gepjarmuparameterek");
        if (c.yearly)
            sql(QStringLiteral("INSERT INTO gepjarmuparameterek VALUES ") + QLatin1String(c.yearly));
        // The data module is rebuilt and the database reopened after each change to
        // gepjarmuparameterek, so open() reads the rows as they now stand for this case.
        dm.reset();
        dm = std::make_unique<T_adatmodul>();
        ASSERT_TRUE(OpenDatabaseIn(folder.dataDir()));
        open();
        current(kC1, QStringLiteral("ABC-123"));
        report::Report r;
        month(r, 2001, 11);
        // The official norm comes from the same function the printout uses, for kind 1, 1600 cm³
        // and the first day of the month; the next line pins it to "10".
        const double expected = c.own ? 7.5 : OfficialNorm(1, 1600, QDate(2001, 11, 1));
        EXPECT_EQ(r.Value("g_norma"), NormText(expected));
        EXPECT_EQ(r.Value("g_norma"), QLatin1String(c.own ? "7,5" : "10"));
        // The fuel name comes from the language texts by its number, so it follows the language in
        // use.
        EXPECT_EQ(r.Value("g_uzemanyag"), GetLanguageText(51));
        EXPECT_TRUE(BandShows(r, GroupStarts(r, QStringLiteral("jarmu")).at(0),
                              QStringLiteral("Norma: ") + NormText(expected) + QStringLiteral(" l/100 km")));
    }
}

// November 2001 by hand: 30 + 70 + 50 km, the last with 10 %: 155 weighted km at the own norm of 7.5 l:
// 11.625 -> 11.63 l; the price of the 1st (250 Ft, the period changes on the 15th) and 2 Ft/km other cost:
// 11.625 x 250 + 150 x 2 = 3206.25 -> 3206 Ft.
TEST_F(Printouts, PrintedTotalsAreTheMonthlyTotals) {
    // A yearly row whose fifth value is 0 (own norm 7.5) and whose sixth is 1 with 2 as its other
    // cost, giving the 2 Ft/km in the calculation above.
    sql("INSERT INTO gepjarmuparameterek VALUES ('ABC-123', 2001, 20000, NULL, 0, 1, 2, 0, 0)");
    open();
    current(kC1, QStringLiteral("ABC-123"));
    report::Report r;
    month(r, 2001, 11);
    float distance = 0, fuel = 0, cost = 0;
    // MonthlyTotals fills its three output parameters; the printed values must match what it
    // returns, and these figures are the hand-worked ones above.
    MonthlyTotals(*dm, 2001, 11, false, distance, fuel, cost);
    EXPECT_FLOAT_EQ(distance, 150.0f);
    EXPECT_FLOAT_EQ(fuel, 11.63f);
    EXPECT_FLOAT_EQ(cost, 3206.0f);
    // The default locale is the one SetNumberFormat set in SetUp, so TotalText here formats as the
    // report did.
    const QLocale locale;
    EXPECT_EQ(r.Value("o_tavolsag"), TotalText(150, false, locale));
    EXPECT_EQ(r.Value("o_uzemanyag"), TotalText(11.63, true, locale));
    EXPECT_EQ(r.Value("o_koltseg"), TotalText(3206, false, locale));
    const int totals = GroupStarts(r, QStringLiteral("osszesites")).at(0);
    // each total printed as it reads and kept as a number for the workbook
    int shown = 0;
    // Walks only the run of totals bands that starts the group. A cell counts when its text is the
    // printed total and its number equals that total, so an export can write it as a number.
    for (int i = totals; i < r.BandCount() && r.Band(i).name == QStringLiteral("osszesites"); ++i)
        for (const report::ReportCell& c : r.Band(i).cells)
            if (c.numeric &&
                ((c.text == TotalText(3206, false, locale) && c.number == 3206) ||
                 (c.text == TotalText(150, false, locale) && c.number == 150) ||
                 (c.text == TotalText(11.63, true, locale) && std::abs(c.number - 11.63) < 1e-9)))
                ++shown;
    EXPECT_EQ(shown, 3);
}

// A month of many rows runs over several pages: every page names the company, the plate, the year and the
// month and has the column titles (as chosen: here without the surcharge column), read from the PDF.
// Empty fields take their separators with them: a company without an address prints no lone ",", a
// vehicle without make, type, kind and capacity no "()" and no "cm³"; the rows' dates and the date of
// printing in the language's form.
TEST_F(Printouts, EmptyFieldsLeaveNoPunctuationAndDatesAreTheLanguages) {
    // Blanks every address field of the first company, so its address cell must come out fully
    // empty, with no separator left.
    sql("UPDATE cegek SET c_irsz=NULL, c_telepules=NULL, c_utca=NULL WHERE c_adoszam='12345676-1-42'");
    sql("UPDATE gepjarmuvek SET g_gyartmany=NULL, g_tipus=NULL, g_fajtaja=NULL, g_hengerurtartalom=NULL "
        "WHERE g_rendszam='ABC-123'");
    open();
    current(kC1, QStringLiteral("ABC-123"));
    report::Report r;
    month(r, 2001, 11);
    const int ceg = GroupStarts(r, QStringLiteral("ceg")).value(0, -1),
              jarmu = GroupStarts(r, QStringLiteral("jarmu")).value(0, -1);
    ASSERT_GE(ceg, 0);
    ASSERT_GE(jarmu, 0);
    // The address sits in cell 1 of the band after the company band, so an empty address must
    // leave that cell empty rather than "," or ", ".
    EXPECT_EQ(CellText(r, ceg + 1, 1), QString());
    EXPECT_EQ(CellText(r, jarmu, 0), QStringLiteral("Rendszám: ABC-123"));
    EXPECT_EQ(CellText(r, jarmu, 1), QString());
    EXPECT_EQ(CellText(r, jarmu, 3), QString());
    QStringList dates;
    for (int i = 0; i < r.BandCount(); ++i)
        if (r.Band(i).name == QStringLiteral("nyilvantartas")) dates << CellText(r, i, 0);
    // Each date keeps its leading space and prints as year.month.day., in register order: the 3rd,
    // then the 5th twice.
    EXPECT_EQ(dates, (QStringList{" 2001.11.03.", " 2001.11.05.", " 2001.11.05."}));
    EXPECT_EQ(r.Value(QStringLiteral("nyomtatva")), QStringLiteral("2026.12.15."));
    // the other company: a settlement alone, no comma after it
    sql("UPDATE cegek SET c_irsz=NULL WHERE c_adoszam='11111111-1-11'");
    report::Report list;
    start(list, "torzsadatok");
    // TorzsadatokElore(1, {}) is the preset that PresetsOfThePrintButtons expects to select all
    // companies with nothing else.
    TorzsadatokJelentes(*dm, list, TorzsadatokElore(1, {}));
    bool seen = false;
    for (int i = 0; i < list.BandCount(); ++i)
        for (const report::ReportCell& c : list.Band(i).cells) {
            EXPECT_NE(c.text, QStringLiteral(",")) << i;
            if (c.text == QStringLiteral("Győr")) seen = true;
        }
    EXPECT_TRUE(seen);
}

TEST_F(Printouts, EveryPageOfALongMonthNamesItsMonthAndHasTheColumnTitles) {
    // The path of pdftotext comes in at build time; the test needs it and fails at once when the
    // path is empty.
    ASSERT_FALSE(QString::fromUtf8(ZETU_PDFTOTEXT).isEmpty());
    for (int i = 0; i < 70; ++i)
        entry(2001, 10, i % 28 + 1, "Budapest", "Vác", false, 30 + i, 0, "");
    open();
    current(kC1, QStringLiteral("ABC-123"));
    report::Report r;
    // Surcharge column off and totals on, so no page may show the "Szorzó" title.
    month(r, 2001, 10, false, true, false);
    const int pages = r.PageCount();
    ASSERT_GE(pages, 3);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("oktober.pdf"));
    ASSERT_TRUE(report::ExportPdf(r, pdf).ok);
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE(page);
        QProcess p;
        // pdftotext is run once per page with -f and -l set to the same number, so each text holds
        // only that page and the checks hold page by page.
        p.start(QStringLiteral(ZETU_PDFTOTEXT),
                {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                 QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        for (const char* expected :
             {"Próba Kft", "ABC-123", "2001. 10. (október)", "Dátum", "Útvonal", "Táv (km)", "Megjegyzés"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Szorzó"))) << text.toStdString();
        // The footer numbers each page against the total, such as "2. oldal / 3".
        EXPECT_TRUE(text.contains(QStringLiteral("%1. oldal / %2").arg(page).arg(pages)));
    }
    // The header belongs to the month: the next month's first page starts with its own heading.
    report::Report two;
    start(two, "nyilvantartas");
    // October and November in one report, with szorzo on and the other boxes off.
    NyilvantartasJelentes(*dm, two, NyilvantartasValasztas{2001, 10, 2001, 11, false, false, true});
    int monthStart = -1;
    for (int page = 0; page < two.PageCount(); ++page)
        if (two.Band(two.Page(page).firstBand).name == QStringLiteral("ceg")) monthStart = page;
    ASSERT_GT(monthStart, 0);
    // A page that opens a new month has no repeated page header, because the month's own heading
    // comes first, while the page before it still carries the previous month's header.
    EXPECT_TRUE(two.PageHeader(monthStart).empty());
    EXPECT_FALSE(two.PageHeader(monthStart - 1).empty());
}

// In the workbook the month's distance stands under the distance column as a number, the fuel and the cost
// as numbers beside their labels.
TEST_F(Printouts, TheWorkbookHasTheTotalsAsNumbersUnderTheirColumn) {
    // The Python interpreter and the xlsx reading script come in at build time; the reader prints
    // tab-separated lines, and four-field lines are read below as cell lines.
    ASSERT_FALSE(QString::fromUtf8(ZETU_PYTHON3).isEmpty());
    // The same yearly row as PrintedTotalsAreTheMonthlyTotals, so the totals are again 150 km,
    // 11.63 l and 3206 Ft.
    sql("INSERT INTO gepjarmuparameterek VALUES ('ABC-123', 2001, 20000, NULL, 0, 1, 2, 0, 0)");
    open();
    current(kC1, QStringLiteral("ABC-123"));
    for (bool sofor : {false, true}) {
        SCOPED_TRACE(sofor);
        report::Report r;
        month(r, 2001, 11, true, true, sofor);
        QTemporaryDir dir;
        const QString xlsx = dir.filePath(QStringLiteral("ho.xlsx"));
        const report::ExportResult written = report::ExportXlsx(r, xlsx);
        ASSERT_TRUE(written.ok) << written.error.toStdString();
        QProcess p;
        p.start(QStringLiteral(ZETU_PYTHON3), {QStringLiteral(ZETU_READ_XLSX), xlsx});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        QString distanceColumn;
        QStringList numbers;
        for (const QString& line : out.split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList f = line.split(u'\t');
            if (f.size() != 4) continue;
            // The second field holds the cell reference and the third the cell type; only the
            // first character of the distance title's reference is kept as its column, so that
            // column must be a single letter.
            if (f[3] == QStringLiteral("Táv (km)")) distanceColumn = f[1].at(0);
            // Cells of type "n" are kept as "reference value", for example "C14 150", so the
            // filters below can match the column and the value together.
            if (f[2] == QStringLiteral("n")) numbers << f[1] + u' ' + f[3];
        }
        ASSERT_FALSE(distanceColumn.isEmpty()) << out.toStdString();
        EXPECT_EQ(
            numbers.filter(QRegularExpression(QStringLiteral("^%1\\d+ 150$").arg(distanceColumn))).size(), 1)
            << out.toStdString();
        EXPECT_EQ(numbers.filter(QRegularExpression(QStringLiteral(" 11.63$"))).size(), 1)
            << out.toStdString();
        EXPECT_EQ(numbers.filter(QRegularExpression(QStringLiteral(" 3206$"))).size(), 1)
            << out.toStdString();
        // Page setup written into the workbook: A4 landscape, and a footer in the workbook's own
        // page codes, which stand for the page number and the page count.
        EXPECT_TRUE(out.contains(QStringLiteral("\tpaper\t-\t9"))); // A4
        EXPECT_TRUE(out.contains(QStringLiteral("\torientation\t-\tlandscape")));
        EXPECT_TRUE(out.contains(QStringLiteral("&P. oldal / &N"))) << out.toStdString();
    }
}

TEST_F(Printouts, OdometerSplitOfTheMonth) {
    // Opening odometer 20000 for 2001 in the yearly row; StoreMonthEndReading then gives November
    // a closing reading of 20400.
    sql("INSERT INTO gepjarmuparameterek VALUES ('ABC-123', 2001, 20000, NULL, 1, 0, 0, 0, 0)");
    open();
    current(kC1, QStringLiteral("ABC-123"));
    StoreMonthEndReading(*dm, kC1, QStringLiteral("ABC-123"), 2001, 11, 20400);
    const QLocale locale;
    report::Report r;
    month(r, 2001, 11);
    // 400 km on the odometer, 150 in the register
    EXPECT_EQ(r.Value("km_kezdo"), TotalText(20000, false, locale));
    EXPECT_EQ(r.Value("km_zaro"), TotalText(20400, false, locale));
    EXPECT_EQ(r.Value("km_ora"), QStringLiteral("400"));
    EXPECT_EQ(r.Value("km_uzleti"), QStringLiteral("150"));
    EXPECT_EQ(r.Value("km_magan"), QStringLiteral("250"));
    // Business share 150 / 400 = 37.5 %, printed with one decimal in the locale's numbers and a "
    // %" after it.
    EXPECT_EQ(r.Value("km_arany"), locale.toString(37.5, 'f', 1) + QStringLiteral(" %"));

    report::Report none; // December has no closing reading: empty texts, not zeros
    // December 2001 has a register row (30 km) but no closing reading, so the odometer fields are
    // empty while the register total still prints.
    month(none, 2001, 12);
    for (const char* name : {"km_kezdo", "km_zaro", "km_ora", "km_uzleti", "km_magan", "km_arany"})
        EXPECT_EQ(none.Value(QLatin1String(name)), QString()) << name;
    EXPECT_FALSE(none.Value("o_tavolsag").isEmpty());
}

// November 2001 without yearly data: the official norm of 10 l, 155 weighted km: 15.5 l, at 250 Ft (the 1st's
// price). Bought 20 + 12 l for 8,600 Ft; 5 l in October, which has no trips: the year carries +5 l.
class RefuellingPrintouts : public Printouts {
protected:
    // Adds three refuellings for ABC-123: one in October, when the car has no trips, and two in
    // November inserted out of date order.
    void SetUp() override {
        Printouts::SetUp();
        refuel("2001-10-20", 5, 1250, 1, {});
        refuel("2001-11-28", 12, 3600, 1, 20200);
        refuel("2001-11-10", 20, 5000, 4, 20000); // diesel into a petrol car
    }
    // An empty km optional writes SQL NULL; the place is fixed, and the receipt number repeats the
    // date after "B-".
    void refuel(const char* date, double litres, double amount, int fuel, std::optional<int> km) {
        sql(QStringLiteral(
                "INSERT INTO tankolasok (ta_c_adoszam, ta_g_rendszam, ta_datum, ta_liter, ta_osszeg, "
                "ta_uzemanyag, ta_km, ta_hely, ta_bizonylat) VALUES ('12345676-1-42', 'ABC-123', "
                "'%1', %2, %3, %4, %5, 'MOL Vác', 'B-%1')")
                .arg(QLatin1String(date))
                .arg(litres)
                .arg(amount)
                .arg(fuel)
                .arg(km ? QString::number(*km) : QStringLiteral("NULL")));
    }
};

TEST_F(RefuellingPrintouts, TheRegistersTotalsCarryTheReconciliation) {
    open();
    current(kC1, QStringLiteral("ABC-123"));
    const QLocale locale;
    // Positive differences carry the locale's plus sign in front, so the expected texts are built
    // with it rather than with a literal "+".
    const QString plus = locale.positiveSign();
    struct Case {
        int year, month;
        const char *count, *bought, *amount, *average, *diff, *diffFt, *yearDiff, *yearDiffFt, *real;
    };
    // December: no refuelling, 30 km = 3 l of norm, so the year's difference shrinks to +18.5 l (at 300 Ft)
    const Case cases[] = {
        {2001, 11, "2", "32", "8600", "268,75", "16,5", "4125", "21,5", "5375", "6"},
        {2001, 12, "", "", "", "", "", "", "18,5", "4475", ""},
        {2001, 9, "", "", "", "", "", "", "", "", ""}, // nothing yet: empty texts, not zeros
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.month);
        report::Report r;
        month(r, c.year, c.month);
        // Turns a decimal-comma literal into a double and formats it through TotalText; an empty
        // literal stays an empty text, so empty figures are checked as empty, not as zero.
        auto number = [&](const char* text) {
            return *text ? TotalText(QString::fromLatin1(text).replace(',', '.').toDouble(), true, locale)
                         : QString();
        };
        auto signedNumber = [&](const char* text) { return *text ? plus + number(text) : QString(); };
        EXPECT_EQ(r.Value("tankolasok_szama"), QString::fromLatin1(c.count));
        EXPECT_EQ(r.Value("tankolt_liter"), number(c.bought));
        EXPECT_EQ(r.Value("tankolt_ft"), number(c.amount));
        EXPECT_EQ(r.Value("atlagar"), number(c.average));
        EXPECT_EQ(r.Value("elteres_liter"), signedNumber(c.diff));
        EXPECT_EQ(r.Value("elteres_ft"), signedNumber(c.diffFt));
        EXPECT_EQ(r.Value("ev_elteres_liter"), signedNumber(c.yearDiff));
        EXPECT_EQ(r.Value("ev_elteres_ft"), signedNumber(c.yearDiffFt));
        EXPECT_EQ(r.Value("valos_fogyasztas"), number(c.real));
        bool shown = false; // the delivered template prints them in the totals band
        // Searches the totals band and every band after it for the signed yearly difference; a
        // month with no yearly figure expects no match.
        for (int i = GroupStarts(r, QStringLiteral("osszesites")).at(0); i < r.BandCount(); ++i)
            shown = shown || (*c.yearDiff && BandShows(r, i, signedNumber(c.yearDiff)));
        EXPECT_EQ(shown, *c.yearDiff != 0);
    }
}

TEST_F(RefuellingPrintouts, TheMonthsRefuellingsInDateOrderWithTheReconciliation) {
    open();
    current(kC1, QStringLiteral("ABC-123"));
    const QLocale locale;
    report::Report r;
    start(r, "tankolasok");
    // The refuelling printout for November 2001; its rows come from tankolasok, not from the
    // register.
    TankolasokJelentes(*dm, r, 2001, 11);
    QList<int> rows;
    for (int i = 0; i < r.BandCount(); ++i)
        if (r.Band(i).name == QStringLiteral("tankolasok")) rows << i;
    // October's refuelling stays out, and the two November rows come in date order, the 10th
    // before the 28th, although the 28th was inserted first.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(BandShows(r, rows[0], QStringLiteral("B-2001-11-10")));
    // The diesel row differs from the car's fuel, so its fuel name is followed by " *" and the
    // report gains the tankolasok_mas_uzemanyag band; the petrol row has no star.
    EXPECT_TRUE(BandShows(r, rows[0], GetLanguageText(54) + QStringLiteral(" *"))); // another fuel, marked
    EXPECT_TRUE(BandShows(r, rows[0], TotalText(20000, false, locale)));
    // The price per litre is worked from the row: 5000 Ft / 20 l = 250.
    EXPECT_TRUE(BandShows(r, rows[0], TotalText(250, true, locale))); // Ft per litre
    EXPECT_TRUE(BandShows(r, rows[1], QStringLiteral("B-2001-11-28")));
    EXPECT_TRUE(BandShows(r, rows[1], GetLanguageText(51)));
    EXPECT_FALSE(BandShows(r, rows[1], QStringLiteral("*")));
    const QStringList names = BandNames(r);
    EXPECT_TRUE(names.contains("tankolasok_mas_uzemanyag"));
    EXPECT_FALSE(names.contains("tankolasok_ures"));
    EXPECT_TRUE(BandShows(r, GroupStarts(r, QStringLiteral("ceg")).at(0), QStringLiteral("Próba Kft")));
    // The norm fuel of the month (15.5 l) and the bought litres (32) appear in the same printout
    // for the reconciliation.
    EXPECT_EQ(r.Value("o_uzemanyag"), TotalText(15.5, true, locale));
    EXPECT_EQ(r.Value("tankolt_liter"), TotalText(32, true, locale));
    EXPECT_EQ(names.last(), QStringLiteral("osszesites"));

    report::Report none; // a month without refuellings says so; its figures are empty
    start(none, "tankolasok");
    TankolasokJelentes(*dm, none, 2001, 12);
    // December has no refuelling: no row bands, one tankolasok_ures band in their place, and empty
    // bought figures, while the yearly difference carried from earlier months still prints.
    EXPECT_TRUE(GroupStarts(none, QStringLiteral("tankolasok")).isEmpty());
    EXPECT_EQ(GroupStarts(none, QStringLiteral("tankolasok_ures")).size(), 1);
    EXPECT_FALSE(BandNames(none).contains("tankolasok_mas_uzemanyag"));
    EXPECT_EQ(none.Value("tankolt_liter"), QString());
    EXPECT_FALSE(none.Value("ev_elteres_liter").isEmpty());
}

TEST_F(Printouts, PresetsOfThePrintButtons) {
    struct Case {
        int bits;
        bool osszes, g, p, s, u, k, a;
    };
    // The cases expect bit 1 to set osszes, 4 and 8 together to set vehicles and parameters (13 =
    // 1 + 4 + 8), 16 drivers, 32 uticelok, 64 korutak and 128 allomasok; with 2 instead of 1,
    // osszes is off.
    const Case cases[] = {
        {1, true, false, false, false, false, false, false},
        {13, true, true, true, false, false, false, false},
        {17, true, false, false, true, false, false, false},
        {33, true, false, false, false, true, false, false},
        {129, true, false, false, false, false, false, true},
        {65, true, false, false, false, false, true, false},
        {2 + 252, false, true, true, true, true, true, true},
    };
    TorzsadatokValasztas before;
    before.osszes = false;
    // soforok is on before, yet every case without bit 16 expects it off, so the preset replaces
    // the earlier choice rather than adding to it.
    before.soforok = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        const TorzsadatokValasztas v = TorzsadatokElore(c.bits, before);
        EXPECT_EQ(v.osszes, c.osszes);
        EXPECT_EQ(v.gepjarmuvek, c.g);
        EXPECT_EQ(v.parameterek, c.p);
        EXPECT_EQ(v.soforok, c.s);
        EXPECT_EQ(v.uticelok, c.u);
        EXPECT_EQ(v.korutak, c.k);
        EXPECT_EQ(v.allomasok, c.a);
    }
    EXPECT_FALSE(TorzsadatokElore(0, before).osszes); // neither company bit: the choice stays
}

TEST_F(Printouts, CompaniesWithALineBetweenThem) {
    open();
    // The second company is made current, to show below that printing every company leaves the
    // current row where it was.
    current(kC2);
    report::Report r;
    start(r, "torzsadatok");
    TorzsadatokJelentes(*dm, r, TorzsadatokElore(1, {}));
    const QList<int> companies = GroupStarts(r, QStringLiteral("cegek"));
    ASSERT_EQ(companies.size(), 2);
    // Without vehicle data the companies share a page: exactly one "vonal" band, placed just
    // before the second company, and no band starts a new page.
    EXPECT_EQ(GroupStarts(r, QStringLiteral("vonal")).size(), 1);
    EXPECT_EQ(r.Band(companies[1] - 1).name, QStringLiteral("vonal"));
    for (int i = 0; i < r.BandCount(); ++i)
        EXPECT_FALSE(r.Band(i).pageBreakBefore);
    EXPECT_EQ(dm->a_cegek.asString("c_adoszam"), kC2);
}

TEST_F(Printouts, EveryVehicleWithItsYearlyData) {
    const int thisYear = QDate::currentDate().year();
    // Yearly rows for ABC-123 in 2001 (official norm, other cost off) and 2002 (own norm, 3.5
    // other cost), plus a 2002 row for DEF-456 with zeros.
    sql("INSERT INTO gepjarmuparameterek VALUES ('ABC-123', 2001, 1000, 5000, 1, 0, 0, 1, 10), "
        "('ABC-123', 2002, 5000, NULL, 0, 1, 3.5, 0, 0), ('DEF-456', 2002, 0, NULL, 0, 0, 0, 0, 0)");
    // A row for the current year, so the printout must show that year's official norm, which the
    // expectation puts at 9,5.
    sql(QStringLiteral("INSERT INTO gepjarmuparameterek VALUES ('ABC-123', %1, 0, NULL, 1, 0, 0, 0, 0)")
            .arg(thisYear));
    sql("INSERT INTO soforok (s_c_adoszam, s_nev) VALUES ('11111111-1-11', 'Nagy Éva')");
    sql("INSERT INTO korutnevek (kn_c_adoszam, kn_nev) VALUES ('12345676-1-42', 'Heti kör')");
    // Both legs belong to the first round-trip name; its id of 1 assumes the round-trip names
    // table starts empty.
    sql("INSERT INTO korutak (k_kn_id, k_honnan, k_hova, k_oda_vissza, k_tavolsag) VALUES "
        "(1, 'Budapest', 'Vác', 1, 68), (1, 'Vác', 'Gödöllő', 0, 40)");
    open();
    current(kC1, QStringLiteral("ABC-123"));
    report::Report r;
    start(r, "torzsadatok");
    // Companies with vehicles, parameters and drivers (13 + 16) and round trips (64), going by
    // PresetsOfThePrintButtons.
    TorzsadatokValasztas v = TorzsadatokElore(13 + 16 + 64, {});
    TorzsadatokJelentes(*dm, r, v);

    QStringList seq; // vehicles with their norms and yearly rows in order
    for (int i = 0; i < r.BandCount(); ++i) {
        const QString n = r.Band(i).name;
        if (n == QStringLiteral("gepjarmuvek"))
            seq << CellText(r, i, 0) + QLatin1Char('|') + CellText(r, i, 5);
        if (n == QStringLiteral("gepjarmu_eves_adatok"))
            seq << CellText(r, i, 1) + QLatin1Char('|') + CellText(r, i, 4) + QLatin1Char('|') +
                       CellText(r, i, 5) + QLatin1Char('|') + CellText(r, i, 6);
    }
    // The norms with their decimals: the official one of 2001 (10), of this year (9.5 since October 2010)
    // and the own ones (7.5, 6.5); the other cost in the language's numbers.
    EXPECT_EQ(seq, (QStringList{"ABC-123|7,5", "2001|10 [NAV]|N/A|10", "2002|7,5|3,50|N/A",
                                QStringLiteral("%1|9,5 [NAV]|N/A|N/A").arg(thisYear), "DEF-456|6,5",
                                "2002|6,5|N/A|N/A"}));

    const QList<int> companies = GroupStarts(r, QStringLiteral("cegek"));
    ASSERT_EQ(companies.size(), 2);
    // With vehicle data each company starts its own page, and the "vonal" separator is not used.
    EXPECT_TRUE(r.Band(companies[1]).pageBreakBefore);
    EXPECT_TRUE(GroupStarts(r, QStringLiteral("vonal")).isEmpty());
    // The round trips' header comes for both companies; the leg there and back prints A - B - A.
    EXPECT_EQ(GroupStarts(r, QStringLiteral("korutak_fejlec")).size(), 2);
    QStringList legs;
    for (int i = 0; i < r.BandCount(); ++i)
        if (r.Band(i).name == QStringLiteral("korutak")) legs << CellText(r, i, 0);
    EXPECT_EQ(legs, (QStringList{"Budapest - Vác - Budapest", "Vác - Gödöllő"}));
    // Drivers only where there are some: under the Bt.
    const QList<int> drivers = GroupStarts(r, QStringLiteral("soforok_fejlec"));
    ASSERT_EQ(drivers.size(), 1);
    // The driver header falls inside the group of whichever company precedes it: the second
    // company if it comes after that company's start, otherwise the first.
    const int owner = drivers[0] > companies[1] ? companies[1] : companies[0];
    EXPECT_TRUE(BandShows(r, owner, QStringLiteral("Második Bt")));
    // The current company and vehicle are as before.
    EXPECT_EQ(dm->a_cegek.asString("c_adoszam"), kC1);
    EXPECT_EQ(dm->a_gepjarmuvek.asString("g_rendszam"), QStringLiteral("ABC-123"));

    // Without vehicles the yearly data do not print.
    report::Report plain;
    start(plain, "torzsadatok");
    // Switching off vehicles alone, with parameters still on, drops the yearly rows, which print
    // only under their vehicles.
    v.gepjarmuvek = false;
    TorzsadatokJelentes(*dm, plain, v);
    EXPECT_FALSE(BandNames(plain).contains(QStringLiteral("gepjarmu_eves_adatok")));
}

TEST_F(Printouts, FuelPriceList) {
    open();
    report::Report r;
    start(r, "uzemanyagarak");
    // The price list reads the whole uzemanyagarak table as opened, not a selection, so both SetUp
    // periods print.
    UzemanyagarakJelentes(r, dm->a_uzemanyagarak);
    const QList<int> rows = GroupStarts(r, QStringLiteral("uzemanyagarak"));
    ASSERT_EQ(r.Band(rows[0]).name, QStringLiteral("uzemanyagarak"));
    int count = 0;
    for (const QString& n : BandNames(r))
        count += n == QStringLiteral("uzemanyagarak");
    // One band per price period, with the footer band as the report's last band.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(r.Band(r.BandCount() - 1).name, QStringLiteral("uzemanyagarak_lablec"));
    // Prices print with two decimals in the language's numbers (250 becomes "250,00"), and a price
    // column not filled in SetUp stays empty.
    EXPECT_EQ(CellText(r, rows[0], 3), QStringLiteral("250,00"));
    EXPECT_EQ(CellText(r, rows[0] + 1, 6), QStringLiteral("280,00"));
    EXPECT_EQ(CellText(r, rows[0], 2), QString()); // no EN-91 price
}

TEST_F(Printouts, CalendarMonthRowsByWeekday) {
    // 1 January 2003 was a Wednesday; 2004 is a leap year starting on a Thursday.
    sql("INSERT INTO naptar VALUES ('2003-01-01', 1, 'Újév'), ('2003-01-04', 0, NULL), ('2003-12-25', 1, "
        "NULL), "
        "('2002-12-31', 2, NULL)");
    open();
    report::Report r;
    start(r, "naptar");
    NaptarJelentes(*dm, r, 2003);
    // Three bands before the months, then one "naptar" band for each of the twelve months (bands 3
    // to 14).
    ASSERT_EQ(r.BandCount(), 15);
    for (int b = 3; b <= 14; ++b) {
        EXPECT_EQ(r.Band(b).name, QStringLiteral("naptar"));
        // A day's cell is its day number plus the weekday of the month's first day (Monday 1 to
        // Sunday 7): 1 January 2003, a Wednesday, is cell 1 + 3 = 4. The largest is 31 + 7 = 38,
        // hence 39 cells.
        EXPECT_EQ(r.Band(b).cells.size(), 39u);
    }
    EXPECT_EQ(r.Value("ev"), QStringLiteral("2003"));
    struct Case {
        int band, cell;
        QString text;
        bool red;
    };
    // Days with a row in naptar for the year print red (1 and 4 January, 25 December), whatever
    // their value there; the 2002 row does not spill into 2003, and cells before the first day or
    // past the last stay empty.
    const Case cases[] = {
        {3, 4, "1", true},         {3, 5, "2", false},       {3, 7, "4", true}, {3, 3, "", false},
        {3, 34, "31", false},      {14, 1 + 25, "25", true}, // 1 December 2003 was a Monday
        {14, 1 + 31, "31", false}, {14, 1, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.band << "/" << c.cell);
        const report::ReportCell& cell = r.Band(c.band).cells.at(size_t(c.cell));
        EXPECT_EQ(cell.text, c.text);
        EXPECT_EQ(cell.style.color == QColor(Qt::red), c.red);
    }
    report::Report leap;
    start(leap, "naptar");
    NaptarJelentes(*dm, leap, 2004);
    // February 2004 starts on a Sunday (7), so its 29th is cell 36; it has no naptar row and
    // prints black although it is a Sunday.
    EXPECT_EQ(leap.Band(4).cells.at(7 + 29).text, QStringLiteral("29")); // February 2004 began on a Sunday
    EXPECT_EQ(leap.Band(4).cells.at(7 + 29).style.color, QColor(Qt::black));
}
