#include "engine/report/ReportExport.h"

#include "engine/ini/FileWrite.h"
#include "engine/report/ReportRenderer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QThread>

#include <csetjmp>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include <jpeglib.h>
#include <xlsxwriter.h>

namespace report {

namespace {

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void JpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }

// Encodes an RGB32 picture (bytes B, G, R, X in memory, which libjpeg-turbo reads as it is); false on an
// encoder error. Kept free of C++ objects with destructors
// because the encoder's errors return through longjmp.
bool EncodeJpeg(const QImage& rgb, int dpi, unsigned char** buffer, unsigned long* size) {
    jpeg_compress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JpegFail;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = JDIMENSION(rgb.width());
    info.image_height = JDIMENSION(rgb.height());
    info.input_components = 4;
    info.in_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 50, TRUE);
    info.optimize_coding = TRUE; // best-quality Huffman tables; jpeg_set_defaults leaves it baseline
    info.density_unit = 1;
    info.X_density = UINT16(dpi);
    info.Y_density = UINT16(dpi);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

QString FileError(const QString& path, const QString& reason) { return QStringLiteral("%1: %2").arg(path, reason); }

void RemoveAll(const QStringList& files) {
    for (const QString& f : files) QFile::remove(f);
}

// Standard error is closed off while a library that writes its own diagnostics there does its work. The
// descriptor is the process's: exports on several threads share one closing, undone when the last ends.
class QuietStandardError {
public:
#ifdef Q_OS_UNIX
    QuietStandardError() {
        const std::lock_guard<std::mutex> guard(lock());
        if (users()++ > 0) return;
        std::fflush(stderr);
        saved() = ::dup(2);
        const int null = ::open("/dev/null", O_WRONLY);
        if (saved() >= 0 && null >= 0) ::dup2(null, 2);
        if (null >= 0) ::close(null);
    }
    ~QuietStandardError() {
        const std::lock_guard<std::mutex> guard(lock());
        if (--users() > 0) return;
        std::fflush(stderr);
        if (saved() < 0) return;
        ::dup2(saved(), 2);
        ::close(saved());
        saved() = -1;
    }
#else
    QuietStandardError() = default;
#endif
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    static std::mutex& lock() {
        static std::mutex m;
        return m;
    }
    static int& users() {
        static int n = 0;
        return n;
    }
    static int& saved() {
        static int fd = -1;
        return fd;
    }
};

QString Mm(double v) { return QString::number(v, 'f', 2) + QStringLiteral("mm"); }

QString CssColor(const QColor& c) { return c.name(QColor::HexRgb); }

QString StyleKey(const CellStyle& s) {
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
        .arg(s.family)
        .arg(s.size)
        .arg(s.bold)
        .arg(s.italic)
        .arg(CssColor(s.color))
        .arg(int(s.align))
        .arg(s.fill.isValid() ? CssColor(s.fill) : QString())
        .arg(s.wrap);
}

QString CssOfStyle(const CellStyle& s) {
    QString css = QStringLiteral("font-family:'%1';font-size:%2pt;color:%3;text-align:%4;")
                      .arg(QString(s.family).remove(u'\'').remove(u'<').remove(u'&'))
                      .arg(s.size)
                      .arg(CssColor(s.color))
                      .arg(s.align & Qt::AlignRight     ? QStringLiteral("right")
                           : s.align & Qt::AlignHCenter ? QStringLiteral("center")
                                                        : QStringLiteral("left"));
    if (s.bold) css += QStringLiteral("font-weight:bold;");
    if (s.italic) css += QStringLiteral("font-style:italic;");
    if (s.fill.isValid()) css += QStringLiteral("background:%1;").arg(CssColor(s.fill));
    // a wrapping cell breaks its text within the width, a long word too, its lines in the middle
    if (s.wrap)
        css += QStringLiteral("white-space:pre-wrap;overflow-wrap:anywhere;line-height:1.16;display:flex;"
                              "flex-direction:column;justify-content:center;");
    return css;
}

QString Border(const char* side, int tenths) {
    return tenths > 0 ? QStringLiteral("border-%1:%2mm solid #000;").arg(QLatin1String(side)).arg(tenths / 10.0) : QString();
}

// libxlsxwriter's paper codes (Excel's): the template's paper, A4 for any other.
uint8_t PaperCode(QPageSize::PageSizeId id) {
    switch (id) {
    case QPageSize::Letter:
        return 1;
    case QPageSize::Legal:
        return 5;
    case QPageSize::A3:
        return 8;
    case QPageSize::A5:
        return 11;
    default:
        return 9;
    }
}

// A column's width in the spreadsheet's unit (characters of its default font, 7 pixels at 96 dpi, plus 5
// pixels of padding) for a width in millimetres.
double ColumnWidth(double millimetres) {
    return std::max(1.0, (millimetres * 96.0 / 25.4 - 5.0) / 7.0);
}

// The sheet column of a cell from left to right (millimetres) in a band whose last cell went to column
// `last`: the column holding the cell's left edge, its right edge or its centre, as the text is aligned,
// so that a number stands under the column it belongs to; a column already taken in the band gives the
// next free one, and a cell beyond the columns the next after them.
int SheetColumn(const std::vector<double>& edges, double left, double right, Qt::Alignment align, int last,
                int gridColumns) {
    const double anchor = align & Qt::AlignRight     ? right - 1e-6
                          : align & Qt::AlignHCenter ? (left + right) / 2.0
                                                     : left + 1e-6;
    for (int c = 0; c < gridColumns; ++c)
        if (anchor >= edges[size_t(c)] && anchor < edges[size_t(c) + 1]) return std::max(c, last + 1);
    return std::max(last + 1, gridColumns);
}

// The page footer as a spreadsheet's print footer: its cells in the left, centre or right section by where
// they stand across the page, the page number and count as the spreadsheet's own fields (&P, &N), an
// ampersand of the text doubled; at most the 255 characters a footer may have. Empty without a footer.
QByteArray SheetFooter(Report& report) {
    if (!report.HasPageFooter()) return {};
    const QString pageField(QChar(0xE000)), countField(QChar(0xE001));
    const ReportBand band = report.PageFooterWith(pageField, countField);
    const double width = report.PageLayout().paintRect(QPageLayout::Millimeter).width();
    QStringList sections[3];
    double x = 0.0;
    for (const ReportCell& cell : band.cells) {
        const double centre = x + cell.style.width / 2.0;
        x += cell.style.width;
        const QString text = cell.text.simplified();
        if (text.isEmpty()) continue;
        sections[std::clamp(int(centre * 3.0 / width), 0, 2)] << text;
    }
    QString texts[3];
    for (int s = 0; s < 3; ++s)
        texts[s] = sections[s].join(QStringLiteral("   "));
    auto length = [&] { return texts[0].size() + texts[1].size() + texts[2].size() + 6; };
    while (length() > 200) { // room left for the doubled ampersands and the fields
        QString* longest = &texts[0];
        for (QString& t : texts)
            if (t.size() > longest->size()) longest = &t;
        longest->chop(std::min<qsizetype>(longest->size(), length() - 200));
    }
    QString footer;
    const char* codes[3] = {"&L", "&C", "&R"};
    for (int s = 0; s < 3; ++s) {
        if (texts[s].isEmpty()) continue;
        QString t = texts[s];
        t.replace(u'&', QStringLiteral("&&"))
            .replace(pageField, QStringLiteral("&P"))
            .replace(countField, QStringLiteral("&N"));
        footer += QLatin1String(codes[s]) + t;
    }
    QByteArray bytes = footer.toUtf8();
    while (bytes.size() > 255) { // Hungarian letters are two bytes
        footer.chop(1);
        if (footer.endsWith(u'&') && !footer.endsWith(QStringLiteral("&&"))) footer.chop(1);
        bytes = footer.toUtf8();
    }
    return bytes;
}

} // namespace

