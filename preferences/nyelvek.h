#pragma once
#include "preferences/valaszto_kepernyo.h"

// The language screen (code 32): choosing a language loads it at once; the main window then translates
// what stands on the screens.
class T_nyelvek : public T_valaszto_kepernyo {
    Q_OBJECT
public:
    explicit T_nyelvek(QWidget* parent = nullptr);
    void nyelvekClick();
    bool HasFlag() const;

signals:
    void LanguageChanged();

protected:
    void ablak_megjelenese() override;
    void Clicked() override { nyelvekClick(); }

private:
    void Refresh();
};
