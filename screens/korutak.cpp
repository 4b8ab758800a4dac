/*
 * Builds the round-trips screen. The upper grid lists round-trip names from s_korutnevek, with
 * their buttons. The lower grid edits that trip's legs from s_korutak in place. A totals panel
 * sits below. idozito_esemeny gathers facts about both tables and the stored company row, lets
 * KorutakSzabalyok decide, and enables the controls from the result. Handlers wrap each data
 * action in Run, then refresh enabling or totals. The data-module connection, made through the
 * I_korutak_kepernyo interface, is created last and released first.
 */
#include "screens/korutak.h"

#include "controls/TlfcButton.h"
#include "controls/TlfcLabel.h"
#include "controls/TlfcPanel.h"
#include "controls/TlfcwwDBComboBox.h"
#include "controls/TlfcwwDBGrid.h"
#include "controls/TlfcwwDBGridModel.h"
#include "controls/TlfcwwDBLookupCombo.h"
#include "datastore/adat_rutinok.h"
#include "datastore/adatmodul.h"
#include "screens/cella_szerkesztok.h"
#include "screens/osszegzes.h"
#include "services/lfcDialogs.h"
#include "services/nyelv_rutinok.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>

namespace {
// Message number asked as a question before a whole round trip is deleted.
constexpr int kKerdesKorutTorles = 10412;
// Message number asked as a question before a single leg is deleted.
constexpr int kKerdesLabTorles = 40014;
constexpr int kPresetKorutak = 65; // all companies, round trips
} // namespace

