#pragma once
#include "datastore/adat_rutinok.h"
#include "datastore/uzemanyagar_naptar.h"
#include "engine/db/Table.h"

// The enabling decisions of the master-data screens as plain functions: facts about the shared cursors
// and the required inputs in, Enabled flags out. The 25 ms handlers of the screens apply them.

// What a screen's enabling depends on: read from memory only (no query).
struct ScreenFacts {
    bool hasRow = false;        // a stored row or a row being inserted is current
    db::State state = db::State::Inactive;
    bool requiredFilled = false; // every required input has text
    bool mastersExist = true;   // the rows a new row needs exist (a company, a vehicle)

    bool editing() const { return state == db::State::Edit || state == db::State::Insert; }
    bool inserting() const { return state == db::State::Insert; }
};

// The common rules of the standard controls.
struct StandardEnabling {
    bool grid = false, uj = false, ment = false, torol = false, nyomtat = false;
    bool inputs = false;    // the inputs of the current row
    bool keyInputs = false; // the key inputs, entered only while the row is new
};

inline StandardEnabling StandardRules(const ScreenFacts& f) {
    StandardEnabling e;
    e.grid = f.hasRow;
    e.uj = !f.editing() && f.mastersExist;
    e.ment = f.editing() && f.requiredFilled;
    e.torol = f.hasRow;
    e.nyomtat = f.hasRow;
    e.inputs = f.hasRow;
    e.keyInputs = f.hasRow && f.inserting();
    return e;
}

// Whether a cursor has a current row: a stored row or one being inserted.
inline bool HasRow(const db::Table& t) {
    return t.isActive() && (!t.isEmpty() || t.state() == db::State::Insert);
}
// StoredRow (datastore/adat_rutinok.h): a stored current row, which a row being entered is not.

// The companies screen: the tax number and the name only while the company is new, the address and the
// logo whenever there is a row.
struct CegekEngedelyek {
    StandardEnabling alap;
    bool adoszamNev = false;
    bool cimLogo = false;
};

inline CegekEngedelyek CegekSzabalyok(const ScreenFacts& f) {
    CegekEngedelyek e;
    e.alap = StandardRules(f);
    e.alap.uj = !f.editing();
    e.adoszamNev = f.hasRow && f.inserting();
    e.cimLogo = f.hasRow;
    return e;
}

// The vehicles screen: the plate only while the vehicle is new; the yearly data only for a stored one.
struct GepjarmuvekEngedelyek {
    StandardEnabling alap;
    bool cegGomb = false;
    bool rendszam = false;
    bool evesAdatok = false;
};

inline GepjarmuvekEngedelyek GepjarmuvekSzabalyok(const ScreenFacts& f) {
    GepjarmuvekEngedelyek e;
    e.alap = StandardRules(f); // mastersExist: a company exists
    e.cegGomb = f.mastersExist && !f.editing();
    e.rendszam = f.hasRow && f.inserting();
    e.evesAdatok = f.hasRow && !f.editing();
    return e;
}

// The yearly vehicle data window: the extra cost and the winter surcharge by their switches; closing only
// while no row is pending.
struct EvesAdatokEngedelyek {
    StandardEnabling alap;
    bool egyebKoltseg = false;
    bool teliSzorzo = false;
    bool vissza = false;
};

inline EvesAdatokEngedelyek EvesAdatokSzabalyok(const ScreenFacts& f, bool egyebKoltsegBe, bool teliSzorzoBe) {
    EvesAdatokEngedelyek e;
    e.alap = StandardRules(f); // mastersExist: the current company has a vehicle
    e.egyebKoltseg = f.hasRow && egyebKoltsegBe;
    e.teliSzorzo = f.hasRow && teliSzorzoBe;
    e.vissza = !f.editing();
    return e;
}

// The round trips screen: round trips and their legs, each locked while the other is being edited.
struct KorutakEngedelyek {
    bool cegUj = false, lista = false, ment = false, torol = false, masolNyomtatLabUj = false;
    bool labak = false, labMent = false, labTorol = false;
};

inline KorutakEngedelyek KorutakSzabalyok(bool companyExists, const ScreenFacts& nevek, const ScreenFacts& labak) {
    KorutakEngedelyek e;
    const bool idle = !nevek.editing() && !labak.editing();
    e.cegUj = companyExists && idle;
    e.lista = nevek.hasRow && !labak.editing();
    e.ment = nevek.editing();
    e.torol = nevek.hasRow && !labak.editing();
    e.masolNyomtatLabUj = nevek.hasRow && idle;
    e.labak = labak.hasRow;
    e.labMent = labak.editing();
    e.labTorol = labak.hasRow && !nevek.editing();
    return e;
}

// The fuel prices screen: the prices of the period's first day (FuelPriceInputsFor); Save needs both days.
struct UzemanyagarakEngedelyek {
    StandardEnabling alap;
    bool napok = false;        // ua_tol, ua_ig
    bool mindig = false;       // ua_ESZ95, ua_ESZ98, ua_gazolaj
    bool en91Ab98 = false;     // ua_EN91, ua_AB98
    bool keverek = false;      // ua_keverek
};

inline UzemanyagarakEngedelyek UzemanyagarakSzabalyok(const ScreenFacts& f, const QDate& elsoNap) {
    UzemanyagarakEngedelyek e;
    e.alap = StandardRules(f); // requiredFilled: both days
    const FuelPriceInputs in = FuelPriceInputsFor(elsoNap);
    e.napok = e.mindig = f.hasRow;
    e.en91Ab98 = f.hasRow && in.en91Ab98;
    e.keverek = f.hasRow && in.keverek;
    return e;
}

// The calendar screen: Print only while no row is pending; Save needs the date.
inline StandardEnabling NaptarSzabalyok(const ScreenFacts& f) {
    StandardEnabling e = StandardRules(f); // requiredFilled: the date editor has text
    e.nyomtat = f.hasRow && !f.editing();
    return e;
}

// The company lists (drivers, destinations, stations): New needs a company; the company button needs one
// too and waits while the vehicles table (not the screen's own) is being edited or inserted.
struct CegListaEngedelyek {
    StandardEnabling alap;
    bool cegGomb = false;
};

inline CegListaEngedelyek CegListaSzabalyok(const ScreenFacts& f, bool vehicleEditing) {
    CegListaEngedelyek e;
    e.alap = StandardRules(f); // mastersExist: a company exists
    e.cegGomb = f.mastersExist && !vehicleEditing;
    return e;
}

// The settlements screen: the common rules; the name and the county whenever there is a row.
inline StandardEnabling TelepulesekSzabalyok(const ScreenFacts& f) {
    ScreenFacts own = f;
    own.mastersExist = true; // a settlement belongs to nothing
    return StandardRules(own);
}

// The refuelling screen: the company, vehicle, year and month while no row is pending; New once the company
// has a vehicle; Save with a date, litres and an amount; the month prints whenever a vehicle is chosen.
struct TankolasokEngedelyek {
    StandardEnabling alap;
    bool valasztok = false;
};

inline TankolasokEngedelyek TankolasokSzabalyok(bool companyExists, const ScreenFacts& f) {
    TankolasokEngedelyek e;
    e.alap = StandardRules(f); // mastersExist: the company has a vehicle
    e.valasztok = companyExists && !f.editing();
    e.alap.nyomtat = f.mastersExist && !f.editing();
    return e;
}
