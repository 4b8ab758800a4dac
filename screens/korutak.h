#pragma once
#include "datastore/adatmodul.h"
#include "datastore/kepernyo_kapcsolatok.h"
#include "screens/torzs_kepernyo.h"

#include <memory>

class TlfcwwDBComboBox;
class TlfcwwDBLookupCombo;
class T_osszegzes;

// The round trips screen (code 15): the company's round trips with their legs, edited in place, copied
// and deleted with their legs; the totals of the current round trip.
class T_korutak : public T_torzs_kepernyo, public I_korutak_kepernyo {
    Q_OBJECT
public:
    explicit T_korutak(T_adatmodul& dm, QWidget* parent = nullptr);
    ~T_korutak() override;
    void idozito_esemeny() override;
    void OsszesitesFrissitese() override;

    void korutnevek_ujClick();
    void korutnevek_mentClick();
    void korutnevek_torolClick();
    void korutnevek_masolClick();
    void korutnevek_nyomtatClick();
    void korutak_ujClick();
    void korutak_mentClick();
    void korutak_torolClick();
    QString Osszeg(int which) const;

protected:
    void ablak_megjelenese() override;

private:
    TlfcwwDBGrid* korutak;
    TlfcButton *korutnevek_uj, *korutnevek_ment, *korutnevek_torol, *korutnevek_masol, *korutnevek_nyomtat;
    TlfcButton *korutak_uj, *korutak_ment, *korutak_torol;
    T_osszegzes* osszegzes;
    std::unique_ptr<T_adatmodul_kapcsolat> kapcsolat_;
};
