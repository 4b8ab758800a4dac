#pragma once

// What the data module's trip-entry rules read from screens. The screens implement these and register
// themselves with the data module when they are created; tests supply their own.

// The register screen: its chosen year and month, and its totals bar.
class I_nyilvantartas_kepernyo {
public:
    virtual ~I_nyilvantartas_kepernyo() = default;
    virtual int Ev() const = 0;
    virtual int Ho() const = 0;
    virtual void OsszesitesFrissitese() = 0;
};

// The round-trip screen's totals.
class I_korutak_kepernyo {
public:
    virtual ~I_korutak_kepernyo() = default;
    virtual void OsszesitesFrissitese() = 0;
};

// The three trip-entry options of the settings screen, read at the moment they are needed.
class I_beallitasok {
public:
    virtual ~I_beallitasok() = default;
    virtual bool OdaVisszaAlapbol() const = 0;      // zetu_oda_vissza
    virtual bool AllomasokKerdesNelkul() const = 0; // zetu_allomasok
    virtual bool CelokKerdesNelkul() const = 0;     // zetu_celok
};
