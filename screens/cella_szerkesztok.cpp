/*
 * Factories for cell editors, each created without a parent, so the caller must parent or delete
 * it. Two are lookup combos, over the settlements and over the destinations. The destination one
 * also accepts free text. The third is a fixed list of percentage surcharges.
 */
#include "screens/cella_szerkesztok.h"

#include "controls/TlfcwwDBComboBox.h"
#include "controls/TlfcwwDBLookupCombo.h"
#include "datastore/adatmodul.h"

TlfcwwDBLookupCombo* SettlementLookup(T_adatmodul& dm) {
    auto* c = new TlfcwwDBLookupCombo;
    c->SetLookupTable(&dm.a_telepulesek);
    // Two columns of width 30 are shown, and the settlement name is the field that is looked up.
    c->SetLookupColumns({QStringLiteral("t_telepules\t30"), QStringLiteral("t_megye\t30")});
    c->SetLookupField(QStringLiteral("t_telepules"));
    return c;
}

TlfcwwDBLookupCombo* DestinationLookup(T_adatmodul& dm) {
    auto* c = new TlfcwwDBLookupCombo;
    c->SetLookupTable(&dm.a_uticelok);
    c->SetLookupColumns({QStringLiteral("u_cel\t30"), QStringLiteral("u_irsz\t4"), QStringLiteral("u_telepules\t30"),
                         QStringLiteral("u_utca\t30")});
    c->SetLookupField(QStringLiteral("u_cel"));
    // Free text lets a destination not in the list still be entered.
    c->SetFreeText(true);
    return c;
}

TlfcwwDBComboBox* SurchargeCombo() {
    auto* c = new TlfcwwDBComboBox;
    // Each item pairs its text with the percentage after the tab; for example, "10% hegymenet"
    // pairs with 10.
    c->SetItems({QStringLiteral("0% nincs szorzó\t0"), QStringLiteral("10% hegymenet\t10"),
                 QString::fromUtf8("15% egyéb város\t15"), QString::fromUtf8("25% megyeszékhely, terep\t25"),
                 QStringLiteral("35% Budapest\t35"), QStringLiteral("90% akadályozott forgalom\t90")});
    return c;
}
