#pragma once
#include <QPagedPaintDevice>
#include <QRectF>

#include "engine/report/Report.h"

class QPainter;

namespace report {

// Paints one page of the report (0-based) into the target rectangle of the painter's coordinates, the
// whole sheet of paper scaled to it, margins included. The one renderer behind the page view, the printer
// and every export.
void RenderPage(QPainter& painter, Report& report, int page, const QRectF& target);

// The sheet's size in millimetres.
QSizeF PaperSize(const Report& report);

// Prints pages from ... to (1-based, clamped) on a paged device such as a printer or a PDF writer, each
// page scaled to the device's full page; copies times when the device does not make copies itself.
// False when the device cannot be painted on.
bool PrintPages(Report& report, QPagedPaintDevice& device, int from, int to, int copies = 1,
                const Progress& progress = {});

} // namespace report
