#pragma once
#include "wizard/varazslo_lap.h"

// The wizard's question after a company (P2): another new company? With the list of companies.
class T_varazslo_ceg_uj : public T_varazslo_kerdes {
    Q_OBJECT
public:
    explicit T_varazslo_ceg_uj(T_adatmodul& dm, QWidget* parent = nullptr);
};
