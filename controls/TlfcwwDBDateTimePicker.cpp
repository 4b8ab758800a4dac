/*
 * Reads a date from a line edit that allows only date characters, parsing it with ParseDate and
 * the epoch and checking it against optional min/max limits. An allowed date is stored in the
 * bound field, or only kept in last_ when the control is unbound. Typing sets pending_ and stores
 * at once when a whole allowed date is present. Commit, run by Enter, focus loss and
 * CommitPending, settles pending text: it stores the date, or beeps and shows the stored date
 * again. The calendar is built on first use by Calendar and driven through the PreparePopup,
 * PopupKey, PopupTake and PopupRestore overrides, and FieldChanged drops pending typing and shows
 * the field's text.
 */
#include "controls/TlfcwwDBDateTimePicker.h"

#include "controls/lfcDataControls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QFrame>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Year, month and day all typed.
bool wholeDate(const QString& text) {
    // Needs three digit groups of 1-4, 1-2 and 1-2 digits, separated by a dot, dash, slash or
    // space, with an optional trailing separator: "12.3.4" and "12-3-4." match, "12.3" does not.
    static const QRegularExpression whole(
        QStringLiteral("^\\s*\\d{1,4}[.\\-/ ]\\d{1,2}[.\\-/ ]\\d{1,2}[.\\-/ ]?\\s*$"));
    return whole.match(text).hasMatch();
}
} // namespace

TlfcwwDBDateTimePicker::TlfcwwDBDateTimePicker(QWidget* parent) : TlfcDropDownEdit(parent) {
    setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9./ -]{0,11}")), this));
    connect(this, &QLineEdit::textEdited, this, &TlfcwwDBDateTimePicker::Typed);
}

QDate TlfcwwDBDateTimePicker::Date() const {
    // Empty text gives an invalid date. Otherwise the result is whatever ParseDate returns, which
    // may also be invalid.
    return text().trimmed().isEmpty() ? QDate() : ParseDate(text(), epoch_);
}

bool TlfcwwDBDateTimePicker::Allowed(const QDate& date) const {
    // An invalid limit means no limit on that side. An invalid date is never allowed.
    return date.isValid() && (!min_.isValid() || date >= min_) && (!max_.isValid() || date <= max_);
}

bool TlfcwwDBDateTimePicker::HoldsDate() const {
    return text().trimmed().isEmpty() || Allowed(Date());
}

void TlfcwwDBDateTimePicker::Store(const QDate& date) {
    if (Bound()) {
        const QDate stored = db::Record::toDate(FieldValue());
        // Writes only when the date differs from the field or one of the two is empty and the
        // other is not, so storing the same date again starts no edit.
        if (stored != date || (FieldValue().isNull() != !date.isValid())) {
            // When the write is refused, last_ and DateChanged stay as they were.
            if (!WriteField(date.isValid() ? QVariant(date) : QVariant())) return;
        }
    }
    last_ = date;
    emit DateChanged(date);
}

bool TlfcwwDBDateTimePicker::SetDate(const QDate& date) {
    // An invalid date clears the control and skips the range check.
    if (date.isValid() && !Allowed(date)) return false;
    if (Bound() && !CanModify()) return false;
    // The text now comes from the date rather than from typing, so nothing is left for Commit.
    pending_ = false;
    setText(FormatDate(date));
    Store(date);
    return true;
}

void TlfcwwDBDateTimePicker::Typed(const QString& text) {
    // When the row cannot be edited, the typed text is replaced by the field's.
    if (Bound() && !StartEdit()) {
        FieldChanged();
        return;
    }
    // Set before any check, so a partial or out-of-range text is still settled or refused by
    // Commit later.
    pending_ = true;
    if (text.trimmed().isEmpty()) {
        Store(QDate());
        return;
    }
    // A partial date such as "12.3" waits for more typing or for Commit.
    if (!wholeDate(text)) return;
    const QDate date = ParseDate(text, epoch_);
    // An out-of-range date is not stored here; Commit refuses it when editing ends.
    if (!Allowed(date)) return;
    if (PopupVisible()) Calendar()->setSelectedDate(date); // the calendar marks the typed date
    Store(date);
}

void TlfcwwDBDateTimePicker::Commit() {
    if (!pending_) return;
    pending_ = false;
    if (text().trimmed().isEmpty()) {
        Store(QDate());
        return;
    }
    const QDate date = Date();
    // A refused date beeps. A bound control shows the field again, and an unbound one goes back to
    // the last stored date.
    if (!Allowed(date)) {
        QApplication::beep();
        if (Bound())
            FieldChanged();
        else
            setText(FormatDate(last_));
        return;
    }
    // Rewrites the text in FormatDate's form, so a short entry such as "12.3.4" is shown in full.
    setText(FormatDate(date));
    Store(date);
}

void TlfcwwDBDateTimePicker::CommitPending() {
    Commit();
}

