#pragma once
#include <QDialog>

class QLabel;
class QTextBrowser;
class T_adatmodul;
class TlfcButton;
class TlfcFormPanel;
class TlfcLabel;
class TlfcPanel;
class TlfcProgressBar;
struct T_arhivum_eredmeny;

// The backup and restore window: writes the data folder into a .zra archive or puts one back, through the
// archive jobs of the data store. While a job runs the window keeps painting, its buttons are disabled and
// it cannot be closed; a finished job closes it, a failed one says why and leaves it open.
class T_arhivalas : public QDialog {
    Q_OBJECT
public:
    explicit T_arhivalas(T_adatmodul& dm, QWidget* parent = nullptr);

    bool Busy() const { return busy_; }
    void mentesClick();
    void toltesClick();

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setBusy(bool busy);
    // The archive's name beside what happens to it (a language text with %1 for the name).
    void showFile(const QString& file, int text);
    void progress(int percent);
    void completion(const T_arhivum_eredmeny& result);

    T_adatmodul& dm_;
    bool busy_ = false;
    TlfcFormPanel* ablak;
    TlfcPanel* uzenet;
    QLabel* kep;
    QTextBrowser* szoveg;
    TlfcButton* mentes;
    TlfcButton* toltes;
    TlfcLabel* fajl;
    TlfcLabel* allapot_;
    TlfcProgressBar* allapot;
    TlfcButton* megsem;
};
