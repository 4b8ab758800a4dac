#include "controls/TlfcComboBox.h"

#include "controls/TlfcDropDownKeys.h"
#include "controls/lfcControls.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>

TlfcComboBox::TlfcComboBox(QWidget* parent) : QComboBox(parent) {
    look_.Refresh(Colors());
}

bool TlfcComboBox::eventFilter(QObject* watched, QEvent* event) {
    QWidget* container = view()->parentWidget();
    if (event->type() != QEvent::KeyPress || (watched != view() && watched != container) ||
        !view()->isVisible())
        return QComboBox::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    switch (DropDownKeyRule(*key)) {
    case DropDownKeyUse::Take:
        TakeMarked();
        return true;
    case DropDownKeyUse::TakeAndMove:
        TakeMarked();
        PassTab(this, *key);
        return true;
    case DropDownKeyUse::CloseAndRestore:
        hidePopup(); // the current item has not changed while the list was open
        return true;
    case DropDownKeyUse::Control:
        break;
    }
    if (watched == container && !forwarding_) { // the list's own keys, whichever of the two has them
        // a key the view leaves unused comes back up to the container: it goes no further
        forwarding_ = true;
        QCoreApplication::sendEvent(view(), key);
        forwarding_ = false;
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

void TlfcComboBox::TakeMarked() {
    const QModelIndex marked = view()->currentIndex();
    hidePopup();
    if (!marked.isValid() || !(marked.flags() & Qt::ItemIsEnabled)) return;
    const int row = marked.row();
    setCurrentIndex(row);
    emit activated(row);
    emit textActivated(itemText(row));
}

void TlfcComboBox::showPopup() {
    // the list's window has the keys while the list is open: its view, or the window itself (installing
    // again moves a filter, it does not add one)
    view()->installEventFilter(this);
    if (QWidget* container = view()->parentWidget()) container->installEventFilter(this);
    look_.SetHeld(true);
    QComboBox::showPopup();
    view()->keyboardSearch(QString()); // a fresh search, whatever was typed into the list before
}

void TlfcComboBox::hidePopup() {
    QComboBox::hidePopup();
    look_.SetHeld(false);
    look_.Refresh(Colors());
}

bool TlfcComboBox::event(QEvent* event) {
    const bool handled = QComboBox::event(event);
    look_.AfterEvent(event, Colors());
    return handled;
}

namespace {
constexpr int kArrowSide = 7;
} // namespace

QRect TlfcComboBox::TextRect() const {
    return rect().adjusted(5, 2, -(kArrowSide + 10), -2);
}

void TlfcComboBox::paintEvent(QPaintEvent*) {
    QPainter canvas(this);
    const QColor fill = ToQColor(look_.Fill()), text = palette().color(QPalette::Text);
    canvas.fillRect(rect(), fill);
    const int side = kArrowSide, right = width() - 2 - 4;
    TlfcColors arrow = Colors();
    arrow.ColorArrow = FromQColor(text);
    DrawArrow(canvas, right - side, (height() - side) / 2, isEnabled(), arrow, TlfcArrows::aBottom, side);
    if (!isEditable()) {
        canvas.setPen(isEnabled() ? text : ToQColor(Colors().ColorBorder));
        const QRect area = TextRect();
        canvas.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                        fontMetrics().elidedText(currentText(), Qt::ElideRight, area.width()));
    }
    // the border follows in event(), after this paint
}

void TlfcComboBox::ColorChanged(int) {
    look_.Refresh(Colors());
}
