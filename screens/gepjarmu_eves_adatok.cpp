/*
 * The yearly-data dialog of the current vehicle: a read-only grid of the a_gepjarmuparameterek
 * rows, inputs bound to the current row, and New, Save, Delete and Print buttons. A 25 ms timer
 * drives everything that is not a click. On each tick it starts a requested new row, applies
 * EvesAdatokSzabalyok to the controls, redraws the norm label when what it depends on changed, and
 * refreshes the odometer split. Both labels are cached (utolsoNorma_, megosztasKulcs_), so a tick
 * does no drawing or computing while nothing changed. Closing and reject are both refused while a
 * row is being edited or inserted.
 */
#include "screens/gepjarmu_eves_adatok.h"

#include "controls/TlfcButton.h"
#include "controls/TlfcFormPanel.h"
#include "controls/TlfcLabel.h"
#include "controls/TlfcwwDBCheckBox.h"
#include "controls/TlfcwwDBGrid.h"
#include "controls/TlfcwwDBGridModel.h"
#include "controls/TlfcwwDBSpinEdit.h"
#include "controls/lfcControls.h"
#include "controls/lfcDataControls.h"
#include "controls/lfcModal.h"
#include "datastore/adat_rutinok.h"
#include "datastore/adatmodul.h"
#include "datastore/evek.h"
#include "datastore/szamformatum.h"
#include "screens/engedelyezes.h"
#include "screens/nyilvantartas_szabalyok.h"
#include "screens/torzs_kepernyo.h"
#include "services/lfcDialogs.h"
#include "services/nyelv_rutinok.h"
#include "services/szin_rutinok.h"

#include <QCloseEvent>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// The message number asked before a stored yearly row is deleted.
constexpr int kKerdesTorles = 10163;
constexpr int kPresetGepjarmuvek = 13; // all companies, vehicles, yearly data
} // namespace

