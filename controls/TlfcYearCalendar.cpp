/*
 * Paints a year as a fixed 13 x 38 grid inside a scroll area whose horizontal bar scrolls the day
 * columns under the month names. The selection lives in row_ and column_, and the scroll position
 * in leftColumn_, which the scroll bar drives through scrollContentsBy. LookOf decides each cell's
 * text and colours, and paintEvent draws every visible cell with it. Clicks and arrow keys go
 * through SelectCell, which refuses non-day cells and emits OnChange. The font shrinks on creation
 * and on every font change until the names fit.
 */
#include "controls/TlfcYearCalendar.h"

#include "controls/lfcControls.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace {
// Weekday headings start on Monday, matching MonthOffset's 0 for Monday.
const char* const kWeekdays[] = {"H", "K", "Sz", "Cs", "P", "Szo", "V"};
// Indexed by month - 1 in LookOf, and every name is measured by FitFont.
const char* const kMonths[] = {"Január", "Február",   "Március",    "Április", "Május",    "Június",
                               "Július", "Augusztus", "Szeptember", "Október", "November", "December"};
} // namespace

TlfcYearCalendar::TlfcYearCalendar(QWidget* parent)
    : QAbstractScrollArea(parent), year_(quint16(QDate::currentDate().year())) {
    const TlfcColors& colors = Colors();
    dayText_ = ToQColor(colors.ColorArrow);
    light_ = ToQColor(colors.ColorCaptionActivate);
    warning_ = ToQColor(colors.ColorCaptionCloseActivate);
    dimWarning_ = ToQColor(colors.ColorCaptionCloseDeactivate);
    setFrameStyle(QFrame::Box | QFrame::Plain); // the 2-pixel edge the border is drawn over
    setLineWidth(2);
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    horizontalScrollBar()->setSingleStep(1);
    resize(400, 215);
    // The font is fitted before the first paint; GoToDate then selects today's cell and scrolls
    // its column into view.
    FitFont();
    GoToDate(Today());
}

void TlfcYearCalendar::FitFont() {
    // setFont below sends a FontChange that reaches FitFont again through event(); this flag stops
    // that recursion.
    if (fitting_) return;
    QFont fitted = font();
    const auto fits = [](QFont f) {
        f.setBold(true);
        const QFontMetrics metrics(f);
        for (const char* month : kMonths)
            if (metrics.horizontalAdvance(QString::fromUtf8(month)) > kNameWidth - 4) return false;
        return metrics.horizontalAdvance(QStringLiteral("Szo")) <= kDayWidth - 2 &&
               metrics.height() <= kRowHeight + 2;
    };
    // Shrinks by half a point at a time and stops once the size is at or below 6 points, whether
    // it fits or not. A font sized in pixels reports -1 here and is left as it is.
    while (!fits(fitted) && fitted.pointSizeF() > 6)
        fitted.setPointSizeF(fitted.pointSizeF() - 0.5);
    // An unchanged font means no setFont call, and so no further FontChange.
    if (fitted == font()) return;
    fitting_ = true;
    setFont(fitted);
    fitting_ = false;
}

QSize TlfcYearCalendar::sizeHint() const {
    return {400, 215};
}

void TlfcYearCalendar::SetYear(quint16 year) {
    if (year == year_) return;
    year_ = year;
    viewport()->update();
}

void TlfcYearCalendar::SetWeekend(bool weekend) {
    if (weekend == weekend_) return;
    weekend_ = weekend;
    viewport()->update();
}

void TlfcYearCalendar::SetToday(const QDate& date) {
    today_ = date;
    viewport()->update();
}

QDate TlfcYearCalendar::Today() const {
    // An invalid today_ follows the system date, read again on every call.
    return today_.isValid() ? today_ : QDate::currentDate();
}

// --- marks ----------------------------------------------------------------------------------------------

void TlfcYearCalendar::ClearMarks() {
    marks_.clear();
    viewport()->update();
}

