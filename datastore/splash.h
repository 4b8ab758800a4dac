#pragma once
#include <QWidget>

class QProgressBar;

// The start-up window: a borderless, always-on-top picture with a progress bar of the screens created.
class T_splash : public QWidget {
public:
    explicit T_splash(int maximum);
    void Step();
    int Position() const;
    int Maximum() const;

private:
    QProgressBar* allapot_;
};

void ShowSplash(int maximum);
void StepSplash();
void CloseSplash();
T_splash* CurrentSplash();
