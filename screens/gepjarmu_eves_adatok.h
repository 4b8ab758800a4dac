#pragma once
#include <QDialog>
#include <QTimer>

class T_adatmodul;
class TlfcButton;
class TlfcFormPanel;
class TlfcLabel;
class TlfcwwDBCheckBox;
class TlfcwwDBGrid;
class TlfcwwDBSpinEdit;

// The yearly data of the current vehicle: odometer readings, which norm applies and the extra cost per km.
// Closing is refused while a row is being edited or inserted.
class T_gepjarmu_eves_adatok : public QDialog {
    Q_OBJECT
public:
    explicit T_gepjarmu_eves_adatok(T_adatmodul& dm, QWidget* parent = nullptr);

    // Set before the window opens after a new vehicle was stored: its first tick starts a row.
    bool uj_sor_kezdese = false;

    void idozito_esemeny();
    // New from the window itself focuses the year; the register screen starts a row without focusing.
    void ujClick(bool focus = true);
    void mentClick();
    void torolClick();
    void nyomtatClick();
    void p_apeh_norma_bClick();
    QString NormaSzoveg() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void megosztasFrissitese();
    bool editing() const;
    // What the norm label was last drawn from, so the 25 ms tick redraws it only when one of them changes.
    struct NormaAlap {
        bool apeh = false;
        qint64 ev = 0, uzemanyag = 0, hengerurtartalom = 0;
        double norma = 0;
        bool operator==(const NormaAlap&) const = default;
    };
    NormaAlap normaAlap() const;
    NormaAlap utolsoNorma_{true, -1, -1, -1, -1};

    T_adatmodul& dm;
    TlfcFormPanel* ablak;
    TlfcwwDBGrid* eves_adatok;
    TlfcButton *uj, *ment, *nyomtat, *torol, *vissza;
    TlfcwwDBSpinEdit *p_ev, *p_kezdo_km, *p_zaro_km, *p_egyeb_koltseg, *p_teli_szorzo;
    TlfcwwDBCheckBox *p_apeh_norma_b, *p_egyeb_koltseg_b, *p_teli_szorzo_b;
    TlfcLabel* p_apeh_norma_b_;
    TlfcLabel* km_megosztas; // the year's odometer, business and private km
    QString megosztasKulcs_; // what the split was last computed for
    QWidget* body_;
    QTimer idozito;
};
