/*
 * Builds the question asked after a vehicle: yes or no, above a read-only grid that lists the
 * vehicles from the vehicle source in six columns.
 */
#include "wizard/varazslo_gepjarmu_uj.h"

#include "datastore/adatmodul.h"

T_varazslo_gepjarmu_uj::T_varazslo_gepjarmu_uj(T_adatmodul& dm_, QWidget* parent)
    : T_varazslo_kerdes(dm_, QStringLiteral("_varazslo_gepjarmu_uj"), 50008, VarazsloKep::JarmuKerdes, 50009,
                        10102, &dm_.s_gepjarmuvek,
                        {QStringLiteral("g_rendszam\t8"), QStringLiteral("g_fajtaja\t16"),
                         QStringLiteral("g_gyartmany\t13"), QStringLiteral("g_tipus\t41"),
                         QStringLiteral("g_hengerurtartalom\t5"), QStringLiteral("g_norma\t5")},
                        parent) {}
