/*
 * Turns a template and a table of named values into a list of filled bands and then into laid-out
 * pages. AddBands copies template bands and fills their cells through Fill from the values as they
 * stand at that moment, so values must be set before the bands that show them are added. Layout
 * measures each band with TextMeasure, keeps room for the page footer and splits the bands into
 * pages, each page starting below the page header in force for its first band. Anything that
 * changes bands, cells or paper clears laidOut_, and PageCount and Page lay the report out again
 * lazily before answering.
 */
#include "engine/report/Report.h"

#include "engine/report/CellText.h"

#include <QLocale>
#include <QRectF>

#include <algorithm>
#include <cmath>

namespace report {

// Clearing numeric makes the spreadsheet take the text; the old number stays in the field but is
// ignored.
void ReportCell::SetText(const QString& value) {
    text = value;
    numeric = false;
}

void ReportCell::SetValue(int value) {
    text = QString::number(value);
    numeric = true;
    number = value;
}

// Parses the text rather than returning number: " 12 " gives 12, while "12,5" or "" gives 0.
int ReportCell::Value() const {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// On failure the template is emptied, so HasTemplate() turns false.
bool Report::LoadTemplate(const QString& path) {
    TemplateResult result = report::LoadTemplate(path);
    if (!result.report) {
        error_ = result.error;
        template_ = ReportTemplate();
        return false;
    }
    SetTemplate(std::move(*result.report));
    return true;
}

void Report::SetTemplate(ReportTemplate t) {
    template_ = std::move(t);
    error_ = TemplateError();
    laidOut_ = false;
}

// Keys are case-folded, so "Nev" and "NEV" name one value; insert replaces any earlier one.
void Report::Store(const QString& name, Value_ value) { values_.insert(name.toCaseFolded(), std::move(value)); }

void Report::SetValue(const QString& name, const QString& text) { Store(name, {text, false, 0.0, {}}); }

void Report::SetValue(const QString& name, int number) {
    Store(name, {QString::number(number), true, double(number), {}});
}

void Report::SetValue(const QString& name, double number) {
    // The stored number is rounded to two decimals, while the text is formatted from the unrounded
    // value with two decimals in the default locale.
    SetNumber(name, std::round(number * 100.0) / 100.0, QLocale().toString(number, 'f', 2));
}

void Report::SetNumber(const QString& name, double number, const QString& text) {
    Store(name, {text, true, number, {}});
}

QString Report::DateText(const QDate& date) const {
    // An invalid date gives empty text, so a conditional "[...]" part around it is dropped.
    if (!date.isValid()) return QString();
    const QLocale locale;
    return locale.toString(date,
                           dateFormat_.isEmpty() ? locale.dateFormat(QLocale::ShortFormat) : dateFormat_);
}

void Report::SetValue(const QString& name, const QDate& date) {
    Store(name, {DateText(date), false, 0.0, {}});
}

void Report::SetValue(const QString& name, const QImage& picture) { Store(name, {QString(), false, 0.0, picture}); }

QString Report::Value(const QString& name) const {
    const auto it = values_.constFind(name.toCaseFolded());
    return it == values_.cend() ? QString() : it->text;
}

int Report::IntValue(const QString& name) const {
    bool ok = false;
    const int v = Value(name).trimmed().toInt(&ok);
    return ok ? v : 0;
}

// "{name}" stands for the value; a brace that does not open a name is printed as it is. "[...]" holding
// at least one "{name}" is a conditional part: printed only when none of the values in it is empty, so the
// separators around a missing value go with it; a cell with such a part loses the spaces at its ends.
// A bracket that holds no value is printed as it is.
void Report::Fill(ReportCell& cell, const TemplateCell& source) const {
    cell.style = source.style;
    // A picture name with no value leaves the cell's picture null.
    if (!source.picture.isEmpty()) {
        const auto it = values_.constFind(source.picture.toCaseFolded());
        if (it != values_.cend()) cell.picture = it->picture;
    }
    const QString& t = source.text;
    if (t.isEmpty()) return;
    // Without a brace the text is copied as it stands, brackets included.
    if (!t.contains(u'{')) {
        cell.text = t;
        return;
    }
    // replaced counts the names substituted; only points to the last one found and is reset to
    // null by an unknown name.
    int replaced = 0;
    const Value_* only = nullptr;
    // Expands the values of t[from, to); `empty` tells whether one of them was empty.
    auto expand = [&](qsizetype from, qsizetype to, bool& empty) {
        QString out;
        qsizetype i = from;
        while (i < to) {
            const qsizetype open = t.indexOf(u'{', i);
            const qsizetype close = open < 0 || open >= to ? -1 : t.indexOf(u'}', open + 1);
            // A "{" with no "}" before `to` ends substitution, and the rest of the range is copied
            // verbatim.
            if (open < 0 || open >= to || close < 0 || close >= to) {
                out += QStringView(t).mid(i, to - i);
                break;
            }
            out += QStringView(t).mid(i, open - i);
            const QString name = t.mid(open + 1, close - open - 1).toCaseFolded();
            const auto it = values_.constFind(name);
            if (it != values_.cend()) {
                out += it->text;
                only = &*it;
                // A value of only spaces counts as empty for a conditional part.
                if (it->text.trimmed().isEmpty()) empty = true;
            } else {
                only = nullptr;
                // An unknown name adds nothing and marks its part empty.
                empty = true;
            }
            ++replaced;
            i = close + 1;
        }
        return out;
    };
    QString out;
    bool conditional = false;
    qsizetype i = 0;
    // Example: "{a}[, {b}]" with b empty. open=3, close=9, and a "{" lies between them, so the
    // part is conditional. "{a}" is expanded as plain text, ", {b}" is found empty and dropped,
    // and the trimmed result is a's text.
    while (i < t.size()) {
        const qsizetype open = t.indexOf(u'[', i);
        const qsizetype close = open < 0 ? -1 : t.indexOf(u']', open + 1);
        const bool part =
            close > open && open >= 0 && t.indexOf(u'{', open) >= 0 && t.indexOf(u'{', open) < close;
        // A bracket that holds no name extends the plain run through its "]", so it is printed
        // with its brackets while its contents are still expanded.
        const qsizetype plainEnd = part ? open : (close >= 0 ? close + 1 : t.size());
        // Emptiness outside a conditional part has no effect.
        bool ignored = false;
        out += expand(i, plainEnd, ignored);
        if (!part) {
            i = plainEnd;
            continue;
        }
        bool empty = false;
        const QString inside = expand(open + 1, close, empty);
        if (!empty) out += inside;
        conditional = true;
        i = close + 1;
    }
    cell.text = conditional ? out.trimmed() : out;
    // A cell that is just one numeric value keeps the number for the spreadsheet.
    if (replaced == 1 && only && only->numeric && t.startsWith(u'{') && t.endsWith(u'}')) {
        cell.numeric = true;
        cell.number = only->number;
    }
}

namespace {
const QString kPageFooter = QStringLiteral("lapalja");
const QString kPageHeader = QStringLiteral("lapfej");
} // namespace

ReportBand Report::Copy(const TemplateBand& source) const {
    ReportBand band;
    band.name = source.name;
    band.height = source.height;
    band.templateHeight = source.height;
    // The pointer difference is only meaningful when source is an element of template_.bands.
    band.source = int(&source - template_.bands.data());
    band.cells.resize(source.cells.size());
    for (size_t c = 0; c < source.cells.size(); ++c)
        Fill(band.cells[c], source.cells[c]);
    return band;
}

ReportBand Report::Grown(ReportBand band) const {
    TextMeasure measure;
    band.height = measure.BandHeight(band, band.templateHeight);
    return band;
}

const TemplateBand* Report::footer() const {
    for (const TemplateBand& b : template_.bands)
        if (b.name.compare(kPageFooter, Qt::CaseInsensitive) == 0) return &b;
    return nullptr;
}

bool Report::HasPageFooter() const { return footer() != nullptr; }

ReportBand Report::PageFooter(int page) {
    const int count = PageCount();
    // The page is clamped to 0..count-1 and shown from 1; PageCount lays the report out first.
    return PageFooterWith(QString::number(std::clamp(page, 0, count - 1) + 1), QString::number(count));
}

ReportBand Report::PageFooterWith(const QString& page, const QString& count) {
    const TemplateBand* source = footer();
    if (!source) return ReportBand();
    // The values are saved and restored, so "oldal" and "oldalak" do not leak into bands added
    // later.
    const QHash<QString, Value_> saved = values_;
    SetValue(QStringLiteral("oldal"), page);
    SetValue(QStringLiteral("oldalak"), count);
    ReportBand band = Grown(Copy(*source));
    values_ = saved;
    return band;
}

void Report::SetPageHeader(int firstRepeated, int lastRepeated) {
    PageHeader_ h;
    for (const TemplateBand& source : template_.bands)
        if (source.name.compare(kPageHeader, Qt::CaseInsensitive) == 0) h.own.push_back(Grown(Copy(source)));
    // The repeated range is kept only when it names bands already added; otherwise the header
    // repeats none.
    if (firstRepeated >= 0 && firstRepeated <= lastRepeated && lastRepeated < BandCount()) {
        h.first = firstRepeated;
        h.last = lastRepeated;
    }
    headers_.push_back(std::move(h));
    // Each call appends a new header, and bands added from now on refer to it by this index.
    header_ = int(headers_.size()) - 1;
}

std::vector<ReportBand> Report::PageHeader(int page) {
    // Page lays the report out and clamps the index.
    const int h = Page(page).header;
    if (h < 0) return {};
    const PageHeader_& header = headers_[size_t(h)];
    std::vector<ReportBand> bands = header.own;
    // With first at -1 the loop does not run, so only the lapfej bands are returned.
    for (int b = header.first; b >= 0 && b <= header.last; ++b)
        bands.push_back(bands_[size_t(b)]);
    return bands;
}

double Report::HeaderHeight(int header) const {
    if (header < 0) return 0.0;
    const PageHeader_& h = headers_[size_t(header)];
    double height = 0.0;
    for (const ReportBand& b : h.own)
        height += b.height;
    for (int b = h.first; b >= 0 && b <= h.last; ++b)
        height += bands_[size_t(b)].height;
    return height;
}

int Report::ColumnsBand() const {
    // For each template band, added counts the report bands copied from it and firstAdded holds
    // the first such report band's index, which is what is returned.
    std::vector<int> added(template_.bands.size(), 0);
    std::vector<int> firstAdded(template_.bands.size(), -1);
    for (int i = 0; i < BandCount(); ++i) {
        const int s = bands_[size_t(i)].source;
        if (s < 0 || s >= int(added.size())) continue;
        if (added[size_t(s)]++ == 0) firstAdded[size_t(s)] = i;
    }
    int best = -1;
    // The first pass considers only bands marked as columns; the second pass runs only when no
    // marked band was added. For example, a marked band added 3 times wins over an unmarked one
    // added 50 times.
    for (const bool marked : {true, false}) {
        for (size_t s = 0; s < added.size(); ++s) {
            if (added[s] == 0 || (marked && !template_.bands[s].columns)) continue;
            if (best < 0 || added[s] > added[size_t(best)] ||
                (added[s] == added[size_t(best)] &&
                 template_.bands[s].cells.size() > template_.bands[size_t(best)].cells.size()))
                best = int(s);
        }
        if (best >= 0) break;
    }
    return best < 0 ? -1 : firstAdded[size_t(best)];
}

int Report::AddBands(const QString& name) {
    int added = 0;
    // Page header and footer bands are never added as body bands.
    if (name.compare(kPageFooter, Qt::CaseInsensitive) == 0 ||
        name.compare(kPageHeader, Qt::CaseInsensitive) == 0)
        return 0;
    for (const TemplateBand& source : template_.bands) {
        if (source.name.compare(name, Qt::CaseInsensitive) != 0) continue;
        ReportBand band = Copy(source);
        // Only the first band added after PageBreakBeforeNextBand gets the break.
        band.pageBreakBefore = breakPending_;
        band.header = header_;
        breakPending_ = false;
        bands_.push_back(std::move(band));
        ++added;
    }
    if (added) laidOut_ = false;
    return added;
}

ReportCell& Report::Cell(int band, int cell) {
    // Resetting scratch_ on every call hides any earlier writes to it.
    scratch_ = ReportCell();
    if (bands_.empty() || band < 0 || cell < 0) return scratch_;
    laidOut_ = false;
    // A band number past the end is taken as the last band.
    ReportBand& b = bands_[size_t(std::min(band, BandCount() - 1))];
    if (cell >= int(b.cells.size())) return scratch_;
    return b.cells[size_t(cell)];
}

QPageLayout Report::PageLayout() const { return template_.PageLayout(); }

void Report::SetPaper(const QPageSize& size, QPageLayout::Orientation orientation) {
    const QPageSize::PageSizeId id = size.id();
    // A custom size keeps the template's paper; only the orientation changes.
    if (id != QPageSize::Custom) template_.pageSize = id;
    template_.orientation = orientation;
    laidOut_ = false;
}

void Report::Layout(const Progress& progress) {
    if (laidOut_) return;
    pages_.clear();
    pages_.emplace_back();
    TextMeasure measure;
    // Every band is measured again from its template height, so heights from an earlier layout are
    // not carried over.
    for (ReportBand& band : bands_)
        band.height = measure.BandHeight(band, band.templateHeight);
    // the footer with the widest page numbers it will show
    const double footerHeight =
        HasPageFooter() ? PageFooterWith(QStringLiteral("8888"), QStringLiteral("8888")).height : 0.0;
    // room is the printable height in millimetres minus the footer.
    const double room = PageLayout().paintRect(QPageLayout::Millimeter).height() - footerHeight;
    double y = 0.0;
    const int total = BandCount();
    for (int i = 0; i < total; ++i) {
        const ReportBand& band = bands_[size_t(i)];
        ReportPage* page = &pages_.back();
        // A new page starts only when the current page already holds a band, so a band taller than
        // room stands alone. The 1e-6 absorbs rounding in the summed heights.
        if (page->BandCount() > 0 && (band.pageBreakBefore || y + band.height > room + 1e-6)) {
            pages_.emplace_back();
            page = &pages_.back();
            y = 0.0;
        }
        if (page->BandCount() == 0) {
            page->firstBand = i;
            page->header = band.header;
            // The first band of a page fixes the page's header, and its top starts below that
            // header's height.
            y = HeaderHeight(band.header);
        }
        page->tops.push_back(y);
        y += band.height;
        // Progress is reported once every 256 bands.
        if (progress && (i % 256 == 255)) progress(i + 1, total);
    }
    if (progress) progress(total, total);
    laidOut_ = true;
}

int Report::PageCount() {
    Layout();
    return int(pages_.size());
}

const ReportPage& Report::Page(int index) {
    Layout();
    // pages_ always holds at least one page after Layout, so the clamp cannot go below 0.
    return pages_.at(size_t(std::clamp(index, 0, int(pages_.size()) - 1)));
}

} // namespace report
