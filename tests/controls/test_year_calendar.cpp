/*
 * Tests the year calendar grid. Row 0 holds the year and weekday headings, row m holds month m,
 * and column 0 holds month names. Day d of month m stands in column d + MonthOffset(year, m). The
 * fixture pins today to 15 May 2024 and selects it, so 2024 is the current year in every test.
 * LookOf gives a cell's text, colours and flags without painting. SelectCell, keys and clicks
 * change the selection and emit OnChange; GoToDate does not.
 */
#include "controls/TlfcYearCalendar.h"
#include "controls/lfcControls.h"
#include "widget_helpers.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class YearCalendarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed today makes the today and current-year colouring independent of the clock.
        calendar.SetToday(QDate(2024, 5, 15));
        calendar.GoToDate(QDate(2024, 5, 15));
    }
    // A text colour as the calendar draws it on a fill: made readable there when it does not read.
    static QColor onFill(const QColor& text, const QColor& fill) {
        // Uses the scheme's contrast floor, so the expected colours match what LookOf returns.
        return ReadableOn(text, fill, TextContrastFloor(CurrentColors()));
    }
    TlfcYearCalendar calendar;
};

TEST_F(YearCalendarTest, DaysStandUnderTheirWeekdaysInThirtyEightColumns) {
    calendar.SetYear(2023); // 1 January 2023 is a Sunday
    // With Monday in column 1, a Sunday is the seventh weekday. Offset 6 puts 1 January in column
    // 7 and 31 January in column 6+31=37; column 6 is before the month starts.
    EXPECT_EQ(TlfcYearCalendar::MonthOffset(2023, 1), 6);
    EXPECT_EQ(calendar.DateAt(1, 7), QDate(2023, 1, 1));
    EXPECT_EQ(calendar.DateAt(1, 37), QDate(2023, 1, 31));
    EXPECT_FALSE(calendar.DateAt(1, 6).isValid());
    EXPECT_EQ(calendar.DateAt(5, 6), QDate(2023, 5, 6)); // 1 May 2023 is a Monday: column 1
    EXPECT_FALSE(calendar.DateAt(0, 7).isValid());
    EXPECT_FALSE(calendar.DateAt(1, 0).isValid());
    // Headings repeat every seven columns: 1 and 8 are H, 35 is V and 37 is K.
    EXPECT_EQ(calendar.LookOf(0, 0).text, "2023");
    EXPECT_EQ(calendar.LookOf(0, 1).text, "H");
    EXPECT_EQ(calendar.LookOf(0, 6).text, "Szo");
    EXPECT_EQ(calendar.LookOf(0, 8).text, "H");
    EXPECT_EQ(calendar.LookOf(0, 35).text, "V");
    EXPECT_EQ(calendar.LookOf(0, 37).text, "K");
    EXPECT_EQ(calendar.LookOf(9, 0).text, "Szeptember");
    EXPECT_TRUE(calendar.LookOf(9, 0).bold);
    EXPECT_EQ(calendar.LookOf(1, 7).text, "1");
    EXPECT_FALSE(calendar.LookOf(1, 7).bold);
    EXPECT_EQ(calendar.LookOf(1, 6).text, "");
    // Column 0 is 70 wide, day columns are 25 wide and rows 15 high, so cell (2,1) starts at x 70,
    // y 2*15=30.
    EXPECT_EQ(calendar.CellRect(0, 0), QRect(0, 0, 70, 15));
    EXPECT_EQ(calendar.CellRect(2, 1), QRect(70, 30, 25, 15));
    EXPECT_EQ(calendar.sizeHint(), QSize(400, 215));
}

TEST_F(YearCalendarTest, OnlyDayCellsCanBeSelectedAndTheyReportTheirDate) {
    QSignalSpy changes(&calendar, &TlfcYearCalendar::OnChange);
    const int offset = TlfcYearCalendar::MonthOffset(2024, 2); // a leap year
    // 2024 is a leap year, so 29 February exists while column 30+offset holds no day.
    EXPECT_EQ(calendar.DateAt(2, 29 + offset), QDate(2024, 2, 29));
    EXPECT_FALSE(calendar.SelectCell(2, 30 + offset));
    EXPECT_FALSE(calendar.SelectCell(0, 3));
    EXPECT_FALSE(calendar.SelectCell(4, 0));
    EXPECT_EQ(changes.count(), 0);
    // Refused cells leave the May 15 selection in place and send no OnChange.
    EXPECT_EQ(calendar.SelectedDate(), QDate(2024, 5, 15));
    ASSERT_TRUE(calendar.SelectCell(2, 29 + offset));
    ASSERT_EQ(changes.count(), 1);
    // OnChange carries the calendar itself and the chosen date.
    EXPECT_EQ(changes[0][0].value<TlfcYearCalendar*>(), &calendar);
    EXPECT_EQ(changes[0][1].toDate(), QDate(2024, 2, 29));
}

