/*
 * Routes open and save requests through one global presenter pointer. Without a presenter every
 * request returns an empty path, which callers treat as a cancel. ScriptedFileDialogs installs
 * itself for its lifetime, records each request and answers with queued paths.
 */
#include "services/lfcFileDialogs.h"

namespace {

FileDialogPresenter* g_presenter = nullptr;

QString ask(TFileRequest::Mode mode, const QString& caption, const QString& folder, const QString& filters,
            bool confirmOverwrite = true) {
    // The request is built in TFileRequest's field order: mode, caption, folder, filters,
    // confirmOverwrite.
    return g_presenter ? g_presenter->Present({mode, caption, folder, filters, confirmOverwrite}) : QString();
}

} // namespace

QString OpenFileName(const QString& caption, const QString& folder, const QString& filters) {
    // Open requests always carry confirmOverwrite as true, the default of ask.
    return ask(TFileRequest::Mode::Open, caption, folder, filters);
}

QString SaveFileName(const QString& caption, const QString& folder, const QString& filters,
                     bool confirmOverwrite) {
    return ask(TFileRequest::Mode::Save, caption, folder, filters, confirmOverwrite);
}

void SetFileDialogPresenter(FileDialogPresenter* presenter) {
    g_presenter = presenter;
}

FileDialogPresenter* CurrentFileDialogPresenter() {
    return g_presenter;
}

ScriptedFileDialogs::ScriptedFileDialogs() : previous_(CurrentFileDialogPresenter()) {
    SetFileDialogPresenter(this);
}

ScriptedFileDialogs::~ScriptedFileDialogs() {
    // The previous presenter is restored only if this object is still installed, so a presenter
    // installed after it stays in place.
    if (CurrentFileDialogPresenter() == this) SetFileDialogPresenter(previous_);
}

QString ScriptedFileDialogs::Present(const TFileRequest& request) {
    asked.push_back(request);
    // An empty queue and a queued setNextCancel both return an empty path, so callers cannot tell
    // the two apart.
    if (answers_.empty()) return {};
    QString path = answers_.front();
    answers_.pop_front();
    return path;
}
