#pragma once
#include "wizard/varazslo_lap.h"

// The wizard's welcome page (P0): what the wizard will ask for. Next and Cancel.
class T_varazslo : public T_varazslo_lap {
    Q_OBJECT
public:
    explicit T_varazslo(T_adatmodul& dm, QWidget* parent = nullptr);
};
