// Every export read back with a real reader: Qt's JPEG decoder, an XML parser, openpyxl, poppler.
#include "ReportFixture.h"

#include "engine/report/ReportExport.h"
#include "engine/report/ReportRenderer.h"

#include <QDir>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <numeric>
#include <thread>
#include <vector>

using report::ExportResult;

namespace {

// Runs an external reader and returns its standard output; a failure to start, a run over 60
// seconds or a non-zero exit gives "FAILED: " followed by the error output instead, which callers
// test for.
QString RunTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("FAILED: ") + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The JPEG's start-of-frame marker: C0 baseline, C2 progressive.
int FrameMarker(const QByteArray& jpeg) {
    // Scanning starts at offset 2 to pass the start-of-image marker, and C4, C8 and CC, which lie
    // in the C0 to CF range but are not frame markers, are skipped; if no frame marker is found
    // the result is 0.
    for (qsizetype i = 2; i + 1 < jpeg.size(); ++i)
        if (uchar(jpeg[i]) == 0xFF && (uchar(jpeg[i + 1]) & 0xF0) == 0xC0 && uchar(jpeg[i + 1]) != 0xC4 &&
            uchar(jpeg[i + 1]) != 0xC8 && uchar(jpeg[i + 1]) != 0xCC)
            return uchar(jpeg[i + 1]);
    return 0;
}

} // namespace

// Every test here starts from a three-page report: title and print date set, then a header and 40
// rows with accented names.
class ReportExports : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        r.SetTitle(QStringLiteral("Próba"));
        r.SetValue(QStringLiteral("nyomtatva"), QStringLiteral("2026. 12. 15."));
        AddRows(40, QStringLiteral("Árvíztűrő tükörfúrógép %1"));
        // As the workbook test's A2 and A3 show, these calls replace the first cell of the first
        // two row bands, putting markup characters and formula-like text into every export so that
        // each exporter's escaping is checked.
        r.Cell(1, 0).SetText(QStringLiteral("<b>&"));
        r.Cell(2, 0).SetText(QStringLiteral("=1+1"));
        // At 17 rows a page, the header and 40 rows need three pages.
        ASSERT_EQ(r.PageCount(), 3);
    }
    QString Out(const QString& name) const { return dir.filePath(name); }
};

TEST(JpegNames, PageNumberAppendedOrInPlaceOfTheQuestionMark) {
    struct Case {
        const char* chosen;
        int page;
        const char* file;
    } cases[] = {{"/a/lista.jpg", 1, "/a/lista1.jpg"}, {"/a/lista.jpg", 12, "/a/lista12.jpg"},
                 {"/a/lista", 2, "/a/lista2.jpg"},      {"/a/lista?.jpg", 3, "/a/lista3.jpg"},
                 {"/a/?-oldal.jpeg", 4, "/a/4-oldal.jpeg"}, {"/a/x?", 5, "/a/x5.jpg"},
                 {"/a.b/lista", 6, "/a.b/lista6.jpg"},  {"/a/lista.v2.jpg", 7, "/a/lista.v27.jpg"}};
    // The page number goes where the '?' stands, or else before the last suffix; with no suffix
    // ".jpg" is added, a dot in a folder name is not a suffix, and "lista.v2.jpg" gives
    // "lista.v27.jpg" for page 7.
    for (const Case& c : cases)
        EXPECT_EQ(report::JpegPageFileName(QString::fromUtf8(c.chosen), c.page), QString::fromUtf8(c.file)) << c.chosen;
}

