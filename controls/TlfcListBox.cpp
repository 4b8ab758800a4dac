/*
 * Hands a list widget to the input look: it is refreshed at construction and on colour changes and
 * sees every event after the list handles it.
 */
#include "controls/TlfcListBox.h"

TlfcListBox::TlfcListBox(QWidget* parent) : QListWidget(parent) {
    setFrameStyle(QFrame::Box | QFrame::Plain); // the 2-pixel edge the border is drawn over
    setLineWidth(2);
    look_.Refresh(Colors());
}

bool TlfcListBox::event(QEvent* event) {
    const bool handled = QListWidget::event(event);
    look_.AfterEvent(event, Colors());
    return handled;
}

void TlfcListBox::ColorChanged(int) {
    look_.Refresh(Colors());
}
