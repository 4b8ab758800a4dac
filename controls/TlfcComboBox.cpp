#include "controls/TlfcComboBox.h"

#include "controls/lfcControls.h"

#include <QPainter>

TlfcComboBox::TlfcComboBox(QWidget* parent) : QComboBox(parent) {
    look_.Refresh(Colors());
}

void TlfcComboBox::showPopup() {
    look_.SetHeld(true);
    QComboBox::showPopup();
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
