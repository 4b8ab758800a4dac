#pragma once
#include <QWidget>

class QLabel;
class QTextBrowser;
class TlfcButton;
class TlfcLabel;
class TlfcPanel;

// The about screen (code 34): the program's icon, name and version, a logo, and the program's own rich
// text, shown and hidden by the version button. Fixed white and navy colours, whatever the scheme.
class T_nevjegy : public QWidget {
    Q_OBJECT
public:
    explicit T_nevjegy(QWidget* parent = nullptr);
    void cimsor_verzioClick();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ablak_megjelenese();

    TlfcPanel* ablak;
    TlfcPanel* cimsor;
    QLabel* cimsor_ikon;
    TlfcLabel* cimsor_szoveg;
    TlfcButton* cimsor_verzio;
    QLabel* cimsor_logo;
    TlfcPanel* v1;
    TlfcPanel* verzio_;
    QTextBrowser* verzio;
};
