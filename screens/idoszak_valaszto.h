#pragma once
#include <QObject>

class QGridLayout;
class QWidget;
class TlfcButton;
class TlfcComboBox;
class TlfcwwDBSpinEdit;

// The top row of the monthly screens (the register, the refuellings): the company and vehicle buttons, the
// year and the month, each under its caption, in a grid a screen may extend to the right. It starts on
// today's month, keeps the chosen month while the language replaces the month names, and says when the
// year or the month changed (a year still being typed changes nothing).
class T_idoszak_valaszto : public QObject {
    Q_OBJECT
public:
    // The captions' texts: company, vehicle, year, month (the month's text carries the month names).
    T_idoszak_valaszto(QWidget* parent, int companyTag, int vehicleTag, int yearTag, int monthTag);

    int Ev() const;
    int Ho() const { return ho_; }
    // Adds an input with its caption in the next column.
    void AddColumn(QWidget* caption, QWidget* input);
    void SetEnabled(bool enabled);

    QGridLayout* sor;
    TlfcButton* c_nev;
    TlfcButton* g_rendszam;
    TlfcwwDBSpinEdit* n_ev;
    TlfcComboBox* n_ho;

signals:
    void Changed();

private:
    int ho_ = 1;
    int columns_ = 0;
};
