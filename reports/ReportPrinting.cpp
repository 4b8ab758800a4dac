/*
 * Prints a report and runs the system page set-up and print dialogs over one shared QPrinter. Each
 * entry point first copies the report's paper size, orientation and title onto that printer
 * through MatchPaper, so a dialog opens showing the report's own paper. PrintRange then turns the
 * chosen pages and copies into one call to report::PrintPages.
 */
#include "reports/ReportPrinting.h"

#include "controls/lfcModal.h"
#include "engine/report/ReportRenderer.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

#include <memory>

namespace {

void MatchPaper(QPrinter& printer, report::Report& report) {
    const QPageLayout layout = report.PageLayout();
    // Full-page mode puts the painter's origin at the paper's corner rather than at the printable
    // area.
    printer.setFullPage(true);
    printer.setPageSize(layout.pageSize());
    printer.setPageOrientation(layout.orientation());
    printer.setDocName(report.Title());
}

bool PrintRange(report::Report& report, QPrinter& printer, int from, int to, const report::Progress& progress) {
    // When the printer makes the copies itself, the renderer sends each page once; otherwise it
    // repeats the pages copyCount() times.
    const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    return report::PrintPages(report, printer, from, to, copies, progress);
}

} // namespace

QPrinter& CurrentPrinter() {
    // Created on the first call and kept for the whole run, so the paper, printer and copy choices
    // carry over from one print to the next.
    static std::unique_ptr<QPrinter> printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer;
}

bool PrinterSetup(report::Report& report, QWidget* parent) {
    QPrinter& printer = CurrentPrinter();
    // The dialog opens on the report's paper; on OK the chosen paper goes back into the report.
    MatchPaper(printer, report);
    QPageSetupDialog dialog(&printer, parent);
    if (RunModal(dialog) != QDialog::Accepted) return false;
    const QPageLayout chosen = printer.pageLayout();
    report.SetPaper(chosen.pageSize(), chosen.orientation());
    return true;
}

PrintOutcome PrintWithDialog(report::Report& report, QWidget* parent, const report::Progress& progress) {
    QPrinter& printer = CurrentPrinter();
    MatchPaper(printer, report);
    const int count = report.PageCount();
    printer.setCollateCopies(true);
    printer.setPrintRange(QPrinter::AllPages);
    // Clears the range left over from a previous print, so a fromPage() of 0 after the dialog
    // means that no range was chosen.
    printer.setFromTo(0, 0);
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, count);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    if (RunModal(dialog) != QDialog::Accepted) return PrintOutcome::Cancelled;
    int from = 1, to = count;
    // With 12 pages and the range 3 to 5 chosen, from is 3 and to is 5; with All pages, fromPage()
    // is 0 and 1 to 12 is printed.
    if (printer.fromPage() > 0) {
        from = printer.fromPage();
        to = printer.toPage() > 0 ? printer.toPage() : count;
    }
    return PrintRange(report, printer, from, to, progress) ? PrintOutcome::Printed : PrintOutcome::Failed;
}

bool PrintReport(report::Report& report, const report::Progress& progress) {
    QPrinter& printer = CurrentPrinter();
    MatchPaper(printer, report);
    return PrintRange(report, printer, 1, report.PageCount(), progress);
}
