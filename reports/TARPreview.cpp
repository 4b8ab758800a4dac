/*
 * Draws one page of a report inside a scroll area at a zoom percentage. Page size in screen pixels
 * comes from the paper size in millimetres and the screen's DPI, then from the zoom;
 * UpdateScrollBars and paintEvent both start from that size. SetReport, SetCurrentPage, SetZoom
 * and PagesChanged clamp their input, refresh the scroll ranges where the size can change, and
 * repaint. The scroll bar values only shift where paintEvent places the page; nothing else is
 * scrolled.
 */
#include "reports/TARPreview.h"

#include "engine/report/PageView.h"
#include "engine/report/Report.h"
#include "engine/report/ReportRenderer.h"

#include <QPainter>
#include <QScrollBar>

namespace {
constexpr int kGap = 10; // grey space around the page
}

TARPreview::TARPreview(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole viewport itself, so Qt is told it need not clear it first.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void TARPreview::SetReport(report::Report* report) {
    report_ = report;
    page_ = 1;
    UpdateScrollBars();
    viewport()->update();
}

int TARPreview::PageCount() const { return report_ ? report_->PageCount() : 0; }

void TARPreview::SetCurrentPage(int page) {
    page_ = report::ClampPage(page, PageCount());
    // A new page opens at its top.
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

void TARPreview::SetZoom(int percent) {
    zoom_ = report::ClampZoom(percent);
    UpdateScrollBars();
    viewport()->update();
}

QSizeF TARPreview::PageSizeAt100() const {
    // Without a report a 1 x 1 size is returned, so the size is never empty.
    if (!report_) return QSizeF(1, 1);
    const QSizeF mm = report::PaperSize(*report_);
    // Millimetres to inches, then to pixels: A4's 210 mm at 96 DPI gives about 794 pixels.
    return QSizeF(mm.width() / 25.4 * logicalDpiX(), mm.height() / 25.4 * logicalDpiY());
}

void TARPreview::FitPage() { SetZoom(report::FitPageZoom(QSizeF(viewport()->size()), PageSizeAt100())); }

// The width a fitted page gets: a page taller than the view brings the vertical scroll bar along.
void TARPreview::FitWidth() {
    QSizeF view(viewport()->size());
    // A hidden vertical bar is taken off the width in advance, because the fitted page may then be
    // tall enough to show it.
    if (!verticalScrollBar()->isVisible()) view.rwidth() -= verticalScrollBar()->sizeHint().width();
    SetZoom(report::FitWidthZoom(view, PageSizeAt100()));
}

void TARPreview::PagesChanged() {
    // The page number is kept but clamped, so the view stays on the same page whenever it still
    // exists.
    page_ = report::ClampPage(page_, PageCount());
    UpdateScrollBars();
    viewport()->update();
}

QSize TARPreview::PageSizeNow() const { return (PageSizeAt100() * zoom_ / 100.0).toSize(); }

void TARPreview::UpdateScrollBars() {
    // The grey gap around the page only scrolls in when the page itself does not fit.
    QSize page = PageSizeNow();
    const QSize view = viewport()->size();
    // A page 800 pixels wide in a 600-pixel view is scrolled over 820 pixels, giving a range of 0
    // to 220; a page 500 pixels wide gets range 0 and is centred.
    if (page.width() > view.width()) page.rwidth() += 2 * kGap;
    if (page.height() > view.height()) page.rheight() += 2 * kGap;
    horizontalScrollBar()->setRange(0, std::max(0, page.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, std::max(0, page.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

void TARPreview::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

// The deltas go unused because paintEvent works out the page's position from the scroll bar
// values.
void TARPreview::scrollContentsBy(int, int) { viewport()->update(); }

void TARPreview::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), QColor(0x80, 0x80, 0x80));
    if (!report_) return;
    const QSize page = PageSizeNow();
    const QSize view = viewport()->size();
    // Centred when it fits (a 500-pixel page in a 600-pixel view starts at 50), otherwise the gap
    // minus the scroll position.
    const int x = page.width() <= view.width() ? (view.width() - page.width()) / 2 : kGap - horizontalScrollBar()->value();
    const int y = page.height() <= view.height() ? (view.height() - page.height()) / 2 : kGap - verticalScrollBar()->value();
    const QRect target(QPoint(x, y), page);
    // The shadow is drawn first and offset by 3 pixels, so the page covers all of it except the
    // strip at the right and bottom.
    p.fillRect(target.translated(3, 3), QColor(0x40, 0x40, 0x40));
    // page_ counts from 1, and RenderPage takes an index counting from 0.
    report::RenderPage(p, *report_, page_ - 1, QRectF(target));
}
