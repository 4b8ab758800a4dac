/*
 * Owns the ten wizard pages and drives them. RunSetupWizard shows one page modally at a time and
 * clears any insert left open. It turns the result into a step and asks KovetkezoLap for the next
 * page.
 */
#include "wizard/varazslok.h"

#include "controls/TlfcButton.h"
#include "controls/lfcModal.h"
#include "datastore/adatmodul.h"
#include "wizard/varazslo.h"
#include "wizard/varazslo_ceg.h"
#include "wizard/varazslo_ceg_uj.h"
#include "wizard/varazslo_ceg_valaszt.h"
#include "wizard/varazslo_cegfuggo.h"
#include "wizard/varazslo_gepjarmu.h"
#include "wizard/varazslo_gepjarmu_uj.h"
#include "wizard/varazslo_sofor_uj.h"
#include "wizard/varazslo_uticel_uj.h"

T_varazslok::T_varazslok(T_adatmodul& dm_, QWidget* parent) : dm(dm_) {
    // Each slot's index must equal its VarazsloLap value, because Lap(VarazsloLap) indexes lapok
    // by that value.
    lapok[0] = std::make_unique<T_varazslo>(dm, parent);
    lapok[1] = std::make_unique<T_varazslo_ceg>(dm, parent);
    lapok[2] = std::make_unique<T_varazslo_ceg_uj>(dm, parent);
    lapok[3] = std::make_unique<T_varazslo_ceg_valaszt>(dm, parent);
    lapok[4] = std::make_unique<T_varazslo_gepjarmu>(dm, parent);
    lapok[5] = std::make_unique<T_varazslo_gepjarmu_uj>(dm, parent);
    lapok[6] = std::make_unique<T_varazslo_sofor>(dm, parent);
    lapok[7] = std::make_unique<T_varazslo_sofor_uj>(dm, parent);
    lapok[8] = std::make_unique<T_varazslo_uticel>(dm, parent);
    lapok[9] = std::make_unique<T_varazslo_uticel_uj>(dm, parent);
}

T_varazslok::~T_varazslok() = default;

T_varazslo_lap* T_varazslok::Lap(VarazsloLap lap) const {
    // Vege has no page and yields null.
    return lap == VarazsloLap::Vege ? nullptr : lapok[size_t(lap)].get();
}

// This is a linear scan, so the first page with a matching name wins.
T_varazslo_lap* T_varazslok::Lap(const QString& objectName) const {
    for (const auto& page : lapok)
        if (page->objectName() == objectName) return page.get();
    return nullptr;
}

VarazsloTenyek T_varazslok::tenyek(VarazsloLap closed) const {
    VarazsloTenyek t;
    // Only question pages set igen; after any other page it keeps its default.
    if (auto* kerdes = dynamic_cast<T_varazslo_kerdes*>(Lap(closed))) t.igen = kerdes->Igen();
    // cegek is a row count, while the other three facts only say whether each table has rows.
    t.cegek = dm.a_cegek.recordCount();
    t.jarmu = !dm.a_gepjarmuvek.isEmpty();
    t.sofor = !dm.a_soforok.isEmpty();
    t.uticel = !dm.a_uticelok.isEmpty();
    return t;
}

void T_varazslok::RunSetupWizard() {
    VarazsloLap lap = VarazsloLap::P0;
    // Vege is tested before Lap is dereferenced, because Lap(Vege) is null.
    while (lap != VarazsloLap::Vege) {
        T_varazslo_lap& page = *Lap(lap);
        const int result = RunModal(page);
        // a page closed some other way leaves nothing half-entered behind
        for (db::Table* t : {&dm.a_cegek, &dm.a_gepjarmuvek, &dm.a_soforok, &dm.a_uticelok})
            if (t->state() == db::State::Insert) t->cancel();
        // Any result other than mrYes or mrNo counts as Cancel, including closing by Esc or other
        // means through reject.
        const LapEredmeny e = result == mrYes  ? LapEredmeny::Elore
                              : result == mrNo ? LapEredmeny::Vissza
                                               : LapEredmeny::Megsem;
        // The facts are read from the page that just closed, so the next step depends on its
        // answer and on the tables' current contents.
        lap = KovetkezoLap(lap, e, tenyek(lap));
    }
}
