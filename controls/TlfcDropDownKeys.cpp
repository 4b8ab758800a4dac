/*
 * Decides what a key does in an open drop-down list and re-sends a Tab to the input once the list
 * has closed. The keypad flag is dropped, so keypad Enter and arrows count as the main keys.
 */
#include "controls/TlfcDropDownKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

DropDownKeyUse DropDownKeyRule(const QKeyEvent& key) {
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F4:
        return DropDownKeyUse::Take;
    case Qt::Key_Up:
    case Qt::Key_Down:
        return (mods & Qt::AltModifier) ? DropDownKeyUse::Take : DropDownKeyUse::Control;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Tab with Ctrl or Alt stays with the control instead of moving on.
        return (mods & (Qt::ControlModifier | Qt::AltModifier)) ? DropDownKeyUse::Control
                                                                : DropDownKeyUse::TakeAndMove;
    case Qt::Key_Escape:
        return DropDownKeyUse::CloseAndRestore;
    default:
        return DropDownKeyUse::Control;
    }
}

void PassTab(QWidget* input, const QKeyEvent& key) {
    QKeyEvent tab(QEvent::KeyPress, key.key(), key.modifiers(), key.text());
    // The copy is sent at once, so the input handles it before the caller returns.
    QCoreApplication::sendEvent(input, &tab);
}
