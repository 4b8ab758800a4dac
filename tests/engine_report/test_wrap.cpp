// Wrapping cells, conditional parts of a cell's text and the report's dates.
#include "ReportFixture.h"

#include "engine/report/CellText.h"
#include "engine/report/ReportExport.h"

#include <QImage>
#include <QLocale>

using report::Report;

namespace {

// A5 portrait, 10 mm margins: 190 mm of room a page. "sor": a wrapping route cell (45 mm) beside a plain
// neighbour (30 mm) and a narrow wrapping cell (20 mm); "fix": a plain band of 10 mm.
const char* kWrapTemplate = R"(zrj 1
page size=A5 orientation=portrait margins=10,10,10,10
font family="DejaVu Sans" size=9
band name=sor height=6
  cell width=45 value=ut frame=LTRB wrap=yes
  cell width=30 value=szomszed frame=LTRB
  cell width=20 value=keskeny frame=LTRB wrap=yes
end
band name=fix height=10
  cell width=95 value=ut
end
)";

const QString kLongRoute = QStringLiteral("Jászfelsőszentgyörgy - Hódmezővásárhely - Jászfelsőszentgyörgy");
const QString kLongWord = QStringLiteral("Árvíztűrőtükörfúrógépárvíztűrőtükörfúrógép");

class WrapFixture : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        ASSERT_TRUE(WriteTemplate(kWrapTemplate));
        ASSERT_TRUE(r.LoadTemplate(TemplatePath())) << r.Error().Describe().toStdString();
    }
    void AddRow(const QString& route, const QString& narrow = QString()) {
        r.SetValue(QStringLiteral("ut"), route);
        r.SetValue(QStringLiteral("szomszed"), QString());
        r.SetValue(QStringLiteral("keskeny"), narrow);
        r.AddBands(QStringLiteral("sor"));
    }
    // The lines of a band's cell as printed, and the width they may take (hundredths of a millimetre).
    QStringList Lines(int band, int cell) {
        const report::ReportCell& c = r.Band(band).cells[size_t(cell)];
        return measure.Lines(c.style, c.text);
    }
    report::TextMeasure measure;
};

} // namespace

// One case a row: what the route cell holds, how many lines it prints, whether its band grows. Every line
// fits its cell, and the lines hold the text whole: its words in order, a long word in pieces.
TEST_F(WrapFixture, WrappedLinesFitTheCellAndTheBandGrowsToThem) {
    struct Case {
        const char* name;
        QString text;
        int lines; // -1: more than one, however many the word needs
        bool grows;
    };
    const Case cases[] = {
        {"one_line", QStringLiteral("Győr - Tata"), 1, false},
        {"three_names", kLongRoute, 3, true},
        {"over_long_word", kLongWord, -1, true},
        {"line_breaks", QStringLiteral("első\nmásodik\nharmadik"), 3, true},
        {"empty", QString(), 0, false},
    };
    for (const Case& c : cases) {
        AddRow(c.text);
        const int band = r.BandCount() - 1;
        r.Layout();
        const QStringList lines = Lines(band, 0);
        if (c.lines >= 0)
            EXPECT_EQ(lines.size(), c.lines) << c.name << ": " << lines.join('|').toStdString();
        else
            EXPECT_GT(lines.size(), 1) << c.name;
        const report::CellStyle& style = r.Band(band).cells[0].style;
        const double room = style.width * report::kUnit - 2 * report::kPadding;
        for (const QString& line : lines)
            EXPECT_LE(measure.Metrics(style).horizontalAdvance(line), room)
                << c.name << ": " << line.toStdString();
        QString whole = lines.join(c.text.contains(u'\n') ? QStringLiteral("\n") : QStringLiteral(" "));
        if (c.text == kLongWord) whole = lines.join(QString());
        EXPECT_EQ(whole, c.text) << c.name;
        const double height = r.Band(band).height;
        if (c.grows) {
            EXPECT_GT(height, 6.0) << c.name;
            EXPECT_GE(height * report::kUnit, lines.size() * measure.LineSpacing(style)) << c.name;
        } else {
            EXPECT_DOUBLE_EQ(height, 6.0) << c.name;
        }
    }
    // the tallest wrapped cell of the band decides: a narrow cell of many lines beside a short route
    AddRow(QStringLiteral("Győr"), QStringLiteral("Szentkirályszabadja Balatonszentgyörgy"));
    r.Layout();
    EXPECT_GE(Lines(r.BandCount() - 1, 2).size(), 3);
    EXPECT_GE(r.Band(r.BandCount() - 1).height * report::kUnit,
              Lines(r.BandCount() - 1, 2).size() *
                  measure.LineSpacing(r.Band(r.BandCount() - 1).cells[2].style));
}

