#pragma once
#include <QDate>

// The years the programs work with, one range for all: the register's and the calendar's year boxes, the
// yearly vehicle data, the printouts, the imports and the command line's years. A row dated outside it
// could never be shown again, so nothing outside it is accepted.
namespace evek {

inline constexpr int ELSO_EV = 1990;
inline int UtolsoEv() {
    return QDate::currentDate().year();
}
inline bool ErvenyesEv(int ev) {
    return ev >= ELSO_EV && ev <= UtolsoEv();
}

} // namespace evek
