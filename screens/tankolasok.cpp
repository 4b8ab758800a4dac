/*
 * Runs the refuelling screen for one company, vehicle and month. A period chooser sits at the top,
 * then the month's refuellings in a grid with bound inputs, the buttons, and a four-line totals
 * bar. A change of period calls uj_szures, which limits the date picker to that month, reopens the
 * month's data and recalculates the totals. idozito_esemeny recomputes which controls are enabled
 * from the table state and the filled inputs, and marks a fuel that differs from the vehicle's.
 * Saving checks the row with CheckRefuelling before posting, then warns about an odometer reading
 * outside the month. Database work goes through Run, whose result decides whether a handler goes
 * on.
 */
#include "screens/tankolasok.h"

#include "controls/TlfcButton.h"
#include "controls/TlfcComboBox.h"
#include "controls/TlfcDataControl.h"
#include "controls/TlfcwwDBComboBox.h"
#include "controls/TlfcwwDBDateTimePicker.h"
#include "controls/TlfcwwDBEdit.h"
#include "controls/TlfcwwDBGrid.h"
#include "controls/TlfcwwDBGridModel.h"
#include "controls/TlfcwwDBLookupCombo.h"
#include "controls/TlfcwwDBSpinEdit.h"
#include "controls/lfcControls.h"
#include "controls/lfcDataControls.h"
#include "controls/lfcModal.h"
#include "datastore/adat_rutinok.h"
#include "datastore/adatmodul.h"
#include "datastore/konstansok.h"
#include "datastore/szamformatum.h"
#include "datastore/tankolasok.h"
#include "screens/bevitelek.h"
#include "screens/engedelyezes.h"
#include "screens/gepjarmulista.h"
#include "screens/idoszak_valaszto.h"
#include "screens/osszegzes.h"
#include "services/datumformatum.h"
#include "services/lfcDialogs.h"
#include "services/nyelv_rutinok.h"

#include <QDate>
#include <QVBoxLayout>

namespace {
// Language text numbers of the delete question and the save messages.
constexpr int kKerdesTorles = 11618;
constexpr int kNincsDatum = 11625, kMasikHonap = 11624, kRosszLiter = 11626, kRosszOsszeg = 11627;
constexpr int kKmOraKivul = 11628, kBizonylatMegvan = 11629, kMasUzemanyag = 11630, kNormaFelett = 11623;

// The warning colour of a cell: another fuel than the vehicle's.
const QColor kFigyelmeztetes(192, 0, 0);

// A missing price gives an empty text, which the totals bar shows as a dash.
QString priceText(std::optional<double> price) {
    return price ? TotalText(*price, true) : QString();
}
} // namespace