TEST_F(YearCalendarTest, TheKeyboardAndTheMouseSkipCellsThatAreNoDays) {
    ASSERT_TRUE(ShowActive(&calendar));
    calendar.setFocus();
    QSignalSpy changes(&calendar, &TlfcYearCalendar::OnChange);
    calendar.GoToDate(QDate(2024, 3, 31)); // March 2024 starts on a Friday: column 35
    QTest::keyClick(&calendar, Qt::Key_Right);
    // March has no day in column 36, so Right neither moves nor signals.
    EXPECT_EQ(calendar.SelectedDate(), QDate(2024, 3, 31)); // nothing to the right
    QTest::keyClick(&calendar, Qt::Key_Down); // April and May have no day in column 35, June does
    // Down skips April (offset 0, last column 30) and May (offset 2, last column 33) and reaches
    // June, whose offset 5 puts the 30th in column 35.
    EXPECT_EQ(calendar.SelectedDate(), QDate(2024, 6, 30));
    QTest::keyClick(&calendar, Qt::Key_Home);
    EXPECT_EQ(calendar.SelectedDate(), QDate(2024, 6, 1));
    // Only Down and Home changed the date; GoToDate and the blocked Right sent nothing.
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes[1][1].toDate(), QDate(2024, 6, 1));
    calendar.SetLeftColumn(1);
    // The click goes to the viewport at the rect CellRect reports for 1 April once column 1 is the
    // left column.
    const QRect cell = calendar.CellRect(4, 1 + TlfcYearCalendar::MonthOffset(2024, 4));
    QTest::mouseClick(calendar.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(calendar.SelectedDate(), QDate(2024, 4, 1));
    // A row 0 heading is not a day, so the selection stays and the count stays at three.
    QTest::mouseClick(calendar.viewport(), Qt::LeftButton, {}, calendar.CellRect(0, 1).center());
    EXPECT_EQ(calendar.SelectedDate(), QDate(2024, 4, 1));
    EXPECT_EQ(changes.count(), 3);
}

TEST_F(YearCalendarTest, MarksAreKeptOnceAndPaintedInTheWarningColour) {
    const QColor fill = calendar.palette().color(QPalette::Base); // not the current year: no today colouring
    // Expected colours are made readable on the plain Base fill used outside the current year.
    const QColor warning = onFill(ToQColor(calendar.ColorCaptionCloseActivate()), fill);
    const QColor dayText = onFill(ToQColor(calendar.ColorArrow()), fill);
    calendar.SetYear(2023); // not the current year: no today colouring
    const QDate tuesday(2023, 3, 14), saturday(2023, 3, 18);
    const auto colourOf = [&](const QDate& d) {
        return calendar.LookOf(d.month(), d.day() + TlfcYearCalendar::MonthOffset(2023, d.month()))
            .text_color;
    };
    calendar.MarkDate(tuesday);
    // Marking the same date twice keeps a single entry.
    calendar.MarkDate(tuesday);
    EXPECT_EQ(calendar.Marks().size(), 1);
    EXPECT_EQ(calendar.IndexOfMark(tuesday), 0);
    EXPECT_EQ(colourOf(tuesday), warning);
    EXPECT_EQ(colourOf(saturday), warning); // a weekend
    calendar.SetWeekend(false);
    // With weekends off, an unmarked Saturday takes the ordinary day text colour.
    EXPECT_EQ(colourOf(saturday), dayText);
    // Saturday was never marked, so the mark list is unchanged.
    calendar.UnmarkDate(saturday); // not marked: only repaints
    EXPECT_EQ(calendar.Marks().size(), 1);
    calendar.UnmarkDate(tuesday);
    EXPECT_EQ(calendar.IndexOfMark(tuesday), -1);
    EXPECT_EQ(colourOf(tuesday), dayText);
    calendar.MarkDate(saturday);
    calendar.ClearMarks();
    EXPECT_TRUE(calendar.Marks().isEmpty());
    // The Saturday heading keeps the warning colour even with weekends off; the Friday heading
    // does not.
    EXPECT_EQ(calendar.LookOf(0, 6).text_color, warning); // "Szo" heading
    EXPECT_EQ(calendar.LookOf(0, 5).text_color, dayText);
}

