// The report object: values, bands, cells and the layout into pages.
#include "ReportFixture.h"

#include "engine/report/PageView.h"

#include <QLocale>

using report::Report;

TEST_F(ReportFixture, ValuesByNameWithoutCaseInTheirTextForms) {
    r.SetValue(QStringLiteral("Szoveg"), QStringLiteral("első"));
    r.SetValue(QStringLiteral("egesz"), -42);
    r.SetValue(QStringLiteral("tort"), 3.14159);
    r.SetValue(QStringLiteral("datum"), QDate(2002, 5, 7));
    EXPECT_EQ(r.Value(QStringLiteral("SZOVEG")), QStringLiteral("első"));
    EXPECT_EQ(r.Value(QStringLiteral("egesz")), "-42");
    EXPECT_EQ(r.IntValue(QStringLiteral("EGESZ")), -42);
    EXPECT_EQ(r.Value(QStringLiteral("tort")), "3.14");
    EXPECT_EQ(r.IntValue(QStringLiteral("tort")), 0);
    EXPECT_EQ(r.IntValue(QStringLiteral("szoveg")), 0);
    EXPECT_EQ(r.Value(QStringLiteral("datum")), QLocale().toString(QDate(2002, 5, 7), QLocale::ShortFormat));
    EXPECT_EQ(r.Value(QStringLiteral("nincs")), QString());
    r.SetValue(QStringLiteral("SZOVEG"), QStringLiteral("második"));
    EXPECT_EQ(r.Value(QStringLiteral("szoveg")), QStringLiteral("második"));
}

// A decimal value reads as the program's numbers do (the default locale): Hungarian with a decimal comma
// and a space between thousands, English with a point; the cell keeps the number itself either way.
TEST_F(ReportFixture, DecimalsReadAsTheDefaultLocaleWrites) {
    const QLocale saved;
    struct Case {
        QLocale locale;
        double value;
        QString text;
    };
    const QLocale hu(QLocale::Hungarian, QLocale::Hungary), en(QLocale::English, QLocale::UnitedKingdom);
    const Case cases[] = {{hu, 9.5, QStringLiteral("9,50")},
                          {hu, 1234.5, QStringLiteral("1") + hu.groupSeparator() + QStringLiteral("234,50")},
                          {hu, -0.25, QStringLiteral("-0,25")},
                          {en, 1234.5, QStringLiteral("1,234.50")}};
    for (const Case& c : cases) {
        QLocale::setDefault(c.locale);
        Report one;
        ASSERT_TRUE(one.LoadTemplate(TemplatePath()));
        one.SetValue(QStringLiteral("ar"), c.value);
        EXPECT_EQ(one.Value(QStringLiteral("ar")), c.text) << c.value;
        one.AddBands(QStringLiteral("sor"));
        const report::ReportCell& cell = one.Band(0).cells[2];
        EXPECT_EQ(cell.text, c.text);
        EXPECT_TRUE(cell.numeric);
        EXPECT_DOUBLE_EQ(cell.number, c.value);
    }
    QLocale::setDefault(saved);
}

// A number shown in a text of its own (the printouts' norm) keeps the number for the spreadsheet.
TEST_F(ReportFixture, ANumberWithItsOwnText) {
    r.SetNumber(QStringLiteral("ar"), 9.5, QStringLiteral("9,5"));
    r.AddBands(QStringLiteral("sor"));
    EXPECT_EQ(r.Band(0).cells[2].text, QStringLiteral("9,5"));
    EXPECT_TRUE(r.Band(0).cells[2].numeric);
    EXPECT_DOUBLE_EQ(r.Band(0).cells[2].number, 9.5);
}

