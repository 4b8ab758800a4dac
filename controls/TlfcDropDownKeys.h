#pragma once
#include <QtGlobal>

class QKeyEvent;
class QWidget;

// The one key rule of every open drop-down list of the control library (the lookup combo, the mapped combo,
// the plain combo box and the date picker's calendar):
// - Enter (and F4, Alt+Up, Alt+Down) takes the marked item and closes the list; the key goes no further, so a
//   dialog's default button answers only the next Enter;
// - Tab and Shift+Tab take the marked item, close the list and then act on the input as they do on a closed
//   one (the next or previous input, or a grid's next cell);
// - Esc closes the list and brings back the value the input had when the list opened; it goes no further, so
//   it never also cancels the window;
// - any other key belongs to the control: it moves in the list, narrows its search or goes to the input.
enum class DropDownKeyUse {
    Take,            // take the marked item, close the list
    TakeAndMove,     // take the marked item, close the list, then pass the Tab to the input
    CloseAndRestore, // close the list, bring back the value it opened with
    Control,         // the control's own: the list or the input
};

DropDownKeyUse DropDownKeyRule(const QKeyEvent& key);

// Hands a Tab or Shift+Tab to the input once its list has closed, as a key of its own, so the input's event
// filters (a grid's cell editor) see it and focus moves on as from a closed list.
void PassTab(QWidget* input, const QKeyEvent& key);