// A dash keeps to the name before it, so no line starts with one.
TEST(WrapText, ADashStaysWithTheWordBeforeIt) {
    report::CellStyle style;
    const QFontMetricsF metrics(report::CellFont(style));
    for (double mm : {40.0, 60.0, 90.0}) { // every name fits, so only spaces break
        const QStringList lines = report::WrapText(kLongRoute, metrics, mm * report::kUnit);
        for (const QString& line : lines)
            EXPECT_FALSE(line.startsWith(u'-')) << mm << ": " << line.toStdString();
        EXPECT_EQ(lines.join(u' '), kLongRoute) << mm;
    }
}

// A long word with a hyphen inside breaks after the hyphen where the part before it fits.
TEST(WrapText, ALongWordBreaksAfterItsHyphenFirst) {
    report::CellStyle style;
    const QFontMetricsF metrics(report::CellFont(style));
    const QString word = QStringLiteral("Gépjárműhitelbiztosítási-szerződésmódosítás");
    const QStringList lines = report::WrapText(word, metrics, 67 * report::kUnit);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Gépjárműhitelbiztosítási-"),
                                  QStringLiteral("szerződésmódosítás")}));
    // too narrow for the part before the hyphen: between letters, every piece within the width
    const QStringList narrow = report::WrapText(word, metrics, 15 * report::kUnit);
    EXPECT_GT(narrow.size(), 3);
    EXPECT_EQ(narrow.join(QString()), word);
    for (const QString& piece : narrow)
        EXPECT_LE(metrics.horizontalAdvance(piece), 15 * report::kUnit);
}

// The over-long word is painted on its next line inside its own cell: the lower half of the cell has ink,
// the neighbour cell's inside none.
TEST_F(WrapFixture, AnOverLongWordBreaksInsideItsCellNeverOverTheNeighbour) {
    AddRow(kLongWord);
    ASSERT_EQ(r.PageCount(), 1);
    const int dpi = 200;
    const QImage page = report::RenderPageImage(r, 0, dpi);
    const double px = dpi / 25.4;
    const double height = r.Band(0).height;
    auto inked = [&](double left, double top, double right, double bottom) {
        int dark = 0;
        for (int y = int(top * px); y < int(bottom * px); ++y)
            for (int x = int(left * px); x < int(right * px); ++x)
                if (qGray(page.pixel(x, y)) < 128) ++dark;
        return dark;
    };
    // route cell: 10..55 mm across, the band from 10 mm down; a margin of 0.6 mm keeps the frames out.
    // Below the template's 6 mm stands the word's second line.
    ASSERT_GT(height, 6.0);
    EXPECT_GT(inked(10.6, 16.2, 54.4, 10 + height - 0.6), 20);
    EXPECT_EQ(inked(55.6, 10.6, 84.4, 10 + height - 0.6), 0);
}

// A band that fits at its template height but not at its grown one starts the next page; shortened by the
// print routine it goes back.
TEST_F(WrapFixture, ABandThatGrowsPastThePageStartsTheNext) {
    for (int i = 0; i < 18; ++i) { // 180 mm of the 190
        r.SetValue(QStringLiteral("ut"), QStringLiteral("sor %1").arg(i));
        r.AddBands(QStringLiteral("fix"));
    }
    AddRow(QStringLiteral("rövid"));
    EXPECT_EQ(r.PageCount(), 1);
    r.Cell(18, 0).SetText(kLongRoute);
    ASSERT_EQ(r.PageCount(), 2);
    EXPECT_EQ(r.Page(1).firstBand, 18);
    EXPECT_GT(r.Band(18).height, 10.0);
    r.Cell(18, 0).SetText(QStringLiteral("Győr"));
    EXPECT_EQ(r.PageCount(), 1);
    EXPECT_DOUBLE_EQ(r.Band(18).height, 6.0);
}

// A month of long routes takes more pages than one of short ones, and no page holds more than its room.
TEST_F(WrapFixture, LongRoutesTakeMorePagesEachWithinItsRoom) {
    auto pages = [&](const QString& route) {
        Report month;
        EXPECT_TRUE(month.LoadTemplate(TemplatePath()));
        for (int day = 1; day <= 60; ++day) {
            month.SetValue(QStringLiteral("ut"), route);
            month.AddBands(QStringLiteral("sor"));
        }
        const double room = month.PageLayout().paintRect(QPageLayout::Millimeter).height();
        for (int p = 0; p < month.PageCount(); ++p) {
            const report::ReportPage& page = month.Page(p);
            const report::ReportBand& last = month.Band(page.firstBand + page.BandCount() - 1);
            EXPECT_LE(page.tops.back() + last.height, room + 1e-6) << "page " << p + 1;
        }
        return month.PageCount();
    };
    const int shortPages = pages(QStringLiteral("Győr - Tata"));
    const int longPages = pages(kLongRoute);
    EXPECT_EQ(shortPages, 2); // 31 rows of 6 mm a page
    EXPECT_GE(longPages, 2 * shortPages);
}

