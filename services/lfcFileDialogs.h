#pragma once
#include <QString>
#include <deque>

// Choosing a file to open or to save as. The dialog itself is drawn by a presenter that the program
// installs (on the platform's file dialog); tests install a scripted one that answers at once.

// What a file dialog is asked: its caption, the folder it starts in and its filters (Qt's form,
// "Pictures (*.bmp *.jpg);;All files (*)").
struct TFileRequest {
    enum class Mode : unsigned char { Open, Save };
    Mode mode = Mode::Open;
    QString caption;
    QString folder;
    QString filters;
    bool confirmOverwrite = true; // Save: ask before an existing file is chosen
};

// The chosen file's path; empty when the user cancelled.
QString OpenFileName(const QString& caption, const QString& folder, const QString& filters);
// An existing file chosen to save into is confirmed first, unless confirmOverwrite is false (a file that is
// updated rather than replaced, such as an archive).
QString SaveFileName(const QString& caption, const QString& folder, const QString& filters,
                     bool confirmOverwrite = true);

class FileDialogPresenter {
public:
    virtual ~FileDialogPresenter() = default;
    virtual QString Present(const TFileRequest& request) = 0;
};

// Installs the presenter (not owned); null restores the fallback, which shows nothing and cancels.
void SetFileDialogPresenter(FileDialogPresenter* presenter);
FileDialogPresenter* CurrentFileDialogPresenter();

// Answers from a queue of paths (cancel when empty) and records every request; installs itself while
// alive.
class ScriptedFileDialogs : public FileDialogPresenter {
public:
    ScriptedFileDialogs();
    ~ScriptedFileDialogs() override;
    ScriptedFileDialogs(const ScriptedFileDialogs&) = delete;
    ScriptedFileDialogs& operator=(const ScriptedFileDialogs&) = delete;

    void setNextFileName(const QString& path) { answers_.push_back(path); }
    void setNextCancel() { answers_.push_back(QString()); }
    QString Present(const TFileRequest& request) override;

    std::deque<TFileRequest> asked;

private:
    FileDialogPresenter* previous_;
    std::deque<QString> answers_;
};
