/*
 * Builds the vehicle entry page. Its vehicle inputs are bound to the vehicle source, and the
 * inputs for this year's first yearly row (start odometer, official norm choice, extra cost) are
 * not bound. Showing the page resets the unbound inputs and appends a vehicle. Each timer tick
 * grades the required inputs, enables the extra cost only while its box is ticked and keeps the
 * norm label current. Next commits, drops a vehicle with no plate, lets NewPlateAccepted refuse,
 * then stores the vehicle and its yearly row in one Run call. Back and Cancel cancel an insert
 * that was not posted.
 */
#include "wizard/varazslo_gepjarmu.h"

#include "controls/TlfcButton.h"
#include "controls/TlfcLabel.h"
#include "controls/TlfcwwDBComboBox.h"
#include "controls/TlfcwwDBEdit.h"
#include "controls/TlfcwwDBSpinEdit.h"
#include "datastore/adat_rutinok.h"
#include "datastore/adatmodul.h"
#include "datastore/szamformatum.h"
#include "screens/bevitelek.h"
#include "screens/megjegyzes.h"
#include "services/lfcDialogs.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>

namespace {
constexpr int kFajta = 10118;
} // namespace

T_varazslo_gepjarmu::T_varazslo_gepjarmu(T_adatmodul& dm_, QWidget* parent)
    : T_varazslo_lap(dm_, QStringLiteral("_varazslo_gepjarmu"), 50008, VarazsloKep::Jarmu, true, 125,
                     parent) {
    auto bound = [this](auto* c, const char* field) {
        c->SetDataSource(&dm.s_gepjarmuvek);
        c->SetDataField(QLatin1String(field));
        return c;
    };
    g_rendszam = bound(new TlfcwwDBEdit, "g_rendszam");
    SetPlateInput(g_rendszam);
    Helyez(g_rendszam, QStringLiteral("g_rendszam"), 10107, 0, 0);
    // The kind is not bound to a field: clicking the button calls megjegyzes_megjelenitese with
    // _fajta.
    g_fajta = new TlfcButton;
    Helyez(g_fajta, QStringLiteral("g_fajta"), 10108, 0, 1);
    g_fajta->SetTag(kFajta); // the label (10108) names it, the button shows the kind
    g_gyartmany = bound(new TlfcwwDBEdit, "g_gyartmany");
    Helyez(g_gyartmany, QStringLiteral("g_gyartmany"), 10109, 1, 0);
    g_tipus = bound(new TlfcwwDBEdit, "g_tipus");
    Helyez(g_tipus, QStringLiteral("g_tipus"), 10110, 1, 1);
    g_hengerurtartalom = bound(new TlfcwwDBSpinEdit, "g_hengerurtartalom");
    g_hengerurtartalom->SetIncrement(1);
    Helyez(g_hengerurtartalom, QStringLiteral("g_hengerurtartalom"), 10111, 2, 0, 1, QStringLiteral("cm3"));
    g_norma = bound(new TlfcwwDBSpinEdit, "g_norma");
    g_norma->SetIncrement(1);
    // Only the norm takes decimals; the cylinder capacity stays a whole number.
    g_norma->SetDecimal(true);
    Helyez(g_norma, QStringLiteral("g_norma"), 10112, 2, 1, 1, QStringLiteral("l/ 100 km"));
    g_uzemanyag = bound(new TlfcwwDBComboBox, "g_uzemanyag");
    g_uzemanyag->SetSorted(true);
    g_uzemanyag->setMaxVisibleItems(8);
    Helyez(g_uzemanyag, QStringLiteral("g_uzemanyag"), 10113, 3, 0, 2);

    // The first yearly row: not bound, stored with the vehicle.
    p_kezdo_km = new TlfcwwDBSpinEdit;
    // The range allows 0, but the status line marks 0 as Nulla, so Next waits for a value other
    // than 0.
    p_kezdo_km->SetIncrement(1);
    p_kezdo_km->SetMinValue(0);
    p_kezdo_km->SetMaxValue(9999999);
    Helyez(p_kezdo_km, QStringLiteral("p_kezdo_km"), 10157, 4, 0);
    // The label beside this box shows the computed norm text, which is set in code rather than
    // from a fixed caption.
    p_apeh_norma_b = new QCheckBox(Terulet());
    p_apeh_norma_b->setObjectName(QStringLiteral("p_apeh_norma_b"));
    p_apeh_norma_b->setProperty("Tag", 10159);
    p_apeh_norma_b_ = new TlfcLabel(Terulet());
    p_apeh_norma_b_->setObjectName(QStringLiteral("p_apeh_norma_b_"));
    Racs()->addWidget(p_apeh_norma_b, 5, 0);
    Racs()->addWidget(p_apeh_norma_b_, 5, 1, 1, 3);
    p_egyeb_koltseg_b = new QCheckBox(Terulet());
    p_egyeb_koltseg_b->setObjectName(QStringLiteral("p_egyeb_koltseg_b"));
    p_egyeb_koltseg_b->setProperty("Tag", 10160);
    p_egyeb_koltseg = new TlfcwwDBSpinEdit(Terulet());
    p_egyeb_koltseg->setObjectName(QStringLiteral("p_egyeb_koltseg"));
    p_egyeb_koltseg->setProperty("Tag", 10160);
    p_egyeb_koltseg->SetDecimal(true);
    p_egyeb_koltseg->SetIncrement(1);
    p_egyeb_koltseg->setMinimumHeight(21);
    auto* ftkm = new TlfcLabel(QStringLiteral("Ft / km"), Terulet());
    ftkm->setObjectName(QStringLiteral("p_egyeb_koltseg_egyseg"));
    auto* cost = new QHBoxLayout;
    cost->setSpacing(6);
    cost->addWidget(p_egyeb_koltseg, 1);
    cost->addWidget(ftkm);
    Racs()->addWidget(p_egyeb_koltseg_b, 6, 0);
    Racs()->addLayout(cost, 6, 1);
    Racs()->setRowStretch(7, 1);

    connect(g_fajta, &TlfcButton::OnClick, this,
            [this] { megjegyzes_megjelenitese(QStringLiteral("_fajta"), this); });
    // Toggling refreshes the label at once instead of on the next timer tick.
    connect(p_apeh_norma_b, &QCheckBox::toggled, this, [this] { p_apeh_norma_b_->setText(NormaSzoveg()); });
}

