#pragma once
#include "datastore/adatmodul.h"
#include "datastore/kepernyo_kapcsolatok.h"
#include "screens/torzs_kepernyo.h"

#include <memory>

class QComboBox;
class TlfcComboBox;
class TlfcEdit;
class TlfcLabel;
class TlfcwwDBComboBox;
class TlfcwwDBLookupCombo;
class TlfcwwDBSpinEdit;
class T_adatmodul_kapcsolat;
class T_gepjarmu_eves_adatok;
class T_korutak_beszuras;
class T_osszegzes;
class T_idoszak_valaszto;

// The monthly trip register (code 1): company, vehicle, year and month at the top, the month's trips
// edited in place in the grid, the buttons and the totals bar. The trip rules are the data module's; the
// screen gives them its year and month and shows the totals.
class T_nyilvantartas : public T_torzs_kepernyo, public I_nyilvantartas_kepernyo {
    Q_OBJECT
public:
    explicit T_nyilvantartas(T_adatmodul& dm, QWidget* parent = nullptr);
    ~T_nyilvantartas() override;

    int Ev() const override;
    int Ho() const override;
    void OsszesitesFrissitese() override { osszegzes_frissitese(); }
    void idozito_esemeny() override;

    void uj_szures();
    void osszegzes_frissitese();
    void c_nevClick();
    void g_rendszamClick();
    void ujClick();
    void mentClick();
    void torolClick();
    void nyomtatClick();
    void korutClick();
    void kmoraElhagyasa(); // the month's end reading is stored when its input is left
    QString Osszeg(int which) const; // as the totals bar's Text
    bool OsszegFigyelmeztet() const; // the private km and share show the warning colour
    T_gepjarmu_eves_adatok* EvesAdatok() const { return eves_adatok_ablak.get(); }
    T_korutak_beszuras* Beszuras() const { return beszuras_ablak.get(); }

protected:
    void ablak_megjelenese() override;
    void changeEvent(QEvent* event) override;

private:
    // The day lists of the month in the language in force: the day drop-down (and so the day cells) and the
    // round-trip insertion window's list.
    void napok_feltoltese();
    void evesAdatokEllenorzese();
    void setButtonCaptions();
    void kmoraBetoltese();

    T_idoszak_valaszto* idoszak;
    TlfcButton* g_rendszam;
    TlfcwwDBSpinEdit* n_ev;
    TlfcComboBox* n_ho;
    TlfcEdit* ko_zaro_km;
    TlfcButton* korut;
    TlfcwwDBComboBox* n_nap;
    TlfcwwDBLookupCombo* telepules;
    TlfcwwDBLookupCombo* n_cel;
    TlfcwwDBComboBox* n_szorzo;
    TlfcwwDBLookupCombo* n_sofor;
    TlfcwwDBLookupCombo* n_megjegyzes;
    T_osszegzes* osszegzes;
    std::unique_ptr<T_gepjarmu_eves_adatok> eves_adatok_ablak;
    std::unique_ptr<T_korutak_beszuras> beszuras_ablak;
    std::unique_ptr<T_adatmodul_kapcsolat> kapcsolat_;
    bool letrehozva_ = false;
};
