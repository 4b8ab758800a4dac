#pragma once
#include "wizard/varazslo_lap.h"

// The wizard's company choice (P3): the row moved to in the list of companies is the company the wizard
// goes on with. Next and Cancel.
class T_varazslo_ceg_valaszt : public T_varazslo_lap {
    Q_OBJECT
public:
    explicit T_varazslo_ceg_valaszt(T_adatmodul& dm, QWidget* parent = nullptr);

protected:
    void ablak_megjelenese() override;
    QWidget* KezdoFokusz() const override;

private:
    TlfcLabel* lista_;
    TlfcwwDBGrid* lista;
};
