#pragma once
#include "wizard/varazslo_lap.h"

class QCheckBox;
class TlfcwwDBComboBox;
class TlfcwwDBEdit;
class TlfcwwDBSpinEdit;

// The wizard's vehicle page (P4): a new vehicle of the current company and its yearly data for this year
// (start odometer, official norm or own, extra cost). Next stores both; Back and Cancel discard the vehicle.
class T_varazslo_gepjarmu : public T_varazslo_lap {
    Q_OBJECT
public:
    explicit T_varazslo_gepjarmu(T_adatmodul& dm, QWidget* parent = nullptr);
    void idozito_esemeny() override;
    // The norm the yearly row will use, as the label beside the official norm check box shows it.
    QString NormaSzoveg() const;

protected:
    void ablak_megjelenese() override;
    QWidget* KezdoFokusz() const override;
    bool elore_lepes() override;
    void vissza_lepes() override;
    void megsem_lepes() override;

private:
    void discard();
    void commitInputs();

    TlfcwwDBEdit* g_rendszam;
    TlfcButton* g_fajta;
    TlfcwwDBEdit* g_gyartmany;
    TlfcwwDBEdit* g_tipus;
    TlfcwwDBSpinEdit* g_hengerurtartalom;
    TlfcwwDBSpinEdit* g_norma;
    TlfcwwDBComboBox* g_uzemanyag;
    TlfcwwDBSpinEdit* p_kezdo_km;
    QCheckBox* p_apeh_norma_b;
    TlfcLabel* p_apeh_norma_b_;
    QCheckBox* p_egyeb_koltseg_b;
    TlfcwwDBSpinEdit* p_egyeb_koltseg;
};
