/*
 * Runs the monthly register screen. T_idoszak_valaszto provides the company, vehicle, year and
 * month, and this screen extends that row with a month-end odometer edit. Below it sit a grid of
 * register entries (s_nyilvantartas) with per-column editors, the buttons, and a totals panel with
 * odometer and refuelling parts. Each period change goes through uj_szures, which reopens the
 * month's data and then rebuilds the day lists, checks the yearly data, reloads the odometer
 * reading and recomputes the totals. letrehozva_ keeps these refreshes from running before
 * construction is complete. idozito_esemeny derives button enabling from NyilvantartasSzabalyok.
 */
#include "screens/nyilvantartas.h"

#include "controls/TlfcButton.h"
#include "controls/TlfcComboBox.h"
#include "controls/TlfcEdit.h"
#include "controls/TlfcLabel.h"
#include "controls/TlfcPanel.h"
#include "controls/TlfcwwDBComboBox.h"
#include "controls/TlfcwwDBGrid.h"
#include "controls/TlfcwwDBGridModel.h"
#include "controls/TlfcwwDBLookupCombo.h"
#include "controls/TlfcwwDBSpinEdit.h"
#include "controls/lfcControls.h"
#include "controls/lfcModal.h"
#include "datastore/adat_rutinok.h"
#include "datastore/adatmodul.h"
#include "datastore/evek.h"
#include "datastore/kmorak.h"
#include "datastore/tankolasok.h"
#include "screens/bevitelek.h"
#include "screens/cella_szerkesztok.h"
#include "screens/gepjarmu_eves_adatok.h"
#include "screens/gepjarmulista.h"
#include "screens/idoszak_valaszto.h"
#include "screens/korutak_beszuras.h"
#include "screens/nyilvantartas_szabalyok.h"
#include "screens/osszegzes.h"
#include "services/lfcDialogs.h"
#include "services/nyelv_rutinok.h"
#include "services/szin_rutinok.h"

#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
// Message number asked as a question before an entry is deleted.
constexpr int kKerdesTorles = 40014;
// Text numbers of the odometer caption and of the error shown when a reading is below the month's
// start.
constexpr int kKmOraFelirat = 11304, kKmOraKisebb = 11305;

} // namespace

