#pragma once
#include "controls/TlfcDataControl.h"
#include "controls/TlfcDropDownEdit.h"

#include <QDate>

class QCalendarWidget;

// A date edit bound to a field (or unbound), with a drop-down calendar. The date is typed in year, month,
// day order ("yyyy.MM.dd"); two-digit years are read with Epoch (1950: 50-99 mean 1950-1999, 00-49 mean
// 2000-2049) and left-out parts are filled in from today. A typed date reaches the field as soon as it is
// a whole, valid date within MinDate..MaxDate; when editing finishes a date it cannot read or one outside
// the range is refused and the stored date comes back. The calendar offers only the allowed dates; Up and
// Down step the date by a day. Typing into a stored row starts editing it. In the open calendar the arrows
// and Page Up/Down move the marked day, typed keys go to the edit (a whole typed date is marked), Enter and
// Tab take the marked day (or the typed date, when typing came last) and Esc brings back the date the
// calendar opened on.
class TlfcwwDBDateTimePicker : public TlfcDropDownEdit, public TlfcDataControl {
    Q_OBJECT
    Q_CLASSINFO("TextSlots", "Hint")
    Q_PROPERTY(QDate Date READ Date WRITE SetDate NOTIFY DateChanged)

public:
    explicit TlfcwwDBDateTimePicker(QWidget* parent = nullptr);

    // The date shown; invalid when empty or unreadable.
    QDate Date() const;
    // Shows the date and, when bound, stores it; a date outside the range is refused (false).
    bool SetDate(const QDate& date);
    // Invalid means no limit.
    QDate MinDate() const { return min_; }
    void SetMinDate(const QDate& date) { min_ = date; }
    QDate MaxDate() const { return max_; }
    void SetMaxDate(const QDate& date) { max_ = date; }
    bool Allowed(const QDate& date) const;
    // True when the text is empty or an allowed date: what a commit would take rather than refuse.
    bool HoldsDate() const;
    int Epoch() const { return epoch_; }
    void SetEpoch(int epoch) { epoch_ = epoch; }

    QCalendarWidget* Calendar();
    void CommitPending() override;

signals:
    void DateChanged(const QDate& date);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool PreparePopup() override;
    bool PopupKey(QKeyEvent* event) override;
    void PopupTake() override;
    void PopupRestore(const QString& before) override;
    bool CanDropDown() const override;
    void FieldChanged() override;

private:
    void Typed(const QString& text);
    void Commit();
    void Store(const QDate& date);

    QDate min_, max_;
    QDate last_; // the date stored last (an unbound control returns to it)
    int epoch_ = 1950;
    bool pending_ = false;
    QCalendarWidget* calendar_ = nullptr;
};