QString JpegPageFileName(const QString& chosen, int page) {
    const QFileInfo info(chosen);
    const QString number = QString::number(page);
    QString name = info.fileName();
    if (name.contains(u'?')) {
        name.replace(u'?', number);
        if (QFileInfo(name).suffix().isEmpty()) name += QStringLiteral(".jpg");
    } else {
        const qsizetype dot = name.lastIndexOf(u'.');
        if (dot > 0) name.insert(dot, number);
        else name += number + QStringLiteral(".jpg");
    }
    const QString dir = info.path();
    return dir == u"." && !chosen.startsWith(QStringLiteral("./")) ? name : dir + u'/' + name;
}

QImage RenderPageImage(Report& report, int page, int dpi) {
    const QSizeF paper = PaperSize(report);
    const QSize pixels(int(std::lround(paper.width() / 25.4 * dpi)), int(std::lround(paper.height() / 25.4 * dpi)));
    QImage image(pixels, QImage::Format_RGB32);
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    image.fill(Qt::white);
    QPainter p(&image);
    RenderPage(p, report, page, QRectF(QPointF(0, 0), QSizeF(pixels)));
    p.end();
    return image;
}

namespace {

// One page as a JPEG file's bytes; empty when the encoder failed.
QByteArray JpegPage(Report& report, int page, int dpi) {
    const QImage image = RenderPageImage(report, page, dpi);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool encoded = EncodeJpeg(image, dpi, &buffer, &size);
    QByteArray bytes =
        encoded ? QByteArray(reinterpret_cast<const char*>(buffer), qsizetype(size)) : QByteArray();
    std::free(buffer);
    return bytes;
}

// How many threads render the pages: every core, when called on the application's thread (a caller that is
// itself one of several workers renders on its own).
int PageThreads(int pages) {
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) return 1;
    return std::clamp(QThread::idealThreadCount(), 1, std::max(1, pages));
}

} // namespace