T_tankolasok::T_tankolasok(T_adatmodul& dm_, QWidget* parent)
    : T_torzs_kepernyo(dm_, QStringLiteral("_tankolasok"), 11600, parent) {
    idoszak = new T_idoszak_valaszto(hatter, 11601, 11602, 11603, 11604);
    // The company button belongs to the period chooser, which is also added to the layout as its
    // row.
    c_nev = idoszak->c_nev;
    Body()->addLayout(idoszak->sor);

    // inputSource is set before addGrid, which takes it as the grid's source.
    inputSource = &dm.s_tankolasok;
    // Each column is given as "field<tab>width".
    addGrid(QStringLiteral("tankolasok"), 11605, inputSource,
            {QStringLiteral("ta_datum\t11"), QStringLiteral("ta_liter\t8"), QStringLiteral("ta_osszeg\t10"),
             QStringLiteral("ta_uzemanyag\t16"), QStringLiteral("ta_km\t8"), QStringLiteral("ta_hely\t16"),
             QStringLiteral("ta_bizonylat\t12"), QStringLiteral("ta_megjegyzes\t30")});
    auto* fuelNames = new TlfcwwDBComboBox; // shows the fuel's name in its column
    fuelNames->setObjectName(QStringLiteral("ta_uzemanyag_lista"));
    fuelNames->SetTag(11613);
    lista->SetColumnControl(QStringLiteral("ta_uzemanyag"), fuelNames);
    lista->SetCalcCellColors(
        [this](const QString& field, const db::Record& record, bool, QFont&, QColor& text, QColor&) {
            // Only the fuel column is coloured, and only while a vehicle row exists to compare
            // with.
            if (field.compare(QLatin1String("ta_uzemanyag"), Qt::CaseInsensitive) != 0 ||
                !HasRow(dm.a_gepjarmuvek))
                return;
            // A row with a fuel code differing from the vehicle's g_uzemanyag is painted red: fuel
            // 2 on a vehicle with fuel 1 is flagged. A row with no fuel is left as is.
            if (!record.isNull(QStringLiteral("ta_uzemanyag")) &&
                record.asInteger(QStringLiteral("ta_uzemanyag")) != dm.a_gepjarmuvek.asInteger("g_uzemanyag"))
                text = kFigyelmeztetes;
        });
    addStandardButtons(11606, 11607, 11608, 11609);
    addSeparator(QStringLiteral("v1"));

    ta_datum =
        addInput<TlfcwwDBDateTimePicker>(QStringLiteral("ta_datum"), 11610, QStringLiteral("ta_datum"));
    ta_datum->SetEpoch(1950);
    // Wide enough for a "0000.00.00" date plus 34 pixels for the picker's own parts.
    ta_datum->setMinimumWidth(ta_datum->fontMetrics().horizontalAdvance(QStringLiteral("0000.00.00")) + 34);
    ta_uzemanyag =
        addInput<TlfcwwDBComboBox>(QStringLiteral("ta_uzemanyag"), 11613, QStringLiteral("ta_uzemanyag"), 1);
    ta_uzemanyag->setMaxVisibleItems(8);
    ta_liter = addInput<TlfcwwDBSpinEdit>(QStringLiteral("ta_liter"), 11611, QStringLiteral("ta_liter"), 0,
                                          QStringLiteral("l"));
    ta_liter->SetDecimal(true);
    ta_liter->SetIncrement(1);
    ta_km = addInput<TlfcwwDBSpinEdit>(QStringLiteral("ta_km"), 11614, QStringLiteral("ta_km"), 1,
                                       QStringLiteral("km"));
    ta_km->SetIncrement(1);
    ta_km->SetMaxValue(9999999);
    ta_osszeg = addInput<TlfcwwDBSpinEdit>(QStringLiteral("ta_osszeg"), 11612, QStringLiteral("ta_osszeg"), 0,
                                           QStringLiteral("Ft"));
    ta_osszeg->SetDecimal(true);
    ta_osszeg->SetIncrement(100);
    ta_osszeg->SetMaxValue(99999999);
    ta_hely = addInput<TlfcwwDBLookupCombo>(QStringLiteral("ta_hely"), 11615, QStringLiteral("ta_hely"), 1);
    ta_hely->SetLookupQuery(&dm.q_tankolasi_helyek);
    ta_hely->SetLookupColumns({QStringLiteral("hely\t30")});
    ta_hely->SetLookupField(QStringLiteral("hely"));
    ta_hely->SetFreeText(true);
    ta_bizonylat =
        addInput<TlfcwwDBEdit>(QStringLiteral("ta_bizonylat"), 11616, QStringLiteral("ta_bizonylat"));
    ta_megjegyzes =
        addInput<TlfcwwDBEdit>(QStringLiteral("ta_megjegyzes"), 11617, QStringLiteral("ta_megjegyzes"), 1);
    // the order Tab follows: the date, then what a receipt shows, then the rest
    bevitelek = {ta_datum, ta_liter, ta_osszeg, ta_uzemanyag, ta_km, ta_hely, ta_bizonylat, ta_megjegyzes};
    // Each input tabs to the next in bevitelek's order.
    for (size_t i = 1; i < bevitelek.size(); ++i)
        QWidget::setTabOrder(bevitelek[i - 1], bevitelek[i]);

    // Built without the standard line, so the four lines give positions 0–11. Row by row these are
    // bought litres, Ft and average price; norm litres, Ft and official price; difference litres,
    // Ft and real consumption; the year's difference litres, Ft and norm consumption. A tag of 0
    // leaves the middle value without a caption, under the one before it.
    osszegzes = new T_osszegzes(hatter, false);
    osszegzes->AddLine({"ossz_vasarolt", "ossz_vasarolt_ft", "ossz_atlagar"}, {11640, 0, 11641},
                       {"l", "Ft", "Ft/l"}, 64);
    osszegzes->AddLine({"ossz_norma", "ossz_norma_ft", "ossz_hivatalos_ar"}, {11642, 0, 11643},
                       {"l", "Ft", "Ft/l"}, 64);
    osszegzes->AddLine({"ossz_elteres", "ossz_elteres_ft", "ossz_valos"}, {11644, 0, 11645},
                       {"l", "Ft", "l/100 km"}, 64);
    osszegzes->AddLine({"ossz_ev_elteres", "ossz_ev_elteres_ft", "ossz_norma_fogyasztas"}, {11646, 0, 11647},
                       {"l", "Ft", "l/100 km"}, 64);
    Body()->addWidget(osszegzes);

    connect(c_nev, &TlfcButton::OnClick, this, &T_tankolasok::c_nevClick);
    connect(idoszak->g_rendszam, &TlfcButton::OnClick, this, &T_tankolasok::g_rendszamClick);
    connect(idoszak, &T_idoszak_valaszto::Changed, this, &T_tankolasok::uj_szures);
    connect(uj, &TlfcButton::OnClick, this, &T_tankolasok::ujClick);
    connect(ment, &TlfcButton::OnClick, this, &T_tankolasok::mentClick);
    connect(torol, &TlfcButton::OnClick, this, &T_tankolasok::torolClick);
    connect(nyomtat, &TlfcButton::OnClick, this, &T_tankolasok::nyomtatClick);
    // Focus given to the screen goes to the grid.
    setFocusProxy(lista);
}