TEST_F(YearCalendarTest, GoToDateShowsTheYearAndSelectsTheCellWithoutReporting) {
    QSignalSpy changes(&calendar, &TlfcYearCalendar::OnChange);
    // This selection signals once; GoToDate then moves the year, row and column without
    // signalling.
    calendar.SelectCell(1, 5);
    calendar.GoToDate(QDate(2021, 3, 15));
    EXPECT_EQ(calendar.Year(), 2021);
    EXPECT_EQ(calendar.Row(), 3);
    // Row is the month; Column is the day plus that month's offset.
    EXPECT_EQ(calendar.Column(), 15 + TlfcYearCalendar::MonthOffset(2021, 3));
    EXPECT_EQ(calendar.SelectedDate(), QDate(2021, 3, 15));
    EXPECT_EQ(changes.count(), 1); // the click only
}

TEST_F(YearCalendarTest, TheCurrentYearShowsTodayAndACrossThroughIt) {
    calendar.SelectCell(1, 1); // away from today, unfocused: only an outline
    const QColor light = ToQColor(calendar.ColorCaptionActivate());
    const QColor dim =
        onFill(ToQColor(calendar.ColorCaptionCloseDeactivate()), ToQColor(calendar.ColorBorder()));
    const int offset = TlfcYearCalendar::MonthOffset(2024, 5); // 1 May 2024 is a Wednesday
    const TlfcYearCalendar::CellLook today = calendar.LookOf(5, 15 + offset);
    EXPECT_EQ(today.background, ToQColor(calendar.ColorBackground()));
    EXPECT_EQ(today.text_color, onFill(light, today.background));
    EXPECT_TRUE(today.bold);
    // Cells in today's month row take the border fill with dim bold text.
    const TlfcYearCalendar::CellLook sunday = calendar.LookOf(5, 19 + offset); // in the current month
    EXPECT_EQ(sunday.background, ToQColor(calendar.ColorBorder()));
    EXPECT_EQ(sunday.text_color, dim);
    EXPECT_TRUE(sunday.bold);
    EXPECT_EQ(calendar.LookOf(5, 0).background, ToQColor(calendar.ColorBorder())); // its month name
    // Today's column in another month takes the same border fill without bold, crossing the month
    // row at today.
    const TlfcYearCalendar::CellLook column = calendar.LookOf(8, 15 + offset);     // today's column
    EXPECT_EQ(column.background, ToQColor(calendar.ColorBorder()));
    EXPECT_FALSE(column.bold);
    const TlfcYearCalendar::CellLook other = calendar.LookOf(8, 14 + offset);
    // Other cells of the current year are filled with the caption-activate colour; in 2023 they
    // use the palette Base.
    EXPECT_EQ(other.background, light);
    EXPECT_TRUE(calendar.LookOf(1, 1).outline);
    calendar.SetYear(2023);
    EXPECT_EQ(calendar.LookOf(8, 14 + offset).background, calendar.palette().color(QPalette::Base));
}

TEST_F(YearCalendarTest, ItPaintsItsBorderAndTheFocusedCell) {
    ASSERT_TRUE(ShowActive(&calendar));
    calendar.setFocus();
    calendar.SetLeftColumn(1);
    calendar.SelectCell(1, 1);
    const QImage picture = Picture(&calendar);
    // The border colour is checked at the top-left corner and halfway down the left edge.
    EXPECT_TRUE(IsColor(picture, 0, 0, calendar.ColorBorder()));
    EXPECT_TRUE(IsColor(picture, 1, calendar.height() / 2, calendar.ColorBorder()));
    // Picture covers the whole widget, so the cell rect is shifted by the viewport's offset; the
    // check reads one pixel inside its corner.
    const QRect cell = calendar.CellRect(1, 1).translated(calendar.viewport()->pos());
    EXPECT_TRUE(IsColor(picture, cell.left() + 1, cell.top() + 1, calendar.ColorHighlight()));
}

} // namespace
