#pragma once
#include "screens/torzs_kepernyo.h"

#include <QDate>

class TlfcYearCalendar;
class TlfcwwDBComboBox;
class TlfcwwDBDateTimePicker;
class TlfcwwDBSpinEdit;

// The calendar of non-working days (code 26): one year's days in a list edited in place and marked on the
// year calendar under it; a year without rows is filled with its weekends and public holidays when chosen.
class T_naptar : public T_torzs_kepernyo {
    Q_OBJECT
public:
    explicit T_naptar(T_adatmodul& dm, QWidget* parent = nullptr);
    ~T_naptar() override;
    void idozito_esemeny() override;

    int Ev() const { return ev_; }

    void na_evChange();
    void ujClick();
    void mentClick();
    void torolClick();
    void nyomtatClick();
    void a_naptarAfterScroll();
    void naptarChange(const QDate& date);

protected:
    void ablak_megjelenese() override;

private:
    void reopenYear();
    void rebuildMarks();

    TlfcwwDBSpinEdit* na_ev;
    TlfcwwDBDateTimePicker* na_datum;
    TlfcwwDBComboBox* na_tipus;
    TlfcYearCalendar* naptar;
    int ev_ = 0;
    bool rebuilding_ = false;
};
