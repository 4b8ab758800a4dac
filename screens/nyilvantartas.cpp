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
#include "screens/bevitelek.h"
#include "screens/cella_szerkesztok.h"
#include "screens/gepjarmu_eves_adatok.h"
#include "screens/gepjarmulista.h"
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
constexpr int kKerdesTorles = 40014;
constexpr int kKmOraFelirat = 11304, kKmOraKisebb = 11305;

} // namespace

T_nyilvantartas::T_nyilvantartas(T_adatmodul& dm_, QWidget* parent)
    : T_torzs_kepernyo(dm_, QStringLiteral("_nyilvantartas"), 40000, parent) {
    // The top row: company, vehicle, year and month, each under its caption.
    auto* top = new QGridLayout;
    top->setHorizontalSpacing(6);
    top->setVerticalSpacing(1);
    auto caption = [this, top](const char* name, int tag, int column) {
        auto* l = new TlfcLabel(hatter);
        l->setObjectName(QLatin1String(name));
        l->SetTag(tag);
        top->addWidget(l, 0, column);
    };
    caption("c_nev_", 40001, 0);
    caption("g_rendszam_", 40002, 1);
    caption("n_ev_", 40003, 2);
    caption("n_ho_", 40004, 3);
    caption("ko_zaro_km_", kKmOraFelirat, 4);
    c_nev = new TlfcButton(hatter);
    c_nev->setObjectName(QStringLiteral("c_nev"));
    c_nev->setMinimumHeight(23);
    g_rendszam = new TlfcButton(hatter);
    g_rendszam->setObjectName(QStringLiteral("g_rendszam"));
    g_rendszam->setFixedSize(110, 23);
    n_ev = new TlfcwwDBSpinEdit(hatter);
    n_ev->setObjectName(QStringLiteral("n_ev"));
    n_ev->SetTag(40003);
    n_ev->SetMinValue(evek::ELSO_EV);
    n_ev->SetMaxValue(evek::UtolsoEv());
    n_ev->SetIncrement(1);
    n_ev->SetMaxLength(4);
    n_ev->SetPicture(QStringLiteral("####"));
    n_ev->setFixedSize(70, 23);
    n_ho = new TlfcComboBox(hatter);
    n_ho->setObjectName(QStringLiteral("n_ho"));
    n_ho->setProperty("Tag", 40004);
    n_ho->addItems({QString::fromUtf8("január"), QString::fromUtf8("február"), QString::fromUtf8("március"),
                    QString::fromUtf8("április"), QString::fromUtf8("május"), QString::fromUtf8("június"),
                    QString::fromUtf8("július"), QString::fromUtf8("augusztus"), QString::fromUtf8("szeptember"),
                    QString::fromUtf8("október"), QString::fromUtf8("november"), QString::fromUtf8("december")});
    n_ho->setFixedSize(110, 23);
    top->addWidget(c_nev, 1, 0);
    top->addWidget(g_rendszam, 1, 1);
    top->addWidget(n_ev, 1, 2);
    top->addWidget(n_ho, 1, 3);
    ko_zaro_km = new TlfcEdit(hatter);
    ko_zaro_km->setObjectName(QStringLiteral("ko_zaro_km"));
    ko_zaro_km->SetTag(kKmOraFelirat);
    ko_zaro_km->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,7}")), ko_zaro_km));
    ko_zaro_km->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ko_zaro_km->setFixedSize(90, 23);
    top->addWidget(ko_zaro_km, 1, 4);
    top->setColumnStretch(0, 1);
    Body()->addLayout(top);

    addGrid(QStringLiteral("nyilvantartas"), 40005, &dm.s_nyilvantartas,
            {QStringLiteral("n_nap\t13"), QStringLiteral("n_oda_vissza\t3"), QStringLiteral("n_honnan\t14"),
             QStringLiteral("n_hova\t14"), QStringLiteral("n_cel\t20"), QStringLiteral("n_tavolsag\t6"),
             QStringLiteral("n_szorzo\t5"), QStringLiteral("n_sofor\t14"), QStringLiteral("n_megjegyzes\t50")});
    lista->SetReadOnly(false);

    // The editors of the grid's cells.
    n_nap = new TlfcwwDBComboBox;
    n_nap->setObjectName(QStringLiteral("n_nap"));
    lista->SetColumnControl(QStringLiteral("n_nap"), n_nap);
    telepules = SettlementLookup(dm);
    telepules->setObjectName(QStringLiteral("n_honnan"));
    lista->SetColumnControl(QStringLiteral("n_honnan"), telepules);
    lista->SetColumnControl(QStringLiteral("n_hova"), telepules);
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
    row->addStretch(1);
    korut = button("korut", 40015);
    Body()->addLayout(row);
    addSeparator(QStringLiteral("v1"));

    osszegzes = new T_osszegzes(hatter);
    osszegzes->EnableOdometer();
    Body()->addWidget(osszegzes);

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

    // Creation: the current year and month; each counts as a change.
    const QDate today = QDate::currentDate();
    n_ev->SetValue(today.year());
    ho_ = today.month();
    n_ho->setCurrentIndex(ho_ - 1);
    auto reselect = [this] {
        const QSignalBlocker quiet(n_ho);
        n_ho->setCurrentIndex(ho_ - 1 < n_ho->count() ? ho_ - 1 : -1);
    };
    connect(n_ho->model(), &QAbstractItemModel::modelReset, this, reselect);
    connect(n_ho->model(), &QAbstractItemModel::rowsInserted, this, reselect);
    connect(n_ho->model(), &QAbstractItemModel::rowsRemoved, this, reselect);
    connect(n_ev, &TlfcwwDBSpinEdit::ValueChanged, this, [this] {
        if (n_ev->Value() >= evek::ELSO_EV) uj_szures(); // a year still being typed changes nothing
    });
    connect(n_ho, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index + 1 == ho_) return;
        ho_ = index + 1;
        uj_szures();
    });
    kapcsolat_ = std::make_unique<T_adatmodul_kapcsolat>(dm, static_cast<I_nyilvantartas_kepernyo*>(this));
    letrehozva_ = true;
    uj_szures();
}