T_nyilvantartas::T_nyilvantartas(T_adatmodul& dm_, QWidget* parent)
    : T_torzs_kepernyo(dm_, QStringLiteral("_nyilvantartas"), 40000, parent) {
    // The top row: company, vehicle, year and month, each under its caption, then the month-end reading.
    idoszak = new T_idoszak_valaszto(hatter, 40001, 40002, 40003, 40004);
    c_nev = idoszak->c_nev;
    g_rendszam = idoszak->g_rendszam;
    n_ev = idoszak->n_ev;
    n_ho = idoszak->n_ho;
    auto* ko_zaro_km_ = new TlfcLabel(hatter);
    ko_zaro_km_->setObjectName(QStringLiteral("ko_zaro_km_"));
    ko_zaro_km_->SetTag(kKmOraFelirat);
    ko_zaro_km = new TlfcEdit(hatter);
    ko_zaro_km->setObjectName(QStringLiteral("ko_zaro_km"));
    ko_zaro_km->SetTag(kKmOraFelirat);
    // Digits only, up to seven; an empty field is allowed and stores no reading.
    ko_zaro_km->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,7}")), ko_zaro_km));
    ko_zaro_km->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ko_zaro_km->setFixedSize(90, 23);
    idoszak->AddColumn(ko_zaro_km_, ko_zaro_km);
    Body()->addLayout(idoszak->sor);

    addGrid(QStringLiteral("nyilvantartas"), 40005, &dm.s_nyilvantartas,
            {QStringLiteral("n_nap\t13"), QStringLiteral("n_oda_vissza\t3"), QStringLiteral("n_honnan\t14"),
             QStringLiteral("n_hova\t14"), QStringLiteral("n_cel\t20"), QStringLiteral("n_tavolsag\t6"),
             QStringLiteral("n_szorzo\t5"), QStringLiteral("n_sofor\t14"), QStringLiteral("n_megjegyzes\t50")});
    lista->SetReadOnly(false);

    // The editors of the grid's cells.
    n_nap = new TlfcwwDBComboBox;
    n_nap->setObjectName(QStringLiteral("n_nap"));
    lista->SetColumnControl(QStringLiteral("n_nap"), n_nap);
    // One settlement editor serves both the from and to columns.
    telepules = SettlementLookup(dm);
    telepules->setObjectName(QStringLiteral("n_honnan"));
    lista->SetColumnControl(QStringLiteral("n_honnan"), telepules);
    lista->SetColumnControl(QStringLiteral("n_hova"), telepules);
    // Lookup editors accept free text; a null table means the values come from a query set
    // afterwards, as n_megjegyzes does with q_megjegyzesek.
    auto lookup = [this](const char* name, db::Table* table, const QStringList& columns, const char* field) {
        auto* c = new TlfcwwDBLookupCombo;
        c->setObjectName(QLatin1String(name));
        if (table) c->SetLookupTable(table);
        c->SetLookupColumns(columns);
        c->SetLookupField(QLatin1String(field));
        c->SetFreeText(true);
        lista->SetColumnControl(QLatin1String(name), c);
        return c;
    };
    n_cel = DestinationLookup(dm);
    n_cel->setObjectName(QStringLiteral("n_cel"));
    lista->SetColumnControl(QStringLiteral("n_cel"), n_cel);
    n_sofor = lookup("n_sofor", &dm.a_soforok,
                     {QStringLiteral("s_nev\t30"), QStringLiteral("s_irsz\t4"), QStringLiteral("s_telepules\t30"),
                      QStringLiteral("s_utca\t30")},
                     "s_nev");
    n_megjegyzes = lookup("n_megjegyzes", nullptr, {QStringLiteral("n_megjegyzes\t50")}, "n_megjegyzes");
    n_megjegyzes->SetLookupQuery(&dm.q_megjegyzesek);
    n_szorzo = SurchargeCombo();
    n_szorzo->setObjectName(QStringLiteral("n_szorzo"));
    lista->SetColumnControl(QStringLiteral("n_szorzo"), n_szorzo);
    // Only the day column is coloured: the entry's day, with the selected year and month, is
    // tested as a non-working day, and its text colour is derived from the cell's background.
    lista->SetCalcCellColors(
        [this](const QString& field, const db::Record& record, bool, QFont&, QColor& text, QColor& back) {
            if (field.compare(QLatin1String("n_nap"), Qt::CaseInsensitive) != 0) return;
            if (IsNonWorkingDay(dm, QDate(Ev(), Ho(), int(record.asInteger("n_nap")))))
                text = NemMunkanapSzin(back);
        });

    // The buttons: new, save, delete, print, round trip.
    auto* row = new QHBoxLayout;
    auto button = [this, row](const char* name, int tag) {
        TlfcButton* b = ScreenButton(hatter, name, tag);
        row->addWidget(b);
        return b;
    };
    uj = button("uj", 40006);
    ment = button("ment", 40007);
    torol = button("torol", 40009);
    nyomtat = button("nyomtat", 40008);
    // The stretch pushes the round-trip button to the far right.
    row->addStretch(1);
    korut = button("korut", 40015);
    Body()->addLayout(row);
    addSeparator(QStringLiteral("v1"));

    osszegzes = new T_osszegzes(hatter);
    osszegzes->EnableOdometer();
    osszegzes->EnableRefuelling();
    Body()->addWidget(osszegzes);

    // Both dialogs are built and translated once, then reused for every opening.
    eves_adatok_ablak = std::make_unique<T_gepjarmu_eves_adatok>(dm, this);
    TranslateForm(eves_adatok_ablak.get());
    beszuras_ablak = std::make_unique<T_korutak_beszuras>(dm, this);
    TranslateForm(beszuras_ablak.get());

    connect(c_nev, &TlfcButton::OnClick, this, &T_nyilvantartas::c_nevClick);
    connect(g_rendszam, &TlfcButton::OnClick, this, &T_nyilvantartas::g_rendszamClick);
    connect(uj, &TlfcButton::OnClick, this, &T_nyilvantartas::ujClick);
    connect(ment, &TlfcButton::OnClick, this, &T_nyilvantartas::mentClick);
    connect(torol, &TlfcButton::OnClick, this, &T_nyilvantartas::torolClick);
    connect(nyomtat, &TlfcButton::OnClick, this, &T_nyilvantartas::nyomtatClick);
    connect(korut, &TlfcButton::OnClick, this, &T_nyilvantartas::korutClick);
    connect(ko_zaro_km, &QLineEdit::editingFinished, this, &T_nyilvantartas::kmoraElhagyasa);
    setFocusProxy(lista);

    // Creation: the current year and month; each change shows that month.
    connect(idoszak, &T_idoszak_valaszto::Changed, this, &T_nyilvantartas::uj_szures);
    kapcsolat_ = std::make_unique<T_adatmodul_kapcsolat>(dm, static_cast<I_nyilvantartas_kepernyo*>(this));
    letrehozva_ = true;
    uj_szures();
}

