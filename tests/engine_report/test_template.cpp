// The .zrj template loader: a good file with every attribute, and damaged files refused with their reason.
#include "engine/report/ReportTemplate.h"

#include <QRectF>

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using report::ParseTemplate;
using report::TemplateError;
using Kind = report::TemplateError::Kind;

TEST(ReportTemplate, ReadsPageBandsAndCells) {
    const auto result = ParseTemplate(R"(# comment
zrj 1
page size=A4 orientation=landscape margins=5,6,7,8
font family="Liberation Mono" size=11 bold=yes
band name=fej height=20
  cell width=30.5 text="a \"quoted\" \\ text {x}" align=center color=#ff0000 fill=#00ff00 frame=LB line=5
  cell width=10 value=ertek italic=yes size=7 bold=no align=right
  cell width=12 picture=logo
end
band name=auto
  cell width=10 size=20
end
)");
    // On failure the message shows the parser's own description of the error, so a broken parse
    // names its reason instead of only reporting a null result.
    ASSERT_TRUE(result.report) << result.error.Describe().toStdString();
    const report::ReportTemplate& t = *result.report;
    EXPECT_EQ(t.pageSize, QPageSize::A4);
    EXPECT_EQ(t.orientation, QPageLayout::Landscape);
    EXPECT_DOUBLE_EQ(t.marginLeft, 5);
    EXPECT_DOUBLE_EQ(t.marginBottom, 8);
    // The parsed template keeps the page line's size, orientation and margins, and the bands in
    // file order with their cells; the font line gives each cell its default family and weight,
    // which a cell attribute can override.
    EXPECT_NEAR(t.PageLayout().fullRect(QPageLayout::Millimeter).width(), 297, 0.5);
    ASSERT_EQ(t.bands.size(), 2u);
    const report::TemplateBand& b = t.bands[0];
    EXPECT_EQ(b.name, "fej");
    EXPECT_DOUBLE_EQ(b.height, 20);
    ASSERT_EQ(b.cells.size(), 3u);
    // The raw literal is the expected result: escaped quotes and the backslash are unescaped,
    // while braces inside a text attribute stay as written.
    EXPECT_EQ(b.cells[0].text, R"(a "quoted" \ text {x})");
    EXPECT_DOUBLE_EQ(b.cells[0].style.width, 30.5);
    EXPECT_EQ(b.cells[0].style.align, Qt::AlignHCenter);
    EXPECT_EQ(b.cells[0].style.color, QColor(255, 0, 0));
    EXPECT_EQ(b.cells[0].style.fill, QColor(0, 255, 0));
    // frame=LB with line=5 gives the left and bottom edges width 5, and an edge not named, such as
    // the top, stays 0.
    EXPECT_EQ(b.cells[0].style.frameLeft, 5);
    EXPECT_EQ(b.cells[0].style.frameBottom, 5);
    EXPECT_EQ(b.cells[0].style.frameTop, 0);
    EXPECT_EQ(b.cells[0].style.family, "Liberation Mono");
    EXPECT_TRUE(b.cells[0].style.bold);
    // value=ertek is stored as the placeholder text {ertek}, the same form a text attribute uses
    // to name a value.
    EXPECT_EQ(b.cells[1].text, "{ertek}");
    // The cell's own bold=no wins over the bold=yes of the font line.
    EXPECT_FALSE(b.cells[1].style.bold);
    EXPECT_TRUE(b.cells[1].style.italic);
    EXPECT_DOUBLE_EQ(b.cells[1].style.size, 7);
    EXPECT_EQ(b.cells[2].picture, "logo");
    // Without a height a band is as high as its largest font needs.
    EXPECT_GT(t.bands[1].height, 20 * 25.4 / 72);
}

TEST(ReportTemplate, OlderFilesInWindows1250) {
    // The text holds two single bytes outside ASCII, and the parser must read them as Windows-1250
    // to produce the expected two letters.
    QByteArray bytes("zrj 1\nband name=x\n cell width=10 text=\"");
    bytes += char(0xE1); // á
    bytes += char(0xF5); // ő
    bytes += "\"\nend\n";
    const auto result = ParseTemplate(bytes);
    ASSERT_TRUE(result.report);
    EXPECT_EQ(result.report->bands[0].cells[0].text, QStringLiteral("áő"));
}

struct DamagedCase {
    const char* name;
    const char* text;
    Kind kind;
    int line;
};

// gtest calls PrintTo to show a parameter, so a failing case prints its name instead of a byte
// dump of the struct.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class DamagedTemplate : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedTemplate, RefusedWithItsReason) {
    const DamagedCase& c = GetParam();
    const auto result = ParseTemplate(QByteArray(c.text));
    // A refusal must give no report, the expected kind and line, and a non-empty description.
    ASSERT_FALSE(result.report);
    EXPECT_EQ(result.error.kind, c.kind) << result.error.Describe().toStdString();
    EXPECT_EQ(result.error.line, c.line) << result.error.Describe().toStdString();
    EXPECT_FALSE(result.error.Describe().isEmpty());
}

