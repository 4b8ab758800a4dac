#pragma once
#include "engine/report/ReportTemplate.h"

#include <QDate>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QString>

#include <functional>
#include <vector>

namespace report {

// Progress of a long job: pages (or bands) done out of the total.
using Progress = std::function<void(int done, int total)>;

// A cell of the report, filled from the values when its band was added. The print routines may still
// change its text, its number, its font colour and its left frame line.
struct ReportCell {
    CellStyle style;
    QString text;
    QImage picture;
    bool numeric = false; // the text came from a number: spreadsheets get the number itself
    double number = 0.0;

    void SetText(const QString& value);
    void SetValue(int value);
    void SetFontColor(const QColor& color) { style.color = color; }
    void SetLeftFrameWidth(int tenthsOfMillimetre) { style.frameLeft = std::max(0, tenthsOfMillimetre); }
    int Value() const;
};

struct ReportBand {
    QString name;
    double height = 0.0;         // millimetres, as laid out: the template's, or more for wrapped lines
    double templateHeight = 0.0; // the template's height, the least the band takes
    bool pageBreakBefore = false;
    std::vector<ReportCell> cells;
    int source = -1; // the template band it was copied from
    int header = -1; // the page header in force when it was added (SetPageHeader), -1 for none
};

// One laid-out page: a run of consecutive bands and the top of each, in millimetres from the top margin
// (below the page header where the page has one).
struct ReportPage {
    int firstBand = 0;
    std::vector<double> tops;
    int header = -1; // the page header it starts with, -1 for none
    int BandCount() const { return int(tops.size()); }
};

// The report object of a printout: load a template, set named values, add the template's bands one by one
// (their cells filled from the values as they stand), then lay it out into pages that the renderer paints
// and the exports write. Knows nothing of what is printed.
class Report {
public:
    Report() = default;

    // Loads the template; on failure the report keeps no template and Error() says why.
    bool LoadTemplate(const QString& path);
    void SetTemplate(ReportTemplate t);
    bool HasTemplate() const { return !template_.bands.empty(); }
    const TemplateError& Error() const { return error_; }

    QString Title() const { return title_; }
    void SetTitle(const QString& title) { title_ = title; }

    // Values by name, names compared without regard to case; a later call replaces the value.
    void SetValue(const QString& name, const QString& text);
    void SetValue(const QString& name, int number);
    // Two decimals, in the numbers of the default locale (QLocale::setDefault): "1 234,50" in Hungarian.
    void SetValue(const QString& name, double number);
    // A number printed as the given text; a cell of just this value gives the spreadsheet the number.
    void SetNumber(const QString& name, double number, const QString& text);
    // A date in the report's date format (SetDateFormat), by default the default locale's short date.
    void SetValue(const QString& name, const QDate& date);
    // The pattern of QDate::toString ("yyyy.MM.dd."), month and day names in the default locale's words;
    // empty: the default locale's short date. Applies to the dates set from then on.
    void SetDateFormat(const QString& pattern) { dateFormat_ = pattern; }
    QString DateText(const QDate& date) const;
    void SetValue(const QString& name, const QImage& picture);
    QString Value(const QString& name) const;
    int IntValue(const QString& name) const; // 0 when the text is not a whole number

    // Copies every template band of that name (any case), in template order, to the end of the report,
    // filling its cells from the values now. Returns how many bands were added.
    int AddBands(const QString& name);
    // The first band that the next AddBands adds starts a new page.
    void PageBreakBeforeNextBand() { breakPending_ = true; }

    int BandCount() const { return int(bands_.size()); }
    const ReportBand& Band(int index) const { return bands_.at(size_t(index)); }
    // The cell by band number (from 0 over every band added; past the end means the last band) and cell
    // number (from 0). With no such cell (no band yet, a negative number, a cell past the band's end) the
    // result is a scratch cell whose changes go nowhere. The pages are laid out again afterwards, since a
    // wrapping cell's new text may change its band's height.
    ReportCell& Cell(int band, int cell);

    // The page footer: the template's band named "lapalja", never added by AddBands but painted at the foot
    // of every page, its cells filled from the values as they stand plus "oldal" (the page number, from 1)
    // and "oldalak" (the page count). Its height is kept free on every page. False when there is none.
    bool HasPageFooter() const;
    ReportBand PageFooter(int page);

    // The page header: the template's bands named "lapfej", never added by AddBands. SetPageHeader fills them
    // from the values as they stand and, with a range of band numbers, names bands of the report (the
    // column titles just added) to repeat under them. From then until EndPageHeader (or the next
    // SetPageHeader) it is in force for the bands added: every page that begins with such a band starts with
    // the header, its height kept free there. A page that begins with a band added before it (the heading
    // of a part, say) has none. The repeated bands are painted as they stand then.
    void SetPageHeader(int firstRepeated = -1, int lastRepeated = -1);
    void EndPageHeader() { header_ = -1; }
    // The header bands of a page (0-based): the lapfej bands, then the repeated ones; empty for none.
    std::vector<ReportBand> PageHeader(int page);
    // The page footer with given texts for "oldal" and "oldalak" (a spreadsheet's page number fields).
    ReportBand PageFooterWith(const QString& page, const QString& count);

    // The band whose cells are a spreadsheet's columns: of the template bands marked "columns=yes", the
    // one added most often; without such a band, the template band added most often (on a tie, the one
    // with the most cells). -1 when the report has no band.
    int ColumnsBand() const;

    // The page set-up: the template's, until the printer set-up chooses another paper.
    QPageLayout PageLayout() const;
    void SetPaper(const QPageSize& size, QPageLayout::Orientation orientation);

    // Lays the bands out into pages (again only when something changed since). Always at least one page.
    // A band with wrapping cells first grows to its tallest cell's lines; a band that does not fit below
    // the bands before it starts the next page (one taller than a whole page stands alone and is cut).
    void Layout(const Progress& progress = {});
    int PageCount();
    const ReportPage& Page(int index);

private:
    struct Value_ {
        QString text;
        bool numeric = false;
        double number = 0.0;
        QImage picture;
    };
    void Store(const QString& name, Value_ value);
    void Fill(ReportCell& cell, const TemplateCell& source) const;
    ReportBand Copy(const TemplateBand& source) const;
    // The band grown to its wrapped lines (a page header's or footer's band, filled when it is needed).
    ReportBand Grown(ReportBand band) const;
    const TemplateBand* footer() const;
    double HeaderHeight(int header) const;

    // A page header: its lapfej bands as filled, and the report bands it repeats.
    struct PageHeader_ {
        std::vector<ReportBand> own;
        int first = -1, last = -1;
    };

    ReportTemplate template_;
    TemplateError error_;
    QString title_;
    QString dateFormat_;
    QHash<QString, Value_> values_;
    std::vector<ReportBand> bands_;
    bool breakPending_ = false;
    std::vector<PageHeader_> headers_;
    int header_ = -1;
    std::vector<ReportPage> pages_;
    bool laidOut_ = false;
    ReportCell scratch_;
};

} // namespace report