T_nyilvantartas::~T_nyilvantartas() { kapcsolat_.reset(); }

int T_nyilvantartas::Ev() const { return idoszak->Ev(); }

int T_nyilvantartas::Ho() const { return idoszak->Ho(); }

QString T_nyilvantartas::Osszeg(int which) const { return osszegzes->Text(which); }

bool T_nyilvantartas::OsszegFigyelmeztet() const { return osszegzes->OdometerWarning(); }

// A caption stays empty when there is no stored company or no current vehicle.
void T_nyilvantartas::setButtonCaptions() {
    QString text;
    if (StoredRow(dm.a_cegek)) CompanyLabel(dm, false, text);
    c_nev->SetCaption(LiteralCaption(text));
    text.clear();
    if (HasRow(dm.a_gepjarmuvek)) VehicleLabel(dm, false, text);
    g_rendszam->SetCaption(LiteralCaption(text));
}

void T_nyilvantartas::ablak_megjelenese() {
    TranslateGridTitles(lista->Model());
    osszegzes->ApplyColours();
    setButtonCaptions();
    kmoraBetoltese();
    osszegzes_frissitese();
    idozito_esemeny();
}

// The month's data is reopened first. The calendar year is loaded before the day lists are
// rebuilt, since these colour days through IsNonWorkingDay.
void T_nyilvantartas::uj_szures() {
    if (!letrehozva_) return;
    Run([this] {
        if (dm.a_cegek.isActive()) OpenNotesList(dm);
        dm.NyilvantartasIdoszakValtozott();
    });
    if (dm.adatok.isOpen()) LoadCalendarYear(dm, Ev());
    napok_feltoltese();
    evesAdatokEllenorzese();
    kmoraBetoltese();
    osszegzes_frissitese();
}

// Item i is day i+1. The grid editor gets the list built with true and the insert dialog the one
// built with false, together with the period.
void T_nyilvantartas::napok_feltoltese() {
    const auto text = [](int n) { return GetLanguageText(n); };
    n_nap->SetItems(DayList(Ev(), Ho(), true, text));
    const QColor red = NemMunkanapSzin(ToQColor(n_nap->Colors().ColorSelected)); // on the open list
    for (int i = 0; i < n_nap->count(); ++i) // the non-working days in red in the drop-down too
        if (IsNonWorkingDay(dm, QDate(Ev(), Ho(), i + 1))) n_nap->setItemData(i, red, Qt::ForegroundRole);
    beszuras_ablak->SetDays(DayList(Ev(), Ho(), false, text), Ev(), Ho());
}