TEST_F(ReportFixture, BandsTakeTheValuesAsTheyStandWhenAdded) {
    r.SetValue(QStringLiteral("NEV"), QStringLiteral("<b>&"));
    r.SetValue(QStringLiteral("darab"), 7);
    r.SetValue(QStringLiteral("ar"), 2.5);
    r.SetValue(QStringLiteral("datum"), QStringLiteral("ma"));
    r.SetValue(QStringLiteral("senki_nem_hasznalja"), QStringLiteral("x"));
    EXPECT_EQ(r.AddBands(QStringLiteral("SOR")), 1);
    r.SetValue(QStringLiteral("nev"), QStringLiteral("később"));
    ASSERT_EQ(r.BandCount(), 1);
    const report::ReportBand& band = r.Band(0);
    ASSERT_EQ(band.cells.size(), 5u);
    EXPECT_EQ(band.cells[0].text, "<b>&");
    EXPECT_FALSE(band.cells[0].numeric);
    EXPECT_EQ(band.cells[1].text, "7");
    EXPECT_TRUE(band.cells[1].numeric);
    EXPECT_DOUBLE_EQ(band.cells[1].number, 7);
    EXPECT_EQ(band.cells[2].text, "2.50");
    EXPECT_TRUE(band.cells[2].numeric);
    EXPECT_DOUBLE_EQ(band.cells[2].number, 2.5);
    // A value inside other text is text; a name no call set prints empty.
    EXPECT_EQ(band.cells[4].text, "#7/");
    EXPECT_FALSE(band.cells[4].numeric);
}

TEST_F(ReportFixture, AddBandsCopiesEverySameNamedBandInTemplateOrder) {
    EXPECT_EQ(r.AddBands(QStringLiteral("LABLEC")), 2);
    ASSERT_EQ(r.BandCount(), 2);
    EXPECT_EQ(r.Band(0).cells[0].text, QStringLiteral("Vége"));
    EXPECT_EQ(r.Band(1).cells[0].text, QStringLiteral("második lábléc"));
    EXPECT_EQ(r.AddBands(QStringLiteral("nincs_ilyen")), 0);
    EXPECT_EQ(r.BandCount(), 2);
}

TEST_F(ReportFixture, CellByBandAndCellNumber) {
    AddRows(3);
    // Band 2 is the second row; a band past the end is the last one.
    r.Cell(2, 0).SetText(QStringLiteral("kettő"));
    r.Cell(99, 1).SetValue(31);
    r.Cell(99, 1).SetFontColor(Qt::red);
    r.Cell(3, 3).SetLeftFrameWidth(0);
    EXPECT_EQ(r.Band(2).cells[0].text, QStringLiteral("kettő"));
    EXPECT_EQ(r.Band(3).cells[1].text, "31");
    EXPECT_EQ(r.Cell(3, 1).Value(), 31);
    EXPECT_EQ(r.Band(3).cells[1].style.color, QColor(Qt::red));
    EXPECT_EQ(r.Band(3).cells[3].style.frameLeft, 0);
    EXPECT_EQ(r.Band(2).cells[3].style.frameLeft, 2);
    // No such cell: changes go nowhere.
    r.Cell(1, 5).SetText(QStringLiteral("x"));
    r.Cell(-1, 0).SetText(QStringLiteral("x"));
    r.Cell(1, -1).SetText(QStringLiteral("x"));
    for (int b = 0; b < r.BandCount(); ++b)
        for (const auto& c : r.Band(b).cells) EXPECT_NE(c.text, "x");
    Report empty;
    empty.Cell(0, 0).SetText(QStringLiteral("x"));
    EXPECT_EQ(empty.BandCount(), 0);
}

TEST_F(ReportFixture, LayoutFillsPagesAndBreaksWhereAsked) {
    AddRows(40);
    // 12 mm header, then 17 rows of 10 mm on the first 190 mm page, 19 on the next ones.
    ASSERT_EQ(r.PageCount(), 3);
    EXPECT_EQ(r.Page(0).BandCount(), 18);
    EXPECT_EQ(r.Page(1).firstBand, 18);
    EXPECT_EQ(r.Page(1).BandCount(), 19);
    EXPECT_DOUBLE_EQ(r.Page(1).tops[0], 0);
    EXPECT_DOUBLE_EQ(r.Page(1).tops[1], 10);
    EXPECT_EQ(r.Page(2).BandCount(), 4);
    r.PageBreakBeforeNextBand();
    r.AddBands(QStringLiteral("lablec"));
    EXPECT_EQ(r.PageCount(), 4);
    EXPECT_EQ(r.Page(3).BandCount(), 2); // the break applies to the first band of the call only
}