ExportResult ExportJpeg(Report& report, const QString& fileName, const Progress& progress, int dpi) {
    ExportResult result;
    report.Layout();
    const int count = report.PageCount();
    // The pages are rendered and encoded on every core, each thread on a copy of the laid-out report (a page
    // footer is filled in the report's own values); the files are written here, in page order.
    std::vector<QByteArray> pages(static_cast<size_t>(count));
    std::vector<std::atomic<bool>> ready(static_cast<size_t>(count));
    std::atomic<int> next{0};
    std::mutex doneLock;
    std::condition_variable doneSignal;
    auto render = [&](Report& own) {
        for (int page = next++; page < count; page = next++) {
            pages[size_t(page)] = JpegPage(own, page, dpi);
            {
                const std::lock_guard<std::mutex> guard(doneLock);
                ready[size_t(page)] = true;
            }
            doneSignal.notify_all();
        }
    };
    const int threads = PageThreads(count);
    if (threads > 1) (void)QFontDatabase::families(); // the font database is set up on this thread first
    std::vector<Report> copies(size_t(threads - 1), report);
    std::vector<std::thread> workers;
    for (Report& copy : copies)
        workers.emplace_back([&render, &copy] { render(copy); });
    auto finish = [&] {
        next = count; // no further page is begun
        for (std::thread& t : workers)
            t.join();
    };
    for (int page = 0; page < count; ++page) {
        if (threads == 1) {
            pages[size_t(page)] = JpegPage(report, page, dpi);
        } else { // this thread renders what is left and writes each page once it is ready
            if (!ready[size_t(page)]) {
                const int mine = next++;
                if (mine < count) {
                    pages[size_t(mine)] = JpegPage(report, mine, dpi);
                    ready[size_t(mine)] = true;
                }
                std::unique_lock<std::mutex> wait(doneLock);
                doneSignal.wait(wait, [&] { return bool(ready[size_t(page)]); });
            }
        }
        const QByteArray bytes = std::move(pages[size_t(page)]);
        const QString path = JpegPageFileName(fileName, page + 1);
        QString why = bytes.isEmpty() ? QStringLiteral("the picture could not be encoded")
                                      : ini::writeWholeFile(path, bytes);
        if (!why.isEmpty()) {
            finish();
            RemoveAll(result.files);
            result.files.clear();
            result.error = FileError(path, why);
            return result;
        }
        result.files << path;
        if (progress) progress(page + 1, count);
    }
    finish();
    result.ok = true;
    return result;
}

