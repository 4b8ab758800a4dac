#pragma once
#include <QWidget>
#include <memory>

class T_adatmodul;
class T_tavolsag_adatok;
class TlfcLabel;
class TlfcPanel;
class TlfcwwDBGrid;
class TlfcwwDBSpinEdit;
class TlfcwwIncrementalSearch;

// The distances screen (code 22): two lists of settlements side by side with a search box each, and the
// distance of the pair between them. No buttons: a distance typed is stored when either list moves (0 is
// never stored), or when the screen is left.
class T_tavolsagok : public QWidget {
    Q_OBJECT
public:
    explicit T_tavolsagok(T_adatmodul& dm, QWidget* parent = nullptr);
    ~T_tavolsagok() override;

    T_tavolsag_adatok& Adatok() const { return *adatok; }
    // Empties both search boxes (either one losing the focus).
    void keresesekExit();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ablak_megjelenese();
    void ablak_eltunese();
    TlfcwwDBGrid* lista(const QString& name, QWidget* parent);

    T_adatmodul& dm;
    std::unique_ptr<T_tavolsag_adatok> adatok;
    TlfcPanel* hatter;
    TlfcwwDBGrid* telepulesek_a;
    TlfcwwDBGrid* telepulesek_b;
    TlfcwwIncrementalSearch* v_telepules_a;
    TlfcwwIncrementalSearch* v_telepules_b;
    TlfcwwDBSpinEdit* v_tavolsag;
    TlfcLabel* megjegyzes;
};
