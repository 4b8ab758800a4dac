#pragma once
#include "wizard/varazslo_lap.h"

#include <vector>

struct CegfuggoListaLeiras;

// The wizard's driver and destination pages (P6, P8): a new row of the current company with the inputs of
// its list screen. Next stores it, Back discards it, Cancel stores what was typed and ends the wizard.
class T_varazslo_cegfuggo : public T_varazslo_lap {
    Q_OBJECT
public:
    T_varazslo_cegfuggo(T_adatmodul& dm, const CegfuggoListaLeiras& leiras, const QString& name, int frameTag,
                        VarazsloKep picture, QWidget* parent);
    void idozito_esemeny() override;

protected:
    void ablak_megjelenese() override;
    QWidget* KezdoFokusz() const override;
    bool elore_lepes() override;
    void vissza_lepes() override;
    void megsem_lepes() override;

private:
    db::Table& tabla() const;
    bool store();

    const CegfuggoListaLeiras& leiras;
    std::vector<QWidget*> bevitelek;
};

// P6: a new driver.
class T_varazslo_sofor : public T_varazslo_cegfuggo {
    Q_OBJECT
public:
    explicit T_varazslo_sofor(T_adatmodul& dm, QWidget* parent = nullptr);
};

// P8: a new destination.
class T_varazslo_uticel : public T_varazslo_cegfuggo {
    Q_OBJECT
public:
    explicit T_varazslo_uticel(T_adatmodul& dm, QWidget* parent = nullptr);
};
