#pragma once
#include "engine/report/Report.h"

class QPrinter;
class QWidget;

// The printer that every preview and print of a run shares, and the two system print dialogs over it.
// The dialogs open through RunModal, so a test answers them (and may point the printer at a PDF file).
QPrinter& CurrentPrinter();

// The system printer set-up dialog; on OK the report takes over the chosen paper and orientation (the
// caller lays it out again). True on OK.
bool PrinterSetup(report::Report& report, QWidget* parent);

enum class PrintOutcome { Cancelled, Printed, Failed };
// The message of a print that failed, with or without the preview.
inline constexpr int kUzenetNyomtatasHiba = 11008;

// The system print dialog with the page range 1 ... page count, the number of copies, collation on and
// printing to a file off; on OK prints the chosen range and copies.
PrintOutcome PrintWithDialog(report::Report& report, QWidget* parent, const report::Progress& progress = {});

// Prints every page on the current printer without a dialog (the title is the print job's name).
bool PrintReport(report::Report& report, const report::Progress& progress = {});
