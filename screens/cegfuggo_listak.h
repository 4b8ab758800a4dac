#pragma once
#include "screens/torzs_kepernyo.h"

#include <vector>

class TlfcwwDBLookupCombo;
namespace db {
class DataSource;
class Table;
} // namespace db

// The three lists of the current company: drivers (code 13), destinations (code 14) and stations
// (code 16). One screen class; what differs between them is data.
struct CegfuggoListaLeiras {
    enum class Fajta { Szoveg, Irsz, Telepules };
    struct Bevitel {
        const char* mezo; // the field, also the object name of the input and, plus "_", of its label
        int tag;
        Fajta fajta;
        int oszlop; // column of the input area: 0, 1, or 2 for the full width
    };
    const char* urlap; // object name of the form
    int tag;           // form Tag: its caption
    int cegGombTag;    // 0 when the company button has no text of its own
    const char* lista;
    int listaTag;
    QStringList oszlopok; // grid columns, "field<tab>width"
    int ujTag, mentTag, nyomtatTag, torolTag;
    std::vector<Bevitel> bevitelek; // the first is focused after New and is the one required for Save
    const char* cegMezo;            // ties a new row to the current company
    const char* jarmuMezo;          // the current vehicle's plate at creation; null when not kept
    int torlesKerdes;
    int nyomtatas; // preset of the master-data print dialog
    db::Table T_adatmodul::*tabla;
    db::DataSource T_adatmodul::*forras;
};

const CegfuggoListaLeiras& SoforokLeiras();
const CegfuggoListaLeiras& UticelokLeiras();
const CegfuggoListaLeiras& AllomasokLeiras();

class T_cegfuggo_lista : public T_torzs_kepernyo {
    Q_OBJECT
public:
    T_cegfuggo_lista(T_adatmodul& dm, const CegfuggoListaLeiras& leiras, QWidget* parent = nullptr);
    void idozito_esemeny() override;

    void ujClick();
    void mentClick();
    void torolClick();
    void nyomtatClick();

private:
    db::Table& tabla() const;

    const CegfuggoListaLeiras& leiras;
    std::vector<QWidget*> bevitelek;
};