// The dialog is frameless: the TlfcFormPanel draws the frame and a caption with only a close
// button. body_ carries the layout, and resizeEvent places both by hand.
T_gepjarmu_eves_adatok::T_gepjarmu_eves_adatok(T_adatmodul& dm_, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), dm(dm_) {
    setObjectName(QStringLiteral("_gepjarmu_eves_adatok"));
    setModal(true);
    resize(600, 400);
    CentreOnDesktop(*this);
    ablak = new TlfcFormPanel(this);
    ablak->setObjectName(QStringLiteral("ablak"));
    ablak->SetTag(10150);
    ablak->SetButtons(TlfcCaptionButtons(TlfcCaptionButtonKind::cbClose));
    body_ = new QWidget(ablak);
    auto* v = new QVBoxLayout(body_);
    v->setContentsMargins(6, 4, 6, 6);
    v->setSpacing(4);

    auto* lista_ = new TlfcLabel(body_);
    lista_->setObjectName(QStringLiteral("eves_adatok_"));
    lista_->SetTag(10151);
    v->addWidget(lista_);
    eves_adatok = new TlfcwwDBGrid(body_);
    eves_adatok->setObjectName(QStringLiteral("eves_adatok"));
    eves_adatok->SetTag(10151);
    eves_adatok->SetSelected({QStringLiteral("p_ev\t7"), QStringLiteral("p_kezdo_km\t11"),
                              QStringLiteral("p_zaro_km\t10"), QStringLiteral("p_apeh_norma_b\t11"),
                              QStringLiteral("p_egyeb_koltseg_b\t13"), QStringLiteral("p_egyeb_koltseg\t13"),
                              QStringLiteral("p_teli_szorzo_b\t9"), QStringLiteral("p_teli_szorzo\t10")});
    eves_adatok->SetDataSource(&dm.s_gepjarmuparameterek);
    // The grid only moves the cursor. Rows change through the inputs below, which share
    // s_gepjarmuparameterek, so selecting a grid row shows it in the inputs.
    eves_adatok->SetReadOnly(true);
    v->addWidget(eves_adatok, 1);

    auto* buttons = new QHBoxLayout;
    // Buttons are appended in call order, so Print lands right of the stretch and the other three
    // stay on the left.
    auto button = [this, buttons](const char* name, int tag) {
        TlfcButton* b = ScreenButton(body_, name, tag);
        buttons->addWidget(b);
        return b;
    };
    uj = button("uj", 10152);
    ment = button("ment", 10153);
    torol = button("torol", 10155);
    buttons->addStretch(1);
    nyomtat = button("nyomtat", 10154);
    v->addLayout(buttons);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(3);
    auto label = [this](const QString& name, int tag) {
        auto* l = new TlfcLabel(body_);
        l->setObjectName(name);
        if (tag) l->SetTag(tag);
        return l;
    };
    // Each spin edit is bound to the field of its own name on s_gepjarmuparameterek, with a step
    // of 1.
    auto spin = [this](const char* field, int tag) {
        auto* s = new TlfcwwDBSpinEdit(body_);
        s->setObjectName(QLatin1String(field));
        s->SetTag(tag);
        s->SetDataSource(&dm.s_gepjarmuparameterek);
        s->SetDataField(QLatin1String(field));
        s->SetIncrement(1);
        s->setMinimumHeight(21);
        return s;
    };
    auto check = [this](const char* field, int tag) {
        auto* c = new TlfcwwDBCheckBox(body_);
        c->setObjectName(QLatin1String(field));
        c->setProperty("Tag", tag);
        c->SetDataSource(&dm.s_gepjarmuparameterek);
        c->SetDataField(QLatin1String(field));
        return c;
    };
    p_ev = spin("p_ev", 10156);
    // The year input is kept between evek::ELSO_EV and evek::UtolsoEv(), with at most four digits.
    p_ev->SetMinValue(evek::ELSO_EV);
    p_ev->SetMaxValue(evek::UtolsoEv());
    p_ev->SetMaxLength(4);
    p_kezdo_km = spin("p_kezdo_km", 10157);
    p_zaro_km = spin("p_zaro_km", 10158);
    grid->addWidget(label(QStringLiteral("p_ev_"), 10156), 0, 0);
    grid->addWidget(p_ev, 0, 1);
    grid->addWidget(label(QStringLiteral("p_kezdo_km_"), 10157), 1, 0);
    grid->addWidget(p_kezdo_km, 1, 1);
    auto* nyil = label(QStringLiteral("km_nyil"), 0);
    nyil->setText(QStringLiteral("=---->"));
    grid->addWidget(nyil, 1, 2);
    grid->addWidget(label(QStringLiteral("p_zaro_km_"), 10158), 1, 3);
    grid->addWidget(p_zaro_km, 1, 4);
    p_apeh_norma_b = check("p_apeh_norma_b", 10159);
    p_apeh_norma_b_ = label(QStringLiteral("p_apeh_norma_b_"), 0);
    grid->addWidget(p_apeh_norma_b, 2, 0);
    grid->addWidget(p_apeh_norma_b_, 2, 1, 1, 4);
    p_egyeb_koltseg_b = check("p_egyeb_koltseg_b", 10160);
    p_egyeb_koltseg = spin("p_egyeb_koltseg", 10160);
    p_egyeb_koltseg->SetDecimal(true);
    grid->addWidget(p_egyeb_koltseg_b, 3, 0);
    grid->addWidget(p_egyeb_koltseg, 3, 1);
    auto* ftkm = label(QStringLiteral("p_egyeb_koltseg_b_"), 0);
    ftkm->setText(QStringLiteral("Ft / km"));
    grid->addWidget(ftkm, 3, 2);
    km_megosztas = label(QStringLiteral("km_megosztas"), 0);
    grid->addWidget(km_megosztas, 4, 0, 1, 5);
    // The winter surcharge is stored and printed only: its inputs stay hidden.
    p_teli_szorzo_b = check("p_teli_szorzo_b", 10161);
    p_teli_szorzo = spin("p_teli_szorzo", 10161);
    p_teli_szorzo_b->hide();
    p_teli_szorzo->hide();
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    v->addLayout(grid);

    vissza = new TlfcButton(body_);
    vissza->setObjectName(QStringLiteral("vissza"));
    vissza->SetTag(10162);
    vissza->SetCancel(true);
    vissza->setMinimumHeight(25);
    v->addWidget(vissza);

    connect(uj, &TlfcButton::OnClick, this, [this] { ujClick(true); });
    connect(ment, &TlfcButton::OnClick, this, &T_gepjarmu_eves_adatok::mentClick);
    connect(torol, &TlfcButton::OnClick, this, &T_gepjarmu_eves_adatok::torolClick);
    connect(nyomtat, &TlfcButton::OnClick, this, &T_gepjarmu_eves_adatok::nyomtatClick);
    // Back goes through close(), so closeEvent's refusal while editing applies to it too.
    connect(vissza, &TlfcButton::OnClick, this, &QDialog::close);
    // A toggle redraws the norm label at once instead of waiting for the tick to notice the
    // change.
    connect(p_apeh_norma_b, &QCheckBox::toggled, this, &T_gepjarmu_eves_adatok::p_apeh_norma_bClick);

    idozito.setObjectName(QStringLiteral("idozito"));
    idozito.setInterval(25);
    connect(&idozito, &QTimer::timeout, this, &T_gepjarmu_eves_adatok::idozito_esemeny);
    idozito.start();
}

