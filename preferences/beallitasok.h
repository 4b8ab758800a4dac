#pragma once
#include "datastore/adatmodul.h"
#include "datastore/kepernyo_kapcsolatok.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class TlfcComboBox;
class TlfcLabel;
class TlfcPanel;
class TlfcTreeView;

// The settings screen (code 31): the three trip-entry options, read by the rules while the program runs,
// and the speed of the sliding menus. Section BEALLITASOK is written when the screen goes.
class T_beallitasok : public QWidget, public I_beallitasok {
    Q_OBJECT
    Q_PROPERTY(int MenuStep READ MenuLepes NOTIFY MenuStepChanged)
public:
    explicit T_beallitasok(T_adatmodul& dm, QWidget* parent = nullptr);
    ~T_beallitasok() override;

    bool OdaVisszaAlapbol() const override;
    bool AllomasokKerdesNelkul() const override;
    bool CelokKerdesNelkul() const override;
    int MenuLepes() const;

    void lehetosegekChange();
    void egyeb_menuChange();

signals:
    void MenuStepChanged(int step);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TlfcPanel* page(const QString& name, const QString& titleName, int titleTag);
    void ablak_megjelenese();
    void ablak_halala();

    TlfcPanel* hatter;
    TlfcLabel* lehetosegek_;
    TlfcTreeView* lehetosegek;
    TlfcPanel* zetu;
    TlfcPanel* egyeb;
    QCheckBox* zetu_oda_vissza;
    QCheckBox* zetu_allomasok;
    QCheckBox* zetu_celok;
    TlfcComboBox* egyeb_menu;
    int menuIndex_ = 4;
    std::unique_ptr<T_adatmodul_kapcsolat> kapcsolat_;
};
