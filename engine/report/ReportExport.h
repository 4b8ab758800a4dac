#pragma once
#include "engine/report/Report.h"

#include <QString>
#include <QStringList>

namespace report {

// What an export did: the files written, or the reason it stopped (then nothing half-written is left).
struct ExportResult {
    bool ok = false;
    QString error;
    QStringList files;
};

// The JPEG file of one page (1-based): a "?" in the chosen file name is replaced by the page number,
// otherwise the number goes between the name and its extension (".jpg" when the name has none).
QString JpegPageFileName(const QString& chosen, int page);

// Every export lays the report out again and writes every page.
// JPEG: one picture a page at the given resolution, quality 50, optimised Huffman coding, baseline.
ExportResult ExportJpeg(Report& report, const QString& fileName, const Progress& progress = {}, int dpi = 150);
// HTML: one UTF-8 file holding every page, the cells placed as printed, every text escaped.
ExportResult ExportHtml(Report& report, const QString& fileName, const Progress& progress = {});
// Spreadsheet: one .xlsx sheet, a row a band, a column a cell number, a page break before each page;
// numbers as numbers, every text as a string (never a formula).
ExportResult ExportXlsx(Report& report, const QString& fileName, const Progress& progress = {});
// PDF: one PDF page a page, vector text with the fonts embedded.
ExportResult ExportPdf(Report& report, const QString& fileName, const Progress& progress = {});

// The picture of one page (0-based) at the resolution, as the JPEG export renders it.
QImage RenderPageImage(Report& report, int page, int dpi);

} // namespace report