T_korutak::T_korutak(T_adatmodul& dm_, QWidget* parent)
    : T_torzs_kepernyo(dm_, QStringLiteral("_korutak"), 10400, parent) {
    addCompanyButton(0);
    // The round trips with their buttons to the right.
    auto* nevek_ = new TlfcLabel(hatter);
    nevek_->setObjectName(QStringLiteral("korutnevek_"));
    nevek_->SetTag(10401);
    Body()->addWidget(nevek_);
    auto* upper = new QHBoxLayout;
    lista = new TlfcwwDBGrid(hatter);
    lista->setObjectName(QStringLiteral("korutnevek"));
    lista->SetTag(10401);
    lista->SetSelected({QStringLiteral("kn_nev\t45")});
    lista->SetDataSource(&dm.s_korutnevek);
    lista->SetShowTitles(false);
    lista->setFixedHeight(110);
    upper->addWidget(lista, 1);
    auto* buttons = new QGridLayout;
    auto button = [this](const char* name, int tag) { return ScreenButton(hatter, name, tag); };
    korutnevek_uj = button("korutnevek_uj", 10402);
    korutnevek_ment = button("korutnevek_ment", 10403);
    korutnevek_torol = button("korutnevek_torol", 10404);
    korutnevek_masol = button("korutnevek_masol", 10405);
    korutnevek_nyomtat = button("korutnevek_nyomtat", 10407);
    buttons->addWidget(korutnevek_uj, 0, 0);
    buttons->addWidget(korutnevek_ment, 1, 0);
    buttons->addWidget(korutnevek_torol, 2, 0);
    buttons->addWidget(korutnevek_masol, 0, 1);
    buttons->addWidget(korutnevek_nyomtat, 2, 1);
    buttons->setRowStretch(3, 1);
    upper->addLayout(buttons);
    Body()->addLayout(upper);

    // The legs, edited in place.
    auto* labak_ = new TlfcLabel(hatter);
    labak_->setObjectName(QStringLiteral("korutak_"));
    labak_->SetTag(10408);
    Body()->addWidget(labak_);
    korutak = new TlfcwwDBGrid(hatter);
    korutak->setObjectName(QStringLiteral("korutak"));
    korutak->SetTag(10408);
    korutak->SetSelected({QStringLiteral("k_oda_vissza\t3"), QStringLiteral("k_honnan\t12"),
                          QStringLiteral("k_hova\t12"), QStringLiteral("k_cel\t15"), QStringLiteral("k_tavolsag\t10"),
                          QStringLiteral("k_szorzo\t5"), QStringLiteral("k_megjegyzes\t33")});
    korutak->SetDataSource(&dm.s_korutak);
    korutak->SetShowTitles(true);
    // One settlement editor serves both the from and to columns.
    auto* place = SettlementLookup(dm);
    place->setObjectName(QStringLiteral("k_honnan"));
    korutak->SetColumnControl(QStringLiteral("k_honnan"), place);
    korutak->SetColumnControl(QStringLiteral("k_hova"), place);
    auto* cel = DestinationLookup(dm);
    cel->setObjectName(QStringLiteral("k_cel"));
    korutak->SetColumnControl(QStringLiteral("k_cel"), cel);
    auto* szorzo = SurchargeCombo();
    szorzo->setObjectName(QStringLiteral("k_szorzo"));
    korutak->SetColumnControl(QStringLiteral("k_szorzo"), szorzo);
    Body()->addWidget(korutak, 1);

    auto* legButtons = new QHBoxLayout;
    korutak_uj = button("korutak_uj", 10409);
    korutak_ment = button("korutak_ment", 10410);
    korutak_torol = button("korutak_torol", 10411);
    legButtons->addWidget(korutak_uj);
    legButtons->addWidget(korutak_ment);
    legButtons->addWidget(korutak_torol);
    legButtons->addStretch(1);
    Body()->addLayout(legButtons);
    addSeparator(QStringLiteral("v1"));
    osszegzes = new T_osszegzes(hatter);
    Body()->addWidget(osszegzes);

    connect(korutnevek_uj, &TlfcButton::OnClick, this, &T_korutak::korutnevek_ujClick);
    connect(korutnevek_ment, &TlfcButton::OnClick, this, &T_korutak::korutnevek_mentClick);
    connect(korutnevek_torol, &TlfcButton::OnClick, this, &T_korutak::korutnevek_torolClick);
    connect(korutnevek_masol, &TlfcButton::OnClick, this, &T_korutak::korutnevek_masolClick);
    connect(korutnevek_nyomtat, &TlfcButton::OnClick, this, &T_korutak::korutnevek_nyomtatClick);
    connect(korutak_uj, &TlfcButton::OnClick, this, &T_korutak::korutak_ujClick);
    connect(korutak_ment, &TlfcButton::OnClick, this, &T_korutak::korutak_mentClick);
    connect(korutak_torol, &TlfcButton::OnClick, this, &T_korutak::korutak_torolClick);
    setFocusProxy(lista);
    // Built after every widget, so any call the data module makes through the screen's interface
    // finds them in place.
    kapcsolat_ = std::make_unique<T_adatmodul_kapcsolat>(dm, static_cast<I_korutak_kepernyo*>(this));
}

// The connection is dropped at the start of destruction, while every member is still intact.
T_korutak::~T_korutak() { kapcsolat_.reset(); }

QString T_korutak::Osszeg(int which) const { return osszegzes->Text(which); }

// On showing: translate the leg grid's titles, apply colours, set the company caption, recompute
// totals, then set enabling from the new state.
void T_korutak::ablak_megjelenese() {
    TranslateGridTitles(korutak->Model());
    osszegzes->ApplyColours();
    SetCompanyCaption();
    OsszesitesFrissitese();
    idozito_esemeny();
}

// Totals stay zero unless a round trip is current and the legs table is open; they are computed
// for today's year and month.
void T_korutak::OsszesitesFrissitese() {
    float distance = 0, fuel = 0, cost = 0;
    const QDate today = QDate::currentDate();
    if (HasRow(dm.a_korutnevek) && dm.a_korutak.isActive())
        Run([&] { MonthlyTotals(dm, today.year(), today.month(), true, distance, fuel, cost); });
    osszegzes->SetTotals(distance, fuel, cost);
}

