#pragma once
#include "services/lfcDialogs.h"

#include <QDialog>

class QLabel;
class TlfcButton;
class TlfcFormPanel;
class TlfcPanel;

// The program's message window: a 550 x 170 borderless dialog with the themed frame (close button only),
// the platform's icon of the kind, the centred message and one button (OK) or, for a question, Yes and No
// with the focus on No. Escape answers No when No is shown; the frame's close button answers false.
class TlfcMessageDialog : public QDialog {
    Q_OBJECT

public:
    explicit TlfcMessageDialog(QWidget* parent = nullptr);

    // Colours, icon, text, captions and buttons for the message.
    void Prepare(const QString& text, TMessageKind kind);
    // Prepare, then shows the dialog modally; true exactly when it closed with the Yes/OK button.
    bool Execute(const QString& text, TMessageKind kind);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TlfcFormPanel* form_;
    QLabel* image_;
    QLabel* message_;
    TlfcPanel* bevel_;
    TlfcButton* no_;
    TlfcButton* yes_;
};
