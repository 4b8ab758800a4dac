#pragma once
#include "screens/torzs_kepernyo.h"

#include <vector>

class TlfcwwDBComboBox;
class TlfcwwDBDateTimePicker;
class TlfcwwDBEdit;
class TlfcwwDBLookupCombo;
class TlfcwwDBSpinEdit;
class T_idoszak_valaszto;
class T_osszegzes;

// The refuellings of a vehicle's month (code 2): company, vehicle, year and month at the top as on the
// register, the month's refuellings in date order, the inputs of the current one, and a totals bar that
// sets what was bought against what the norm allows, for the month and for the year up to it.
class T_tankolasok : public T_torzs_kepernyo {
    Q_OBJECT
public:
    explicit T_tankolasok(T_adatmodul& dm, QWidget* parent = nullptr);

    int Ev() const;
    int Ho() const;
    void idozito_esemeny() override;

    void uj_szures();
    void osszegzes_frissitese();
    void c_nevClick();
    void g_rendszamClick();
    void ujClick();
    void mentClick();
    void torolClick();
    void nyomtatClick();
    // The totals bar's value at a position: 0-2 bought l, Ft, average price; 3-5 norm l, Ft, official price;
    // 6-8 month's difference l, Ft, real consumption; 9-11 year's difference l, Ft, norm consumption.
    QString Osszeg(int which) const;
    bool OsszegFigyelmeztet() const; // the month's difference shows the warning colour

protected:
    void ablak_megjelenese() override;

private:
    void setButtonCaptions();

    T_idoszak_valaszto* idoszak;
    TlfcwwDBDateTimePicker* ta_datum;
    TlfcwwDBSpinEdit* ta_liter;
    TlfcwwDBSpinEdit* ta_osszeg;
    TlfcwwDBComboBox* ta_uzemanyag;
    TlfcwwDBSpinEdit* ta_km;
    TlfcwwDBLookupCombo* ta_hely;
    TlfcwwDBEdit* ta_bizonylat;
    TlfcwwDBEdit* ta_megjegyzes;
    std::vector<QWidget*> bevitelek;
    T_osszegzes* osszegzes;
};
