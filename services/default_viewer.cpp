/*
 * Opens a file through a replaceable handler kept in a function-local static. When the handler is
 * set it receives the path; when it is empty, QDesktopServices opens the file's local URL.
 */
#include "services/default_viewer.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
std::function<void(const QString&)>& handler() {
    static std::function<void(const QString&)> h;
    return h;
}
} // namespace

void OpenInDefaultViewer(const QString& path) {
    if (handler()) {
        handler()(path);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// Passing an empty function restores opening through QDesktopServices.
void SetDefaultViewerHandler(std::function<void(const QString&)> h) { handler() = std::move(h); }
