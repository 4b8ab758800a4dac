#pragma once
#include <QWidget>

class QLabel;
class TlfcLabel;
class TlfcListBox;
class TlfcPanel;

// The common look of the language and colour-scheme screens: a black title band with the current choice
// in large type (and, for languages, a flag), and the sorted list to choose from.
class T_valaszto_kepernyo : public QWidget {
    Q_OBJECT
public:
    T_valaszto_kepernyo(const QString& name, int tag, const QString& listName, bool withFlag, QWidget* parent);

    TlfcListBox* Lista() const { return lista_; }
    QString Cim() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Fills the list and selects the current choice.
    void Fill(const QStringList& names, const QString& current);
    void SetTitle(const QString& text);
    void ApplyBandColours();
    virtual void ablak_megjelenese() = 0;
    virtual void Clicked() = 0;

    TlfcPanel* ablak;
    TlfcPanel* cimsor;
    TlfcLabel* cimsor_szoveg;
    QLabel* zaszlo = nullptr;

private:
    TlfcListBox* lista_;
};
