/*
 * Colour-scheme screen built on the shared chooser without a flag. A click changes the scheme,
 * retitles the band, emits SchemeChanged and then recolours the band from the new scheme.
 */
#include "preferences/szinsemak.h"

#include "controls/TlfcListBox.h"
#include "services/szin_rutinok.h"

T_szinsemak::T_szinsemak(QWidget* parent)
    : T_valaszto_kepernyo(QStringLiteral("_szinsemak"), 30200, QStringLiteral("szinsemak"), false, parent) {}

void T_szinsemak::ablak_megjelenese() {
    ApplyBandColours();
    QStringList names;
    ListColorSchemes(names);
    Fill(names, SchemeName());
    SetTitle(SchemeName());
}

void T_szinsemak::szinsemakClick() {
    QListWidgetItem* item = Lista()->currentItem();
    if (!item || !item->isSelected()) return;
    ChangeColorScheme(item->text());
    SetTitle(SchemeName());
    emit SchemeChanged();
    ApplyBandColours();
}
