/*
 * Sets up the destination question page as a T_varazslo_kerdes that lists four s_uticelok columns,
 * each given as a field name, a tab and a number.
 */
#include "wizard/varazslo_uticel_uj.h"

#include "datastore/adatmodul.h"

// The object name has to stay unique, because T_varazslok::Lap finds pages by it.
T_varazslo_uticel_uj::T_varazslo_uticel_uj(T_adatmodul& dm_, QWidget* parent)
    : T_varazslo_kerdes(dm_, QStringLiteral("_varazslo_uticel_uj"), 50013, VarazsloKep::UticelKerdes, 50014,
                        10302, &dm_.s_uticelok,
                        {QStringLiteral("u_cel\t30"), QStringLiteral("u_irsz\t5"),
                         QStringLiteral("u_telepules\t25"), QStringLiteral("u_utca\t30")},
                        parent) {}