TEST_F(ReportFixture, ABreakOnTheFirstBandMakesNoEmptyPage) {
    r.PageBreakBeforeNextBand();
    AddRows(1);
    EXPECT_EQ(r.PageCount(), 1);
}

// The page footer "lapalja": room kept free on every page, its page number and count filled per page,
// never added as a band.
TEST_F(ReportFixture, PageFooterOnEveryPageWithItsNumber) {
    QByteArray withFooter(kRowsTemplate);
    withFooter += "band name=LapAlja height=20\n  cell width=60 text=\"{oldal}. oldal / {oldalak}\"\n"
                  "  cell width=60 value=cim\nend\n";
    ASSERT_TRUE(WriteTemplate(withFooter));
    ASSERT_TRUE(r.LoadTemplate(TemplatePath()));
    r.SetValue(QStringLiteral("cim"), QStringLiteral("Lista"));
    EXPECT_EQ(r.AddBands(QStringLiteral("lapalja")), 0);
    AddRows(40);
    // 190 mm less the 20 mm footer: 15 rows under the header, then 17 a page.
    ASSERT_TRUE(r.HasPageFooter());
    ASSERT_EQ(r.PageCount(), 3);
    EXPECT_EQ(r.Page(0).BandCount(), 16);
    EXPECT_EQ(r.Page(1).BandCount(), 17);
    const report::ReportBand second = r.PageFooter(1);
    EXPECT_EQ(second.cells.at(0).text, QStringLiteral("2. oldal / 3"));
    EXPECT_EQ(second.cells.at(1).text, QStringLiteral("Lista"));
    EXPECT_DOUBLE_EQ(second.height, 20.0);
    EXPECT_EQ(r.Value(QStringLiteral("oldal")), QString()); // the page values do not stay behind
    for (int i = 0; i < r.BandCount(); ++i) EXPECT_NE(r.Band(i).name.toLower(), QStringLiteral("lapalja"));
}

// The page header "lapfej": every page that begins with a band added between SetPageHeader and
// EndPageHeader starts with the template's lapfej bands, filled from the values as they stood at
// SetPageHeader, and the report bands it repeats as they stand; its height is kept free on those pages.
TEST_F(ReportFixture, PageHeaderOnEveryPageThatContinuesAPart) {
    QByteArray withHeader(kRowsTemplate);
    withHeader += "band name=LapFej height=8\n  cell width=60 text=\"{cim} (folytatás)\"\nend\n";
    ASSERT_TRUE(WriteTemplate(withHeader));
    ASSERT_TRUE(r.LoadTemplate(TemplatePath()));
    EXPECT_EQ(r.AddBands(QStringLiteral("lapfej")), 0);
    r.SetValue(QStringLiteral("cim"), QStringLiteral("Első"));
    r.AddBands(QStringLiteral("header")); // band 0, 12 mm
    r.SetValue(QStringLiteral("nev"), QStringLiteral("Név"));
    r.AddBands(QStringLiteral("sor")); // band 1: the column titles
    r.SetPageHeader(1, 1);
    r.SetValue(QStringLiteral("cim"),
               QStringLiteral("Később")); // the header keeps the values it was set with
    for (int i = 1; i <= 40; ++i) {
        r.SetValue(QStringLiteral("nev"), QStringLiteral("sor %1").arg(i));
        r.AddBands(QStringLiteral("sor"));
    }
    r.EndPageHeader();
    r.PageBreakBeforeNextBand();
    r.AddBands(QStringLiteral("lablec"));
    r.Cell(1, 0).SetText(QStringLiteral("Megnevezés")); // a repeated band as it stands when painted

    // 190 mm a page: 12 + 10 + 16 rows; then 18 mm of header and 17 rows; 7 rows; the footers alone.
    ASSERT_EQ(r.PageCount(), 4);
    EXPECT_EQ(r.Page(0).BandCount(), 18);
    EXPECT_TRUE(r.PageHeader(0).empty());
    for (int page : {1, 2}) {
        const std::vector<report::ReportBand> header = r.PageHeader(page);
        ASSERT_EQ(header.size(), 2u) << page;
        EXPECT_EQ(header[0].cells.at(0).text, QStringLiteral("Első (folytatás)"));
        EXPECT_DOUBLE_EQ(header[0].height, 8.0);
        EXPECT_EQ(header[1].cells.at(0).text, QStringLiteral("Megnevezés"));
        EXPECT_DOUBLE_EQ(r.Page(page).tops[0], 18.0) << page;
    }
    EXPECT_EQ(r.Page(1).BandCount(), 17);
    EXPECT_EQ(r.Page(2).BandCount(), 7);
    EXPECT_TRUE(r.PageHeader(3).empty()); // after EndPageHeader
    EXPECT_DOUBLE_EQ(r.Page(3).tops[0], 0.0);
    for (int i = 0; i < r.BandCount(); ++i)
        EXPECT_NE(r.Band(i).name.toLower(), QStringLiteral("lapfej"));
}