// The panel fills the dialog. body_ sits in the panel's inner area, 22 pixels down to clear the
// caption and 1 pixel in from the other edges.
void T_gepjarmu_eves_adatok::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    ablak->setGeometry(rect());
    body_->setGeometry(GetWindowInnerArea(ablak).adjusted(1, 22, -1, -1));
}

// Edit or Insert on the yearly table: the states in which closing, Escape and Back are refused.
bool T_gepjarmu_eves_adatok::editing() const {
    const db::State s = dm.a_gepjarmuparameterek.state();
    return s == db::State::Edit || s == db::State::Insert;
}

// Returns empty text without a current vehicle. With the checkbox on, the norm comes from
// OfficialNorm using the vehicle's fuel and cylinder capacity, on the day OfficialNormDay gives
// for the row's year; with no row or a year of 0, the current year is used. With the checkbox off,
// it is the vehicle's own g_norma; for example, 7.5 gives NormText(7.5) followed by " l/ 100 km".
QString T_gepjarmu_eves_adatok::NormaSzoveg() const {
    const db::Table& p = dm.a_gepjarmuparameterek;
    const db::Table& g = dm.a_gepjarmuvek;
    if (!HasRow(g)) return QString();
    const bool apeh = p_apeh_norma_b->isChecked();
    const int year = HasRow(p) && p.asInteger("p_ev") > 0 ? int(p.asInteger("p_ev")) : QDate::currentDate().year();
    const double norm = apeh ? OfficialNorm(int(g.asInteger("g_uzemanyag")), int(g.asInteger("g_hengerurtartalom")),
                                            OfficialNormDay(year))
                             : g.asFloat("g_norma");
    return NormText(norm) + QStringLiteral(" l/ 100 km");
}

// A snapshot of every value NormaSzoveg reads. Missing rows leave the year, or the vehicle fields,
// at 0.
T_gepjarmu_eves_adatok::NormaAlap T_gepjarmu_eves_adatok::normaAlap() const {
    const db::Table& p = dm.a_gepjarmuparameterek;
    const db::Table& g = dm.a_gepjarmuvek;
    NormaAlap a;
    a.apeh = p_apeh_norma_b->isChecked();
    a.ev = HasRow(p) ? p.asInteger("p_ev") : 0;
    if (HasRow(g)) {
        a.uzemanyag = g.asInteger("g_uzemanyag");
        a.hengerurtartalom = g.asInteger("g_hengerurtartalom");
        a.norma = g.asFloat("g_norma");
    }
    return a;
}

// The snapshot is taken together with the redraw, so the next tick finds no change and skips
// redrawing.
void T_gepjarmu_eves_adatok::p_apeh_norma_bClick() {
    utolsoNorma_ = normaAlap();
    p_apeh_norma_b_->setText(NormaSzoveg());
}

