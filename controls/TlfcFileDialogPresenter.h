#pragma once
#include "services/lfcFileDialogs.h"

#include <QFileDialog>

// Shows OpenFileName's and SaveFileName's requests in the platform's file dialog, over the active window;
// the program installs it with SetFileDialogPresenter.
class TlfcFileDialogPresenter : public FileDialogPresenter {
public:
    QString Present(const TFileRequest& request) override;
};

// The platform dialog's options for a request: no question about an existing file where none is asked.
QFileDialog::Options FileDialogOptions(const TFileRequest& request);