// Language changes can arrive before construction ends, so they rebuild the day names only
// afterwards.
void T_nyilvantartas::changeEvent(QEvent* event) {
    T_torzs_kepernyo::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && letrehozva_) napok_feltoltese();
}

// Only while visible, with a current vehicle lacking yearly data for the selected year: the
// yearly-data window opens in new mode with p_ev preset, modally.
void T_nyilvantartas::evesAdatokEllenorzese() {
    if (!isVisible() || !HasRow(dm.a_gepjarmuvek) || HasYearlyData(dm, Ev())) return;
    eves_adatok_ablak->ujClick(false);
    Run([this] { dm.a_gepjarmuparameterek.setValue("p_ev", Ev()); });
    RunModal(*eves_adatok_ablak);
}

// Each part falls back to zero or default values without open data and a vehicle. The refuelling
// reconciliation is computed only when the month has at least one refuelling bought.
void T_nyilvantartas::osszegzes_frissitese() {
    float distance = 0, fuel = 0, cost = 0;
    if (dm.a_nyilvantartas.isActive() && HasRow(dm.a_gepjarmuvek))
        Run([&] { MonthlyTotals(dm, Ev(), Ho(), false, distance, fuel, cost); });
    osszegzes->SetTotals(distance, fuel, cost);
    OdometerSplit split;
    if (dm.adatok.isOpen() && HasRow(dm.a_gepjarmuvek)) Run([&] { split = MonthOdometer(dm, Ev(), Ho()); });
    osszegzes->SetOdometer(split);
    FuelReconciliation fuelBought;
    if (dm.adatok.isOpen() && HasRow(dm.a_gepjarmuvek))
        Run([&] {
            if (MonthBought(dm, dm.a_cegek.asString("c_adoszam"), dm.a_gepjarmuvek.asString("g_rendszam"), Ev(), Ho())
                    .refuellings > 0)
                fuelBought = MonthRefuelling(dm, Ev(), Ho());
        });
    osszegzes->SetRefuelling(fuelBought.refuellings, fuelBought.boughtLitres, fuelBought.diffLitres(),
                             fuelBought.diffForints(), fuelBought.overNorm());
}

void T_nyilvantartas::kmoraBetoltese() {
    std::optional<qint64> reading;
    if (dm.adatok.isOpen() && HasRow(dm.a_gepjarmuvek))
        Run([&] {
            reading = MonthEndReading(dm, dm.a_cegek.asString("c_adoszam"), dm.a_gepjarmuvek.asString("g_rendszam"),
                                      Ev(), Ho());
        });
    ko_zaro_km->setText(reading ? QString::number(*reading) : QString());
    // Clearing the modified flag keeps kmoraElhagyasa from storing a value that was only loaded.
    ko_zaro_km->setModified(false);
}

// Runs on leaving the edit, only if the user changed it. Empty text means no reading. A reading
// below the month's start is refused: typing 12000 against a start of 12500 shows both numbers,
// reloads the stored value and keeps focus. Otherwise the reading is stored, then the edit and the
// totals are refreshed.
void T_nyilvantartas::kmoraElhagyasa() {
    if (!ko_zaro_km->isModified() || !HasRow(dm.a_gepjarmuvek)) return;
    const QString company = dm.a_cegek.asString("c_adoszam"), plate = dm.a_gepjarmuvek.asString("g_rendszam");
    const QString typed = ko_zaro_km->text().trimmed();
    std::optional<qint64> reading;
    if (!typed.isEmpty()) reading = typed.toLongLong();
    std::optional<qint64> start;
    Run([&] { start = ReadingBelowStart(dm, company, plate, Ev(), Ho(), reading); });
    if (start) {
        ShowMessageText(GetLanguageText(kKmOraKisebb).arg(*reading).arg(*start), TMessageKind::mkError);
        kmoraBetoltese();
        ko_zaro_km->setFocus();
        return;
    }
    Run([&] { StoreMonthEndReading(dm, company, plate, Ev(), Ho(), reading); });
    kmoraBetoltese();
    osszegzes_frissitese();
}