void T_gepjarmu_eves_adatok::idozito_esemeny() {
    // The flag is cleared before ujClick, because ujClick calls this handler again and would
    // otherwise append a second row. Focus then moves to the start reading, overriding the year
    // focus ujClick sets.
    if (uj_sor_kezdese && isVisible()) {
        uj_sor_kezdese = false;
        ujClick(true);
        p_kezdo_km->setFocus();
    }
    ScreenFacts f;
    f.hasRow = HasRow(dm.a_gepjarmuparameterek);
    f.state = dm.a_gepjarmuparameterek.state();
    // Save needs the year and the start reading, and only while editing.
    f.requiredFilled = f.editing() && !p_ev->IsEmpty() && !p_kezdo_km->IsEmpty();
    // New needs a current vehicle.
    f.mastersExist = HasRow(dm.a_gepjarmuvek);
    const EvesAdatokEngedelyek e = EvesAdatokSzabalyok(f, p_egyeb_koltseg_b->isChecked(), p_teli_szorzo_b->isChecked());
    eves_adatok->setEnabled(e.alap.grid);
    uj->setEnabled(e.alap.uj);
    ment->setEnabled(e.alap.ment);
    torol->setEnabled(e.alap.torol);
    nyomtat->setEnabled(e.alap.nyomtat);
    // These inputs follow only whether a row exists. The two values below also need their switches
    // on.
    for (QWidget* w : {static_cast<QWidget*>(p_ev), static_cast<QWidget*>(p_kezdo_km),
                       static_cast<QWidget*>(p_zaro_km), static_cast<QWidget*>(p_apeh_norma_b),
                       static_cast<QWidget*>(p_egyeb_koltseg_b), static_cast<QWidget*>(p_teli_szorzo_b)})
        w->setEnabled(f.hasRow);
    p_egyeb_koltseg->setEnabled(e.egyebKoltseg);
    p_teli_szorzo->setEnabled(e.teliSzorzo);
    vissza->setEnabled(e.vissza);
    // another row or another vehicle may have become current
    if (isVisible() && !(normaAlap() == utolsoNorma_)) p_apeh_norma_bClick();
    // The split is refreshed on every visible tick, but it returns early while its key is
    // unchanged.
    if (isVisible()) megosztasFrissitese();
}

// The stored year's split, computed again only when the row, its readings or its state changed.
void T_gepjarmu_eves_adatok::megosztasFrissitese() {
    db::Table& p = dm.a_gepjarmuparameterek;
    // Only a stored row in Browse gets a key, joined from plate, year and both readings, e.g.
    // "p|2023|10000|25000". With no key, the empty key never counts as a match, so every tick
    // redraws the empty split.
    const bool stored = HasRow(p) && p.state() == db::State::Browse;
    const QString key = stored ? QStringList{p.asString("p_g_rendszam"), p.asString("p_ev"), p.asString("p_kezdo_km"),
                                             p.asString("p_zaro_km")}.join(QLatin1Char('|'))
                               : QString();
    if (key == megosztasKulcs_ && !key.isEmpty()) return;
    megosztasKulcs_ = key;
    OdometerSplit split;
    if (stored) {
        // If YearOdometer throws, the split stays default and is drawn that way, with no message
        // shown.
        try {
            split = YearOdometer(dm, int(p.asInteger("p_ev")));
        } catch (const std::exception&) {
        }
    }
    km_megosztas->setText(SplitText(split, [](int n) { return GetLanguageText(n); }));
    QPalette pal = km_megosztas->palette();
    // On overrun the text takes the scheme's warning colour, made readable against the label
    // background, and shows message 11303 as a tooltip. Otherwise it takes the frame colour and
    // has no tooltip.
    const QColor warning =
        ReadableOn(ToQColor(SchemeColor(QStringLiteral("fejlec_bezar_aktiv"))),
                   ToQColor(km_megosztas->ColorBackground()), TextContrastFloor(CurrentColors()));
    pal.setColor(QPalette::WindowText,
                 split.overrun() ? warning : ToQColor(SchemeColor(QStringLiteral("keret"))));
    km_megosztas->setPalette(pal);
    km_megosztas->setToolTip(split.overrun() ? GetLanguageText(11303) : QString());
}

