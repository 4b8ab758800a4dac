#pragma once
#include "services/lfcFileDialogs.h"

// Shows OpenFileName's and SaveFileName's requests in the platform's file dialog, over the active window;
// the program installs it with SetFileDialogPresenter.
class TlfcFileDialogPresenter : public FileDialogPresenter {
public:
    QString Present(const TFileRequest& request) override;
};
