#pragma once
#include "wizard/varazslo_lap.h"

class TlfcPanel;
class TlfcwwDBEdit;
class TlfcwwDBImage;
class TlfcwwDBLookupCombo;
class TlfcwwDBSpinEdit;

// The wizard's company page (P1): a new company with its logo. Next stores it, Back and Cancel discard it.
class T_varazslo_ceg : public T_varazslo_lap {
    Q_OBJECT
public:
    explicit T_varazslo_ceg(T_adatmodul& dm, QWidget* parent = nullptr);
    void idozito_esemeny() override;

protected:
    void ablak_megjelenese() override;
    QWidget* KezdoFokusz() const override;
    bool elore_lepes() override;
    void vissza_lepes() override;
    void megsem_lepes() override;

private:
    void discard();

    TlfcwwDBEdit* c_adoszam;
    TlfcwwDBEdit* c_nev;
    TlfcwwDBSpinEdit* c_irsz;
    TlfcwwDBLookupCombo* c_telepules;
    TlfcwwDBEdit* c_utca;
    TlfcPanel* c_logo_keret;
    TlfcwwDBImage* c_logo;
    TlfcButton* logo_betolt;
    TlfcButton* logo_torol;
};
