#include "controls/TlfcMessagePresenter.h"

#include "controls/TlfcMessageDialog.h"

bool TlfcMessagePresenter::Present(const QString& text, TMessageKind kind) {
    TlfcMessageDialog dialog;
    return dialog.Execute(text, kind);
}
