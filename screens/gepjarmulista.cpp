/*
 * The vehicle chooser is a T_valaszto_lista over a_gepjarmuvek showing plate, kind, make and type,
 * centred on the desktop and kept on top.
 */
#include "screens/gepjarmulista.h"
#include "controls/lfcModal.h"

#include "datastore/adatmodul.h"

T_gepjarmulista::T_gepjarmulista(T_adatmodul& dm, QWidget* parent)
    : T_valaszto_lista(dm.a_gepjarmuvek, &dm.s_gepjarmuvek, QStringLiteral("_gepjarmulista"), 2050, 2051,
                       {QStringLiteral("g_rendszam\t9"), QStringLiteral("g_fajtaja\t15"),
                        QStringLiteral("g_gyartmany\t15"), QStringLiteral("g_tipus\t23")},
                       parent) {
    setWindowFlag(Qt::WindowStaysOnTopHint);
    CentreOnDesktop(*this);
}
