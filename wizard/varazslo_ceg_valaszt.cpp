/*
 * Builds the company choice page without a Back button: a captioned grid over the company source
 * that is read-only and selects whole rows. Showing the page translates the grid titles. Focus
 * starts in the grid, so the arrow keys move the chosen row at once.
 */
#include "wizard/varazslo_ceg_valaszt.h"

#include "controls/TlfcLabel.h"
#include "controls/TlfcwwDBGrid.h"
#include "controls/TlfcwwDBGridModel.h"
#include "datastore/adatmodul.h"
#include "services/nyelv_rutinok.h"

#include <QVBoxLayout>

T_varazslo_ceg_valaszt::T_varazslo_ceg_valaszt(T_adatmodul& dm_, QWidget* parent)
    : T_varazslo_lap(dm_, QStringLiteral("_varazslo_ceg_valaszt"), 50010, VarazsloKep::CegValasztas, false,
                     90, parent) {
    // The area gets its own vertical layout, so this page never asks for the input grid.
    auto* v = new QVBoxLayout(Terulet());
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    lista_ = new TlfcLabel(Terulet());
    lista_->setObjectName(QStringLiteral("lista_"));
    lista_->SetTag(10001);
    v->addWidget(lista_);
    lista = new TlfcwwDBGrid(Terulet());
    lista->setObjectName(QStringLiteral("lista"));
    lista->SetSelected({QStringLiteral("c_adoszam\t13"), QStringLiteral("c_nev\t30"),
                        QStringLiteral("c_irsz\t6"), QStringLiteral("c_telepules\t17"),
                        QStringLiteral("c_utca\t23")});
    lista->SetDataSource(&dm.s_cegek);
    lista->SetReadOnly(true);
    lista->SetRowSelect(true);
    lista->SetShowTitles(true);
    // Stretch 1 gives the grid all the height left under its caption.
    v->addWidget(lista, 1);
}

void T_varazslo_ceg_valaszt::ablak_megjelenese() {
    TranslateGridTitles(lista->Model());
}

QWidget* T_varazslo_ceg_valaszt::KezdoFokusz() const {
    return lista;
}
