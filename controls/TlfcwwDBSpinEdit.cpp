/*
 * Implements a number edit on QAbstractSpinBox whose line-edit text is the value itself. Typing
 * goes through Typed, the arrows, keys and wheel through stepBy, and the end of editing through
 * Finished. Show puts text in the line edit and makes it the revert point kept_. Store records
 * text in stored_, then writes it to the bound field or emits ValueChanged. typing_ marks a run of
 * keystrokes, so Typed copies stored_ into kept_ only at the first key of a run, and FieldChanged
 * reloads both strings from the field.
 */
#include "controls/TlfcwwDBSpinEdit.h"

#include "controls/TlfcPictureValidator.h"
#include "controls/lfcControls.h"
#include "controls/lfcDataControls.h"

#include <QLineEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <limits>

// The native buttons are hidden because paintEvent draws the arrows and mousePressEvent hit-tests
// them. The timer's first tick comes after the 400 ms start delay, and the lambda then switches it
// to a 60 ms repeat.
TlfcwwDBSpinEdit::TlfcwwDBSpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    setButtonSymbols(NoButtons);
    setFrame(false);
    lineEdit()->setTextMargins(2, 0, 2, 0);
    look_.Refresh(Colors());
    ApplyDisabledColors(this, Colors());
    connect(lineEdit(), &QLineEdit::textEdited, this, &TlfcwwDBSpinEdit::Typed);
    connect(this, &QAbstractSpinBox::editingFinished, this, &TlfcwwDBSpinEdit::Finished);
    connect(&repeat_, &QTimer::timeout, this, [this] {
        repeat_.setInterval(60);
        stepBy(repeatStep_);
    });
}

// ParseNumber gives 0 for empty or unparsable text, so an empty edit reads as 0; IsEmpty tells the
// two apart.
double TlfcwwDBSpinEdit::Value() const {
    return ParseNumber(lineEdit()->text(), nullptr);
}

bool TlfcwwDBSpinEdit::IsEmpty() const {
    return lineEdit()->text().trimmed().isEmpty();
}

bool TlfcwwDBSpinEdit::Decimal() const {
    // A field index of 0 or more means bound, and then only a Float field counts as decimal;
    // unbound, the decimal_ property decides.
    return FieldIndex() >= 0 ? FieldType() == db::FieldType::Float : decimal_;
}

bool TlfcwwDBSpinEdit::Range(double& minimum, double& maximum) const {
    bool any = false;
    minimum = -std::numeric_limits<double>::infinity();
    maximum = std::numeric_limits<double>::infinity();
    // Limited needs min_ < max_, so the default 0..0, or for example 5..5 or 8..3, leaves both
    // bounds infinite and returns false.
    if (Limited()) {
        minimum = min_;
        maximum = max_;
        any = true;
    }
    return any;
}

double TlfcwwDBSpinEdit::Clamped(double value) const {
    double minimum = 0, maximum = 0;
    // Callers test a value with Clamped(v) == v. With range 1..10, 12 becomes 10 and -3 becomes 1;
    // without a range the value is returned as it is.
    return Range(minimum, maximum) ? std::clamp(value, minimum, maximum) : value;
}

void TlfcwwDBSpinEdit::SetMinValue(double value) {
    min_ = value;
    update();
}

void TlfcwwDBSpinEdit::SetMaxValue(double value) {
    max_ = value;
    update();
}

int TlfcwwDBSpinEdit::MaxLength() const {
    return lineEdit()->maxLength();
}

void TlfcwwDBSpinEdit::SetMaxLength(int length) {
    // A length of 0 or less sets the line edit's maximum of 32767.
    lineEdit()->setMaxLength(length > 0 ? length : 32767);
}

QString TlfcwwDBSpinEdit::Picture() const {
    return picture_ ? picture_->Mask() : QString();
}

void TlfcwwDBSpinEdit::SetPicture(const QString& mask) {
    if (mask.isEmpty()) {
        delete picture_;
        picture_ = nullptr;
        return;
    }
    // The validator is created once, with this widget as its parent, and then reused for new
    // masks; an empty mask deletes it, and Picture then returns an empty string.
    if (!picture_) picture_ = new TlfcPictureValidator(mask, this);
    picture_->SetMask(mask);
}

QValidator::State TlfcwwDBSpinEdit::validate(QString& input, int& pos) const {
    // Only the picture's Invalid is final. Its Intermediate or Acceptable still goes through the
    // numeric checks below.
    if (picture_ && picture_->validate(input, pos) == QValidator::Invalid) return QValidator::Invalid;
    const QString text = input.trimmed();
    // Empty text is Acceptable because the value may be empty.
    if (text.isEmpty()) return QValidator::Acceptable;
    double minimum = 0, maximum = 0;
    // A leading minus is allowed only when there is no range or the minimum is below zero.
    const bool negative = !Range(minimum, maximum) || minimum < 0;
    bool separator = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit()) continue;
        if (c == '-' && i == 0 && negative) continue;
        // At most one ',' or '.', and only in decimal mode: '3.5' is Invalid for an integer edit,
        // and '3.5.1' is Invalid in either mode.
        if ((c == ',' || c == '.') && Decimal() && !separator) {
            separator = true;
            continue;
        }
        return QValidator::Invalid;
    }
    bool ok = false;
    const double value = ParseNumber(text, &ok);
    if (!ok) return QValidator::Intermediate; // "-" or "3,"
    // With range 1..10, '15' is Intermediate, so the line edit keeps it on screen until Finished
    // reports it.
    return Clamped(value) == value ? QValidator::Acceptable : QValidator::Intermediate;
}

