#pragma once
#include "wizard/varazslo_lap.h"

// The wizard's question after a driver (P7): another new driver? With the current company's drivers.
class T_varazslo_sofor_uj : public T_varazslo_kerdes {
    Q_OBJECT
public:
    explicit T_varazslo_sofor_uj(T_adatmodul& dm, QWidget* parent = nullptr);
};