QCalendarWidget* TlfcwwDBDateTimePicker::Calendar() {
    if (!calendar_) {
        QFrame* popup = Popup();
        calendar_ = new QCalendarWidget(popup);
        auto* layout = new QVBoxLayout(popup);
        layout->setContentsMargins(1, 1, 1, 1);
        layout->addWidget(calendar_);
        calendar_->setFirstDayOfWeek(Qt::Monday);
        calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        calendar_->setGridVisible(true);
        calendar_->setDateEditEnabled(false); // typed digits go to the edit
        popup->setFocusProxy(calendar_);
        ForwardKeys(calendar_); // the keys its parts leave unused come up to it
        // The first item view found is taken as the day grid, whose unused keys are forwarded as
        // well.
        if (auto* days = calendar_->findChild<QAbstractItemView*>()) ForwardKeys(days);
        // Hides the calendar before storing. When editing cannot start, the click changes nothing.
        auto take = [this](const QDate& date) {
            HidePopup();
            if (Bound() && !StartEdit()) return;
            SetDate(date);
        };
        connect(calendar_, &QCalendarWidget::clicked, this, take);
        connect(calendar_, &QCalendarWidget::activated, this, take);
    }
    return calendar_;
}

bool TlfcwwDBDateTimePicker::CanDropDown() const {
    return isEnabled() && !isReadOnly() && (!Bound() || CanModify());
}

bool TlfcwwDBDateTimePicker::PreparePopup() {
    QCalendarWidget* calendar = Calendar();
    // Unset limits fall back to fixed outer bounds, because the calendar always needs a range.
    calendar->setDateRange(min_.isValid() ? min_ : QDate(1900, 1, 1),
                           max_.isValid() ? max_ : QDate(2999, 12, 31));
    // Opens on the shown date, or on today when the text holds none, moved inside the limits.
    QDate shown = Date();
    if (!shown.isValid()) shown = QDate::currentDate();
    if (min_.isValid() && shown < min_) shown = min_;
    if (max_.isValid() && shown > max_) shown = max_;
    calendar->setSelectedDate(shown);
    // The 2 extra pixels make room for the layout's 1-pixel margin on each side.
    Popup()->resize(calendar->sizeHint() + QSize(2, 2));
    return true;
}

bool TlfcwwDBDateTimePicker::PopupKey(QKeyEvent* event) {
    // Keys with Ctrl or Alt are left to the base class.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    QCalendarWidget* calendar = Calendar();
    const QDate from = calendar->selectedDate();
    struct Step {
        int key, days, months;
    };
    // Left/Right move the marked day by one day, Up/Down by a week, and Page Up/Down by a month.
    static constexpr Step steps[] = {{Qt::Key_Left, -1, 0},   {Qt::Key_Right, 1, 0},
                                     {Qt::Key_Up, -7, 0},     {Qt::Key_Down, 7, 0},
                                     {Qt::Key_PageUp, 0, -1}, {Qt::Key_PageDown, 0, 1}};
    const auto step = std::find_if(std::begin(steps), std::end(steps),
                                   [event](const Step& s) { return s.key == event->key(); });
    if (step == std::end(steps)) return false;
    // addMonths keeps the day where it can, so Page Down from the 31st lands on the last day of a
    // shorter month.
    const QDate to = from.addDays(step->days).addMonths(step->months);
    // A step out of range beeps and leaves the marked day where it is.
    if (Allowed(to))
        calendar->setSelectedDate(to);
    else
        QApplication::beep();
    pending_ = false; // the marked day, not what was typed, is what Enter and Tab take now
    return true;
}

void TlfcwwDBDateTimePicker::PopupTake() {
    if (pending_) {
        Commit();
        return;
    }
    const QDate marked = Calendar()->selectedDate();
    // Taking the day the text already shows writes nothing.
    if (marked == Date()) return;
    if (Bound() && !StartEdit()) return;
    SetDate(marked);
}

void TlfcwwDBDateTimePicker::PopupRestore(const QString& before) {
    // Nothing to undo when the text is unchanged and no typing is pending.
    if (text() == before && !pending_) return;
    setText(before);
    // The earlier text is committed as if it had been typed, so it is stored again, or refused and
    // replaced by the stored date.
    pending_ = true;
    Commit();
}

void TlfcwwDBDateTimePicker::keyPressEvent(QKeyEvent* event) {
    const bool alt = event->modifiers() & Qt::AltModifier;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Alt+Up/Down go to the base class.
        if (alt) break;
        event->accept();
        if (isReadOnly() || (Bound() && !StartEdit())) return;
        {
            // Up adds a day and Down takes one away. From an empty or unreadable text the step
            // starts at today.
            const QDate from = Date().isValid() ? Date() : QDate::currentDate();
            const QDate next = from.addDays(event->key() == Qt::Key_Up ? 1 : -1);
            if (Allowed(next))
                SetDate(next);
            else
                QApplication::beep();
        }
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Commits, then still passes Enter on to the base class.
        Commit();
        break;
    case Qt::Key_Escape:
        // Esc first drops pending typing, and a second Esc goes to the base class. Only a bound
        // control shows the field again; an unbound one keeps its text.
        if (pending_) {
            event->accept();
            pending_ = false;
            if (Bound()) FieldChanged();
            return;
        }
        break;
    default:
        break;
    }
    TlfcDropDownEdit::keyPressEvent(event);
}

void TlfcwwDBDateTimePicker::focusOutEvent(QFocusEvent* event) {
    // Focus moving into the calendar popup neither closes it nor commits.
    if (event->reason() != Qt::PopupFocusReason) {
        HidePopup();
        Commit();
    }
    TlfcDropDownEdit::focusOutEvent(event);
}

void TlfcwwDBDateTimePicker::FieldChanged() {
    if (!Bound()) return;
    pending_ = false;
    const QString shown = FieldText();
    if (text() != shown) setText(shown);
    // The edit is read-only whenever the field cannot be modified.
    setReadOnly(!CanModify());
}
