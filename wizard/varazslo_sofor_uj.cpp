/*
 * Sets up the driver question page as a T_varazslo_kerdes that lists four s_soforok columns, each
 * given as a field name, a tab and a number.
 */
#include "wizard/varazslo_sofor_uj.h"

#include "datastore/adatmodul.h"

// The object name has to stay unique, because T_varazslok::Lap finds pages by it.
T_varazslo_sofor_uj::T_varazslo_sofor_uj(T_adatmodul& dm_, QWidget* parent)
    : T_varazslo_kerdes(dm_, QStringLiteral("_varazslo_sofor_uj"), 50011, VarazsloKep::SoforKerdes, 50012,
                        10202, &dm_.s_soforok,
                        {QStringLiteral("s_nev\t35"), QStringLiteral("s_irsz\t5"),
                         QStringLiteral("s_telepules\t20"), QStringLiteral("s_utca\t30")},
                        parent) {}