TEST_F(ReportExports, JpegOnePictureAPageDecodingAtPageSize) {
    int calls = 0;
    // The callback counts progress calls, and the last argument, 100, is the resolution in dots
    // per inch.
    const ExportResult result = report::ExportJpeg(r, Out(QStringLiteral("lista.jpg")), [&](int, int) { ++calls; }, 100);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    ASSERT_EQ(result.files.size(), 3);
    EXPECT_EQ(calls, 3);
    for (int page = 1; page <= 3; ++page) {
        const QString path = Out(QStringLiteral("lista%1.jpg").arg(page));
        EXPECT_EQ(result.files[page - 1], path);
        QImageReader reader(path);
        EXPECT_EQ(reader.format(), "jpeg");
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        // A5 at 100 dpi.
        EXPECT_EQ(image.size(), QSize(583, 827));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // 0xC0 marks a baseline JPEG, not a progressive one.
        EXPECT_EQ(FrameMarker(f.readAll()), 0xC0);
    }
    // Exactly three files are written, numbered from 1; the chosen name itself is never written.
    EXPECT_FALSE(QFile::exists(Out(QStringLiteral("lista4.jpg"))));
    EXPECT_FALSE(QFile::exists(Out(QStringLiteral("lista.jpg"))));
}

// The pages rendered on every core (an export called on the application's thread) are the pages rendered one
// after the other (the same export called from another thread), the page footer's numbers included.
TEST_F(ReportExports, JpegPagesFromEveryCoreAreThoseRenderedInTurn) {
    // A page footer band with the page number and page count is added, so each page's picture
    // differs.
    ASSERT_TRUE(WriteTemplate(QByteArray(kRowsTemplate) +
                              "band name=lapalja height=8\n"
                              "  cell width=128 text=\"{oldal}. oldal / {oldalak}\"\n"
                              "end\n"));
    report::Report paged;
    ASSERT_TRUE(paged.LoadTemplate(TemplatePath()));
    for (int i = 1; i <= 70; ++i) {
        paged.SetValue(QStringLiteral("nev"), QStringLiteral("sor %1").arg(i));
        paged.AddBands(QStringLiteral("sor"));
    }
    // 70 rows at 17 a page make sure there are at least four pages.
    ASSERT_GE(paged.PageCount(), 4);
    std::vector<int> done;
    const ExportResult together = report::ExportJpeg(
        paged, Out(QStringLiteral("egyutt.jpg")), [&](int page, int) { done.push_back(page); }, 60);
    ExportResult inTurn;
    // The same export from a thread that is not the application's, with no progress callback,
    // writes under other names.
    std::thread other([&] { inTurn = report::ExportJpeg(paged, Out(QStringLiteral("sorban.jpg")), {}, 60); });
    other.join();
    ASSERT_TRUE(together.ok) << together.error.toStdString();
    ASSERT_TRUE(inTurn.ok) << inTurn.error.toStdString();
    ASSERT_EQ(together.files.size(), paged.PageCount());
    ASSERT_EQ(inTurn.files.size(), together.files.size());
    std::vector<int> expected(size_t(paged.PageCount()));
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(done, expected); // progress in page order
    for (int page = 0; page < together.files.size(); ++page) {
        QFile a(together.files[page]), b(inTurn.files[page]);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        // Byte-for-byte equal files show that rendering on every core changes nothing, page
        // numbers included.
        EXPECT_TRUE(a.readAll() == b.readAll()) << page;
    }
}

TEST_F(ReportExports, RenderedPageShowsTextAndFrames) {
    // Page 0 is the first page, rendered at 100 dpi.
    const QImage page = report::RenderPageImage(r, 0, 100);
    // Something dark in the first row's frame, white outside the margins.
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) dark += qGray(page.pixel(x, y)) < 128;
    // More than 2000 pixels darker than mid-grey must come from text and frames.
    EXPECT_GT(dark, 2000);
    // 5 pixels at 100 dpi is about 1.3 mm, inside the 10 mm margin, so both corners must be blank.
    EXPECT_EQ(page.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(page.width() - 5, page.height() - 5), QColor(Qt::white));
}

