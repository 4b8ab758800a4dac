/*
 * Turns the bytes of a line-based report template into a ReportTemplate, or into a TemplateError
 * naming the kind of failure and, for malformed lines, the line number. After decoding, the first
 * line that is neither blank nor a "#" comment must read "zrj 1". Each later line is split into a
 * keyword and key=value attributes. "page" sets the paper, "font" sets the style that later cells
 * start from, and "band" ... "end" encloses the "cell" lines of one band. Every helper reports a
 * fault by throwing ParseFailure, which only ParseTemplate catches. LoadTemplate reads a file and
 * hands its bytes to ParseTemplate.
 */
#include "engine/report/ReportTemplate.h"

#include "engine/ini/TextCodec.h"

#include <QFile>
#include <QMarginsF>
#include <QRectF>

#include <map>

namespace report {

namespace {

// Upper limits on the bands in a template and the cells in one band; going past either is a
// malformed line.
constexpr int kMaxBands = 1000;
constexpr int kMaxCells = 200;

// Thrown by every helper here and caught only in ParseTemplate, which adds the line number.
struct ParseFailure {
    TemplateError::Kind kind;
    QString detail;
};

// One line split into its keyword and key=value attributes; values may be "quoted" with \" and \\ inside.
struct Line {
    QString keyword;
    // A std::map, so attributes are applied in key order and not in the order written;
    // ApplyCellAttribute relies on this.
    std::map<QString, QString> attributes;
};

// Example: cell width=30 text="a \"b\"" gives keyword "cell", width "30" and text a "b". A
// backslash inside quotes takes the next character as it stands, and an unquoted value runs to the
// next whitespace.
Line SplitLine(const QString& text) {
    Line line;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipSpace = [&] {
        while (i < n && text[i].isSpace()) ++i;
    };
    skipSpace();
    while (i < n && !text[i].isSpace()) line.keyword += text[i++];
    for (;;) {
        skipSpace();
        if (i >= n) break;
        QString key;
        while (i < n && text[i] != u'=' && !text[i].isSpace()) key += text[i++];
        // A bare word with no "=", an empty key such as "=5", or a key at the end of the line is
        // rejected.
        if (i >= n || text[i] != u'=' || key.isEmpty())
            throw ParseFailure{TemplateError::Kind::Malformed, QStringLiteral("expected key=value near \"%1\"").arg(key)};
        ++i;
        QString value;
        if (i < n && text[i] == u'"') {
            ++i;
            bool closed = false;
            while (i < n) {
                const QChar c = text[i++];
                if (c == u'"') {
                    closed = true;
                    break;
                }
                if (c == u'\\' && i < n) {
                    value += text[i++];
                    continue;
                }
                value += c;
            }
            if (!closed)
                throw ParseFailure{TemplateError::Kind::Malformed, QStringLiteral("unclosed quote in %1").arg(key)};
        } else {
            while (i < n && !text[i].isSpace()) value += text[i++];
        }
        // A key given twice is rejected rather than letting the later value win.
        if (line.attributes.count(key))
            throw ParseFailure{TemplateError::Kind::Malformed, QStringLiteral("%1 given twice").arg(key)};
        line.attributes[key] = value;
    }
    return line;
}

// Written as !(v >= low && v <= high), so a NaN fails the range test as well as values outside it;
// both bounds are inclusive.
double Number(const QString& key, const QString& value, double low, double high) {
    bool ok = false;
    const double v = value.toDouble(&ok);
    if (!ok || !(v >= low && v <= high))
        throw ParseFailure{TemplateError::Kind::Malformed,
                           QStringLiteral("%1=%2 is not a number from %3 to %4").arg(key, value).arg(low).arg(high)};
    return v;
}

bool YesNo(const QString& key, const QString& value) {
    if (value == u"yes") return true;
    if (value == u"no") return false;
    throw ParseFailure{TemplateError::Kind::Malformed, QStringLiteral("%1 must be yes or no").arg(key)};
}

// The value must begin with "#" and be a colour QColor::fromString accepts; colour names without
// "#" are refused.
QColor Colour(const QString& key, const QString& value) {
    const QColor c = QColor::fromString(value);
    if (!value.startsWith(u'#') || !c.isValid())
        throw ParseFailure{TemplateError::Kind::Malformed, QStringLiteral("%1=%2 is not a #rrggbb colour").arg(key, value)};
    return c;
}

// Font attributes shared by "font" lines and cells.
bool ApplyFontAttribute(CellStyle& s, const QString& key, const QString& value) {
    if (key == u"family") {
        if (value.isEmpty()) throw ParseFailure{TemplateError::Kind::Malformed, QStringLiteral("empty family")};
        s.family = value;
    } else if (key == u"size") {
        // Size is in points; NaturalHeight converts it with 25.4 / 72.
        s.size = Number(key, value, 1, 200);
    } else if (key == u"bold") {
        s.bold = YesNo(key, value);
    } else if (key == u"italic") {
        s.italic = YesNo(key, value);
    } else if (key == u"color") {
        s.color = Colour(key, value);
    } else {
        return false;
    }
    return true;
}

void ApplyCellAttribute(TemplateCell& cell, const QString& key, const QString& value) {
    CellStyle& s = cell.style;
    if (ApplyFontAttribute(s, key, value)) return;
    if (key == u"width") {
        // Width uses the same millimetres as the page, which the renderer scales by kUnit.
        s.width = Number(key, value, 0.1, 2000);
    } else if (key == u"text") {
        cell.text = value;
    } else if (key == u"value") {
        if (value.isEmpty()) throw ParseFailure{TemplateError::Kind::Malformed, QStringLiteral("empty value name")};
        // Example: value=total stores the text "{total}". Because "value" sorts after "text", it
        // wins over a text given on the same line.
        cell.text = u'{' + value + u'}';
    } else if (key == u"picture") {
        if (value.isEmpty()) throw ParseFailure{TemplateError::Kind::Malformed, QStringLiteral("empty picture name")};
        cell.picture = value;
    } else if (key == u"align") {
        if (value == u"left") s.align = Qt::AlignLeft;
        else if (value == u"center") s.align = Qt::AlignHCenter;
        else if (value == u"right") s.align = Qt::AlignRight;
        else throw ParseFailure{TemplateError::Kind::Malformed, QStringLiteral("align must be left, center or right")};
    } else if (key == u"fill") {
        s.fill = Colour(key, value);
    } else if (key == u"wrap") {
        s.wrap = YesNo(key, value);
    } else if (key == u"frame") {
        // Letters may be upper or lower case and in any order. An empty value is accepted and
        // clears all four frames.
        for (const QChar c : value) {
            if (!QStringLiteral("LTRB").contains(c.toUpper()))
                throw ParseFailure{TemplateError::Kind::Malformed, QStringLiteral("frame takes the letters L, T, R, B")};
        }
        const QString v = value.toUpper();
        // A chosen side gets the default width of 2 tenths; a side not named loses any frame it
        // had.
        s.frameLeft = v.contains(u'L') ? 2 : 0;
        s.frameTop = v.contains(u'T') ? 2 : 0;
        s.frameRight = v.contains(u'R') ? 2 : 0;
        s.frameBottom = v.contains(u'B') ? 2 : 0;
    } else if (key == u"line") { // attributes come sorted, so "frame" is already applied
        // Only sides that already have a frame get the width, and the value is cut to an integer.
        // Example: frame=LT line=5.7 gives left and top 5 and the others 0; "line" without "frame"
        // changes nothing.
        const int w = int(Number(key, value, 0, 50));
        if (s.frameLeft) s.frameLeft = w;
        if (s.frameTop) s.frameTop = w;
        if (s.frameRight) s.frameRight = w;
        if (s.frameBottom) s.frameBottom = w;
    } else {
        throw ParseFailure{TemplateError::Kind::Malformed, QStringLiteral("unknown cell attribute %1").arg(key)};
    }
}

QPageSize::PageSizeId PageSizeByName(const QString& name) {
    // Names are matched exactly, case included, so "a4" is unknown.
    static const std::map<QString, QPageSize::PageSizeId> sizes = {
        {QStringLiteral("A3"), QPageSize::A3}, {QStringLiteral("A4"), QPageSize::A4},
        {QStringLiteral("A5"), QPageSize::A5}, {QStringLiteral("Letter"), QPageSize::Letter},
        {QStringLiteral("Legal"), QPageSize::Legal}};
    const auto it = sizes.find(name);
    if (it == sizes.end())
        throw ParseFailure{TemplateError::Kind::Malformed, QStringLiteral("unknown page size %1").arg(name)};
    return it->second;
}

// A later "page" line overrides only the attributes it names.
void ApplyPage(ReportTemplate& t, const Line& line) {
    for (const auto& [key, value] : line.attributes) {
        if (key == u"size") {
            t.pageSize = PageSizeByName(value);
        } else if (key == u"orientation") {
            if (value == u"portrait") t.orientation = QPageLayout::Portrait;
            else if (value == u"landscape") t.orientation = QPageLayout::Landscape;
            else throw ParseFailure{TemplateError::Kind::Malformed, QStringLiteral("orientation must be portrait or landscape")};
        } else if (key == u"margins") {
            // Example: margins=10,15,10,20 gives left 10, top 15, right 10 and bottom 20 mm, each
            // allowed from 0 to 100.
            const QStringList parts = value.split(u',');
            if (parts.size() != 4)
                throw ParseFailure{TemplateError::Kind::Malformed, QStringLiteral("margins takes left,top,right,bottom")};
            t.marginLeft = Number(key, parts[0], 0, 100);
            t.marginTop = Number(key, parts[1], 0, 100);
            t.marginRight = Number(key, parts[2], 0, 100);
            t.marginBottom = Number(key, parts[3], 0, 100);
        } else {
            throw ParseFailure{TemplateError::Kind::Malformed, QStringLiteral("unknown page attribute %1").arg(key)};
        }
    }
}

// A band without its own height is as high as its largest font needs.
double NaturalHeight(const TemplateBand& band) {
    double points = 0;
    for (const TemplateCell& c : band.cells) points = std::max(points, c.style.size);
    // The largest point size is turned into millimetres with 1.45 line spacing; example: 10 pt
    // gives 10 * 25.4 / 72 * 1.45 ≈ 5.1 mm. A band with no cells is 5 mm high.
    return points > 0 ? points * 25.4 / 72.0 * 1.45 : 5.0;
}

} // namespace

QPageLayout ReportTemplate::PageLayout() const {
    return QPageLayout(QPageSize(pageSize), orientation,
                       QMarginsF(marginLeft, marginTop, marginRight, marginBottom), QPageLayout::Millimeter);
}

QString TemplateError::Describe() const {
    switch (kind) {
    case Kind::Missing: return QStringLiteral("the template file cannot be read: %1").arg(detail);
    case Kind::Empty: return QStringLiteral("the template file is empty");
    case Kind::NotTemplate: return QStringLiteral("the file is not a report template (it must start with \"zrj 1\")");
    case Kind::Truncated: return QStringLiteral("the template ends inside band %1").arg(detail);
    case Kind::Malformed: break;
    }
    // Only Malformed errors carry a line number in their message.
    return QStringLiteral("line %1: %2").arg(line).arg(detail);
}

TemplateResult ParseTemplate(const QByteArray& bytes) {
    TemplateResult result;
    const QString text = ini::TextCodec::decodeSystemText(bytes);
    // Lines are split on "\n" only; the trim below removes a trailing "\r".
    const QStringList lines = text.split(u'\n');
    ReportTemplate t;
    CellStyle font;
    std::optional<TemplateBand> band;
    bool header = false;
    // Counts every physical line, blank and comment lines included, so errors point at the line in
    // the file.
    int number = 0;
    try {
        for (QString raw : lines) {
            ++number;
            raw = raw.trimmed();
            if (raw.isEmpty() || raw.startsWith(u'#')) continue;
            if (!header) {
                // simplified() lets the header use any spacing, such as "zrj   1".
                if (raw.simplified() != u"zrj 1") throw ParseFailure{TemplateError::Kind::NotTemplate, {}};
                header = true;
                continue;
            }
            const Line line = SplitLine(raw);
            if (line.keyword == u"page") {
                if (band) throw ParseFailure{TemplateError::Kind::Malformed, QStringLiteral("page inside a band")};
                ApplyPage(t, line);
            } else if (line.keyword == u"font") {
                for (const auto& [key, value] : line.attributes)
                    if (!ApplyFontAttribute(font, key, value))
                        throw ParseFailure{TemplateError::Kind::Malformed, QStringLiteral("unknown font attribute %1").arg(key)};
            } else if (line.keyword == u"band") {
                if (band) throw ParseFailure{TemplateError::Kind::Malformed, QStringLiteral("band %1 not ended").arg(band->name)};
                if (int(t.bands.size()) >= kMaxBands)
                    throw ParseFailure{TemplateError::Kind::Malformed, QStringLiteral("more than %1 bands").arg(kMaxBands)};
                // band holds the open band; it is empty between "end" and the next "band", which
                // is how nesting and stray cells or ends are caught.
                band.emplace();
                for (const auto& [key, value] : line.attributes) {
                    if (key == u"name") band->name = value;
                    else if (key == u"height") band->height = Number(key, value, 0.5, 1000);
                    else if (key == u"columns")
                        band->columns = YesNo(key, value);
                    else throw ParseFailure{TemplateError::Kind::Malformed, QStringLiteral("unknown band attribute %1").arg(key)};
                }
                if (band->name.isEmpty()) throw ParseFailure{TemplateError::Kind::Malformed, QStringLiteral("band without a name")};
            } else if (line.keyword == u"cell") {
                if (!band) throw ParseFailure{TemplateError::Kind::Malformed, QStringLiteral("cell outside a band")};
                if (int(band->cells.size()) >= kMaxCells)
                    throw ParseFailure{TemplateError::Kind::Malformed, QStringLiteral("more than %1 cells in a band").arg(kMaxCells)};
                TemplateCell cell;
                // Each cell starts from a copy of the current font style, so a "font" line affects
                // only the cells after it.
                cell.style = font;
                if (!line.attributes.count(QStringLiteral("width")))
                    throw ParseFailure{TemplateError::Kind::Malformed, QStringLiteral("cell without a width")};
                for (const auto& [key, value] : line.attributes) ApplyCellAttribute(cell, key, value);
                band->cells.push_back(std::move(cell));
            } else if (line.keyword == u"end") {
                if (!band) throw ParseFailure{TemplateError::Kind::Malformed, QStringLiteral("end without a band")};
                if (!line.attributes.empty()) throw ParseFailure{TemplateError::Kind::Malformed, QStringLiteral("end takes nothing")};
                // A band without an explicit height (explicit heights are at least 0.5) gets its
                // natural height when it ends, after all its cells are known.
                if (band->height <= 0) band->height = NaturalHeight(*band);
                t.bands.push_back(std::move(*band));
                band.reset();
            } else {
                throw ParseFailure{TemplateError::Kind::Malformed, QStringLiteral("unknown keyword \"%1\"").arg(line.keyword.left(40))};
            }
        }
        // After the loop, failures are reported without a line number.
        number = 0; // what follows concerns the whole file
        // Example: a file of only whitespace is Empty, while one holding only comments is
        // NotTemplate.
        if (!header) throw ParseFailure{bytes.trimmed().isEmpty() ? TemplateError::Kind::Empty : TemplateError::Kind::NotTemplate, {}};
        if (band) {
            // A band still open at the end of the file is reported as Truncated, naming the band.
            result.error = {TemplateError::Kind::Truncated, 0, band->name};
            return result;
        }
        if (t.bands.empty()) throw ParseFailure{TemplateError::Kind::Malformed, QStringLiteral("the template defines no band")};
        const QSizeF page = t.PageLayout().paintRect(QPageLayout::Millimeter).size();
        // The printable area must be more than 1 mm each way once the margins are taken off.
        if (page.width() <= 1 || page.height() <= 1)
            throw ParseFailure{TemplateError::Kind::Malformed, QStringLiteral("the margins leave no room on the page")};
    } catch (const ParseFailure& failure) {
        // The partly built template is dropped, so a failed parse returns no report.
        result.error = {failure.kind, failure.kind == TemplateError::Kind::Malformed ? number : 0, failure.detail};
        return result;
    }
    result.report = std::move(t);
    return result;
}

TemplateResult LoadTemplate(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        TemplateResult result;
        result.error = {TemplateError::Kind::Missing, 0, path};
        return result;
    }
    // Templates are small; a huge file is certainly not one.
    if (file.size() > 4 * 1024 * 1024) {
        TemplateResult result;
        result.error = {TemplateError::Kind::NotTemplate, 0, {}};
        return result;
    }
    return ParseTemplate(file.readAll());
}

} // namespace report
