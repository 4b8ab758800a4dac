/*
 * The vehicles master-data screen, built on T_torzs_kepernyo: a company button, a grid of
 * a_gepjarmuvek, the standard buttons, and inputs bound to s_gepjarmuvek. It also has a button
 * opening a yearly-data dialog that the screen owns. idozito_esemeny applies GepjarmuvekSzabalyok
 * to all controls. Storing a new vehicle checks the plate and asks for confirmation. It then opens
 * the yearly-data dialog flagged to start that vehicle's first yearly row.
 */
#include "screens/gepjarmuvek.h"

#include "controls/TlfcButton.h"
#include "controls/TlfcLabel.h"
#include "controls/TlfcPanel.h"
#include "controls/TlfcwwDBComboBox.h"
#include "controls/TlfcwwDBEdit.h"
#include "controls/TlfcwwDBGrid.h"
#include "controls/TlfcwwDBSpinEdit.h"
#include "controls/lfcModal.h"
#include "datastore/adat_rutinok.h"
#include "datastore/adatmodul.h"
#include "screens/bevitelek.h"
#include "screens/gepjarmu_eves_adatok.h"
#include "screens/megjegyzes.h"
#include "services/lfcDialogs.h"
#include "services/nyelv_rutinok.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// The message numbers asked before storing a new vehicle and before deleting one.
constexpr int kKerdesMentes = 10115;
constexpr int kKerdesTorles = 10116;
constexpr int kFajta = 10118;
constexpr int kPresetGepjarmuvek = 13; // all companies, vehicles, yearly data

} // namespace

T_gepjarmuvek::T_gepjarmuvek(T_adatmodul& dm_, QWidget* parent)
    : T_torzs_kepernyo(dm_, QStringLiteral("_gepjarmuvek"), 10100, parent) {
    inputSource = &dm.s_gepjarmuvek;
    addCompanyButton(10101);
    addGrid(QStringLiteral("gepjarmuvek"), 10102, &dm.s_gepjarmuvek,
            {QStringLiteral("g_rendszam\t9"), QStringLiteral("g_fajtaja\t16"), QStringLiteral("g_gyartmany\t13"),
             QStringLiteral("g_tipus\t44"), QStringLiteral("g_hengerurtartalom\t5"), QStringLiteral("g_norma\t5")});
    addStandardButtons(10103, 10104, 10105, 10106);
    addSeparator(QStringLiteral("v1"));

    g_rendszam = addInput<TlfcwwDBEdit>(QStringLiteral("g_rendszam"), 10107, QStringLiteral("g_rendszam"));
    SetPlateInput(g_rendszam);
    // The kind is shown on a button, not a data input; a click opens the "_fajta" note window.
    g_fajta = new TlfcButton(hatter);
    placeInput(g_fajta, QStringLiteral("g_fajta"), 10108, 1);
    g_fajta->SetTag(kFajta); // the label (10108) names it, the button shows the kind
    g_gyartmany = addInput<TlfcwwDBEdit>(QStringLiteral("g_gyartmany"), 10109, QStringLiteral("g_gyartmany"));
    g_tipus = addInput<TlfcwwDBEdit>(QStringLiteral("g_tipus"), 10110, QStringLiteral("g_tipus"), 1);

    g_hengerurtartalom = addInput<TlfcwwDBSpinEdit>(QStringLiteral("g_hengerurtartalom"), 10111,
                                                    QStringLiteral("g_hengerurtartalom"), 0, QStringLiteral("cm3"));
    g_hengerurtartalom->SetIncrement(1);
    g_norma = addInput<TlfcwwDBSpinEdit>(QStringLiteral("g_norma"), 10112, QStringLiteral("g_norma"), 1,
                                         QStringLiteral("l/ 100 km"));
    g_norma->SetIncrement(1);
    g_norma->SetDecimal(true);
    g_uzemanyag = addInput<TlfcwwDBComboBox>(QStringLiteral("g_uzemanyag"), 10113, QStringLiteral("g_uzemanyag"), 2);
    g_uzemanyag->SetSorted(true);
    g_uzemanyag->setMaxVisibleItems(8);

    eves_adatok = new TlfcButton(hatter);
    eves_adatok->setObjectName(QStringLiteral("eves_adatok"));
    eves_adatok->SetTag(10114);
    eves_adatok->setMinimumHeight(25);
    Body()->addSpacing(4);
    Body()->addWidget(eves_adatok);

    // Created once and translated once, then reused both by the yearly-data button and by saving a
    // new vehicle.
    eves_adatok_ablak = std::make_unique<T_gepjarmu_eves_adatok>(dm, this);
    TranslateForm(eves_adatok_ablak.get());

    connect(uj, &TlfcButton::OnClick, this, &T_gepjarmuvek::ujClick);
    connect(ment, &TlfcButton::OnClick, this, &T_gepjarmuvek::mentClick);
    connect(torol, &TlfcButton::OnClick, this, &T_gepjarmuvek::torolClick);
    connect(nyomtat, &TlfcButton::OnClick, this, &T_gepjarmuvek::nyomtatClick);
    connect(eves_adatok, &TlfcButton::OnClick, this, &T_gepjarmuvek::eves_adatokClick);
    connect(g_fajta, &TlfcButton::OnClick, this, &T_gepjarmuvek::g_fajtaClick);
    setFocusProxy(lista);
}