QString T_varazslo_gepjarmu::NormaSzoveg() const {
    QString norm;
    if (p_apeh_norma_b->isChecked()) {
        // The official norm is computed from the fuel stored in the row, the typed capacity and
        // this year's norm day, while the own norm is the typed value. A missing input shows "?",
        // e.g. with the box ticked and no capacity typed, the label reads "? l/ 100 km".
        norm = g_hengerurtartalom->text().trimmed().isEmpty()
                   ? QStringLiteral("?")
                   : NormText(OfficialNorm(int(dm.a_gepjarmuvek.asInteger("g_uzemanyag")),
                                           int(g_hengerurtartalom->Value()),
                                           OfficialNormDay(QDate::currentDate().year())));
    } else {
        norm = g_norma->IsEmpty() ? QStringLiteral("?") : NormText(g_norma->Value());
    }
    return norm + QStringLiteral(" l/ 100 km");
}

void T_varazslo_gepjarmu::ablak_megjelenese() {
    // The unbound inputs keep their values between showings, so each showing resets them: odometer
    // 0, both boxes ticked and an extra cost of 3.
    p_kezdo_km->SetValue(0);
    p_apeh_norma_b->setChecked(true);
    p_egyeb_koltseg_b->setChecked(true);
    p_egyeb_koltseg->SetValue(3);
    // Run catches a failing append and shows it, so the show event does not throw.
    Run([this] { AppendNewVehicle(dm); });
}

QWidget* T_varazslo_gepjarmu::KezdoFokusz() const {
    return g_rendszam;
}

void T_varazslo_gepjarmu::idozito_esemeny() {
    auto filled = [](bool yes) { return yes ? Kitoltes::Kesz : Kitoltes::Ures; };
    // The fuel counts as done once any item is chosen (index 0 or higher), and the odometer must
    // not be 0.
    Kitoltve({{g_rendszam, filled(!g_rendszam->text().isEmpty())},
              {g_gyartmany, filled(!g_gyartmany->text().isEmpty())},
              {g_tipus, filled(!g_tipus->text().isEmpty())},
              {g_hengerurtartalom, filled(!g_hengerurtartalom->IsEmpty())},
              {g_norma, filled(!g_norma->IsEmpty())},
              {g_uzemanyag, filled(g_uzemanyag->currentIndex() >= 0)},
              {p_kezdo_km, p_kezdo_km->Value() != 0 ? Kitoltes::Kesz : Kitoltes::Nulla}});
    p_egyeb_koltseg->setEnabled(p_egyeb_koltseg_b->isChecked());
    const QString norm = NormaSzoveg(); // follows the capacity, the fuel and the own norm as they are typed
    if (p_apeh_norma_b_->text() != norm) p_apeh_norma_b_->setText(norm);
}

void T_varazslo_gepjarmu::commitInputs() {
    // The pending text is written first, so the reads in elore_lepes see what is on screen.
    for (TlfcDataControl* c :
         {static_cast<TlfcDataControl*>(g_rendszam), static_cast<TlfcDataControl*>(g_gyartmany),
          static_cast<TlfcDataControl*>(g_tipus), static_cast<TlfcDataControl*>(g_hengerurtartalom),
          static_cast<TlfcDataControl*>(g_norma), static_cast<TlfcDataControl*>(p_kezdo_km),
          static_cast<TlfcDataControl*>(p_egyeb_koltseg)})
        c->CommitPending();
}

bool T_varazslo_gepjarmu::elore_lepes() {
    commitInputs();
    db::Table& g = dm.a_gepjarmuvek;
    // With no insert under way there is nothing to store, and Next goes on.
    if (g.state() != db::State::Insert) return true;
    // An empty plate drops the new vehicle and lets the wizard go on without one.
    if (g.asString("g_rendszam").isEmpty()) {
        discard();
        return true;
    }
    // A refused plate keeps the page open.
    if (!NewPlateAccepted(g)) return false;
    // The yearly row takes the current calendar year and the unbound inputs as they stand.
    FirstYearValues v;
    v.ev = QDate::currentDate().year();
    v.kezdoKm = int(p_kezdo_km->Value());
    v.apehNorma = p_apeh_norma_b->isChecked();
    v.egyebKoltsegB = p_egyeb_koltseg_b->isChecked();
    v.egyebKoltseg = p_egyeb_koltseg->Value();
    // When storing fails, Run shows the error with kUzenetRendszamLetezik and returns false, which
    // keeps the page open.
    return Run([&] { StoreVehicleWithFirstYear(dm, v); }, kUzenetRendszamLetezik);
}

void T_varazslo_gepjarmu::discard() {
    // Only an insert that was not posted is cancelled, so a stored vehicle stays.
    if (dm.a_gepjarmuvek.state() == db::State::Insert) dm.a_gepjarmuvek.cancel();
}

void T_varazslo_gepjarmu::vissza_lepes() {
    discard();
}
void T_varazslo_gepjarmu::megsem_lepes() {
    discard();
}
