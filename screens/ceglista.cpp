/*
 * A modal, frameless chooser dialog. Its framed panel holds a read-only, row-selecting grid over
 * the given source and one button that is both default and cancel, which accepts the dialog. The
 * child widgets are laid out again on every resize. Each time the dialog is shown, the grid titles
 * are translated and the grid takes focus. T_ceglista supplies the companies table, the tags and
 * the columns.
 */
#include "screens/ceglista.h"

#include "controls/TlfcButton.h"
#include "controls/TlfcFormPanel.h"
#include "controls/TlfcwwDBGrid.h"
#include "controls/TlfcwwDBGridModel.h"
#include "controls/lfcControls.h"
#include "datastore/adatmodul.h"
#include "services/nyelv_rutinok.h"

#include <QKeyEvent>

T_valaszto_lista::T_valaszto_lista(db::Table& table, db::DataSource* source, const QString& name, int frameTag,
                                   int buttonTag, const QStringList& columns, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), table_(table) {
    setObjectName(name);
    setModal(true);
    resize(422, 200);
    ablak = new TlfcFormPanel(this);
    ablak->setObjectName(QStringLiteral("ablak"));
    ablak->SetTag(frameTag);
    ablak->SetButtons(TlfcCaptionButtons(TlfcCaptionButtonKind::cbClose));
    lista = new TlfcwwDBGrid(ablak);
    lista->setObjectName(QStringLiteral("lista"));
    lista->SetSelected(columns);
    lista->SetDataSource(source);
    lista->SetReadOnly(true);
    lista->SetRowSelect(true);
    lista->SetShowTitles(true);
    vissza = new TlfcButton(ablak);
    vissza->setObjectName(QStringLiteral("vissza"));
    vissza->SetTag(buttonTag);
    vissza->SetDefault(true);
    vissza->SetCancel(true);
    connect(vissza, &TlfcButton::OnClick, this, &QDialog::accept);
    TranslateForm(this);
}

void T_valaszto_lista::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    ablak->setGeometry(rect());
    // The inner area loses 4 pixels at the sides and bottom and 24 at the top. With a 150-pixel
    // inner height, the grid is 121 high, and the 25-pixel button fills the last rows, leaving a
    // 4-pixel gap between them.
    const QRect inner = GetWindowInnerArea(ablak).adjusted(4, 24, -4, -4);
    vissza->setGeometry(inner.left(), inner.bottom() - 24, inner.width(), 25);
    lista->setGeometry(inner.left(), inner.top(), inner.width(), inner.height() - 29);
}

void T_valaszto_lista::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ablak_megjelenese();
}

// This is virtual and runs on every show, so subclasses can add to what happens when the list
// appears.
void T_valaszto_lista::ablak_megjelenese() {
    TranslateGridTitles(lista->Model());
    lista->setFocus();
}

T_ceglista::T_ceglista(T_adatmodul& dm, QWidget* parent)
    : T_valaszto_lista(dm.a_cegek, &dm.s_cegek, QStringLiteral("_ceglista"), 2000, 2001,
                       {QStringLiteral("c_nev\t50"), QStringLiteral("c_adoszam\t13")}, parent) {}