void TlfcYearCalendar::MarkDate(const QDate& date) {
    // A duplicate date is ignored; marks_ keeps the dates in the order they were added.
    if (IndexOfMark(date) < 0) marks_ << date;
    viewport()->update();
}

void TlfcYearCalendar::UnmarkDate(const QDate& date) {
    const int index = IndexOfMark(date);
    if (index >= 0) marks_.removeAt(index);
    viewport()->update();
}

int TlfcYearCalendar::IndexOfMark(const QDate& date) const {
    return int(marks_.indexOf(date));
}

// --- cells ----------------------------------------------------------------------------------------------

int TlfcYearCalendar::MonthOffset(int year, int month) {
    // Qt's dayOfWeek runs from 1 for Monday to 7 for Sunday. A month beginning on a Wednesday
    // gives 2, so its 1st sits in column 3.
    return QDate(year, month, 1).dayOfWeek() - 1;
}

QDate TlfcYearCalendar::DateAt(int row, int column) const {
    // The row doubles as the month number, 1 to 12.
    if (row < 1 || row >= kRows || column < 1 || column >= kColumns) return {};
    const int day = column - MonthOffset(year_, row);
    // Columns before the 1st and after the month's last day are empty. With an offset of 2, column
    // 2 gives day 0 and column 34 gives day 32, and both are refused.
    if (day < 1 || day > QDate(year_, row, 1).daysInMonth()) return {};
    return QDate(year_, row, day);
}

void TlfcYearCalendar::GoToDate(const QDate& date) {
    if (!date.isValid()) return;
    SetYear(quint16(date.year()));
    row_ = date.month();
    // The cell is set directly because a valid date always maps to a day cell: d + o is at most 31
    // + 6 = 37.
    column_ = date.day() + MonthOffset(date.year(), date.month());
    EnsureVisible(column_);
    viewport()->update();
}

bool TlfcYearCalendar::SelectCell(int row, int column) {
    const QDate date = DateAt(row, column);
    if (!date.isValid()) return false;
    row_ = row;
    column_ = column;
    EnsureVisible(column);
    viewport()->update();
    // Emitted even when the same cell is selected again.
    emit OnChange(this, date);
    return true;
}

TlfcYearCalendar::CellLook TlfcYearCalendar::LookOf(int row, int column) const {
    CellLook look;
    look.text_color = dayText_;
    // The defaults are day text on the palette's Base; headings and empty cells keep them unless
    // the today rules below apply.
    look.background = palette().color(QPalette::Base);
    QDate date;
    if (row == 0 && column == 0) {
        look.text = QString::number(year_);
        look.bold = true;
    } else if (row == 0) {
        // Headings repeat every 7 columns from Monday in column 1, so (column - 1) % 7 of 5 or 6
        // marks the Saturday and Sunday headings.
        const int weekday = (column - 1) % 7;
        look.text = QString::fromUtf8(kWeekdays[weekday]);
        look.bold = true;
        look.text_color = weekday >= 5 ? warning_ : dayText_;
    } else if (column == 0) {
        look.text = QString::fromUtf8(kMonths[row - 1]);
        look.bold = true;
    } else if ((date = DateAt(row, column)).isValid()) {
        look.text = QString::number(date.day());
        // Marked dates, and Saturdays and Sundays when Weekend is on, take the warning colour.
        if (IndexOfMark(date) >= 0)
            look.text_color = warning_;
        else if (weekend_ && date.dayOfWeek() >= 6)
            look.text_color = warning_;
    }
    const QDate today = Today();
    // In any other year no cell gets the today colouring, and every fill stays Base.
    if (year_ == today.year()) {
        // today's cell, and a cross through it along the current month and today's column
        const int todayColumn = today.day() + MonthOffset(today.year(), today.month());
        if (date.isValid() && date == today) {
            look.background = ToQColor(ColorBackground());
            look.text_color = light_;
            look.bold = true;
        } else if (row == today.month() || column == todayColumn) {
            look.background = ToQColor(ColorBorder());
            if (look.text_color == warning_) look.text_color = dimWarning_;
            if (row == today.month()) look.bold = true;
        } else {
            // Every other cell of the current year gets the light fill.
            look.background = light_;
        }
    }
    // The selection overrides the today look: a highlight fill with light text while focused, and
    // only an outline without focus.
    if (row == row_ && column == column_) {
        if (hasFocus()) {
            look.background = ToQColor(ColorHighlight());
            look.text_color = light_;
        } else {
            look.outline = true;
        }
    }
    // every scheme's day, weekend and holiday texts read on every fill of the calendar
    look.text_color = ReadableOn(look.text_color, look.background, TextContrastFloor(CurrentColors()));
    return look;
}