void T_nyilvantartas::idozito_esemeny() {
    ScreenFacts f;
    f.hasRow = HasRow(dm.a_nyilvantartas);
    f.state = dm.a_nyilvantartas.state();
    const bool company = StoredRow(dm.a_cegek);
    f.mastersExist = company && HasRow(dm.a_gepjarmuvek);
    const NyilvantartasEngedelyek e = NyilvantartasSzabalyok(company, f);
    idoszak->SetEnabled(e.valasztok);
    // The reading edit also needs a company and a vehicle, beyond what the selectors need.
    ko_zaro_km->setEnabled(e.valasztok && f.mastersExist);
    uj->setEnabled(e.uj);
    lista->setEnabled(e.lista);
    ment->setEnabled(e.ment);
    torol->setEnabled(e.torol);
    nyomtat->setEnabled(e.nyomtat);
    korut->setEnabled(e.korut);
}

void T_nyilvantartas::c_nevClick() {
    ChooseCompany();
    setButtonCaptions();
    // After a company change, captions, the reading and the totals follow.
    kmoraBetoltese(); // the notes list follows the company by itself (the data module)
    osszegzes_frissitese();
}

// A new vehicle may lack this year's yearly data, so that check runs before the reading and the
// totals are reloaded.
void T_nyilvantartas::g_rendszamClick() {
    T_gepjarmulista chooser(dm, window());
    RunModal(chooser);
    setButtonCaptions();
    evesAdatokEllenorzese();
    kmoraBetoltese();
    osszegzes_frissitese();
}

void T_nyilvantartas::ujClick() {
    if (!StoredRow(dm.a_cegek)) return; // an accelerator may come before the enabling has caught up
    if (!Run([this] { dm.a_nyilvantartas.append(); })) return;
    idozito_esemeny();
    lista->SetSelectedField(QStringLiteral("n_nap"));
    lista->setFocus();
}

void T_nyilvantartas::mentClick() {
    // Totals are refreshed after saving, whatever the outcome.
    Run([this] { dm.a_nyilvantartas.post(); }); // the open cell's text goes in first (the grid's link)
    idozito_esemeny();
    uj->setFocus();
    osszegzes_frissitese();
}

// An unsaved new entry is just cancelled; a stored one is deleted after a yes answer. The totals
// are recomputed either way.
void T_nyilvantartas::torolClick() {
    db::Table& t = dm.a_nyilvantartas;
    if (t.state() == db::State::Insert) {
        t.cancel();
    } else if (HasRow(t) && ShowMessageNumber(kKerdesTorles, TMessageKind::mkQuestion)) {
        Run([&t] { t.remove(); });
    }
    osszegzes_frissitese();
}

void T_nyilvantartas::nyomtatClick() { PrintRegister(); }

void T_nyilvantartas::korutClick() {
    // The current entry's day preselects the dialog: day 5 gives index 4. With no entry, -1 lets
    // the dialog start on the first day.
    const int day = HasRow(dm.a_nyilvantartas) ? int(dm.a_nyilvantartas.asInteger("n_nap")) - 1 : -1;
    beszuras_ablak->SelectDay(day);
    // Cancelling, or accepting with no day chosen, inserts nothing; otherwise the index is turned
    // back into a day number.
    if (RunModal(*beszuras_ablak) != QDialog::Accepted || beszuras_ablak->SelectedDay() < 0) return;
    Run([this] { InsertRoundTripLegs(dm, beszuras_ablak->SelectedDay() + 1); });
    osszegzes_frissitese();
}
