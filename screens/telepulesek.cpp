/*
 * Builds the settlements screen on the common master-data base: a grid over s_telepulesek with
 * settlement and county columns, New, Save and Delete buttons, the country-list button in Print's
 * place, and two inputs bound through inputSource. The base's 25 ms timer runs idozito_esemeny,
 * which gathers the table's facts and lets TelepulesekSzabalyok decide what is enabled. Every data
 * action runs through Run, so a database error becomes a message and the action reports failure.
 */
#include "screens/telepulesek.h"

#include "controls/TlfcButton.h"
#include "controls/TlfcPanel.h"
#include "controls/TlfcwwDBEdit.h"
#include "controls/TlfcwwDBGrid.h"
#include "controls/TlfcwwDBLookupCombo.h"
#include "datastore/adatmodul.h"
#include "datastore/telepules_adatok.h"
#include "services/lfcDialogs.h"

#include <QDir>
#include <QLayout>

namespace {
// Confirmation asked before deleting a stored settlement.
constexpr int kKerdesTorles = 20008;
constexpr int kOrszagosLista = 20009;
constexpr int kUzenetFelvett = 20010;    // how many settlements the country list added
constexpr int kUzenetListaHibas = 20011; // the country list (file, line) cannot be read
} // namespace

T_telepulesek::T_telepulesek(T_adatmodul& dm_, QWidget* parent)
    : T_torzs_kepernyo(dm_, QStringLiteral("_telepulesek"), 20000, parent),
      adatok(std::make_unique<T_telepules_adatok>(dm_)) {
    // Must be set before the addInput calls below, because each input binds to inputSource when it
    // is created.
    inputSource = &adatok->s_telepulesek;
    addGrid(QStringLiteral("telepulesek"), 20001, inputSource,
            {QStringLiteral("t_telepules\t30"), QStringLiteral("t_megye\t64")});
    // The Print tag is 0 because that button is replaced right after.
    addStandardButtons(20002, 20003, 0, 20005);
    // The list is not printed: the country list's button takes the place of Print.
    orszagos_lista = ScreenButton(hatter, "orszagos_lista", kOrszagosLista);
    // ScreenButton fixes the size at 100 x 25, so this widens the button to 200.
    orszagos_lista->setFixedWidth(2 * orszagos_lista->width());
    // replaceWidget searches the child button row and returns the layout item that held nyomtat,
    // which is deleted here. The button is then deleted and nulled, so ApplyStandard skips it.
    delete Body()->replaceWidget(nyomtat, orszagos_lista);
    delete nyomtat;
    nyomtat = nullptr;
    ment->setFixedWidth(2 * ment->width());
    addSeparator(QStringLiteral("v1"));
    t_telepules = addInput<TlfcwwDBEdit>(QStringLiteral("t_telepules"), 20006, QStringLiteral("t_telepules"));
    // Column 1 places the county in the right-hand half of the input area.
    t_megye = addInput<TlfcwwDBLookupCombo>(QStringLiteral("t_megye"), 20007, QStringLiteral("t_megye"), 1);
    t_megye->SetLookupQuery(&adatok->q_megyek);
    t_megye->SetLookupColumns({QStringLiteral("t_megye\t30")});
    t_megye->SetLookupField(QStringLiteral("t_megye"));
    t_megye->SetFreeText(true); // a county not used before is typed

    connect(uj, &TlfcButton::OnClick, this, &T_telepulesek::ujClick);
    connect(ment, &TlfcButton::OnClick, this, &T_telepulesek::mentClick);
    connect(torol, &TlfcButton::OnClick, this, &T_telepulesek::torolClick);
    connect(orszagos_lista, &TlfcButton::OnClick, this, &T_telepulesek::orszagos_listaClick);
    setFocusProxy(lista);
}

T_telepulesek::~T_telepulesek() = default;

void T_telepulesek::ablak_megjelenese() {
    Run([this] { adatok->Megnyitas(); });
    T_torzs_kepernyo::ablak_megjelenese();
}

void T_telepulesek::idozito_esemeny() {
    db::Table& t = adatok->a_telepulesek;
    ScreenFacts f;
    f.hasRow = HasRow(t);
    f.state = t.state();
    // Counts as filled only while editing and with both the settlement and county texts non-empty.
    // The country-list button follows New's enabling.
    f.requiredFilled = f.editing() && !t_telepules->text().isEmpty() && !t_megye->text().isEmpty();
    const StandardEnabling e = TelepulesekSzabalyok(f);
    ApplyStandard(e);
    t_telepules->setEnabled(e.inputs);
    t_megye->setEnabled(e.inputs);
    orszagos_lista->setEnabled(e.uj);
}

void T_telepulesek::ujClick() {
    // If the append fails, the focus stays where it is.
    if (!Run([this] { adatok->a_telepulesek.append(); })) return;
    idozito_esemeny();
    t_telepules->setFocus();
}

void T_telepulesek::mentClick() {
    // Both inputs commit their pending text before post, so the row that is written holds what was
    // typed.
    t_telepules->CommitPending();
    t_megye->CommitPending();
    db::Table& t = adatok->a_telepulesek;
    Run([&t] { t.post(); });
}

void T_telepulesek::torolClick() {
    db::Table& t = adatok->a_telepulesek;
    // A new, unsaved row is dropped without a question or a database call.
    if (t.state() == db::State::Insert) {
        t.cancel();
        return;
    }
    // Deleting needs a stored row and the user's yes.
    if (!HasRow(t) || !ShowMessageNumber(kKerdesTorles, TMessageKind::mkQuestion)) return;
    Run([&t] { t.remove(); });
}

void T_telepulesek::orszagos_listaClick() {
    const QString file = CountryListFile();
    T_telepules_adatok::OrszagosEredmeny e;
    // The result is read only when Run succeeded.
    if (!Run([&] { e = adatok->OrszagosListaFelvetele(file); })) return;
    if (e.problem != CountryList::Problem::None) {
        const QString where = e.sor > 0
                                  ? QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(file)).arg(e.sor)
                                  : QDir::toNativeSeparators(file);
        ShowMessageNumber(kUzenetListaHibas, where, TMessageKind::mkError);
        return;
    }
    // Reports how many settlements were added.
    ShowMessageNumber(kUzenetFelvett, QString::number(e.felvett), TMessageKind::mkInformation);
}