int T_tankolasok::Ev() const {
    return idoszak->Ev();
}
int T_tankolasok::Ho() const {
    return idoszak->Ho();
}

QString T_tankolasok::Osszeg(int which) const {
    return osszegzes->Text(which);
}
bool T_tankolasok::OsszegFigyelmeztet() const {
    // Position 6 is the difference in litres, which carries the over-norm warning.
    return osszegzes->Warning(6);
}

void T_tankolasok::setButtonCaptions() {
    QString text;
    // Without a stored company, or below without a vehicle row, the button gets an empty caption.
    if (StoredRow(dm.a_cegek)) CompanyLabel(dm, false, text);
    c_nev->SetCaption(LiteralCaption(text));
    text.clear();
    if (HasRow(dm.a_gepjarmuvek)) VehicleLabel(dm, false, text);
    idoszak->g_rendszam->SetCaption(LiteralCaption(text));
}

void T_tankolasok::ablak_megjelenese() {
    // Captions come first, then the data through uj_szures, which also refreshes the totals. The
    // enabling runs last, on the loaded rows.
    TranslateGridTitles(lista->Model());
    osszegzes->ApplyColours();
    setButtonCaptions();
    uj_szures();
    idozito_esemeny();
}

void T_tankolasok::uj_szures() {
    // The picker accepts only the chosen month: first.addDays(daysInMonth - 1) is the last day, so
    // a 30-day month ends at first.addDays(29).
    const QDate first(Ev(), Ho(), 1);
    ta_datum->SetMinDate(first);
    ta_datum->SetMaxDate(first.addDays(first.daysInMonth() - 1));
    Run([this] {
        ShowRefuellingMonth(dm, Ev(), Ho());
        // Refuelling places are opened only while the company table is active.
        if (dm.a_cegek.isActive()) OpenRefuellingPlaces(dm);
    });
    osszegzes_frissitese();
}

