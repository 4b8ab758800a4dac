#pragma once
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