TEST(Report, EmptyReportAndNoTemplateStillHaveOnePage) {
    Report r;
    EXPECT_FALSE(r.HasTemplate());
    EXPECT_EQ(r.AddBands(QStringLiteral("x")), 0);
    EXPECT_EQ(r.PageCount(), 1);
    EXPECT_EQ(r.Page(5).BandCount(), 0);
}

TEST(Report, RefusedTemplateLeavesNoTemplateAndSaysWhy) {
    Report r;
    EXPECT_FALSE(r.LoadTemplate(QStringLiteral("/nincs/ilyen.zrj")));
    EXPECT_EQ(r.Error().kind, report::TemplateError::Kind::Missing);
    EXPECT_FALSE(r.HasTemplate());
}

TEST_F(ReportFixture, PaperOfThePrinterSetUpLaysOutAgain) {
    AddRows(40);
    EXPECT_EQ(r.PageCount(), 3);
    r.SetPaper(QPageSize(QPageSize::A4), QPageLayout::Portrait); // 277 mm of room
    EXPECT_EQ(r.PageCount(), 2);
    r.SetPaper(QPageSize(QPageSize::A4), QPageLayout::Landscape); // 190 mm again
    EXPECT_EQ(r.PageCount(), 3);
}

struct ZoomCase {
    int typed, zoom;
};
class ZoomClamp : public ::testing::TestWithParam<ZoomCase> {};
TEST_P(ZoomClamp, KeptBetween10And500) { EXPECT_EQ(report::ClampZoom(GetParam().typed), GetParam().zoom); }
INSTANTIATE_TEST_SUITE_P(Cases, ZoomClamp,
                         ::testing::Values(ZoomCase{999, 500}, ZoomCase{5, 10}, ZoomCase{0, 10}, ZoomCase{10, 10},
                                           ZoomCase{500, 500}, ZoomCase{123, 123}));

TEST(PageView, PagesFitsAndTypedNumbers) {
    EXPECT_EQ(report::ClampPage(0, 3), 1);
    EXPECT_EQ(report::ClampPage(INT_MAX, 3), 3);
    EXPECT_EQ(report::ClampPage(2, 3), 2);
    EXPECT_EQ(report::ClampPage(7, 0), 1);
    // Height decides on a wide view, width on a narrow one.
    EXPECT_EQ(report::FitPageZoom(QSizeF(2000, 500), QSizeF(400, 600)), 83 - 2);
    EXPECT_EQ(report::FitPageZoom(QSizeF(300, 5000), QSizeF(400, 600)), 75 - 2);
    EXPECT_EQ(report::FitWidthZoom(QSizeF(800, 100), QSizeF(400, 600)), 197);
    EXPECT_EQ(report::FitWidthZoom(QSizeF(8000, 100), QSizeF(400, 600)), 500);
    EXPECT_EQ(report::TypedNumber(QStringLiteral("042")), 42);
    EXPECT_EQ(report::TypedNumber(QString()), -1);
}
