#pragma once
#include "controls/TlfcComponent.h"

#include <QAbstractScrollArea>
#include <QDate>
#include <QList>

// A whole year on one grid of 38 columns and 13 rows: row 0 holds the year and the weekday headings, rows
// 1-12 the months, column 0 the month names, and day d of month m stands in column d + o(m), o(m) being
// the weekday of the 1st (0 Monday .. 6 Sunday), so the months line up by weekday. The day columns scroll
// sideways under the fixed month names. It keeps a list of marked dates painted in the warning colour,
// highlights today and the current month in the current year, and reports the date of a day cell the user
// selects (OnChange); empty cells, headings and month names cannot be selected. The month and weekday
// names are the control's own. Besides colours 0-4 it uses four colours of the record in force when it was
// created: day text ColorArrow, light ColorCaptionActivate, warning ColorCaptionCloseActivate and dim
// warning ColorCaptionCloseDeactivate. A text colour too close to its cell's fill gives way to black or
// white. Its font shrinks where needed so the month names fit their column.
class TlfcYearCalendar : public QAbstractScrollArea, public TlfcComponent {
    Q_OBJECT
    Q_CLASSINFO("TextSlots", "Hint")
    Q_PROPERTY(quint32 ColorBackground READ ColorBackground WRITE SetColorBackground)
    Q_PROPERTY(quint32 ColorBorder READ ColorBorder WRITE SetColorBorder)
    Q_PROPERTY(quint32 ColorFocused READ ColorFocused WRITE SetColorFocused)
    Q_PROPERTY(quint32 ColorSelected READ ColorSelected WRITE SetColorSelected)
    Q_PROPERTY(quint32 ColorHighlight READ ColorHighlight WRITE SetColorHighlight)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_PROPERTY(quint16 Year READ Year WRITE SetYear)
    Q_PROPERTY(bool Weekend READ Weekend WRITE SetWeekend)

public:
    static constexpr int kColumns = 38, kRows = 13;
    static constexpr int kNameWidth = 70, kDayWidth = 25, kRowHeight = 15;

    explicit TlfcYearCalendar(QWidget* parent = nullptr);

    quint16 Year() const { return year_; }
    void SetYear(quint16 year);
    bool Weekend() const { return weekend_; }
    void SetWeekend(bool weekend);

    // Shows the date's year and selects its cell (without OnChange).
    void GoToDate(const QDate& date);
    void ClearMarks();
    void MarkDate(const QDate& date);   // once only
    void UnmarkDate(const QDate& date); // repaints in any case
    int IndexOfMark(const QDate& date) const;
    const QList<QDate>& Marks() const { return marks_; }

    // o(m) of a month of a year: the weekday of its 1st, 0 for Monday to 6 for Sunday.
    static int MonthOffset(int year, int month);
    // The date of a day cell of the shown year; invalid for headings, names and empty cells.
    QDate DateAt(int row, int column) const;
    int Row() const { return row_; }
    int Column() const { return column_; }
    QDate SelectedDate() const { return DateAt(row_, column_); }
    // Selects a cell as the user does: only a day cell; then OnChange with its date. False when refused.
    bool SelectCell(int row, int column);

    // The first day column shown after the month names (sideways scrolling).
    int LeftColumn() const { return leftColumn_; }
    void SetLeftColumn(int column);
    // The cell's rectangle in the viewport (empty when scrolled out of sight), and the cell under a point.
    QRect CellRect(int row, int column) const;
    bool CellAt(const QPoint& point, int& row, int& column) const;

    // What a cell is painted with.
    struct CellLook {
        QString text;
        bool bold = false;
        QColor text_color;
        QColor background;
        bool outline = false; // a 1-pixel ColorHighlight outline (the selected cell without the focus)
    };
    CellLook LookOf(int row, int column) const;
    // The day treated as today (default, an invalid date: the system's date).
    void SetToday(const QDate& date);
    QDate Today() const;

    QSize sizeHint() const override;

signals:
    void OnChange(TlfcYearCalendar* sender, const QDate& date);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void ColorChanged(int index) override;

private:
    int VisibleDayColumns() const;
    void UpdateScrollBar();
    void EnsureVisible(int column);
    bool Move(int rowStep, int columnStep);
    void FitFont();

    quint16 year_;
    bool weekend_ = true;
    QList<QDate> marks_;
    int row_ = 1, column_ = 1;
    int leftColumn_ = 1;
    QDate today_;
    bool fitting_ = false;
    QColor dayText_, light_, warning_, dimWarning_;
};