TEST_F(ReportExports, HtmlIsWellFormedUtf8WithEveryValueEscaped) {
    const ExportResult result = report::ExportHtml(r, Out(QStringLiteral("lista.htm")));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    QFile f(Out(QStringLiteral("lista.htm")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The replaced cell's "<b>&" must appear in the raw bytes only in escaped form.
    EXPECT_TRUE(bytes.contains("&lt;b&gt;&amp;"));
    EXPECT_FALSE(bytes.contains("<b>&"));
    QXmlStreamReader xml(bytes);
    int pages = 0;
    QStringList texts;
    while (!xml.atEnd()) {
        xml.readNext();
        // Each element of class "page" counts as one page; non-blank text nodes are gathered
        // decoded, so "<b>&" shows there unescaped.
        if (xml.isStartElement() && xml.attributes().value(QStringLiteral("class")) == u"page") ++pages;
        if (xml.isCharacters() && !xml.isWhitespace()) texts << xml.text().toString();
    }
    // Any parse error means the HTML is not well-formed XML.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " at line " << xml.lineNumber();
    EXPECT_EQ(pages, 3);
    EXPECT_TRUE(texts.contains(QStringLiteral("<b>&")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Árvíztűrő tükörfúrógép 40")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Próba")));
}

TEST_F(ReportExports, WorkbookHoldsTextsAsStringsAndNumbersAsNumbers) {
    // An empty ZETU_PYTHON3 stops the test before the reader is run.
    ASSERT_FALSE(QString::fromUtf8(ZETU_PYTHON3).isEmpty());
    const QString path = Out(QStringLiteral("lista.xlsx"));
    const ExportResult result = report::ExportXlsx(r, path);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const QString cells = RunTool(QStringLiteral(ZETU_PYTHON3), {QStringLiteral(ZETU_READ_XLSX), path});
    ASSERT_FALSE(cells.startsWith(QStringLiteral("FAILED"))) << cells.toStdString();
    const QStringList lines = cells.split(u'\n', Qt::SkipEmptyParts);
    // The reader prints tab-separated lines of four fields; the lookup matches the second field as
    // the cell reference and returns type and value joined by a space, or an empty string when no
    // line matches.
    auto cell = [&](const QString& ref) {
        for (const QString& l : lines) {
            const QStringList f = l.split(u'\t');
            if (f.size() == 4 && f[1] == ref) return f[2] + u' ' + f[3];
        }
        return QString();
    };
    // Row 1 the header, row 2 the first row band (its name replaced by "<b>&"), row 3 "=1+1".
    EXPECT_EQ(cell(QStringLiteral("A1")), QStringLiteral("s Lista"));
    EXPECT_EQ(cell(QStringLiteral("A2")), QStringLiteral("s <b>&"));
    EXPECT_EQ(cell(QStringLiteral("A3")), QStringLiteral("s =1+1"));
    EXPECT_EQ(cell(QStringLiteral("A4")), QStringLiteral("s Árvíztűrő tükörfúrógép 3"));
    // Row 4 is the third row band: darab 3 as a number, and ar 3 × 1.5 = 4.5.
    EXPECT_EQ(cell(QStringLiteral("B4")), QStringLiteral("n 3"));
    EXPECT_EQ(cell(QStringLiteral("C4")), QStringLiteral("n 4.5"));
    // The literal "#{darab}/{nincs}" gives "#3/": the unknown placeholder becomes empty.
    EXPECT_EQ(cell(QStringLiteral("E4")), QStringLiteral("s #3/"));
    // Two page breaks split the three pages.
    EXPECT_EQ(cell(QStringLiteral("breaks")), QStringLiteral("- 2"));
    EXPECT_EQ(cell(QStringLiteral("paper")), QStringLiteral("- 11")); // the template's A5
}

// A list on Letter paper with a wide heading, a page header, a totals row and a page footer: the sheet's
// columns follow the row band, the total stands under the column it sums as a number, the paper, the
// orientation and the footer go with it; the HTML has a footer block and, where a part goes on, the
// header on every page.
TEST(SheetExport, ColumnsFromTheDetailBandTotalsUnderTheirColumnPaperAndFooter) {
    ASSERT_FALSE(QString::fromUtf8(ZETU_PYTHON3).isEmpty());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Letter landscape with a 250 mm title band, column titles, a three-cell row band, a totals
    // band whose 90 mm label spans the first two columns, a page header and a page footer with
    // page numbers.
    const QByteArray text = R"zrj(zrj 1
page size=Letter orientation=landscape margins=10,10,10,10
band name=cim height=12
  cell width=250 value=cim size=14 bold=yes
end
band name=fejlec height=8
  cell width=30 text="Nap"
  cell width=60 text="Út"
  cell width=20 text="Km" align=right
end
band name=sor height=8
  cell width=30 value=nap
  cell width=60 value=ut
  cell width=20 value=km align=right
end
band name=osszesen height=8
  cell width=90 text="Összesen:" align=right bold=yes
  cell width=20 value=ossz align=right bold=yes
  cell width=40 text="km"
end
band name=lapfej height=8
  cell width=110 text="{cim} (folytatás)"
end
band name=lapalja height=10
  cell width=90 text="Kelt: ...... & aláírás: ......"
  cell width=80
  cell width=50 text="{oldal}. oldal / {oldalak}" align=right
end
)zrj";
    QFile t(dir.filePath("t.zrj"));
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write(text);
    t.close();
    report::Report r;
    ASSERT_TRUE(r.LoadTemplate(t.fileName())) << r.Error().Describe().toStdString();
    r.SetValue(QStringLiteral("cim"), QStringLiteral("Útnyilvántartás, november"));
    r.AddBands(QStringLiteral("cim"));
    r.AddBands(QStringLiteral("fejlec"));
    // SetPageHeader and EndPageHeader bracket the rows whose later pages repeat a header, as the
    // counts of "Nap" and "(folytatás)" below show.
    r.SetPageHeader(1, 1);
    int sum = 0;
    for (int i = 1; i <= 50; ++i) {
        r.SetValue(QStringLiteral("nap"), QStringLiteral("11. %1.").arg(i % 30 + 1));
        r.SetValue(QStringLiteral("ut"), QStringLiteral("Budapest - Győr"));
        r.SetValue(QStringLiteral("km"), i);
        sum += i;
        r.AddBands(QStringLiteral("sor"));
    }
    // 1 + 2 + … + 50 = 1275; the number goes to the workbook, and "1 275" is the printed text.
    r.SetNumber(QStringLiteral("ossz"), sum, QStringLiteral("1 275"));
    r.AddBands(QStringLiteral("osszesen"));
    r.EndPageHeader();
    ASSERT_EQ(r.PageCount(), 3);

    const QString xlsx = dir.filePath("lista.xlsx");
    const ExportResult written = report::ExportXlsx(r, xlsx);
    ASSERT_TRUE(written.ok) << written.error.toStdString();
    const QString out = RunTool(QStringLiteral(ZETU_PYTHON3), {QStringLiteral(ZETU_READ_XLSX), xlsx});
    ASSERT_FALSE(out.startsWith(QStringLiteral("FAILED"))) << out.toStdString();
    QStringList cells, totals;
    QHash<QString, QString> info;
    // Width, paper, orientation, footer and breaks lines go into info; every other four-field line
    // is kept as "ref type value".
    for (const QString& line : out.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(u'\t');
        if (f.size() != 4) continue;
        if (f[1] == QStringLiteral("width"))
            info.insert(QStringLiteral("width ") + f[2], f[3]);
        else if (QStringList{"paper", "orientation", "footer", "breaks"}.contains(f[1]))
            info.insert(f[1], f[3]);
        else
            cells << f[1] + u' ' + f[2] + u' ' + f[3];
    }
    // The columns are the row band's: 30, 60 and 20 mm, whatever the 250 mm heading spans.
    const double a = info.value(QStringLiteral("width A")).toDouble(),
                 b = info.value(QStringLiteral("width B")).toDouble(),
                 c = info.value(QStringLiteral("width C")).toDouble();
    EXPECT_GT(a, 10.0);
    EXPECT_LT(a, 20.0);
    // The widths stand 30 : 60 : 20, so B is twice A and C two thirds of A.
    EXPECT_NEAR(b / a, 2.0, 0.3);
    EXPECT_NEAR(c / a, 2.0 / 3.0, 0.15);
    EXPECT_TRUE(cells.contains(QStringLiteral("A1 s Útnyilvántartás, november")));
    // The total: a number in the Km column, its label in the column before it.
    const QString total = cells.filter(QRegularExpression(QStringLiteral("^C\\d+ n 1275$"))).value(0);
    ASSERT_FALSE(total.isEmpty()) << out.toStdString();
    const QString row = total.section(u' ', 0, 0).mid(1);
    EXPECT_TRUE(cells.contains(QStringLiteral("B%1 s Összesen:").arg(row))) << out.toStdString();
    EXPECT_TRUE(cells.contains(QStringLiteral("D%1 s km").arg(row))) << out.toStdString();
    // Every page starts with its header rows: the title row once, the column titles on every page.
    EXPECT_EQ(cells.filter(QRegularExpression(QStringLiteral("^A\\d+ s Nap$"))).size(), 3);
    // The page header appears only on the two pages after the first, while the column titles open
    // all three pages.
    EXPECT_EQ(cells.filter(QStringLiteral("(folytatás)")).size(), 2);
    EXPECT_EQ(info.value(QStringLiteral("breaks")), QStringLiteral("2"));
    EXPECT_EQ(info.value(QStringLiteral("paper")), QStringLiteral("1")); // Letter
    EXPECT_EQ(info.value(QStringLiteral("orientation")), QStringLiteral("landscape"));
    const QString footer = info.value(QStringLiteral("footer"));
    // In a spreadsheet footer '&' is doubled to stay literal, &L and &R place parts left and
    // right, and the page number and page count become &P and &N.
    EXPECT_TRUE(footer.contains(QStringLiteral("&LKelt: ...... && aláírás: ......"))) << footer.toStdString();
    EXPECT_TRUE(footer.contains(QStringLiteral("&R&P. oldal / &N"))) << footer.toStdString();

    const QString html = dir.filePath("lista.htm");
    ASSERT_TRUE(report::ExportHtml(r, html).ok);
    QFile h(html);
    ASSERT_TRUE(h.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(h.readAll());
    // Each page's footer appears once, with its own number and the total of 3.
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(page.count(QStringLiteral(">%1. oldal / 3<").arg(n)), 1) << n;
    // The footer's '&' is escaped in the HTML, once per page.
    EXPECT_EQ(page.count(QStringLiteral("Kelt: ...... &amp; aláírás")), 3);
    EXPECT_EQ(page.count(QStringLiteral(">Útnyilvántartás, november (folytatás)<")), 2);
    EXPECT_EQ(page.count(QStringLiteral(">Nap<")), 3);
}

// Under Hungarian numbers the workbook still gets the number itself, and the HTML the text as printed.
TEST_F(ReportExports, HungarianDecimalsStayNumbersInTheWorkbook) {
    const QLocale saved;
    const QLocale hu(QLocale::Hungarian, QLocale::Hungary);
    // The Hungarian default is set before the report is built and restored before the exports, yet
    // the HTML is still expected to show the Hungarian form.
    QLocale::setDefault(hu);
    report::Report one;
    ASSERT_TRUE(one.LoadTemplate(TemplatePath()));
    one.SetValue(QStringLiteral("nev"), QStringLiteral("ár"));
    one.SetValue(QStringLiteral("ar"), 1234.5);
    one.AddBands(QStringLiteral("sor"));
    QLocale::setDefault(saved);
    const QString xlsx = Out(QStringLiteral("magyar.xlsx"));
    ASSERT_TRUE(report::ExportXlsx(one, xlsx).ok);
    const QString cells = RunTool(QStringLiteral(ZETU_PYTHON3), {QStringLiteral(ZETU_READ_XLSX), xlsx});
    // The workbook cell holds 1234.5 with a decimal point: the number itself, not the printed
    // text.
    EXPECT_TRUE(cells.contains(QStringLiteral("\tC1\tn\t1234.5"))) << cells.toStdString();
    const QString html = Out(QStringLiteral("magyar.html"));
    ASSERT_TRUE(report::ExportHtml(one, html).ok);
    QFile f(html);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The printed text uses the Hungarian group separator and a decimal comma with two decimals.
    EXPECT_TRUE(QString::fromUtf8(f.readAll())
                    .contains(QStringLiteral("1") + hu.groupSeparator() + QStringLiteral("234,50")));
}

TEST_F(ReportExports, PdfHasAPageAPageAndTheTextsWithAccents) {
    ASSERT_FALSE(QString::fromUtf8(ZETU_PDFINFO).isEmpty());
    const QString path = Out(QStringLiteral("lista.pdf"));
    const ExportResult result = report::ExportPdf(r, path);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const QString info = RunTool(QStringLiteral(ZETU_PDFINFO), {path});
    // The info output must report 3 pages and carry the title Próba.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Próba"))) << info.toStdString();
    // Text extracted as UTF-8 must keep the accents and the unescaped "<b>&".
    const QString text = RunTool(QStringLiteral(ZETU_PDFTOTEXT), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                                                              QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Árvíztűrő tükörfúrógép 40"))) << text.left(500).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("<b>&")));
}

// A folder that does not exist: every export says so and leaves nothing behind.
TEST_F(ReportExports, UnwritableTargetReportsTheError) {
    const QString missing = Out(QStringLiteral("nincs/ilyen/mappa"));
    const struct {
        const char* name;
        // Plain function pointers; the capture-free lambdas below convert to them.
        ExportResult (*run)(report::Report&, const QString&);
    } exports[] = {
        {"jpeg", [](report::Report& rep, const QString& f) { return report::ExportJpeg(rep, f + "/a.jpg"); }},
        {"html", [](report::Report& rep, const QString& f) { return report::ExportHtml(rep, f + "/a.htm"); }},
        {"xlsx", [](report::Report& rep, const QString& f) { return report::ExportXlsx(rep, f + "/a.xlsx"); }},
        {"pdf", [](report::Report& rep, const QString& f) { return report::ExportPdf(rep, f + "/a.pdf"); }},
    };
    for (const auto& e : exports) {
        const ExportResult result = e.run(r, missing);
        EXPECT_FALSE(result.ok) << e.name;
        EXPECT_TRUE(result.files.isEmpty()) << e.name;
        // The error message names the folder that was asked for.
        EXPECT_TRUE(result.error.contains(missing)) << e.name << ": " << result.error.toStdString();
    }
    // No export creates the missing folder.
    EXPECT_FALSE(QDir(Out(QStringLiteral("nincs"))).exists());
}

TEST_F(ReportExports, PrintPagesPaintsTheChosenRangeAndCopies) {
    const QString path = Out(QStringLiteral("nyomtatas.pdf"));
    {
        // The inner block ends the writer's life before pdfinfo reads the file.
        QPdfWriter writer(path);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF()));
        // Pages 2 to 99 of a three-page report, in 2 copies: the range stops at page 3, so two
        // pages printed twice give 4.
        ASSERT_TRUE(report::PrintPages(r, writer, 2, 99, 2));
    }
    const QString info = RunTool(QStringLiteral(ZETU_PDFINFO), {path});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+4\\n")))) << info.toStdString();
}

