#pragma once
#include "wizard/varazslo_folyamat.h"

#include <array>
#include <memory>

class QString;

class QWidget;
class T_adatmodul;
class T_varazslo_lap;

// The setup wizard: its ten pages, made once and reused, and the run from the welcome page through the
// pages the flow names until a page ends it.
class T_varazslok {
public:
    T_varazslok(T_adatmodul& dm, QWidget* parent);
    ~T_varazslok();

    void RunSetupWizard();
    T_varazslo_lap* Lap(VarazsloLap lap) const;
    T_varazslo_lap* Lap(const QString& objectName) const; // null when no page has that name

private:
    VarazsloTenyek tenyek(VarazsloLap closed) const;

    T_adatmodul& dm;
    std::array<std::unique_ptr<T_varazslo_lap>, 10> lapok;
};
