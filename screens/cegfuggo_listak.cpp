/*
 * Describes the drivers, destinations and stations lists as data, and runs all three through one
 * screen class, T_cegfuggo_lista. The constructor reads its description to lay out the company
 * button, the grid, the buttons and the typed inputs. It pairs postcode and settlement only when
 * both are present. The table and source are reached through member pointers into T_adatmodul. A
 * new row is tied to the current company's tax number and, when jarmuMezo is set, to the current
 * vehicle's plate. The description is held by reference, so each one lives in a function-local
 * static.
 */
#include "screens/cegfuggo_listak.h"

#include "controls/TlfcButton.h"
#include "controls/TlfcwwDBEdit.h"
#include "controls/TlfcwwDBGrid.h"
#include "controls/TlfcwwDBLookupCombo.h"
#include "controls/TlfcwwDBSpinEdit.h"
#include "datastore/adat_rutinok.h"
#include "datastore/adatmodul.h"
#include "screens/bevitelek.h"
#include "services/lfcDialogs.h"

namespace {
using F = CegfuggoListaLeiras::Fajta;
} // namespace

const CegfuggoListaLeiras& SoforokLeiras() {
    // Built once on first call and never destroyed before exit, so the reference kept in leiras
    // stays valid for every screen.
    static const CegfuggoListaLeiras l{
        .urlap = "_soforok",
        .tag = 10200,
        .cegGombTag = 0,
        .lista = "soforok",
        .listaTag = 10202,
        .oszlopok = {QStringLiteral("s_nev\t38"), QStringLiteral("s_irsz\t5"),
                     QStringLiteral("s_telepules\t20"), QStringLiteral("s_utca\t30")},
        .ujTag = 10203,
        .mentTag = 10204,
        .nyomtatTag = 10205,
        .torolTag = 10206,
        .bevitelek = {{"s_nev", 10207, F::Szoveg, 2},
                      {"s_irsz", 10208, F::Irsz, 0},
                      {"s_telepules", 10209, F::Telepules, 1},
                      {"s_utca", 10210, F::Szoveg, 2}},
        .cegMezo = "s_c_adoszam",
        .jarmuMezo = "s_g_rendszam",
        .torlesKerdes = 10211,
        .nyomtatas = 17, // all companies, drivers
        .tabla = &T_adatmodul::a_soforok,
        .forras = &T_adatmodul::s_soforok,
    };
    return l;
}

const CegfuggoListaLeiras& UticelokLeiras() {
    static const CegfuggoListaLeiras l{
        .urlap = "_uticelok",
        .tag = 10300,
        .cegGombTag = 0,
        .lista = "uticelok",
        .listaTag = 10302,
        .oszlopok = {QStringLiteral("u_cel\t33"), QStringLiteral("u_irsz\t5"),
                     QStringLiteral("u_telepules\t25"), QStringLiteral("u_utca\t30")},
        .ujTag = 10303,
        .mentTag = 10304,
        .nyomtatTag = 10305,
        .torolTag = 10306,
        .bevitelek = {{"u_cel", 10307, F::Szoveg, 2},
                      {"u_irsz", 10308, F::Irsz, 0},
                      {"u_telepules", 10309, F::Telepules, 1},
                      {"u_utca", 10310, F::Szoveg, 2}},
        .cegMezo = "u_c_adoszam",
        .jarmuMezo = "u_g_rendszam",
        .torlesKerdes = 10311,
        .nyomtatas = 33, // all companies, destinations
        .tabla = &T_adatmodul::a_uticelok,
        .forras = &T_adatmodul::s_uticelok,
    };
    return l;
}

const CegfuggoListaLeiras& AllomasokLeiras() {
    // The only input is the settlement at full width. With no postcode input, the constructor
    // pairs nothing.
    static const CegfuggoListaLeiras l{
        .urlap = "_allomasok",
        .tag = 10500,
        .cegGombTag = 10501, // its hint; the caption is the company label
        .lista = "allomasok",
        .listaTag = 10502,
        .oszlopok = {QStringLiteral("a_telepules\t95")},
        .ujTag = 10503,
        .mentTag = 10504,
        .nyomtatTag = 10505,
        .torolTag = 10506,
        .bevitelek = {{"a_telepules", 10507, F::Telepules, 2}},
        .cegMezo = "a_c_adoszam",
        .jarmuMezo = nullptr, // a station keeps no vehicle
        .torlesKerdes = 10508,
        .nyomtatas = 129, // all companies, stations
        .tabla = &T_adatmodul::a_allomasok,
        .forras = &T_adatmodul::s_allomasok,
    };
    return l;
}

