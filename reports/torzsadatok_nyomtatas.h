#pragma once
#include "datastore/nyomtatvanyok.h"

#include <QDialog>
#include <QTimer>

class QCheckBox;
class QRadioButton;
class T_adatmodul;
class TlfcButton;
class TlfcFormPanel;

// The master-data print window: all companies or the current one (chosen with the company chooser), and
// which lists to include. The screens' Print buttons open it with a preset (torzsadatok_nyomtatasa).
// Created once and reused; the choices stay as last set.
class T_torzsadatok_nyomtatas : public QDialog {
    Q_OBJECT
public:
    explicit T_torzsadatok_nyomtatas(T_adatmodul& dm, QWidget* parent = nullptr);

    // Sets the choices by the bit set (bit 0 all companies, bit 1 the current one, bits 2-7 the lists)
    // and shows the window modally.
    int torzsadatok_nyomtatasa(int bits);
    TorzsadatokValasztas Valasztas() const;
    void SetValasztas(const TorzsadatokValasztas& v);
    // The two enabling rules: the company button with the current company, the yearly data with vehicles.
    void idozito_esemeny();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void c_nevClick();
    void mindClick(bool on);
    void Futtatas(bool preview);

    T_adatmodul& dm;
    TlfcFormPanel* ablak;
    QRadioButton* osszes;
    QRadioButton* aktualis;
    TlfcButton* c_nev;
    QCheckBox* gepjarmuvek;
    QCheckBox* parameterek;
    QCheckBox* soforok;
    QCheckBox* uticelok;
    QCheckBox* korutak;
    QCheckBox* allomasok;
    TlfcButton* mind;
    TlfcButton* torol;
    TlfcButton* nyomtatasikep;
    TlfcButton* nyomtatas;
    TlfcButton* vissza;
    QTimer idozito;
};
