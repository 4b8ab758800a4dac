#pragma once
#include "screens/ceglista.h"

// The vehicle chooser: the current company's vehicles; the vehicle moved to stays current.
class T_gepjarmulista : public T_valaszto_lista {
    Q_OBJECT
public:
    T_gepjarmulista(T_adatmodul& dm, QWidget* parent);
};
