#pragma once
#include "preferences/valaszto_kepernyo.h"

// The colour-scheme screen (code 33): choosing a scheme stores it, loads it and recolours every screen at
// once; the main window re-applies its menu and footer colours.
class T_szinsemak : public T_valaszto_kepernyo {
    Q_OBJECT
public:
    explicit T_szinsemak(QWidget* parent = nullptr);
    void szinsemakClick();

signals:
    void SchemeChanged();

protected:
    void ablak_megjelenese() override;
    void Clicked() override { szinsemakClick(); }
};
