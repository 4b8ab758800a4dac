/*
 * Implements the drop-down edit: it paints the arrow in the right margin, opens and closes a
 * pop-up created on first use, places it on the screen and routes the pop-up's keys. ShowPopup
 * colours the pop-up, lets PreparePopup fill and size it, remembers the text for Esc, then places
 * and shows it. Closing is not handled in HidePopup but in the event filter, which sees the
 * pop-up's Hide event and calls PopupHidden. The same filter is the one way in for keys from the
 * pop-up and from widgets handed to ForwardKeys; PopupKeyPress sorts them by the drop-down key
 * rule.
 */
#include "controls/TlfcDropDownEdit.h"

#include "controls/TlfcDropDownKeys.h"
#include "controls/lfcControls.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

TlfcDropDownEdit::TlfcDropDownEdit(QWidget* parent) : TlfcEdit(parent) {
    // The right margin holds the arrow: 3 + 17 = 20 pixels, so typed text never runs under it.
    setTextMargins(3, 2, 3 + kButtonWidth, 2);
}

QFrame* TlfcDropDownEdit::Popup() {
    if (!popup_) {
        // A Qt::Popup child window closes on a click outside it; the filter installed below lets
        // eventFilter see its keys, mouse presses and Hide.
        popup_ = new QFrame(this, Qt::Popup);
        popup_->setFrameStyle(QFrame::Box | QFrame::Plain);
        popup_->setLineWidth(1);
        popup_->installEventFilter(this);
    }
    return popup_;
}

bool TlfcDropDownEdit::PopupVisible() const {
    return popup_ && popup_->isVisible();
}

void TlfcDropDownEdit::ShowPopup() {
    if (PopupVisible() || !CanDropDown()) return;
    QFrame* popup = Popup();
    // The palette is built again on each opening, so colour changes made since the last one show.
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, ToQColor(Colors().ColorBorder));
    palette.setColor(QPalette::Base, ToQColor(Colors().ColorSelected));
    palette.setColor(QPalette::Window, ToQColor(Colors().ColorSelected));
    palette.setColor(QPalette::Text, ContrastText(ToQColor(Colors().ColorSelected)));
    popup->setPalette(palette);
    // The text is read before PreparePopup, which may change it, and is kept only when the pop-up
    // really opens, so a refused opening leaves the earlier restore text.
    const QString before = text();
    if (!PreparePopup()) return;
    beforePopup_ = before;
    // The size is the one PreparePopup gave the pop-up.
    popup->setGeometry(PopupPlace(popup->size()));
    popup->show();
    PopupShown();
    update();
}

QRect TlfcDropDownEdit::PopupPlace(QSize size) const {
    // Example: edit at global y 500, height 20, screen 0 to 1000, pop-up height 600; below it
    // would end at 1120, above it would start at -100, so y becomes max(0, 1000 - 600) = 400.
    size.setWidth(std::max(size.width(), width()));
    const QPoint top = mapToGlobal(QPoint(0, 0));
    QPoint at(top.x(), top.y() + height());
    const QScreen* screen = this->screen();
    if (!screen) return QRect(at, size);
    const QRect room = screen->availableGeometry();
    // Shrinking to the screen first keeps the clamp below well ordered: left is never past right
    // minus width.
    size = size.boundedTo(room.size());
    const int end = room.y() + room.height();
    if (at.y() + size.height() > end) {
        if (top.y() - size.height() >= room.top())
            at.setY(top.y() - size.height()); // above the edit
        else
            at.setY(std::max(room.top(), end - size.height())); // neither fits: as low as the screen lets it
    }
    at.setY(std::max(at.y(), room.top()));
    at.setX(std::clamp(at.x(), room.left(), room.x() + room.width() - size.width()));
    return QRect(at, size);
}

void TlfcDropDownEdit::HidePopup() {
    if (PopupVisible()) popup_->hide();
}

void TlfcDropDownEdit::ForwardKeys(QWidget* widget) {
    widget->installEventFilter(this);
}