void TlfcwwDBSpinEdit::Show(const QString& text) {
    kept_ = text;
    typing_ = false;
    // Skipping an equal setText avoids a needless text update. setText does not emit textEdited,
    // so Typed is not re-entered.
    if (lineEdit()->text() != text) lineEdit()->setText(text);
}

void TlfcwwDBSpinEdit::Store(const QString& text) {
    stored_ = text;
    if (Bound()) {
        bool ok = false;
        const double value = ParseNumber(text, &ok);
        // Unparsable text, including empty text, is written as a null QVariant. An integer field
        // gets llround of the value, so '2.5' is written as 3.
        const QVariant stored = !ok         ? QVariant()
                                : Decimal() ? QVariant(value)
                                            : QVariant(qlonglong(std::llround(value)));
        // When the write fails, FieldChanged puts the field's own text back and ValueChanged is
        // not emitted.
        if (!WriteField(stored)) {
            FieldChanged();
            return;
        }
    }
    emit ValueChanged(Value());
}

void TlfcwwDBSpinEdit::Typed(const QString& text) {
    if (!typing_) { // the value the typing started from: the one last shown, stepped to or typed
        kept_ = stored_;
        typing_ = true;
    }
    bool ok = false;
    // Partial text such as '-' counts as not ok and is still passed to Store, so a bound field
    // becomes null meanwhile.
    const double value = ParseNumber(text, &ok);
    if (!ok || Clamped(value) == value) Store(text); // out of the range: held until editing finishes
    emit TextEdited(lineEdit()->text());
}

void TlfcwwDBSpinEdit::SetValue(double value) {
    // Clamping happens before formatting: with range 0..10, SetValue(12) shows '10'. When the text
    // is unchanged it returns early, with no write and no signal.
    const QString text = FormatNumber(Clamped(value), Decimal());
    if (text == lineEdit()->text()) return;
    Show(text);
    Store(text);
}

void TlfcwwDBSpinEdit::Clear() {
    // Already empty means nothing to do; otherwise a bound field is set to null through Store.
    if (IsEmpty()) return;
    Show(QString());
    Store(QString());
}

void TlfcwwDBSpinEdit::stepBy(int steps) {
    // A step in a direction stepEnabled disallows is dropped, so keys, wheel and arrows all stop
    // at the limits.
    if (!(stepEnabled() & (steps > 0 ? StepUpEnabled : StepDownEnabled))) return;
    double minimum = 0, maximum = 0;
    const bool ranged = Range(minimum, maximum);
    // From empty, going up lands on the minimum and going down on the maximum, or on 0 without a
    // range. Otherwise SetValue clamps the result: with range 0..10, increment 3 and value 9, one
    // step up gives 12, shown as 10.
    const double start =
        IsEmpty() ? (ranged ? (steps > 0 ? minimum : maximum) : 0.0) : Value() + steps * increment_;
    // Cleared here as well because SetValue returns early on unchanged text without calling Show.
    typing_ = false;
    SetValue(start);
}

QAbstractSpinBox::StepEnabled TlfcwwDBSpinEdit::stepEnabled() const {
    // No stepping when the edit is read-only, disabled, or bound to a dataset that cannot be
    // modified.
    if (isReadOnly() || !isEnabled() || (Bound() && !CanModify())) return StepNone;
    double minimum = 0, maximum = 0;
    if (!Range(minimum, maximum) || IsEmpty()) return StepUpEnabled | StepDownEnabled;
    StepEnabled steps = StepNone;
    // A value at or beyond a limit disables that direction, and paintEvent greys that arrow from
    // the same flags.
    if (Value() < maximum) steps |= StepUpEnabled;
    if (Value() > minimum) steps |= StepDownEnabled;
    return steps;
}

// Runs on editingFinished and from CommitPending. Empty or in-range text becomes the new revert
// point. Unparsable text is replaced by the field's text when bound, or cleared when unbound.
void TlfcwwDBSpinEdit::Finished() {
    const QString typed = lineEdit()->text();
    typing_ = false;
    if (IsEmpty()) {
        kept_ = typed;
        return;
    }
    bool ok = false;
    const double value = ParseNumber(typed, &ok);
    if (!ok) {
        if (Bound())
            FieldChanged();
        else
            Show(QString());
        return;
    }
    if (Clamped(value) == value) {
        kept_ = typed;
        return;
    }
    // Back to the value before the typing first, so that the message's focus change finds it in the range.
    double minimum = 0, maximum = 0;
    Range(minimum, maximum);
    const QString back = kept_;
    Show(back);
    // Example: typing '15' over '7' in range 1..10 stored '1' at the first key, so stored_ differs
    // and '7' is written back.
    if (stored_ != back) Store(back);
    // The caption comes from the Tag's language text, or else the field title. The limits are
    // formatted as integers or decimals as Decimal() says.
    ReportOutOfRange(InputCaption(Tag(), DataField()), typed, minimum, maximum, Decimal());
}