void T_tankolasok::osszegzes_frissitese() {
    FuelReconciliation r;
    // With no open data or no vehicle, r stays default-constructed and its values are shown as
    // they are.
    if (dm.adatok.isOpen() && HasRow(dm.a_gepjarmuvek)) Run([&] { r = MonthRefuelling(dm, Ev(), Ho()); });
    const bool over = r.overNorm();
    const QString hint = GetLanguageText(kNormaFelett);
    // The differences need at least one refuelling in the month, otherwise they show dashes. The
    // year's differences follow the same rule with yearRefuellings.
    const bool bought = r.refuellings > 0;
    osszegzes->SetValue(0, TotalText(r.boughtLitres, true));
    osszegzes->SetValue(1, TotalText(r.boughtAmount, false));
    osszegzes->SetValue(2, priceText(r.averagePrice()));
    osszegzes->SetValue(3, TotalText(r.normLitres, true));
    osszegzes->SetValue(4, TotalText(r.normCost, false));
    // An official price of zero or less shows a dash rather than 0.
    osszegzes->SetValue(5, r.officialPrice > 0 ? TotalText(r.officialPrice, true) : QString());
    osszegzes->SetValue(6, bought ? DifferenceText(r.diffLitres(), true) : QString(), over, hint);
    osszegzes->SetValue(7, bought ? DifferenceText(r.diffForints(), false) : QString(), over, hint);
    osszegzes->SetValue(8, priceText(r.realConsumption));
    const bool yearBought = r.yearRefuellings > 0;
    osszegzes->SetValue(9, yearBought ? DifferenceText(r.yearDiffLitres, true) : QString());
    osszegzes->SetValue(10, yearBought ? DifferenceText(r.yearDiffForints, false) : QString());
    osszegzes->SetValue(11, priceText(r.normConsumption()));
}

void T_tankolasok::idozito_esemeny() {
    db::Table& t = dm.a_tankolasok;
    ScreenFacts f;
    f.hasRow = HasRow(t);
    f.state = t.state();
    const bool company = StoredRow(dm.a_cegek);
    f.mastersExist = company && HasRow(dm.a_gepjarmuvek);
    // Date, litres and amount are the inputs that must be filled before saving.
    f.requiredFilled = !ta_datum->text().trimmed().isEmpty() && !ta_liter->IsEmpty() && !ta_osszeg->IsEmpty();
    const TankolasokEngedelyek e = TankolasokSzabalyok(company, f);
    ApplyStandard(e.alap);
    idoszak->SetEnabled(e.valasztok);
    // The inputs are enabled or disabled together.
    for (QWidget* w : bevitelek)
        w->setEnabled(e.alap.inputs);
    // Same test as the grid's cell colour, for the current row: its fuel is not the vehicle's.
    const bool otherFuel =
        f.hasRow && HasRow(dm.a_gepjarmuvek) && !t.isNull(QStringLiteral("ta_uzemanyag")) &&
        t.asInteger(QStringLiteral("ta_uzemanyag")) != dm.a_gepjarmuvek.asInteger("g_uzemanyag");
    const QString hint = otherFuel ? GetLanguageText(kMasUzemanyag) : QString();
    // The tooltip is set only when its text changes.
    if (ta_uzemanyag->toolTip() != hint) ta_uzemanyag->setToolTip(hint);
}

void T_tankolasok::c_nevClick() {
    ChooseCompany();
    setButtonCaptions();
    uj_szures();
}

void T_tankolasok::g_rendszamClick() {
    T_gepjarmulista chooser(dm, window());
    RunModal(chooser);
    setButtonCaptions();
    // A new vehicle refreshes only the captions and totals; the period is not refiltered here.
    osszegzes_frissitese();
}