QRect TlfcDropDownEdit::ButtonArea() const {
    // The 2-pixel inset keeps the arrow inside the drawn border.
    return QRect(width() - 2 - kButtonWidth, 2, kButtonWidth, height() - 4);
}

void TlfcDropDownEdit::paintEvent(QPaintEvent* event) {
    TlfcEdit::paintEvent(event);
    QPainter canvas(this);
    const QRect area = ButtonArea();
    const int side = 7;
    TlfcColors arrow = Colors();
    arrow.ColorArrow =
        FromQColor(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    DrawArrow(canvas, area.left() + (area.width() - side) / 2, area.top() + (area.height() - side) / 2 + 1,
              isEnabled(), arrow, TlfcArrows::aBottom, side);
    // the border follows in event(), after this paint
}

void TlfcDropDownEdit::mousePressEvent(QMouseEvent* event) {
    // Only a left click inside the arrow area toggles; the edit takes focus first so it has it
    // while the pop-up is open.
    if (event->button() == Qt::LeftButton && ButtonArea().contains(event->position().toPoint())) {
        event->accept();
        if (!hasFocus()) setFocus(Qt::MouseFocusReason);
        if (PopupVisible())
            HidePopup();
        else
            ShowPopup();
        return;
    }
    TlfcEdit::mousePressEvent(event);
}

void TlfcDropDownEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click on the arrow is swallowed so the line edit does not select a word under it.
    if (ButtonArea().contains(event->position().toPoint())) {
        event->accept();
        return;
    }
    TlfcEdit::mouseDoubleClickEvent(event);
}

void TlfcDropDownEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F4 || ((event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) &&
                                       (event->modifiers() & Qt::AltModifier))) {
        event->accept();
        if (PopupVisible())
            HidePopup();
        else
            ShowPopup();
        return;
    }
    TlfcEdit::keyPressEvent(event);
}

bool TlfcDropDownEdit::PopupKeyPress(QKeyEvent* key) {
    // Every key ends here with true, so the watched widget never handles it itself.
    switch (DropDownKeyRule(*key)) {
    case DropDownKeyUse::Take:
        PopupTake();
        HidePopup();
        return true;
    case DropDownKeyUse::TakeAndMove:
        PopupTake();
        HidePopup();
        // The pop-up is hidden before the Tab is re-sent, so the edit and its filters see it as on
        // a closed list.
        PassTab(this, *key);
        return true;
    case DropDownKeyUse::CloseAndRestore:
        HidePopup();
        PopupRestore(beforePopup_);
        return true;
    case DropDownKeyUse::Control:
        break;
    }
    // Keys the pop-up does not use go to the edit, for example typed characters into its text.
    if (!PopupKey(key)) QApplication::sendEvent(this, key);
    return true;
}

bool TlfcDropDownEdit::eventFilter(QObject* watched, QEvent* event) {
    // Keys of the pop-up itself, or of any watched widget while the pop-up is open, go to
    // PopupKeyPress.
    const bool key = event->type() == QEvent::KeyPress && watched->isWidgetType();
    // the pop-up itself has the keys while none of its widgets has the focus
    if (key && (watched == popup_ || PopupVisible())) return PopupKeyPress(static_cast<QKeyEvent*>(event));
    if (watched == popup_) {
        if (event->type() == QEvent::MouseButtonPress) {
            // a click on the arrow closes the pop-up and must not open it again
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint local = mapFromGlobal(mouse->globalPosition().toPoint());
            // A press the pop-up receives lies outside it; when it is anywhere on the edit it is
            // not replayed, so the arrow click that closes the pop-up does not reopen it.
            popup_->setAttribute(Qt::WA_NoMouseReplay, rect().contains(local));
        } else if (event->type() == QEvent::Hide) {
            PopupHidden();
            update();
        }
        return false;
    }
    if (key) { // a forwarded widget of a closed pop-up: its keys are the edit's
        QApplication::sendEvent(this, static_cast<QKeyEvent*>(event));
        return true;
    }
    return false;
}
