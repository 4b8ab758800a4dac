/*
 * Shows each message in a new modal TlfcMessageDialog and returns that dialog's answer.
 */
#include "controls/TlfcMessagePresenter.h"

#include "controls/TlfcMessageDialog.h"

bool TlfcMessagePresenter::Present(const TShownMessage& message) {
    TlfcMessageDialog dialog;
    return dialog.Execute(message.text, message.kind);
}