void TlfcwwDBSpinEdit::CommitPending() {
    Finished();
}

void TlfcwwDBSpinEdit::FieldChanged() {
    if (!Bound()) return;
    // Read-only follows CanModify. kept_ and stored_ both take the field text, so later reverts
    // and stores compare against what the field holds. ValueChanged fires only when the shown text
    // changes.
    setReadOnly(!CanModify());
    const QString text = FieldText();
    kept_ = stored_ = text;
    typing_ = false;
    if (text == lineEdit()->text()) return;
    Show(text);
    emit ValueChanged(Value());
}

QRect TlfcwwDBSpinEdit::ButtonArea() const {
    // For an 80×22 control the strip is x 61, y 2, 17 wide and 18 high.
    return QRect(width() - 2 - kButtonWidth, 2, kButtonWidth, height() - 4);
}

void TlfcwwDBSpinEdit::PlaceEdit() {
    // The line edit fills the rest inside a 2-pixel margin; std::max keeps its size from going
    // negative on tiny controls.
    lineEdit()->setGeometry(2, 2, std::max(0, width() - 4 - kButtonWidth), std::max(0, height() - 4));
}

void TlfcwwDBSpinEdit::resizeEvent(QResizeEvent* event) {
    QAbstractSpinBox::resizeEvent(event);
    PlaceEdit();
}

void TlfcwwDBSpinEdit::paintEvent(QPaintEvent*) {
    QPainter canvas(this);
    const QColor fill = isEnabled() ? ToQColor(look_.Fill()) : ToQColor(Colors().ColorBackground);
    canvas.fillRect(rect(), fill);
    const QRect area = ButtonArea();
    // The arrow side is half the strip height minus 3, held to 3..7; the 18-pixel strip above
    // gives 6.
    const int side = std::clamp(area.height() / 2 - 3, 3, 7);
    TlfcColors arrows = Colors();
    // The arrow colour is chosen to contrast with the fill actually painted, enabled or disabled.
    arrows.ColorArrow = FromQColor(ContrastText(fill));
    const StepEnabled steps = stepEnabled();
    const int x = area.left() + (area.width() - side) / 2, half = area.height() / 2;
    DrawArrow(canvas, x, area.top() + (half - side) / 2 + 1, steps & StepUpEnabled, arrows, TlfcArrows::aTop,
              side);
    DrawArrow(canvas, x, area.top() + half + (half - side) / 2, steps & StepDownEnabled, arrows,
              TlfcArrows::aBottom, side);
}

void TlfcwwDBSpinEdit::mousePressEvent(QMouseEvent* event) {
    // A left press on the strip steps once at once: the upper half steps up and the lower half
    // down. It then starts the repeat that mouseReleaseEvent stops.
    if (event->button() == Qt::LeftButton && ButtonArea().contains(event->position().toPoint())) {
        event->accept();
        if (focusPolicy() & Qt::ClickFocus) setFocus(Qt::MouseFocusReason);
        repeatStep_ = event->position().y() < ButtonArea().center().y() ? 1 : -1;
        stepBy(repeatStep_);
        repeat_.start(400);
        return;
    }
    QAbstractSpinBox::mousePressEvent(event);
}

void TlfcwwDBSpinEdit::mouseReleaseEvent(QMouseEvent* event) {
    repeat_.stop();
    QAbstractSpinBox::mouseReleaseEvent(event);
}

bool TlfcwwDBSpinEdit::event(QEvent* event) {
    // stepping and a new focus end a run of typed keys, stepped or not
    if (event->type() == QEvent::FocusIn) typing_ = false;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown)
            typing_ = false;
    }
    const bool handled = QAbstractSpinBox::event(event);
    // The look is updated after the base class has handled the event, so it sees the new hover or
    // focus state.
    look_.AfterEvent(event, Colors());
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::StyleChange:
    case QEvent::FontChange:
        // Layout is re-applied after events on which the base may place its line edit again, so
        // the arrow strip stays free.
        PlaceEdit();
        break;
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::EnabledChange:
        // Hover, focus and enable changes re-apply the disabled palette and repaint, because the
        // fill and the arrow states depend on them.
        ApplyDisabledColors(this, Colors());
        update();
        break;
    default:
        break;
    }
    return handled;
}

void TlfcwwDBSpinEdit::ColorChanged(int) {
    // A colour property changed, so the fill colours and the disabled palette are rebuilt from the
    // new record.
    look_.Refresh(Colors());
    ApplyDisabledColors(this, Colors());
}
