/*
 * Gives a plain text edit the input look: a 2-pixel box frame under the drawn border, and the look
 * refreshed at construction and on colour changes.
 */
#include "controls/TlfcMemo.h"

TlfcMemo::TlfcMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setFrameStyle(QFrame::Box | QFrame::Plain); // the 2-pixel edge the border is drawn over
    setLineWidth(2);
    look_.Refresh(Colors());
}

bool TlfcMemo::event(QEvent* event) {
    const bool handled = QPlainTextEdit::event(event);
    look_.AfterEvent(event, Colors());
    return handled;
}

void TlfcMemo::ColorChanged(int) {
    look_.Refresh(Colors());
}
