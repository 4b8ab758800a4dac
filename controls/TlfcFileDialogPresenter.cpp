#include "controls/TlfcFileDialogPresenter.h"

#include <QApplication>
#include <QFileDialog>

QString TlfcFileDialogPresenter::Present(const TFileRequest& request) {
    QWidget* parent = QApplication::activeWindow();
    return request.mode == TFileRequest::Mode::Save
               ? QFileDialog::getSaveFileName(parent, request.caption, request.folder, request.filters)
               : QFileDialog::getOpenFileName(parent, request.caption, request.folder, request.filters);
}
