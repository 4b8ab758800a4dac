/*
 * Turns a file request into the platform's open or save dialog over the active window and returns
 * the chosen path, empty when the user cancels. Only save requests that ask for no overwrite
 * question change the options; open requests keep the defaults.
 */
#include "controls/TlfcFileDialogPresenter.h"

#include <QApplication>
#include <QFileDialog>

QFileDialog::Options FileDialogOptions(const TFileRequest& request) {
    QFileDialog::Options options;
    if (request.mode == TFileRequest::Mode::Save && !request.confirmOverwrite)
        options |= QFileDialog::DontConfirmOverwrite;
    return options;
}

QString TlfcFileDialogPresenter::Present(const TFileRequest& request) {
    // With no active window the dialog opens without a parent.
    QWidget* parent = QApplication::activeWindow();
    const QFileDialog::Options options = FileDialogOptions(request);
    return request.mode == TFileRequest::Mode::Save
               ? QFileDialog::getSaveFileName(parent, request.caption, request.folder, request.filters,
                                              nullptr, options)
               : QFileDialog::getOpenFileName(parent, request.caption, request.folder, request.filters,
                                              nullptr, options);
}
