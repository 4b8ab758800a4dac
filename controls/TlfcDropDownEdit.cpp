#include "controls/TlfcDropDownEdit.h"

#include "controls/lfcControls.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

TlfcDropDownEdit::TlfcDropDownEdit(QWidget* parent) : TlfcEdit(parent) {
    setTextMargins(3, 2, 3 + kButtonWidth, 2);
}

QFrame* TlfcDropDownEdit::Popup() {
    if (!popup_) {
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
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, ToQColor(Colors().ColorBorder));
    palette.setColor(QPalette::Base, ToQColor(Colors().ColorSelected));
    palette.setColor(QPalette::Window, ToQColor(Colors().ColorSelected));
    palette.setColor(QPalette::Text, ContrastText(ToQColor(Colors().ColorSelected)));
    popup->setPalette(palette);
    if (!PreparePopup()) return;
    const QSize size(std::max(popup->width(), width()), popup->height());
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen* screen = this->screen()) {
        const QRect room = screen->availableGeometry();
        if (at.y() + size.height() > room.bottom() &&
            mapToGlobal(QPoint(0, 0)).y() - size.height() >= room.top())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - size.height());
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - size.width())));
    }
    popup->setGeometry(QRect(at, size));
    popup->show();
    PopupShown();
    update();
}

void TlfcDropDownEdit::HidePopup() {
    if (PopupVisible()) popup_->hide();
}

void TlfcDropDownEdit::ForwardKeys(QWidget* widget) {
    widget->installEventFilter(this);
}

QRect TlfcDropDownEdit::ButtonArea() const {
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

bool TlfcDropDownEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == popup_) {
        if (event->type() == QEvent::MouseButtonPress) {
            // a click on the arrow closes the pop-up and must not open it again
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint local = mapFromGlobal(mouse->globalPosition().toPoint());
            popup_->setAttribute(Qt::WA_NoMouseReplay, rect().contains(local));
        } else if (event->type() == QEvent::Hide) {
            PopupHidden();
            update();
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F4 || ((key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) &&
                                         (key->modifiers() & Qt::AltModifier))) {
            HidePopup();
            return true;
        }
        if (PopupKey(key)) return true;
        QApplication::sendEvent(this, key);
        return true;
    }
    return false;
}