void T_tankolasok::ujClick() {
    if (!StoredRow(dm.a_cegek) || !HasRow(dm.a_gepjarmuvek)) return; // before the enabling has caught up
    db::Table& t = dm.a_tankolasok;
    // A new row gets a default date in the chosen month, and focus moves only when Run succeeds.
    if (!Run([&] {
            t.append();
            t.setValue(QStringLiteral("ta_datum"), DefaultRefuellingDate(Ev(), Ho(), QDate::currentDate()));
        }))
        return;
    idozito_esemeny();
    ta_datum->setFocus();
}

void T_tankolasok::mentClick() {
    db::Table& t = dm.a_tankolasok;
    // Saving needs a row being edited or inserted.
    if (t.state() != db::State::Edit && t.state() != db::State::Insert) return;
    if (!RequiredDatesGiven({ta_datum})) return;
    // The inputs are written into the record first, so CheckRefuelling reads what is on screen.
    CommitInputs(bevitelek);
    const RefuellingProblem problem = CheckRefuelling(t.record(), Ev(), Ho());
    if (problem != RefuellingProblem::None) {
        // Focus returns to the date unless the litres or the amount failed.
        QWidget* at = ta_datum;
        switch (problem) {
        case RefuellingProblem::NoDate:
            ShowMessageNumber(kNincsDatum, TMessageKind::mkError);
            break;
        case RefuellingProblem::OutsideMonth:
            ShowMessageText(
                GetLanguageText(kMasikHonap)
                    .arg(DateText(t.asDate(QStringLiteral("ta_datum"))), GetLanguageText(69 + Ho())),
                TMessageKind::mkError);
            break;
        case RefuellingProblem::Litres:
            ShowMessageText(GetLanguageText(kRosszLiter).arg(RefuellingRow::kMaxLitres),
                            TMessageKind::mkError);
            at = ta_liter;
            break;
        case RefuellingProblem::Amount:
            ShowMessageNumber(kRosszOsszeg, TMessageKind::mkError);
            at = ta_osszeg;
            break;
        case RefuellingProblem::None:
            break;
        }
        at->setFocus();
        return;
    }
    // The reading, company and vehicle are taken before posting and used by the check after it.
    const std::optional<qint64> km = t.isNull(QStringLiteral("ta_km"))
                                         ? std::nullopt
                                         : std::optional<qint64>(t.asInteger(QStringLiteral("ta_km")));
    const QString company = t.asString(QStringLiteral("ta_c_adoszam")),
                  plate = t.asString(QStringLiteral("ta_g_rendszam"));
    // If posting fails, Run is given message kBizonylatMegvan and the handler returns without
    // refreshing anything.
    if (!Run([&t] { t.post(); }, kBizonylatMegvan)) return;
    bool outside = false;
    // An odometer reading outside the month only warns, because the row is already saved.
    if (km) Run([&] { outside = ReadingOutsideMonth(dm, company, plate, Ev(), Ho(), *km); });
    if (outside) ShowMessageText(GetLanguageText(kKmOraKivul).arg(*km), TMessageKind::mkWarning);
    idozito_esemeny();
    uj->setFocus();
    Run([this] { OpenRefuellingPlaces(dm); }); // a new place is offered from now on
    osszegzes_frissitese();
}

void T_tankolasok::torolClick() {
    db::Table& t = dm.a_tankolasok;
    // A row still being inserted is dropped without asking. A stored row is removed only after the
    // question, cancelling any edit first.
    if (t.state() == db::State::Insert) {
        t.cancel();
    } else if (HasRow(t) && ShowMessageNumber(kKerdesTorles, TMessageKind::mkQuestion)) {
        Run([&t] {
            if (t.state() == db::State::Edit) t.cancel();
            t.remove();
        });
    }
    // The totals are recalculated whether or not anything was removed.
    osszegzes_frissitese();
}

void T_tankolasok::nyomtatClick() {
    // Prints the chosen month's refuellings.
    PrintRefuellings(Ev(), Ho());
}
