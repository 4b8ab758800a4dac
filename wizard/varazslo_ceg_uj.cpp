/*
 * Builds the question asked after a company: yes or no, above a read-only grid that lists the
 * companies in five columns.
 */
#include "wizard/varazslo_ceg_uj.h"

#include "datastore/adatmodul.h"

T_varazslo_ceg_uj::T_varazslo_ceg_uj(T_adatmodul& dm_, QWidget* parent)
    : T_varazslo_kerdes(
          dm_, QStringLiteral("_varazslo_ceg_uj"), 50004, VarazsloKep::CegKerdes, 50005, 10001, &dm_.s_cegek,
          {QStringLiteral("c_adoszam\t13"), QStringLiteral("c_nev\t30"), QStringLiteral("c_irsz\t6"),
           QStringLiteral("c_telepules\t17"), QStringLiteral("c_utca\t23")},
          parent) {}
