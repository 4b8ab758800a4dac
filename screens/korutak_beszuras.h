#pragma once
#include <QDialog>

class T_adatmodul;
class TlfcButton;
class TlfcComboBox;
class TlfcFormPanel;
class TlfcwwDBGrid;

// Chooses a round trip and the day its legs go to; OK inserts them (the register screen does it).
class T_korutak_beszuras : public QDialog {
    Q_OBJECT
public:
    explicit T_korutak_beszuras(T_adatmodul& dm, QWidget* parent = nullptr);
    // The month's days ("d. weekday"); the non-working ones of that year and month are shown in red.
    void SetDays(const QStringList& days, int year, int month);
    void SelectDay(int index); // -1: none, which showing turns into the first day
    int SelectedDay() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    T_adatmodul& dm;
    TlfcFormPanel* ablak;
    TlfcComboBox* nap;
    TlfcwwDBGrid* korutak;
    TlfcButton *hozzaad, *megsem;
};
