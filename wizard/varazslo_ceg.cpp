/*
 * Builds the company entry page, whose inputs are bound to the company source and edit one
 * appended company row. Showing the page appends the row. Each timer tick grades the inputs for
 * the status line and enables the logo buttons only while the row is being inserted. Next commits
 * the pending edits, then drops an empty row, holds back a partial or refused tax number, or posts
 * the row. Back and Cancel cancel an insert that was not posted.
 */
#include "wizard/varazslo_ceg.h"

#include "controls/TlfcButton.h"
#include "controls/TlfcLabel.h"
#include "controls/TlfcPanel.h"
#include "controls/TlfcwwDBEdit.h"
#include "controls/TlfcwwDBImage.h"
#include "controls/TlfcwwDBLookupCombo.h"
#include "controls/TlfcwwDBSpinEdit.h"
#include "datastore/adat_rutinok.h"
#include "datastore/adatmodul.h"
#include "screens/bevitelek.h"
#include "screens/cegek.h"
#include "screens/torzs_kepernyo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

T_varazslo_ceg::T_varazslo_ceg(T_adatmodul& dm_, QWidget* parent)
    : T_varazslo_lap(dm_, QStringLiteral("_varazslo_ceg"), 50004, VarazsloKep::Ceg, true, 170, parent) {
    // Binds an input to the company source and one field, and returns it so each input is made and
    // bound in one expression.
    auto bound = [this](auto* c, const char* field) {
        c->SetDataSource(&dm.s_cegek);
        c->SetDataField(QLatin1String(field));
        return c;
    };
    c_adoszam = bound(new TlfcwwDBEdit, "c_adoszam");
    c_adoszam->SetPicture(QStringLiteral("########-#-##"));
    // Grid rows: tax number and name, then postcode and settlement, then the street across both
    // columns.
    Helyez(c_adoszam, QStringLiteral("c_adoszam"), 10006, 0, 0);
    c_nev = bound(new TlfcwwDBEdit, "c_nev");
    Helyez(c_nev, QStringLiteral("c_nev"), 10007, 0, 1);
    c_irsz = bound(new TlfcwwDBSpinEdit, "c_irsz");
    SetPostcodeInput(c_irsz);
    Helyez(c_irsz, QStringLiteral("c_irsz"), 10008, 1, 0);
    c_telepules = bound(new TlfcwwDBLookupCombo, "c_telepules");
    SetSettlementInput(c_telepules, dm, 20);
    // Called only once both inputs exist, since it takes the two of them together.
    PairPostcodeAndSettlement(c_irsz, c_telepules);
    Helyez(c_telepules, QStringLiteral("c_telepules"), 10009, 1, 1);
    c_utca = bound(new TlfcwwDBEdit, "c_utca");
    Helyez(c_utca, QStringLiteral("c_utca"), 10010, 2, 0, 2);

    // The logo input comes as a bundle: frame, image, load and clear buttons, caption and row
    // layout. It goes on row 3, and row 4 takes the spare height.
    const LogoInput logo = MakeLogoInput(Terulet(), dm);
    c_logo_keret = logo.keret;
    c_logo = logo.kep;
    logo_betolt = logo.betolt;
    logo_torol = logo.torol;
    Racs()->addWidget(logo.caption, 3, 0, Qt::AlignTop);
    Racs()->addLayout(logo.row, 3, 1, 1, 3);
    Racs()->setRowStretch(4, 1);

    // Clearing stores an empty value as the company's logo.
    connect(logo_betolt, &TlfcButton::OnClick, this, [this] { LoadCompanyLogo(dm); });
    connect(logo_torol, &TlfcButton::OnClick, this, [this] { StoreCompanyLogo(dm, {}); });
}

void T_varazslo_ceg::ablak_megjelenese() {
    // Run catches a failing append and shows it, so the show event does not throw.
    Run([this] { dm.a_cegek.append(); });
}

QWidget* T_varazslo_ceg::KezdoFokusz() const {
    return c_adoszam;
}

void T_varazslo_ceg::idozito_esemeny() {
    // A tax number counts as done when TaxNumberComplete accepts it and as empty when no digit has
    // been typed. Anything in between is incomplete, e.g. a text with only the first four digits
    // typed.
    auto filled = [](bool yes) { return yes ? Kitoltes::Kesz : Kitoltes::Ures; };
    const QString tax = c_adoszam->text();
    const bool noDigit = std::none_of(tax.begin(), tax.end(), [](QChar c) { return c.isDigit(); });
    Kitoltve({{c_adoszam, TaxNumberComplete(tax) ? Kitoltes::Kesz
                          : noDigit              ? Kitoltes::Ures
                                                 : Kitoltes::Hianyos},
              {c_nev, filled(!c_nev->text().isEmpty())},
              {c_irsz, filled(!c_irsz->IsEmpty())},
              {c_telepules, filled(!c_telepules->text().isEmpty())},
              {c_utca, filled(!c_utca->text().isEmpty())}});
    // Loading a logo needs the insert state, and clearing also needs a logo already stored in the
    // row.
    const bool row = dm.a_cegek.state() == db::State::Insert;
    logo_betolt->setEnabled(row);
    logo_torol->setEnabled(row && !dm.a_cegek.isNull(QStringLiteral("c_logo")));
}

bool T_varazslo_ceg::elore_lepes() {
    db::Table& t = dm.a_cegek;
    // The pending edits are written into the row first, so the checks below read what the inputs
    // show.
    for (TlfcDataControl* c :
         {static_cast<TlfcDataControl*>(c_adoszam), static_cast<TlfcDataControl*>(c_nev),
          static_cast<TlfcDataControl*>(c_irsz), static_cast<TlfcDataControl*>(c_telepules),
          static_cast<TlfcDataControl*>(c_utca)})
        c->CommitPending();
    // With no insert under way there is nothing to store, and Next goes on.
    if (t.state() != db::State::Insert) return true;
    // An empty tax number means no new company: the row is dropped and the wizard goes on.
    if (t.asString("c_adoszam").isEmpty()) {
        discard();
        return true;
    }
    if (!TaxNumberComplete(t.asString("c_adoszam"))) return false; // Next waits for the whole mask
    // A refused tax number keeps the page open.
    if (!NewTaxNumberAccepted(t.asString("c_adoszam"))) return false;
    // When the post fails, Run shows the error with kUzenetAdoszamLetezik and returns false, so
    // Next does not close the page.
    return Run([&t] { t.post(); }, kUzenetAdoszamLetezik);
}

void T_varazslo_ceg::discard() {
    // Only an insert that was not posted is cancelled, so a stored company stays.
    if (dm.a_cegek.state() == db::State::Insert) dm.a_cegek.cancel();
}

void T_varazslo_ceg::vissza_lepes() {
    discard();
}
void T_varazslo_ceg::megsem_lepes() {
    discard();
}