T_cegfuggo_lista::T_cegfuggo_lista(T_adatmodul& dm_, const CegfuggoListaLeiras& l, QWidget* parent)
    : T_torzs_kepernyo(dm_, QLatin1String(l.urlap), l.tag, parent), leiras(l) {
    // dm.*l.forras picks this list's data source out of the data module through the member
    // pointer.
    inputSource = &(dm.*l.forras);
    addCompanyButton(l.cegGombTag);
    addGrid(QLatin1String(l.lista), l.listaTag, inputSource, l.oszlopok);
    addStandardButtons(l.ujTag, l.mentTag, l.nyomtatTag, l.torolTag);
    addSeparator(QStringLiteral("v1"));
    TlfcwwDBSpinEdit* irsz = nullptr;
    TlfcwwDBLookupCombo* telepules = nullptr;
    // Inputs are added in description order. bevitelek keeps that order, so its front is the first
    // described input, the one focused after New.
    for (const CegfuggoListaLeiras::Bevitel& b : l.bevitelek) {
        const QString name = QLatin1String(b.mezo);
        switch (b.fajta) {
        case F::Szoveg:
            bevitelek.push_back(addInput<TlfcwwDBEdit>(name, b.tag, name, b.oszlop));
            break;
        case F::Irsz: {
            irsz = addInput<TlfcwwDBSpinEdit>(name, b.tag, name, b.oszlop);
            SetPostcodeInput(irsz);
            bevitelek.push_back(irsz);
            break;
        }
        case F::Telepules: {
            telepules = addInput<TlfcwwDBLookupCombo>(name, b.tag, name, b.oszlop);
            SetSettlementInput(telepules, dm);
            bevitelek.push_back(telepules);
            break;
        }
        }
    }
    // Both pointers are set only when the description has an Irsz and a Telepules entry. A second
    // entry of either kind would replace the earlier pointer.
    if (irsz && telepules) PairPostcodeAndSettlement(irsz, telepules);

    connect(uj, &TlfcButton::OnClick, this, &T_cegfuggo_lista::ujClick);
    connect(ment, &TlfcButton::OnClick, this, &T_cegfuggo_lista::mentClick);
    connect(torol, &TlfcButton::OnClick, this, &T_cegfuggo_lista::torolClick);
    connect(nyomtat, &TlfcButton::OnClick, this, &T_cegfuggo_lista::nyomtatClick);
    setFocusProxy(lista);
}

db::Table& T_cegfuggo_lista::tabla() const {
    return dm.*leiras.tabla;
}

void T_cegfuggo_lista::idozito_esemeny() {
    ScreenFacts f;
    f.hasRow = HasRow(tabla());
    f.state = tabla().state();
    f.mastersExist = StoredRow(dm.a_cegek);
    // qobject_cast returns null unless the first input is a QLineEdit, and in that case
    // requiredFilled stays false.
    QWidget* first = bevitelek.front();
    const auto* edit = qobject_cast<QLineEdit*>(first);
    f.requiredFilled = f.editing() && edit && !edit->text().isEmpty();
    // Whether a vehicle row is being edited or inserted is passed to CegListaSzabalyok alongside
    // the screen facts.
    const db::State vehicles = dm.a_gepjarmuvek.state();
    const CegListaEngedelyek e =
        CegListaSzabalyok(f, vehicles == db::State::Edit || vehicles == db::State::Insert);
    ApplyStandard(e.alap);
    c_nev->setEnabled(e.cegGomb);
    for (QWidget* w : bevitelek)
        w->setEnabled(e.alap.inputs);
}

void T_cegfuggo_lista::ujClick() {
    if (!StoredRow(dm.a_cegek)) return; // an accelerator may come before the enabling has caught up
    db::Table& t = tabla();
    // Append and both setValue calls run inside one Run, so a failure in any of them leaves ok
    // false and skips the refresh and focus.
    const bool ok = Run([&] {
        t.append();
        // The new row takes the current company's tax number, which ties it to that company.
        t.setValue(QLatin1String(leiras.cegMezo), dm.a_cegek.value(QStringLiteral("c_adoszam")));
        if (leiras.jarmuMezo) t.setValue(QLatin1String(leiras.jarmuMezo), VehicleOfCurrentCompany(dm));
    });
    if (!ok) return;
    idozito_esemeny();
    bevitelek.front()->setFocus();
}

void T_cegfuggo_lista::mentClick() {
    // Typed text is written into the fields before posting; otherwise post would store the older
    // values.
    CommitInputs(bevitelek);
    db::Table& t = tabla();
    Run([&t] { t.post(); });
}

void T_cegfuggo_lista::torolClick() {
    db::Table& t = tabla();
    // A row being inserted is cancelled without the delete question.
    if (t.state() == db::State::Insert) {
        t.cancel();
        return;
    }
    if (!HasRow(t) || !ShowMessageNumber(leiras.torlesKerdes, TMessageKind::mkQuestion)) return;
    Run([&t] { t.remove(); });
}

void T_cegfuggo_lista::nyomtatClick() {
    PrintMasterData(leiras.nyomtatas);
}