ExportResult ExportHtml(Report& report, const QString& fileName, const Progress& progress) {
    ExportResult result;
    report.Layout();
    const int count = report.PageCount();
    const QPageLayout layout = report.PageLayout();
    const QSizeF paper = layout.fullRect(QPageLayout::Millimeter).size();
    const QRectF content = layout.paintRect(QPageLayout::Millimeter);

    QHash<QString, int> classes;
    QString styles;
    QHash<qint64, QString> pictures;
    QString body;
    body.reserve(1 << 20);
    // One band's cells, absolutely placed with their top at `top` millimetres from the sheet's top.
    auto addBand =
        [&](const ReportBand& band, double top) {
            double x = content.left();
            for (const ReportCell& cell : band.cells) {
                const CellStyle& s = cell.style;
                const double left = x;
                x += s.width;
                const int frames = s.frameLeft + s.frameTop + s.frameRight + s.frameBottom;
                if (cell.text.isEmpty() && cell.picture.isNull() && frames == 0 && !s.fill.isValid())
                    continue;
                const QString key = StyleKey(s);
                auto it = classes.find(key);
                if (it == classes.end()) {
                    it = classes.insert(key, int(classes.size()));
                    styles += QStringLiteral(".s%1{%2}\n").arg(*it).arg(CssOfStyle(s));
                }
                // a wrapping cell's lines keep their own height, a single line stands in the middle
                const QString lineHeight =
                    s.wrap ? QString() : QStringLiteral("line-height:%1;").arg(Mm(band.height));
                body += QStringLiteral(
                            "<div class=\"c s%1\" style=\"left:%2;top:%3;width:%4;height:%5;%6%7%8%9%10\">")
                            .arg(*it)
                            .arg(Mm(left), Mm(top), Mm(s.width), Mm(band.height), lineHeight,
                                 Border("left", s.frameLeft), Border("top", s.frameTop),
                                 Border("right", s.frameRight), Border("bottom", s.frameBottom));
                if (!cell.picture.isNull()) {
                    QString& data = pictures[cell.picture.cacheKey()];
                    if (data.isEmpty()) {
                        QByteArray png;
                        QBuffer buffer(&png);
                        buffer.open(QIODevice::WriteOnly);
                        cell.picture.save(&buffer, "PNG");
                        data = QString::fromLatin1(png.toBase64());
                    }
                    body += QStringLiteral("<img alt=\"\" src=\"data:image/png;base64,%1\"/>").arg(data);
                }
                if (s.wrap)
                    body += QStringLiteral("<span>") + cell.text.toHtmlEscaped() + QStringLiteral("</span>");
                else
                    body += cell.text.toHtmlEscaped();
                body += QStringLiteral("</div>\n");
            }
        };
    for (int page = 0; page < count; ++page) {
        const ReportPage& p = report.Page(page);
        body += QStringLiteral("<div class=\"page\" style=\"width:%1;height:%2\">\n")
                    .arg(Mm(paper.width()), Mm(paper.height()));
        double top = content.top();
        for (const ReportBand& band : report.PageHeader(page)) {
            addBand(band, top);
            top += band.height;
        }
        for (int b = 0; b < p.BandCount(); ++b)
            addBand(report.Band(p.firstBand + b), content.top() + p.tops[size_t(b)]);
        if (report.HasPageFooter()) {
            const ReportBand footer = report.PageFooter(page);
            body += QStringLiteral("<div class=\"footer\">\n");
            addBand(footer, content.bottom() - footer.height);
            body += QStringLiteral("</div>\n");
        }
        body += QStringLiteral("</div>\n");
        if (progress) progress(page + 1, count);
    }
    QString html;
    html += QStringLiteral("<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\">\n<head>\n<meta charset=\"utf-8\"/>\n");
    html += QStringLiteral("<title>%1</title>\n<style>\n").arg(report.Title().toHtmlEscaped());
    html += QStringLiteral("body{background:#808080;margin:0;padding:8px}\n"
                           ".page{position:relative;background:#fff;margin:0 auto 8px auto;overflow:hidden}\n"
                           ".c{position:absolute;box-sizing:border-box;padding:0 1mm;white-space:pre;overflow:hidden}\n"
                           ".c img{max-width:100%;max-height:100%;vertical-align:middle}\n"
                           "@media print{body{background:#fff;padding:0}.page{margin:0;page-break-after:always}}\n");
    html += styles;
    html += QStringLiteral("</style>\n</head>\n<body>\n");
    html += body;
    html += QStringLiteral("</body>\n</html>\n");

    if (const QString why = ini::writeWholeFile(fileName, html.toUtf8()); !why.isEmpty()) {
        result.error = FileError(fileName, why);
        return result;
    }
    result.files << fileName;
    result.ok = true;
    return result;
}

