#pragma once
#include "datastore/nyomtatvanyok.h"

#include <QDialog>

class QCheckBox;
class T_adatmodul;
class TlfcButton;
class TlfcComboBox;
class TlfcFormPanel;
class TlfcLabel;

// The register printout window: a range of months of the current company's current vehicle (first year
// and month, last year and month, each month list following its year), the driver, totals and surcharge
// options, preview and print. Created once and reused; the options stay while the program runs.
class T_nyilvantartas_nyomtatas : public QDialog {
    Q_OBJECT
public:
    explicit T_nyilvantartas_nyomtatas(T_adatmodul& dm, QWidget* parent = nullptr);

    // The choices as the four lists and three boxes show them.
    NyilvantartasValasztas Valasztas() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The widths of the range row: the year and month lists fit their longest item in the language in force
    // (the months' names), the arrow its text. The window widens when the row needs more than 390 pixels.
    struct Sor {
        int ev, ho, nyil;
        int teljes() const;
    };
    Sor SorSzelessegek() const;
    void SzelessegBeallitasa();
    void ablak_megjelenese();
    void ik_evChange();
    void ik_Change();
    void iz_evChange();
    void nyomtatasikepClick();
    void nyomtatasClick();
    void FillYears(TlfcComboBox* list, int from);
    void FillMonths(TlfcComboBox* list, int year, int from);

    T_adatmodul& dm;
    TlfcFormPanel* ablak;
    TlfcLabel* intervallum_;
    TlfcLabel* ik_ev_;
    TlfcComboBox* ik_ev;
    TlfcLabel* ik_ho_;
    TlfcComboBox* ik_ho;
    TlfcLabel* nyil;
    TlfcLabel* iz_ev_;
    TlfcComboBox* iz_ev;
    TlfcLabel* iz_ho_;
    TlfcComboBox* iz_ho;
    TlfcLabel* stilus_;
    QCheckBox* sofor;
    QCheckBox* osszesites;
    QCheckBox* szorzo;
    TlfcButton* nyomtatasikep;
    TlfcButton* nyomtatas;
    TlfcButton* vissza;
};