T_nyilvantartas::~T_nyilvantartas() { kapcsolat_.reset(); }

int T_nyilvantartas::Ev() const { return int(n_ev->Value()); }

int T_nyilvantartas::Ho() const { return ho_; }

QString T_nyilvantartas::Osszeg(int which) const { return osszegzes->Text(which); }

bool T_nyilvantartas::OsszegFigyelmeztet() const { return osszegzes->OdometerWarning(); }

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

void T_nyilvantartas::napok_feltoltese() {
    const auto text = [](int n) { return GetLanguageText(n); };
    n_nap->SetItems(DayList(Ev(), Ho(), true, text));
    const QColor red = NemMunkanapSzin(ToQColor(n_nap->Colors().ColorSelected)); // on the open list
    for (int i = 0; i < n_nap->count(); ++i) // the non-working days in red in the drop-down too
        if (IsNonWorkingDay(dm, QDate(Ev(), Ho(), i + 1))) n_nap->setItemData(i, red, Qt::ForegroundRole);
    beszuras_ablak->SetDays(DayList(Ev(), Ho(), false, text), Ev(), Ho());
}

void T_nyilvantartas::changeEvent(QEvent* event) {
    T_torzs_kepernyo::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && letrehozva_) napok_feltoltese();
}

void T_nyilvantartas::evesAdatokEllenorzese() {
    if (!isVisible() || !HasRow(dm.a_gepjarmuvek) || HasYearlyData(dm, Ev())) return;
    eves_adatok_ablak->ujClick(false);
    Run([this] { dm.a_gepjarmuparameterek.setValue("p_ev", Ev()); });
    RunModal(*eves_adatok_ablak);
}

void T_nyilvantartas::osszegzes_frissitese() {
    float distance = 0, fuel = 0, cost = 0;
    if (dm.a_nyilvantartas.isActive() && HasRow(dm.a_gepjarmuvek))
        Run([&] { MonthlyTotals(dm, Ev(), Ho(), false, distance, fuel, cost); });
    osszegzes->SetTotals(distance, fuel, cost);
    OdometerSplit split;
    if (dm.adatok.isOpen() && HasRow(dm.a_gepjarmuvek)) Run([&] { split = MonthOdometer(dm, Ev(), Ho()); });
    osszegzes->SetOdometer(split);
}

void T_nyilvantartas::kmoraBetoltese() {
    std::optional<qint64> reading;
    if (dm.adatok.isOpen() && HasRow(dm.a_gepjarmuvek))
        Run([&] {
            reading = MonthEndReading(dm, dm.a_cegek.asString("c_adoszam"), dm.a_gepjarmuvek.asString("g_rendszam"),
                                      Ev(), Ho());
        });
    ko_zaro_km->setText(reading ? QString::number(*reading) : QString());
    ko_zaro_km->setModified(false);
}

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
    for (QWidget* w : {static_cast<QWidget*>(c_nev), static_cast<QWidget*>(g_rendszam),
                       static_cast<QWidget*>(n_ev), static_cast<QWidget*>(n_ho)})
        w->setEnabled(e.valasztok);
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
    kmoraBetoltese(); // the notes list follows the company by itself (the data module)
    osszegzes_frissitese();
}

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
    Run([this] { dm.a_nyilvantartas.post(); }); // the open cell's text goes in first (the grid's link)
    idozito_esemeny();
    uj->setFocus();
    osszegzes_frissitese();
}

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
    const int day = HasRow(dm.a_nyilvantartas) ? int(dm.a_nyilvantartas.asInteger("n_nap")) - 1 : -1;
    beszuras_ablak->SelectDay(day);
    if (RunModal(*beszuras_ablak) != QDialog::Accepted || beszuras_ablak->SelectedDay() < 0) return;
    Run([this] { InsertRoundTripLegs(dm, beszuras_ablak->SelectedDay() + 1); });
    osszegzes_frissitese();
}