// Conditional parts: "[...]" around values prints only when none of them is empty.
TEST(ConditionalText, EmptyValuesTakeTheirSeparatorsWithThem) {
    struct Case {
        const char* text;
        const char* printed;
    };
    const Case cases[] = {
        {"{gyartmany}[ {tipus}][ ({fajta})]", "Škoda Octavia"},
        {"{ures}[ {ures}][ ({ures})]", ""},
        {"{ures}[ {tipus}][ ({rendszam})]", "Octavia (TTT-004)"},
        {"{ures}[ {telepules}][, {utca}]", "Budapest, Fő utca 1."},
        {"{irsz}[ {ures}][, {utca}]", "1117, Fő utca 1."},
        {"Rendszám: {rendszam}[ ({ures})]", "Rendszám: TTT-004"},
        {"[{nincs} cm³]", ""},
        {"[{szokoz} cm³]", ""},
        {"[Rendszám: {rendszam}]", "Rendszám: TTT-004"},
        {"[{rendszam}, {ures}]", ""},
        {"[nincs érték] [x]", "[nincs érték] [x]"},
        {"{rendszam} [elöl]", "TTT-004 [elöl]"},
        {"[{rendszam}", "[TTT-004"},
        {" {rendszam} ", " TTT-004 "}, // no conditional part: the spaces stay
    };
    for (const Case& c : cases) {
        report::ReportTemplate t;
        report::TemplateBand band;
        band.name = QStringLiteral("b");
        band.height = 5;
        report::TemplateCell cell;
        cell.text = QString::fromUtf8(c.text);
        band.cells.push_back(cell);
        t.bands.push_back(band);
        Report r;
        r.SetTemplate(t);
        r.SetValue(QStringLiteral("gyartmany"), QStringLiteral("Škoda"));
        r.SetValue(QStringLiteral("tipus"), QStringLiteral("Octavia"));
        r.SetValue(QStringLiteral("fajta"), QString());
        r.SetValue(QStringLiteral("ures"), QString());
        r.SetValue(QStringLiteral("szokoz"), QStringLiteral("  "));
        r.SetValue(QStringLiteral("telepules"), QStringLiteral("Budapest"));
        r.SetValue(QStringLiteral("utca"), QStringLiteral("Fő utca 1."));
        r.SetValue(QStringLiteral("irsz"), 1117);
        r.SetValue(QStringLiteral("rendszam"), QStringLiteral("TTT-004"));
        ASSERT_EQ(r.AddBands(QStringLiteral("b")), 1);
        EXPECT_EQ(r.Band(0).cells[0].text, QString::fromUtf8(c.printed)) << c.text;
    }
}

// A cell that is just one number stays a number for the spreadsheet; a conditional part never is one.
TEST(ConditionalText, ANumberAloneStaysANumber) {
    report::ReportTemplate t;
    report::TemplateBand band;
    band.name = QStringLiteral("b");
    band.height = 5;
    for (const char* text : {"{km}", "[{km}]", "[{km} km]"}) {
        report::TemplateCell cell;
        cell.text = QString::fromUtf8(text);
        band.cells.push_back(cell);
    }
    t.bands.push_back(band);
    Report r;
    r.SetTemplate(t);
    r.SetValue(QStringLiteral("km"), 240);
    r.AddBands(QStringLiteral("b"));
    EXPECT_TRUE(r.Band(0).cells[0].numeric);
    EXPECT_EQ(r.Band(0).cells[1].text, QStringLiteral("240"));
    EXPECT_EQ(r.Band(0).cells[2].text, QStringLiteral("240 km"));
    EXPECT_FALSE(r.Band(0).cells[2].numeric);
}

// Dates as the report is told, in the program's locale; never the machine's.
TEST(ReportDates, TheReportsDateFormatInTheDefaultLocale) {
    const QLocale saved;
    struct Case {
        QLocale locale;
        const char* format;
        QDate date;
        QString text;
    };
    const QLocale hu(QLocale::Hungarian, QLocale::Hungary), en(QLocale::English, QLocale::UnitedKingdom);
    const Case cases[] = {
        {hu, "yyyy.MM.dd.", QDate(2020, 6, 1), QStringLiteral("2020.06.01.")},
        {en, "dd/MM/yyyy", QDate(2020, 6, 1), QStringLiteral("01/06/2020")},
        {en, "", QDate(2020, 6, 1), en.toString(QDate(2020, 6, 1), QLocale::ShortFormat)},
        {hu, "", QDate(2026, 12, 15), hu.toString(QDate(2026, 12, 15), QLocale::ShortFormat)},
        {hu, "yyyy. MMMM d.", QDate(2020, 6, 1), QStringLiteral("2020. június 1.")},
        {hu, "yyyy.MM.dd.", QDate(), QString()},
    };
    for (const Case& c : cases) {
        QLocale::setDefault(c.locale);
        Report r;
        r.SetDateFormat(QString::fromUtf8(c.format));
        r.SetValue(QStringLiteral("d"), c.date);
        EXPECT_EQ(r.Value(QStringLiteral("d")), c.text) << c.format;
    }
    QLocale::setDefault(saved);
}