// --- geometry -------------------------------------------------------------------------------------------

int TlfcYearCalendar::VisibleDayColumns() const {
    // Always at least one column, even when the viewport is narrower than the names. A 396-pixel
    // viewport shows (396 - 70) / 25 = 13 day columns.
    return std::max(1, (viewport()->width() - kNameWidth) / kDayWidth);
}

void TlfcYearCalendar::UpdateScrollBar() {
    // last is the highest allowed leftColumn_, and the scroll bar's value is leftColumn_ - 1. With
    // 13 visible columns, last is 25, the range is 0..24, and columns 25..37 show at the end.
    const int last = std::max(1, kColumns - VisibleDayColumns());
    horizontalScrollBar()->setRange(0, last - 1);
    horizontalScrollBar()->setPageStep(VisibleDayColumns());
    // Clamped so that a widened viewport does not leave the view scrolled past the last column.
    leftColumn_ = std::clamp(leftColumn_, 1, last);
    horizontalScrollBar()->setValue(leftColumn_ - 1);
}

void TlfcYearCalendar::SetLeftColumn(int column) {
    horizontalScrollBar()->setValue(column - 1); // scrollContentsBy follows
    // The value is read back, so a request out of range ends at the column the scroll bar clamped
    // it to.
    leftColumn_ = horizontalScrollBar()->value() + 1;
    viewport()->update();
}

void TlfcYearCalendar::EnsureVisible(int column) {
    // Column 0 and anything below it never scroll the view.
    if (column < 1) return;
    // For example, with leftColumn_ 1 and 13 visible columns, column 20 sets the left column to 8,
    // which shows columns 8..20.
    if (column < leftColumn_)
        SetLeftColumn(column);
    else if (column >= leftColumn_ + VisibleDayColumns())
        SetLeftColumn(column - VisibleDayColumns() + 1);
}

void TlfcYearCalendar::scrollContentsBy(int, int) {
    // A scroll bar value v shows column v + 1 first. The pixel offsets are ignored because the
    // viewport is repainted whole.
    leftColumn_ = horizontalScrollBar()->value() + 1;
    viewport()->update();
}

void TlfcYearCalendar::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBar();
    // Keeps the selected cell in view after the number of visible columns changes.
    EnsureVisible(column_);
}

QRect TlfcYearCalendar::CellRect(int row, int column) const {
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return {};
    const int y = row * kRowHeight;
    if (column == 0) return {0, y, kNameWidth, kRowHeight};
    // Day columns left of leftColumn_ are scrolled away. Columns past the right edge still get a
    // rectangle, which paintEvent skips.
    if (column < leftColumn_) return {};
    return {kNameWidth + (column - leftColumn_) * kDayWidth, y, kDayWidth, kRowHeight};
}

bool TlfcYearCalendar::CellAt(const QPoint& point, int& row, int& column) const {
    if (point.x() < 0 || point.y() < 0) return false;
    row = point.y() / kRowHeight;
    // For example, x 120 with leftColumn_ 5 gives 5 + (120 - 70) / 25 = 7.
    column = point.x() < kNameWidth ? 0 : leftColumn_ + (point.x() - kNameWidth) / kDayWidth;
    // Only the upper bounds are checked here; SelectCell's DateAt still refuses headings, names
    // and empty cells.
    return row < kRows && column < kColumns;
}