// Among these cases, a repeated attribute, a bare word without a value and a size of 1e9 each fail
// on their own line. In margins_fill_page, two 80 mm margins on a 148 mm wide A5 page leave no
// room, a fault of the page as a whole, so the expected line is 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedTemplate,
    ::testing::Values(
        DamagedCase{"empty", "", Kind::Empty, 0}, DamagedCase{"only_blanks", " \n\n \r\n", Kind::Empty, 0},
        DamagedCase{"only_comment", "# x\n", Kind::NotTemplate, 0},
        DamagedCase{"other_file", "[STRINGS]\n1=x\n", Kind::NotTemplate, 0},
        DamagedCase{"binary", "\x89PNG\r\n\x1a\n\0\0", Kind::NotTemplate, 0},
        DamagedCase{"truncated_in_band", "zrj 1\nband name=a\n cell width=10\n", Kind::Truncated, 0},
        DamagedCase{"no_band", "zrj 1\npage size=A4\n", Kind::Malformed, 0},
        DamagedCase{"unknown_keyword", "zrj 1\nband name=a\n cel width=10\nend\n", Kind::Malformed, 3},
        DamagedCase{"cell_outside_band", "zrj 1\ncell width=10\n", Kind::Malformed, 2},
        DamagedCase{"end_without_band", "zrj 1\nend\n", Kind::Malformed, 2},
        DamagedCase{"band_without_name", "zrj 1\nband height=3\nend\n", Kind::Malformed, 2},
        DamagedCase{"nested_band", "zrj 1\nband name=a\nband name=b\nend\nend\n", Kind::Malformed, 3},
        DamagedCase{"cell_without_width", "zrj 1\nband name=a\n cell text=x\nend\n", Kind::Malformed, 3},
        DamagedCase{"width_not_number", "zrj 1\nband name=a\n cell width=abc\nend\n", Kind::Malformed, 3},
        DamagedCase{"width_negative", "zrj 1\nband name=a\n cell width=-4\nend\n", Kind::Malformed, 3},
        DamagedCase{"size_huge", "zrj 1\nband name=a\n cell width=4 size=1e9\nend\n", Kind::Malformed, 3},
        DamagedCase{"unclosed_quote", "zrj 1\nband name=a\n cell width=4 text=\"abc\nend\n", Kind::Malformed, 3},
        DamagedCase{"bare_word", "zrj 1\nband name=a\n cell width=4 bold\nend\n", Kind::Malformed, 3},
        DamagedCase{"twice", "zrj 1\nband name=a\n cell width=4 width=5\nend\n", Kind::Malformed, 3},
        DamagedCase{"bad_colour", "zrj 1\nband name=a\n cell width=4 color=red\nend\n", Kind::Malformed, 3},
        DamagedCase{"bad_frame", "zrj 1\nband name=a\n cell width=4 frame=LX\nend\n", Kind::Malformed, 3},
        DamagedCase{"bad_align", "zrj 1\nband name=a\n cell width=4 align=middle\nend\n", Kind::Malformed, 3},
        DamagedCase{"bad_wrap", "zrj 1\nband name=a\n cell width=4 wrap=1\nend\n", Kind::Malformed, 3},
        DamagedCase{"bad_page_size", "zrj 1\npage size=B9\nband name=a\nend\n", Kind::Malformed, 2},
        DamagedCase{"margins_three", "zrj 1\npage margins=1,2,3\nband name=a\nend\n", Kind::Malformed, 2},
        DamagedCase{"margins_fill_page", "zrj 1\npage size=A5 margins=80,10,80,10\nband name=a\nend\n",
                    Kind::Malformed, 0},
        DamagedCase{"header_with_attribute", "zrj version=1\n", Kind::NotTemplate, 0}));

TEST(ReportTemplate, MissingFileNamesThePath) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nincs.zrj"));
    // A name inside a fresh temporary directory cannot exist yet, so the load must fail as Missing
    // and quote that path.
    const auto result = report::LoadTemplate(path);
    ASSERT_FALSE(result.report);
    EXPECT_EQ(result.error.kind, Kind::Missing);
    EXPECT_TRUE(result.error.Describe().contains(path));
}

// Every prefix of a good template is either a good template or refused; none crashes.
TEST(ReportTemplate, EveryTruncationIsHandled) {
    const QByteArray good = "zrj 1\npage size=A4\nband name=a height=5\n cell width=10 text=\"x y\"\nend\n";
    int refused = 0;
    // n runs from 0 to size-1, so each proper prefix, including the empty one, is parsed once.
    for (qsizetype n = 0; n < good.size(); ++n) {
        const auto result = ParseTemplate(good.left(n));
        if (!result.report) ++refused;
    }
    // A prefix of length size-1 lacks only the final newline and still parses. Every shorter
    // prefix stops before the band's end line is complete and must be refused, which gives size-1
    // refusals.
    EXPECT_EQ(refused, good.size() - 1); // only the copy without the final newline still reads
    EXPECT_TRUE(ParseTemplate(good).report);
}
