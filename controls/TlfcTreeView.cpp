/*
 * A tree whose look_ is refreshed on creation and on each colour change, and whose AfterEvent runs
 * after the base class handles any event.
 */
#include "controls/TlfcTreeView.h"

TlfcTreeView::TlfcTreeView(QWidget* parent) : QTreeWidget(parent) {
    setFrameStyle(QFrame::Box | QFrame::Plain); // the 2-pixel edge the border is drawn over
    setLineWidth(2);
    setHeaderHidden(true);
    look_.Refresh(Colors());
}

bool TlfcTreeView::event(QEvent* event) {
    const bool handled = QTreeWidget::event(event);
    look_.AfterEvent(event, Colors());
    return handled;
}

void TlfcTreeView::ColorChanged(int) {
    look_.Refresh(Colors());
}