ExportResult ExportXlsx(Report& report, const QString& fileName, const Progress& progress) {
    ExportResult result;
    report.Layout();
    const int count = report.PageCount();
    // The workbook is built in a folder of its own and copied to the name only when it is complete.
    QTemporaryDir work;
    if (!work.isValid()) {
        result.error = FileError(fileName, work.errorString());
        return result;
    }
    const QString built = work.filePath(QStringLiteral("munkafuzet.xlsx"));
    const QByteArray path = QFile::encodeName(built);
    QByteArray workDir = QFile::encodeName(work.path());
    const QByteArray title = report.Title().toUtf8();
    lxw_workbook_options options{};
    options.constant_memory = LXW_FALSE;
    options.tmpdir = workDir.data();
    lxw_workbook* book = workbook_new_opt(path.constData(), &options);
    if (!book) {
        result.error = FileError(fileName, QStringLiteral("the workbook could not be created"));
        return result;
    }
    lxw_doc_properties properties{};
    properties.title = const_cast<char*>(title.constData());
    workbook_set_properties(book, &properties);
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    const QPageLayout layout = report.PageLayout();
    worksheet_set_paper(sheet, PaperCode(layout.pageSize().id()));
    if (layout.orientation() == QPageLayout::Landscape) worksheet_set_landscape(sheet);
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    worksheet_set_margins(sheet, margins.left() / 25.4, margins.right() / 25.4, margins.top() / 25.4,
                          margins.bottom() / 25.4);
    worksheet_fit_to_pages(sheet, 1, 0); // the columns across one sheet of paper, as printed
    const QByteArray footer = SheetFooter(report);
    if (!footer.isEmpty()) worksheet_set_footer(sheet, footer.constData());

    QHash<QString, lxw_format*> formats;
    std::vector<QByteArray> keep; // format strings live until the workbook closes
    auto formatOf = [&](const CellStyle& s, bool decimals) {
        const QString key = StyleKey(s) + (decimals ? QStringLiteral("|d") : QString());
        lxw_format*& f = formats[key];
        if (f) return f;
        f = workbook_add_format(book);
        keep.push_back(s.family.toUtf8());
        format_set_font_name(f, keep.back().constData());
        format_set_font_size(f, s.size);
        if (s.bold) format_set_bold(f);
        if (s.italic) format_set_italic(f);
        format_set_font_color(f, lxw_color_t(s.color.rgb() & 0xFFFFFF));
        if (s.fill.isValid()) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, lxw_color_t(s.fill.rgb() & 0xFFFFFF));
        }
        format_set_align(f, s.align & Qt::AlignRight     ? LXW_ALIGN_RIGHT
                            : s.align & Qt::AlignHCenter ? LXW_ALIGN_CENTER
                                                         : LXW_ALIGN_LEFT);
        if (s.frameLeft) format_set_left(f, LXW_BORDER_THIN);
        if (s.frameTop) format_set_top(f, LXW_BORDER_THIN);
        if (s.frameRight) format_set_right(f, LXW_BORDER_THIN);
        if (s.frameBottom) format_set_bottom(f, LXW_BORDER_THIN);
        if (decimals) format_set_num_format(f, "0.00");
        if (s.wrap) {
            format_set_text_wrap(f);
            format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        }
        return f;
    };

    // The columns are the cells of one band, the report's rows (Report::ColumnsBand); column c spans
    // edges[c] .. edges[c + 1] millimetres from the left margin.
    std::vector<double> edges{0.0};
    if (const int columns = report.ColumnsBand(); columns >= 0)
        for (const ReportCell& cell : report.Band(columns).cells)
            edges.push_back(edges.back() + cell.style.width);
    const int gridColumns = int(edges.size()) - 1;
    std::vector<lxw_row_t> breaks;
    lxw_row_t row = 0;
    auto writeBand = [&](const ReportBand& band) {
        worksheet_set_row(sheet, row, band.height * 72.0 / 25.4, nullptr);
        double x = 0.0;
        int last = -1;
        for (const ReportCell& cell : band.cells) {
            const double left = x;
            x += cell.style.width;
            const bool framed =
                cell.style.frameLeft + cell.style.frameTop + cell.style.frameRight + cell.style.frameBottom >
                0;
            if (!cell.numeric && cell.text.isEmpty() && !framed) continue; // nothing to write
            const int col = SheetColumn(edges, left, x, cell.style.align, last, gridColumns);
            if (col >= 16384) break;
            last = col;
            if (cell.numeric) {
                const bool decimals = cell.number != std::floor(cell.number);
                worksheet_write_number(sheet, row, col, cell.number, formatOf(cell.style, decimals));
            } else if (!cell.text.isEmpty()) {
                const QByteArray text = cell.text.left(32767).toUtf8();
                worksheet_write_string(sheet, row, col, text.constData(), formatOf(cell.style, false));
            } else {
                worksheet_write_blank(sheet, row, col, formatOf(cell.style, false));
            }
        }
        ++row;
    };
    for (int page = 0; page < count; ++page) {
        const ReportPage& p = report.Page(page);
        if (page > 0 && row > 0 && breaks.size() < 1000) breaks.push_back(row);
        for (const ReportBand& band : report.PageHeader(page))
            writeBand(band);
        for (int b = 0; b < p.BandCount(); ++b)
            writeBand(report.Band(p.firstBand + b));
        if (progress) progress(page + 1, count);
    }
    for (int c = 0; c < gridColumns; ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c),
                             ColumnWidth(edges[size_t(c) + 1] - edges[size_t(c)]), nullptr);
    breaks.push_back(0);
    worksheet_set_h_pagebreaks(sheet, breaks.data());
    lxw_error closed;
    {
        // the library prints its own notes of a failure; the result below says it for the caller
        const QuietStandardError quiet;
        closed = workbook_close(book);
    }
    if (closed != LXW_NO_ERROR) {
        result.error = FileError(fileName, QString::fromUtf8(lxw_strerror(closed)));
        return result;
    }
    QFile workbook(built);
    if (!workbook.open(QIODevice::ReadOnly)) {
        result.error = FileError(fileName, workbook.errorString());
        return result;
    }
    if (const QString why = ini::writeWholeFile(fileName, workbook.readAll()); !why.isEmpty()) {
        result.error = FileError(fileName, why);
        return result;
    }
    result.files << fileName;
    result.ok = true;
    return result;
}

ExportResult ExportPdf(Report& report, const QString& fileName, const Progress& progress) {
    ExportResult result;
    report.Layout();
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    bool painted = false;
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        writer.setTitle(report.Title());
        writer.setCreator(QStringLiteral("Zetu"));
        const QPageLayout layout = report.PageLayout();
        writer.setPageLayout(QPageLayout(layout.pageSize(), layout.orientation(), QMarginsF(0, 0, 0, 0)));
        painted = PrintPages(report, writer, 1, report.PageCount(), 1, progress);
    }
    if (!painted) {
        result.error = FileError(fileName, QStringLiteral("the PDF could not be written"));
        return result;
    }
    if (const QString why = ini::writeWholeFile(fileName, pdf); !why.isEmpty()) {
        result.error = FileError(fileName, why);
        return result;
    }
    result.files << fileName;
    result.ok = true;
    return result;
}

} // namespace report