void T_korutak::idozito_esemeny() {
    ScreenFacts nevek, labak;
    nevek.hasRow = HasRow(dm.a_korutnevek);
    nevek.state = dm.a_korutnevek.state();
    labak.hasRow = HasRow(dm.a_korutak);
    labak.state = dm.a_korutak.state();
    // One flag, masolNyomtatLabUj, drives copy, print and new leg alike; cegUj drives both the
    // company button and new round trip.
    const KorutakEngedelyek e = KorutakSzabalyok(StoredRow(dm.a_cegek), nevek, labak);
    c_nev->setEnabled(e.cegUj);
    korutnevek_uj->setEnabled(e.cegUj);
    lista->setEnabled(e.lista);
    korutnevek_ment->setEnabled(e.ment);
    korutnevek_torol->setEnabled(e.torol);
    korutnevek_masol->setEnabled(e.masolNyomtatLabUj);
    korutnevek_nyomtat->setEnabled(e.masolNyomtatLabUj);
    korutak_uj->setEnabled(e.masolNyomtatLabUj);
    korutak->setEnabled(e.labak);
    korutak_ment->setEnabled(e.labMent);
    korutak_torol->setEnabled(e.labTorol);
}

// Appends a round trip stamped with the current company's c_adoszam and a vehicle of that company;
// when Run reports failure, enabling and focus are left as they were.
void T_korutak::korutnevek_ujClick() {
    db::Table& n = dm.a_korutnevek;
    if (!StoredRow(dm.a_cegek)) return; // an accelerator may come before the enabling has caught up
    if (!Run([&] {
            n.append();
            n.setValue("kn_c_adoszam", dm.a_cegek.value("c_adoszam"));
            n.setValue("kn_g_rendszam", VehicleOfCurrentCompany(dm));
        }))
        return;
    idozito_esemeny();
    lista->setFocus();
}

void T_korutak::korutnevek_mentClick() {
    Run([this] { dm.a_korutnevek.post(); });
    idozito_esemeny();
    // Focus moves to adding a leg, the usual next step after saving a trip.
    korutak_uj->setFocus();
}

// An unsaved new trip is only cancelled, without asking; a stored one is deleted with its legs
// after a yes answer.
void T_korutak::korutnevek_torolClick() {
    db::Table& n = dm.a_korutnevek;
    if (n.state() == db::State::Insert) {
        n.cancel();
        return;
    }
    if (!HasRow(n) || !ShowMessageNumber(kKerdesKorutTorles, TMessageKind::mkQuestion)) return;
    Run([this] { DeleteRoundTripWithLegs(dm); });
    OsszesitesFrissitese();
}

void T_korutak::korutnevek_masolClick() {
    // Totals are recomputed after copying.
    Run([this] { CopyRoundTrip(dm); });
    lista->setFocus();
    OsszesitesFrissitese();
}

void T_korutak::korutnevek_nyomtatClick() { PrintMasterData(kPresetKorutak); }

// A new leg opens on the from column, ready for typing.
void T_korutak::korutak_ujClick() {
    if (!Run([this] { dm.a_korutak.append(); })) return;
    idozito_esemeny();
    korutak->SetSelectedField(QStringLiteral("k_honnan"));
    korutak->setFocus();
}

void T_korutak::korutak_mentClick() {
    Run([this] { dm.a_korutak.post(); });
    idozito_esemeny();
    korutak_uj->setFocus();
}

// Same pattern as the trip delete; the totals are refreshed in every branch, since legs feed them.
void T_korutak::korutak_torolClick() {
    db::Table& k = dm.a_korutak;
    if (k.state() == db::State::Insert) {
        k.cancel();
    } else if (HasRow(k) && ShowMessageNumber(kKerdesLabTorles, TMessageKind::mkQuestion)) {
        Run([&k] { k.remove(); });
    }
    OsszesitesFrissitese();
}
