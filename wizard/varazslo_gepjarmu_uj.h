#pragma once
#include "wizard/varazslo_lap.h"

// The wizard's question after a vehicle (P5): another new vehicle? With the current company's vehicles.
class T_varazslo_gepjarmu_uj : public T_varazslo_kerdes {
    Q_OBJECT
public:
    explicit T_varazslo_gepjarmu_uj(T_adatmodul& dm, QWidget* parent = nullptr);
};