T_gepjarmuvek::~T_gepjarmuvek() = default;

// A fuel index of -1 means none is chosen, which blocks Save.
bool T_gepjarmuvek::requiredFilled() const {
    return !g_rendszam->text().isEmpty() && !g_gyartmany->text().isEmpty() && !g_tipus->text().isEmpty() &&
           !g_hengerurtartalom->IsEmpty() && !g_norma->IsEmpty() && g_uzemanyag->currentIndex() >= 0;
}

void T_gepjarmuvek::idozito_esemeny() {
    ScreenFacts f;
    f.hasRow = HasRow(dm.a_gepjarmuvek);
    f.state = dm.a_gepjarmuvek.state();
    // New needs a stored company; a company still being inserted does not count.
    f.mastersExist = StoredRow(dm.a_cegek);
    f.requiredFilled = f.editing() && requiredFilled();
    const GepjarmuvekEngedelyek e = GepjarmuvekSzabalyok(f);
    ApplyStandard(e.alap);
    c_nev->setEnabled(e.cegGomb);
    g_rendszam->setEnabled(e.rendszam);
    for (QWidget* w : {static_cast<QWidget*>(g_fajta), static_cast<QWidget*>(g_gyartmany),
                       static_cast<QWidget*>(g_tipus), static_cast<QWidget*>(g_hengerurtartalom),
                       static_cast<QWidget*>(g_norma), static_cast<QWidget*>(g_uzemanyag)})
        w->setEnabled(f.hasRow);
    eves_adatok->setEnabled(e.evesAdatok);
}

void T_gepjarmuvek::ujClick() {
    if (!StoredRow(dm.a_cegek)) return; // an accelerator may come before the enabling has caught up
    if (!Run([this] { AppendNewVehicle(dm); })) return;
    idozito_esemeny();
    g_rendszam->setFocus();
}

void T_gepjarmuvek::mentClick() {
    db::Table& g = dm.a_gepjarmuvek;
    for (TlfcDataControl* c :
         {static_cast<TlfcDataControl*>(g_rendszam), static_cast<TlfcDataControl*>(g_gyartmany),
          static_cast<TlfcDataControl*>(g_tipus), static_cast<TlfcDataControl*>(g_hengerurtartalom),
          static_cast<TlfcDataControl*>(g_norma)})
        c->CommitPending();
    // Edits to a stored vehicle are posted directly, and a duplicate plate reports
    // kUzenetRendszamLetezik.
    if (g.state() != db::State::Insert) {
        Run([&g] { g.post(); }, kUzenetRendszamLetezik);
        return;
    }
    // A new vehicle goes through the plate check and the confirmation before posting. Only after a
    // successful post does the yearly dialog open, flagged so its first tick appends the first
    // yearly row.
    if (!NewPlateAccepted(g)) return;
    if (!ShowMessageNumber(kKerdesMentes, TMessageKind::mkQuestion)) return;
    if (!Run([&g] { g.post(); }, kUzenetRendszamLetezik)) return;
    eves_adatok_ablak->uj_sor_kezdese = true;
    RunModal(*eves_adatok_ablak);
    lista->setFocus();
}

void T_gepjarmuvek::torolClick() {
    db::Table& g = dm.a_gepjarmuvek;
    // A vehicle being inserted is discarded without a question. A stored one is removed together
    // with its yearly data, after confirmation.
    if (g.state() == db::State::Insert) {
        g.cancel();
        return;
    }
    if (!HasRow(g) || !ShowMessageNumber(kKerdesTorles, TMessageKind::mkQuestion)) return;
    Run([this] { DeleteVehicleWithYearlyData(dm); });
}

void T_gepjarmuvek::nyomtatClick() { PrintMasterData(kPresetGepjarmuvek); }

void T_gepjarmuvek::eves_adatokClick() {
    RunModal(*eves_adatok_ablak);
    lista->setFocus();
}

void T_gepjarmuvek::g_fajtaClick() { megjegyzes_megjelenitese(QStringLiteral("_fajta"), this); }
