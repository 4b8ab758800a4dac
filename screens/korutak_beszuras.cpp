/*
 * Modal, frameless, always-on-top dialog for inserting a round trip. It offers a day combo and a
 * read-only, row-selecting grid of round-trip names from s_korutnevek. OK accepts and cancel
 * rejects. The caller fills the days through SetDays, may preselect through SelectDay, runs the
 * dialog, and reads SelectedDay.
 */
#include "screens/korutak_beszuras.h"

#include "controls/TlfcButton.h"
#include "controls/TlfcComboBox.h"
#include "controls/TlfcFormPanel.h"
#include "controls/TlfcLabel.h"
#include "controls/TlfcwwDBGrid.h"
#include "controls/lfcControls.h"
#include "datastore/adat_rutinok.h"
#include "datastore/adatmodul.h"
#include "screens/bevitelek.h"

#include <QDate>

T_korutak_beszuras::T_korutak_beszuras(T_adatmodul& dm_, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), dm(dm_) {
    setObjectName(QStringLiteral("_korutak_beszuras"));
    setModal(true);
    setFixedSize(320, 275);
    ablak = new TlfcFormPanel(this);
    ablak->setObjectName(QStringLiteral("ablak"));
    ablak->SetTag(10450);
    ablak->SetButtons(TlfcCaptionButtons(TlfcCaptionButtonKind::cbClose));
    auto label = [this](const char* name, int tag) {
        auto* l = new TlfcLabel(ablak);
        l->setObjectName(QLatin1String(name));
        l->SetTag(tag);
        return l;
    };
    label("nap_", 10451)->setGeometry(8, 26, 300, 16);
    nap = new TlfcComboBox(ablak);
    nap->setObjectName(QStringLiteral("nap"));
    nap->setGeometry(8, 43, 180, 22);
    label("korutak_", 10452)->setGeometry(8, 70, 300, 16);
    korutak = new TlfcwwDBGrid(ablak);
    korutak->setObjectName(QStringLiteral("korutak"));
    korutak->SetSelected({QStringLiteral("kn_nev\t45")});
    korutak->SetDataSource(&dm.s_korutnevek);
    korutak->SetReadOnly(true);
    korutak->SetRowSelect(true);
    korutak->SetShowTitles(false);
    hozzaad = new TlfcButton(ablak);
    hozzaad->setObjectName(QStringLiteral("hozzaad"));
    hozzaad->SetTag(10453);
    hozzaad->SetDefault(true);
    megsem = new TlfcButton(ablak);
    megsem->setObjectName(QStringLiteral("megsem"));
    megsem->SetTag(10454);
    megsem->SetCancel(true);
    connect(hozzaad, &TlfcButton::OnClick, this, &QDialog::accept);
    connect(megsem, &TlfcButton::OnClick, this, &QDialog::reject);
}

// Manual layout: at 320x275 the grid spans 8,87 to 304x148, and both 146-wide buttons sit at y
// 242, one per corner.
void T_korutak_beszuras::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    ablak->setGeometry(rect());
    korutak->setGeometry(8, 87, width() - 16, height() - 87 - 40);
    hozzaad->setGeometry(8, height() - 33, 146, 25);
    megsem->setGeometry(width() - 154, height() - 33, 146, 25);
}

// The previous choice survives the refill only if still in range: index 30 (the 31st) becomes none
// in a 30-day month. Item i is day i+1.
void T_korutak_beszuras::SetDays(const QStringList& days, int year, int month) {
    const int selected = nap->currentIndex();
    nap->clear();
    nap->addItems(days);
    // The red is derived from the combo's selected colour so non-working days stay readable on the
    // open list.
    const QColor red = NemMunkanapSzin(ToQColor(nap->Colors().ColorSelected)); // on the open list
    for (int i = 0; i < days.size(); ++i)
        if (IsNonWorkingDay(dm, QDate(year, month, i + 1))) nap->setItemData(i, red, Qt::ForegroundRole);
    nap->setCurrentIndex(selected < days.size() ? selected : -1);
}

void T_korutak_beszuras::SelectDay(int index) { nap->setCurrentIndex(index < nap->count() ? index : -1); }

int T_korutak_beszuras::SelectedDay() const { return nap->currentIndex(); }

// A day index of -1 turns into the first day here, if there are any days; the grid takes focus so
// a trip can be picked at once.
void T_korutak_beszuras::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (nap->currentIndex() < 0 && nap->count() > 0) nap->setCurrentIndex(0);
    korutak->setFocus();
}
