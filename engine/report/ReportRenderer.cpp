/*
 * Paints report pages with QPainter in logical units of millimetres times kUnit. Each page's whole
 * sheet is scaled into a target rectangle. The page header bands, the page's own bands and the
 * page footer are then painted inside the margins, each band cell by cell from left to right:
 * fill, picture, text, then frame lines. PrintPages calls RenderPage once for each printed page on
 * a paged device and starts a new device page between them.
 */
#include "engine/report/ReportRenderer.h"

#include "engine/report/CellText.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace report {

namespace {

// The width is given in tenths of a unit (tenths * kUnit / 10) and raised to the minimum, so pages
// scaled down keep their lines; a zero or negative width draws nothing.
void Line(QPainter& p, int tenths, double minimum, const QPointF& a, const QPointF& b) {
    if (tenths <= 0) return;
    QPen pen(Qt::black);
    pen.setWidthF(std::max(tenths * kUnit / 10.0, minimum));
    // Square caps extend each line by half its width at both ends, so the four frame lines of a
    // cell close at the corners.
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    p.drawLine(a, b);
}

} // namespace

QSizeF PaperSize(const Report& report) { return report.PageLayout().fullRect(QPageLayout::Millimeter).size(); }

void RenderPage(QPainter& p, Report& report, int pageIndex, const QRectF& target) {
    const QPageLayout layout = report.PageLayout();
    const QSizeF paper = layout.fullRect(QPageLayout::Millimeter).size();
    const QRectF content = layout.paintRect(QPageLayout::Millimeter);
    const ReportPage& page = report.Page(pageIndex);

    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.fillRect(target, Qt::white);
    p.setClipRect(target);
    p.translate(target.topLeft());
    // The horizontal scale maps the sheet's width onto the target and the vertical scale is set on
    // its own, so a target with another aspect ratio is still filled by the whole sheet.
    const double scale = target.width() / (paper.width() * kUnit);
    p.scale(scale, target.height() / (paper.height() * kUnit));
    // Lines never thinner than one device pixel, so thin frames stay visible on the screen.
    const double hairline = 1.0 / std::max(scale, 1e-9);
    // The printable area inside the margins, in the same scaled units; all bands and cells are
    // placed relative to it.
    const QRectF area(content.left() * kUnit, content.top() * kUnit, content.width() * kUnit, content.height() * kUnit);

    // The font is rebuilt only when the style's font changes; the page header's
    // bands are temporaries, so the last style is kept by value.
    QFont lastFont;
    std::optional<CellStyle> lastStyle;
    TextMeasure measure;
    // Cells sit side by side from the area's left edge, each as wide as its style says and as high
    // as the band.
    auto paintBand = [&](const ReportBand& band, double top) {
        const double height = band.height * kUnit;
        double x = area.left();
        for (const ReportCell& cell : band.cells) {
            const CellStyle& s = cell.style;
            const QRectF box(x, top, s.width * kUnit, height);
            x += box.width();
            // Since x only grows, the first cell that starts at or past the right margin ends the
            // band; a cell that straddles the margin is still painted and cut by the clip below.
            if (box.left() >= area.right()) break;
            p.save();
            // The clip is restored before the frame lines are drawn, so frames are not cut to the
            // cell or to the area.
            p.setClipRect(box.intersected(area), Qt::IntersectClip);
            if (s.fill.isValid()) p.fillRect(box, s.fill);
            if (!cell.picture.isNull()) {
                // The picture keeps its aspect ratio inside the box shrunk by a third of the
                // padding on each side. It is centred vertically and follows the cell's horizontal
                // alignment.
                QSizeF size = QSizeF(cell.picture.size()).scaled(box.size() - QSizeF(2 * kPadding / 3, 2 * kPadding / 3), Qt::KeepAspectRatio);
                double left = box.left() + kPadding / 3;
                if (s.align & Qt::AlignRight) left = box.right() - kPadding / 3 - size.width();
                else if (s.align & Qt::AlignHCenter) left = box.center().x() - size.width() / 2;
                p.drawImage(QRectF(QPointF(left, box.center().y() - size.height() / 2), size), cell.picture);
            }
            if (!cell.text.isEmpty()) {
                // Only family, size, bold and italic decide the font; a change of colour alone
                // reuses the last one.
                if (!lastStyle || lastStyle->family != s.family || lastStyle->size != s.size || lastStyle->bold != s.bold ||
                    lastStyle->italic != s.italic) {
                    lastFont = CellFont(s);
                    lastStyle = s;
                }
                p.setFont(lastFont);
                p.setPen(s.color);
                const QRectF inner = box.adjusted(kPadding, 0, -kPadding, 0);
                if (!s.wrap) {
                    p.drawText(inner, int(s.align) | Qt::AlignVCenter | Qt::TextSingleLine, cell.text);
                } else {
                    // the lines as the layout counted them, as a block in the middle of the cell
                    const QStringList lines = measure.Lines(s, cell.text);
                    const double spacing = measure.LineSpacing(s);
                    // Example: 3 lines with spacing 5 in a box centred at y=50 run from 42.5 to
                    // 57.5; lines that fall outside the box are cut by the clip.
                    double lineTop = box.center().y() - spacing * double(lines.size()) / 2.0;
                    for (const QString& line : lines) {
                        p.drawText(QRectF(inner.left(), lineTop, inner.width(), spacing),
                                   int(s.align) | Qt::AlignVCenter | Qt::TextSingleLine, line);
                        lineTop += spacing;
                    }
                }
            }
            p.restore();
            Line(p, s.frameLeft, hairline, box.topLeft(), box.bottomLeft());
            Line(p, s.frameTop, hairline, box.topLeft(), box.topRight());
            Line(p, s.frameRight, hairline, box.topRight(), box.bottomRight());
            Line(p, s.frameBottom, hairline, box.bottomLeft(), box.bottomRight());
        }
    };
    // Header bands stack down from the area's top, body bands use the offsets recorded in the
    // page's tops, and the footer's bottom edge sits on the area's bottom.
    double headerTop = area.top();
    for (const ReportBand& band : report.PageHeader(pageIndex)) {
        paintBand(band, headerTop);
        headerTop += band.height * kUnit;
    }
    for (int b = 0; b < page.BandCount(); ++b)
        paintBand(report.Band(page.firstBand + b), area.top() + page.tops[size_t(b)] * kUnit);
    if (report.HasPageFooter()) {
        const ReportBand footer = report.PageFooter(pageIndex);
        paintBand(footer, area.bottom() - footer.height * kUnit);
    }
    p.restore();
}

bool PrintPages(Report& report, QPagedPaintDevice& device, int from, int to, int copies, const Progress& progress) {
    const int count = report.PageCount();
    // Example: from=0 and to=99 on a 5-page report print pages 1 to 5; to is never below from.
    from = std::clamp(from, 1, count);
    to = std::clamp(to, from, count);
    copies = std::max(1, copies);
    QPainter p;
    if (!p.begin(&device)) return false;
    const QRectF full(0, 0, device.width(), device.height());
    // Copies repeat the whole range, so 2 copies of pages 2..3 print 2, 3, 2, 3, and progress
    // counts to 4.
    const int total = (to - from + 1) * copies;
    int done = 0;
    for (int c = 0; c < copies; ++c) {
        for (int page = from; page <= to; ++page) {
            // The painter already starts on the device's first page, so a new page is opened only
            // between pages.
            if (done > 0) device.newPage();
            RenderPage(p, report, page - 1, full);
            ++done;
            if (progress) progress(done, total);
        }
    }
    // The result of end() is returned, so a device that fails while finishing also reports false.
    return p.end();
}

} // namespace report