// A wrapped route is whole in every export: one text in the HTML, set to wrap within its cell; one string
// in the workbook, its cell formatted to wrap and its row as high as the printed band.
TEST(WrapExport, HtmlAndWorkbookHoldTheWholeTextAndWrapIt) {
    ASSERT_FALSE(QString::fromUtf8(ZETU_PYTHON3).isEmpty());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    report::Report r;
    // One row band 6 mm high, laid out in columns, whose middle cell wraps.
    const QByteArray text = R"zrj(zrj 1
page size=A4 orientation=landscape margins=10,10,10,10
band name=sor height=6 columns=yes
  cell width=24 value=datum frame=LB
  cell width=45 value=ut frame=LB wrap=yes
  cell width=20 value=km align=right frame=LRB
end
)zrj";
    report::TemplateResult parsed = report::ParseTemplate(text);
    ASSERT_TRUE(parsed.report) << parsed.error.Describe().toStdString();
    r.SetTemplate(*parsed.report);
    const QString route = QStringLiteral("Jászfelsőszentgyörgy - Hódmezővásárhely - Jászfelsőszentgyörgy");
    // A short route and a long one; only the long one needs more than one line, so band 1 grows
    // past 6 mm after Layout.
    for (const QString& u : {QStringLiteral("Győr - Tata"), route}) {
        r.SetValue(QStringLiteral("datum"), QStringLiteral("2020.06.01."));
        r.SetValue(QStringLiteral("ut"), u);
        r.SetValue(QStringLiteral("km"), 240);
        r.AddBands(QStringLiteral("sor"));
    }
    r.Layout();
    ASSERT_GT(r.Band(1).height, 6.0);

    const QString html = dir.filePath(QStringLiteral("ut.htm"));
    ASSERT_TRUE(report::ExportHtml(r, html).ok);
    QFile f(html);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QXmlStreamReader xml(bytes);
    QStringList texts;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters() && !xml.isWhitespace()) texts << xml.text().toString();
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(texts.contains(route)) << texts.join(u'|').toStdString();
    // The HTML keeps the route as one text node and sets it to wrap within its cell.
    EXPECT_TRUE(bytes.contains("white-space:pre-wrap;overflow-wrap:anywhere"));
    // The row's height is written in millimetres with two decimals and equals the laid-out band
    // height.
    EXPECT_TRUE(bytes.contains(QStringLiteral("height:%1mm").arg(r.Band(1).height, 0, 'f', 2).toUtf8()));

    const QString xlsx = dir.filePath(QStringLiteral("ut.xlsx"));
    const report::ExportResult result = report::ExportXlsx(r, xlsx);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const QString cells = RunTool(QStringLiteral(ZETU_PYTHON3), {QStringLiteral(ZETU_READ_XLSX), xlsx});
    ASSERT_FALSE(cells.startsWith(QStringLiteral("FAILED"))) << cells.toStdString();
    QHash<QString, QString> by;
    for (const QString& l : cells.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = l.split(u'\t');
        // Entries are keyed by the second field, a cell reference or a tag such as wrap:B2 or
        // height:2, with the fourth field as the value.
        if (fields.size() == 4) by.insert(fields[1], fields[3]);
    }
    EXPECT_EQ(by.value(QStringLiteral("B2")), route);
    EXPECT_EQ(by.value(QStringLiteral("wrap:B2")), QStringLiteral("1"));
    // The short route's cell B1 is also set to wrap, while column A is not.
    EXPECT_EQ(by.value(QStringLiteral("wrap:B1")), QStringLiteral("1"));
    EXPECT_FALSE(by.contains(QStringLiteral("wrap:A2")));
    // Row heights are in points: 6 mm × 72 / 25.4 ≈ 17.01 pt for the short row, and the long row
    // matches its band's laid-out height.
    EXPECT_NEAR(by.value(QStringLiteral("height:1")).toDouble(), 6.0 * 72 / 25.4, 0.05);
    EXPECT_NEAR(by.value(QStringLiteral("height:2")).toDouble(), r.Band(1).height * 72 / 25.4, 0.05);
}
