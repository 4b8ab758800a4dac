/*
 * Declares the vehicles screen, a T_torzs_kepernyo with editors for one vehicle, handlers for its
 * buttons, and a check that the required fields are filled. It owns one yearly-data window for its
 * lifetime. EvesAdatok lends that window out as a plain pointer, so callers must not keep it past
 * the screen.
 */
#pragma once
#include "screens/torzs_kepernyo.h"

#include <memory>

class TlfcButton;
class TlfcwwDBComboBox;
class TlfcwwDBEdit;
class TlfcwwDBSpinEdit;
class T_gepjarmu_eves_adatok;

// The vehicles screen (code 12): the current company's vehicles, with their yearly data window.
class T_gepjarmuvek : public T_torzs_kepernyo {
    Q_OBJECT
public:
    explicit T_gepjarmuvek(T_adatmodul& dm, QWidget* parent = nullptr);
    ~T_gepjarmuvek() override;
    void idozito_esemeny() override;

    void ujClick();
    void mentClick();
    void torolClick();
    void nyomtatClick();
    void eves_adatokClick();
    void g_fajtaClick();
    T_gepjarmu_eves_adatok* EvesAdatok() const { return eves_adatok_ablak.get(); }

private:
    bool requiredFilled() const;

    TlfcwwDBEdit* g_rendszam;
    TlfcButton* g_fajta;
    TlfcwwDBEdit* g_gyartmany;
    TlfcwwDBEdit* g_tipus;
    TlfcwwDBSpinEdit* g_hengerurtartalom;
    TlfcwwDBSpinEdit* g_norma;
    TlfcwwDBComboBox* g_uzemanyag;
    TlfcButton* eves_adatok;
    // Released with the screen, so any pointer handed out by EvesAdatok dangles after that.
    std::unique_ptr<T_gepjarmu_eves_adatok> eves_adatok_ablak;
};