void T_gepjarmu_eves_adatok::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateGridTitles(eves_adatok->Model());
    QPalette pal = p_apeh_norma_b->palette();
    pal.setColor(QPalette::WindowText, ToQColor(SchemeColor(QStringLiteral("keret"))));
    for (QWidget* c : {static_cast<QWidget*>(p_apeh_norma_b), static_cast<QWidget*>(p_egyeb_koltseg_b),
                       static_cast<QWidget*>(p_teli_szorzo_b)})
        c->setPalette(pal);
    // Forces the norm label to be drawn from the current rows when the dialog opens.
    p_apeh_norma_bClick();
    megosztasKulcs_ = QStringLiteral("?"); // the register may have changed meanwhile
    // Running the tick now sets the enabling before focus is chosen, so the isEnabled test below
    // sees the current row state.
    idozito_esemeny();
    if (eves_adatok->isEnabled()) {
        if (dm.a_gepjarmuparameterek.state() == db::State::Insert) p_kezdo_km->setFocus();
        else eves_adatok->setFocus();
    } else {
        uj->setFocus();
    }
}

void T_gepjarmu_eves_adatok::closeEvent(QCloseEvent* event) {
    if (editing()) event->ignore(); // a pending row is stored or discarded first
    else QDialog::closeEvent(event);
}

// Escape is swallowed while editing, just as closeEvent refuses.
void T_gepjarmu_eves_adatok::reject() {
    if (!editing()) QDialog::reject();
}

// Appends a row for the current vehicle's plate, with this year, the official norm on and an extra
// cost of 3 switched on. If append or a setValue throws, the error is shown and the tick and focus
// are skipped.
void T_gepjarmu_eves_adatok::ujClick(bool focus) {
    db::Table& p = dm.a_gepjarmuparameterek;
    try {
        p.append();
        p.setValue("p_g_rendszam", dm.a_gepjarmuvek.value("g_rendszam"));
        p.setValue("p_ev", QDate::currentDate().year());
        p.setValue("p_apeh_norma_b", true);
        p.setValue("p_egyeb_koltseg_b", true);
        p.setValue("p_egyeb_koltseg", 3);
    } catch (const std::exception& e) {
        ShowSaveError(e);
        return;
    }
    // The tick enables the inputs first, because a disabled widget does not take focus.
    idozito_esemeny();
    if (focus) p_ev->setFocus();
}

void T_gepjarmu_eves_adatok::mentClick() {
    // Typed text not yet written back is pushed into the fields before posting. The check boxes
    // are not in this list.
    for (TlfcDataControl* c : {static_cast<TlfcDataControl*>(p_ev), static_cast<TlfcDataControl*>(p_kezdo_km),
                               static_cast<TlfcDataControl*>(p_zaro_km),
                               static_cast<TlfcDataControl*>(p_egyeb_koltseg)})
        c->CommitPending();
    try {
        dm.a_gepjarmuparameterek.post();
    } catch (const std::exception& e) {
        ShowSaveError(e);
    }
}

// A row being inserted is discarded without a question. A stored row is deleted only after
// confirmation, and any error is shown.
void T_gepjarmu_eves_adatok::torolClick() {
    db::Table& p = dm.a_gepjarmuparameterek;
    if (p.state() == db::State::Insert) {
        p.cancel();
        return;
    }
    if (!HasRow(p) || !ShowMessageNumber(kKerdesTorles, TMessageKind::mkQuestion)) return;
    try {
        p.remove();
    } catch (const std::exception& e) {
        ShowSaveError(e);
    }
}

// Uses the same print preset as the vehicles screen.
void T_gepjarmu_eves_adatok::nyomtatClick() { PrintMasterData(kPresetGepjarmuvek); }
