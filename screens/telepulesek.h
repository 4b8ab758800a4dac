#pragma once
#include "screens/torzs_kepernyo.h"

#include <memory>

class T_telepules_adatok;
class TlfcwwDBEdit;
class TlfcwwDBLookupCombo;

// The settlements screen (code 21): every settlement with its county, on a cursor of its own, in
// alphabetical order; "Country list" adds the settlements of the list delivered with the program that the
// data folder lacks.
class T_telepulesek : public T_torzs_kepernyo {
    Q_OBJECT
public:
    explicit T_telepulesek(T_adatmodul& dm, QWidget* parent = nullptr);
    ~T_telepulesek() override;
    void idozito_esemeny() override;

    void ujClick();
    void mentClick();
    void torolClick();
    void orszagos_listaClick();
    T_telepules_adatok& Adatok() const { return *adatok; }

protected:
    void ablak_megjelenese() override;

private:
    std::unique_ptr<T_telepules_adatok> adatok;
    TlfcwwDBEdit* t_telepules;
    TlfcwwDBLookupCombo* t_megye;
    TlfcButton* orszagos_lista;
};
