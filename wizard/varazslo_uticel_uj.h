#pragma once
#include "wizard/varazslo_lap.h"

// The wizard's question after a destination (P9): another new destination? With the current company's destinations.
class T_varazslo_uticel_uj : public T_varazslo_kerdes {
    Q_OBJECT
public:
    explicit T_varazslo_uticel_uj(T_adatmodul& dm, QWidget* parent = nullptr);
};
