#pragma once
#include "screens/torzs_kepernyo.h"

class TlfcwwDBDateTimePicker;
class TlfcwwDBSpinEdit;

// The fuel prices screen (code 23): the price periods by first day; which prices a period takes follows
// its first day.
class T_uzemanyagarak : public T_torzs_kepernyo {
    Q_OBJECT
public:
    explicit T_uzemanyagarak(T_adatmodul& dm, QWidget* parent = nullptr);
    void idozito_esemeny() override;

    void ujClick();
    void mentClick();
    void torolClick();
    void nyomtatClick();

protected:
    void ablak_megjelenese() override;

private:
    void addStripInput(QWidget* input, const QString& name, int tag, int row, int column);

    QGridLayout* strip_ = nullptr;
    TlfcwwDBDateTimePicker* ua_tol;
    TlfcwwDBDateTimePicker* ua_ig;
    TlfcwwDBSpinEdit* ua_EN91;
    TlfcwwDBSpinEdit* ua_ESZ95;
    TlfcwwDBSpinEdit* ua_ESZ98;
    TlfcwwDBSpinEdit* ua_AB98;
    TlfcwwDBSpinEdit* ua_gazolaj;
    TlfcwwDBSpinEdit* ua_keverek;
};
