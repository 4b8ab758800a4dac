/*
 * The base themed line edit: frameless, its margins leaving room for the 2-pixel border the input
 * look draws after each event.
 */
#include "controls/TlfcEdit.h"

TlfcEdit::TlfcEdit(QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
    setTextMargins(3, 2, 3, 2);
    look_.Refresh(Colors());
}

bool TlfcEdit::event(QEvent* event) {
    const bool handled = QLineEdit::event(event);
    look_.AfterEvent(event, Colors());
    return handled;
}

void TlfcEdit::ColorChanged(int) {
    look_.Refresh(Colors());
}
