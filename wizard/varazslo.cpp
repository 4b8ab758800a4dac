/*
 * Builds the welcome page, without a Back button and with a tall text area.
 */
#include "wizard/varazslo.h"

T_varazslo::T_varazslo(T_adatmodul& dm_, QWidget* parent)
    : T_varazslo_lap(dm_, QStringLiteral("_varazslo"), 50000, VarazsloKep::Udvozles, false, 312, parent) {}
