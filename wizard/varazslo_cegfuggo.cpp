/*
 * Builds a driver or destination entry page from a list description. Each described input is made,
 * bound to the described source and laid out in a two-column grid, and a postcode input is paired
 * with a settlement input when both exist. Showing the page appends a row carrying the current
 * company's tax number and, where described, the current vehicle's plate. Each timer tick marks
 * every input done or empty. Next commits and posts, Back cancels the insert, and Cancel posts
 * only when the first input has text.
 */
#include "wizard/varazslo_cegfuggo.h"

#include "controls/TlfcButton.h"
#include "controls/TlfcwwDBEdit.h"
#include "controls/TlfcwwDBLookupCombo.h"
#include "controls/TlfcwwDBSpinEdit.h"
#include "datastore/adatmodul.h"
#include "screens/bevitelek.h"
#include "screens/cegfuggo_listak.h"
#include "screens/engedelyezes.h"

#include <QGridLayout>
#include <QLineEdit>

namespace {
using F = CegfuggoListaLeiras::Fajta;

// A spin edit reports emptiness through IsEmpty and a line edit through its text. Any other widget
// is read through its currentText property, which gives an empty string when the widget has none.
QString textOf(QWidget* w) {
    if (auto* spin = qobject_cast<TlfcwwDBSpinEdit*>(w)) return spin->IsEmpty() ? QString() : spin->text();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
    return w->property("currentText").toString();
}
} // namespace

T_varazslo_cegfuggo::T_varazslo_cegfuggo(T_adatmodul& dm_, const CegfuggoListaLeiras& l, const QString& name,
                                         int frameTag, VarazsloKep picture, QWidget* parent)
    : T_varazslo_lap(dm_, name, frameTag, picture, true, 130, parent), leiras(l) {
    // forras is a pointer to a data module member, so one page class serves any described source.
    db::DataSource* source = &(dm.*l.forras);
    int row = 0, column = 0;
    TlfcwwDBSpinEdit* irsz = nullptr;
    TlfcwwDBLookupCombo* telepules = nullptr;
    for (const CegfuggoListaLeiras::Bevitel& b : l.bevitelek) {
        const QString field = QLatin1String(b.mezo);
        QWidget* input = nullptr;
        TlfcDataControl* data = nullptr;
        switch (b.fajta) {
        case F::Szoveg: {
            auto* edit = new TlfcwwDBEdit;
            input = edit;
            data = edit;
            break;
        }
        case F::Irsz: {
            irsz = new TlfcwwDBSpinEdit;
            SetPostcodeInput(irsz);
            input = irsz;
            data = irsz;
            break;
        }
        case F::Telepules: {
            telepules = new TlfcwwDBLookupCombo;
            SetSettlementInput(telepules, dm);
            input = telepules;
            data = telepules;
            break;
        }
        }
        data->SetDataSource(source);
        data->SetDataField(field);
        // An oszlop of 1 puts the input on the right, 2 spans the full width from the left, and
        // any other value goes on the left. A left or full-width input that follows a left one
        // starts a new row. E.g. the values 0, 1, 0, 2 land at (0,0), (0,1), (1,0), then (2,0)
        // spanning, which leaves row 3 free.
        const int c = b.oszlop == 1 ? 1 : 0;
        if (c == 0 && column == 1) ++row; // a new row starts on the left
        Helyez(input, field, b.tag, row, c, b.oszlop == 2 ? 2 : 1);
        column = c;
        if (b.oszlop == 2 || c == 1) {
            ++row;
            column = 0;
        } else {
            column = 1;
        }
        bevitelek.push_back(input);
    }
    // A row below the inputs takes the spare height, which keeps the inputs at the top.
    Racs()->setRowStretch(row + 1, 1);
    if (irsz && telepules) PairPostcodeAndSettlement(irsz, telepules);
}

db::Table& T_varazslo_cegfuggo::tabla() const {
    return dm.*leiras.tabla;
}

void T_varazslo_cegfuggo::ablak_megjelenese() {
    db::Table& t = tabla();
    Run([&] {
        t.append();
        // The new row belongs to the current company through its tax number.
        t.setValue(QLatin1String(leiras.cegMezo), dm.a_cegek.value(QStringLiteral("c_adoszam")));
        // When there is no current vehicle row, the vehicle field is set to null.
        if (leiras.jarmuMezo)
            t.setValue(QLatin1String(leiras.jarmuMezo),
                       HasRow(dm.a_gepjarmuvek) ? dm.a_gepjarmuvek.value(QStringLiteral("g_rendszam"))
                                                : QVariant());
    });
}

QWidget* T_varazslo_cegfuggo::KezdoFokusz() const {
    // front() requires the description to have at least one input.
    return bevitelek.front();
}

void T_varazslo_cegfuggo::idozito_esemeny() {
    std::vector<std::pair<QWidget*, Kitoltes>> state;
    for (QWidget* w : bevitelek)
        state.emplace_back(w, textOf(w).isEmpty() ? Kitoltes::Ures : Kitoltes::Kesz);
    Kitoltve(state);
}

bool T_varazslo_cegfuggo::store() {
    for (QWidget* w : bevitelek)
        if (auto* c = dynamic_cast<TlfcDataControl*>(w)) c->CommitPending();
    db::Table& t = tabla();
    if (t.state() != db::State::Insert) return true;
    return Run([&t] { t.post(); });
}

bool T_varazslo_cegfuggo::elore_lepes() {
    return store();
}

void T_varazslo_cegfuggo::vissza_lepes() {
    if (tabla().state() == db::State::Insert) tabla().cancel();
}

void T_varazslo_cegfuggo::megsem_lepes() {
    // what was typed is kept; a row without its name (the one required input) or one that cannot be
    // stored is discarded, so nothing half-entered stays behind
    if (textOf(bevitelek.front()).isEmpty() || !store()) vissza_lepes();
}

T_varazslo_sofor::T_varazslo_sofor(T_adatmodul& dm_, QWidget* parent)
    : T_varazslo_cegfuggo(dm_, SoforokLeiras(), QStringLiteral("_varazslo_sofor"), 50011, VarazsloKep::Sofor,
                          parent) {}

T_varazslo_uticel::T_varazslo_uticel(T_adatmodul& dm_, QWidget* parent)
    : T_varazslo_cegfuggo(dm_, UticelokLeiras(), QStringLiteral("_varazslo_uticel"), 50013,
                          VarazsloKep::Uticel, parent) {}