// --- painting and input ---------------------------------------------------------------------------------

void TlfcYearCalendar::paintEvent(QPaintEvent*) {
    QPainter canvas(viewport());
    canvas.fillRect(viewport()->rect(), palette().color(QPalette::Base));
    QFont normal = font(), bold = font();
    bold.setBold(true);
    const QColor line = ToQColor(ColorBorder()), mark = ToQColor(ColorHighlight());
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            const QRect cell = CellRect(row, column);
            // Skips cells scrolled out of sight and cells that start beyond the viewport's right
            // edge.
            if (cell.isEmpty() || cell.left() > viewport()->width()) continue;
            const CellLook look = LookOf(row, column);
            canvas.fillRect(cell, look.background);
            if (look.outline) {
                canvas.setPen(mark);
                canvas.setBrush(Qt::NoBrush);
                // Shrunk by one pixel so the outline's right and bottom lines fall inside the
                // cell.
                canvas.drawRect(cell.adjusted(0, 0, -1, -1));
            }
            if (!look.text.isEmpty()) {
                canvas.setFont(look.bold ? bold : normal);
                canvas.setPen(look.text_color);
                canvas.drawText(cell, Qt::AlignCenter | Qt::TextSingleLine, look.text);
            }
        }
    // the fixed row and column end in a line
    const int width = std::min(viewport()->width(), CellRect(0, kColumns - 1).right() + 1);
    canvas.fillRect(0, kRowHeight - 1, width, 1, line);
    canvas.fillRect(kNameWidth - 1, 0, 1, kRows * kRowHeight, line);
}

void TlfcYearCalendar::mousePressEvent(QMouseEvent* event) {
    int row = 0, column = 0;
    // A click on a heading, a name or an empty cell is refused by SelectCell and changes nothing.
    if (event->button() == Qt::LeftButton && CellAt(event->position().toPoint(), row, column))
        SelectCell(row, column);
    event->accept();
}

bool TlfcYearCalendar::Move(int rowStep, int columnStep) {
    int row = row_ + rowStep, column = column_ + columnStep;
    // Steps over empty cells in the same direction. Right from a month's last day finds no later
    // day in the row and returns false, leaving the selection where it was. Down skips every month
    // whose cell in that column is empty.
    while (row >= 1 && row < kRows && column >= 1 && column < kColumns) {
        if (DateAt(row, column).isValid()) return SelectCell(row, column);
        row += rowStep;
        column += columnStep;
    }
    return false;
}

void TlfcYearCalendar::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
        Move(0, -1);
        break;
    case Qt::Key_Right:
        Move(0, 1);
        break;
    case Qt::Key_Up:
        Move(-1, 0);
        break;
    case Qt::Key_Down:
        Move(1, 0);
        break;
    case Qt::Key_Home:
        // Home selects day 1 of the selected month, and End selects its last day.
        if (row_ >= 1) SelectCell(row_, 1 + MonthOffset(year_, row_));
        break;
    case Qt::Key_End:
        if (row_ >= 1) SelectCell(row_, QDate(year_, row_, 1).daysInMonth() + MonthOffset(year_, row_));
        break;
    default:
        // Any other key goes to the scroll area's own handling and is not accepted here.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

bool TlfcYearCalendar::event(QEvent* event) {
    // The base class runs first, so the 2-pixel border is painted over the frame it has just
    // drawn.
    const bool handled = QAbstractScrollArea::event(event);
    switch (event->type()) {
    case QEvent::Paint:
        DrawWindowBorders(this, GetWindowArea(this), AllBorders, ToQColor(ColorBorder()), 2);
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // A focus change switches the selected cell between the highlight fill and the outline.
        viewport()->update();
        break;
    case QEvent::FontChange:
        // Covers fonts set from outside; FitFont's own change is skipped through its flag.
        FitFont();
        break;
    default:
        break;
    }
    return handled;
}

void TlfcYearCalendar::ColorChanged(int) {
    // Both the frame's border and the viewport's cells use the component colours.
    update();
    viewport()->update();
}
