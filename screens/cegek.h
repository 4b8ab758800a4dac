#pragma once
#include "screens/torzs_kepernyo.h"

class TlfcButton;
class TlfcPanel;
class TlfcwwDBEdit;
class TlfcwwDBImage;
class TlfcwwDBLookupCombo;
class TlfcwwDBSpinEdit;

// Scales a picture file down to fit the logo's frame generously and returns it as a bitmap; empty when the
// file is not a readable picture.
QByteArray LogoBitmap(const QString& path);
// The logo buttons of the current company's row (the companies screen and the wizard's company page): load
// asks for a picture file and stores it scaled, clear empties the logo. A row being entered keeps its
// state; a stored row is saved at once.
void LoadCompanyLogo(T_adatmodul& dm);
void StoreCompanyLogo(T_adatmodul& dm, const QByteArray& bitmap);

// The companies screen (code 11): list, new, save, delete with everything the company owns, the logo.
class T_cegek : public T_torzs_kepernyo {
    Q_OBJECT
public:
    explicit T_cegek(T_adatmodul& dm, QWidget* parent = nullptr);
    void idozito_esemeny() override;

    void ujClick();
    void mentClick();
    void torolClick();
    void nyomtatClick();
    void logo_betoltClick();
    void logo_torolClick();

private:
    bool requiredFilled() const;

    TlfcwwDBEdit* c_adoszam;
    TlfcwwDBEdit* c_nev_mezo;
    TlfcwwDBSpinEdit* c_irsz;
    TlfcwwDBLookupCombo* c_telepules;
    TlfcwwDBEdit* c_utca;
    TlfcPanel* c_logo_keret;
    TlfcwwDBImage* c_logo;
    TlfcButton* logo_betolt;
    TlfcButton* logo_torol;
};
