#include "screens/bevitelek.h"

#include "controls/TlfcwwDBEdit.h"
#include "controls/TlfcwwDBLookupCombo.h"
#include "controls/TlfcwwDBSpinEdit.h"
#include "datastore/adat_rutinok.h"
#include "datastore/adatmodul.h"
#include "services/lfcDialogs.h"
#include "services/nyelv_rutinok.h"

namespace {
constexpr int kKerdesEllenorzoJegy = 10017;
constexpr int kUzenetRendszamForma = 10120;
constexpr int kFajta = 10118;
} // namespace

void SetPostcodeInput(TlfcwwDBSpinEdit* irsz) {
    irsz->SetMinValue(1000);
    irsz->SetMaxValue(9999);
    irsz->SetIncrement(1);
    irsz->SetPicture(QStringLiteral("####"));
}

void SetSettlementInput(TlfcwwDBLookupCombo* telepules, T_adatmodul& dm, int columnWidth) {
    const QString w = QString::number(columnWidth);
    telepules->SetLookupTable(&dm.a_telepulesek);
    telepules->SetLookupColumns({QStringLiteral("t_telepules\t") + w, QStringLiteral("t_megye\t") + w});
    telepules->SetLookupField(QStringLiteral("t_telepules"));
}

void SetPlateInput(TlfcwwDBEdit* rendszam) {
    rendszam->SetPicture(QStringLiteral("!!!!!!!!!"));
}

void AppendNewVehicle(T_adatmodul& dm) {
    db::Table& g = dm.a_gepjarmuvek;
    g.append();
    g.setValue("g_c_adoszam", dm.a_cegek.value("c_adoszam"));
    g.setValue("g_fajtaja", GetLanguageText(kFajta).section(QLatin1Char(';'), 0, 0));
    g.setValue("g_uzemanyag", 2);
}

bool NewTaxNumberAccepted(const QString& adoszam) {
    return TaxNumberCheckDigitValid(adoszam) ||
           ShowMessageNumber(kKerdesEllenorzoJegy, TMessageKind::mkWarning);
}

bool NewPlateAccepted(const QString& rendszam) {
    if (PlateFormValid(rendszam)) return true;
    ShowMessageNumber(kUzenetRendszamForma, TMessageKind::mkError);
    return false;
}
