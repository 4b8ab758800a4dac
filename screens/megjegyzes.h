#pragma once
#include <QDialog>

class QTextBrowser;
class TlfcButton;
class TlfcFormPanel;

// A pop-up with one explanatory rich text of the loaded language and a button that closes it.
class T_megjegyzes : public QDialog {
    Q_OBJECT
public:
    explicit T_megjegyzes(QWidget* parent = nullptr);
    QTextBrowser* Megjegyzes() const { return megjegyzes; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TlfcFormPanel* ablak;
    QTextBrowser* megjegyzes;
    TlfcButton* vissza;
};

// Shows the language's rich text "{language}{key}.rtf" in a note window, modally; empty when there is
// no such file. The result is the window's.
int megjegyzes_megjelenitese(const QString& key, QWidget* over = nullptr);
