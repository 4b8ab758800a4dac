#pragma once
#include "datastore/orszagos_lista.h"
#include "engine/db/DataSource.h"
#include "engine/db/Query.h"
#include "engine/db/Table.h"

#include <exception>
#include <functional>

class T_adatmodul;

// Lists the settlements by name in Hungarian alphabetical order (then in storage order); look-ups by name
// stay exact.
void SettlementsByName(db::Table& telepulesek);

// The country list delivered beside the program (telepulesek.csv in the program folder).
QString CountryListFile();
// The postcodes of that list, read on first use (and again when the program folder changes); empty when the
// list is missing or cannot be read, and then a postcode chooses nothing and nothing fills a postcode.
const PostcodeIndex& ProgramPostcodes();

// The settlements screen's own cursor on telepulesek (in name order) and the counties used so far. A new
// row re-reads the counties; a stored or deleted settlement is shown by the shared cursor too.
class T_telepules_adatok {
public:
    explicit T_telepules_adatok(T_adatmodul& dm);
    T_telepules_adatok(const T_telepules_adatok&) = delete;
    T_telepules_adatok& operator=(const T_telepules_adatok&) = delete;

    // Opens the cursor and the county list; an open cursor is re-read and keeps its row.
    void Megnyitas();

    // "Country list": the settlements of the list that are not stored yet are added in one transaction
    // (AddMissingSettlements); a row being typed is first stored or dropped as when moving off it. Both
    // settlement cursors are re-read and keep their rows. Throws DbError with nothing added.
    struct OrszagosEredmeny {
        CountryList::Problem problem = CountryList::Problem::None;
        int sor = 0;     // the bad line of the list
        int felvett = 0; // settlements added
    };
    OrszagosEredmeny OrszagosListaFelvetele(const QString& fajl);

    db::Table a_telepulesek;
    db::DataSource s_telepulesek;
    db::Query q_megyek; // distinct non-empty counties, sorted

private:
    void kozosFrissitese();
    T_adatmodul& dm_;
};

// The distances screen's cursors: two lists of settlements (in name order) and the distance of the pair
// they point at. The distance cursor shows only the rows of the current pair, stored in either order.
// Moving either list first resolves the pending distance (stored when not 0, dropped otherwise), then
// finds the new pair's distance or starts a new row for it with 0.
class T_tavolsag_adatok {
public:
    explicit T_tavolsag_adatok(T_adatmodul& dm);
    T_tavolsag_adatok(const T_tavolsag_adatok&) = delete;
    T_tavolsag_adatok& operator=(const T_tavolsag_adatok&) = delete;

    // Opens the two lists and the distances in this order (open lists are re-read and keep their rows),
    // then finds the pair.
    void Megnyitas();
    bool Nyitva() const;
    // Both lists have a settlement, so there is a pair to give a distance to.
    bool ParVan() const;

    // The pair handler: the stored distance of (left, right) or (right, left), else a new row with 0.
    void telepulesek_valtozik();
    // The pending-distance rule: a distance being typed or started is stored when it is not 0 and names
    // both settlements, and dropped otherwise, so 0 is never stored, a stored distance never becomes 0 and
    // no distance is stored without its pair.
    void fuggo_tavolsag();
    // Leaving the screen: the pending distance by the same rule, then the shared distance cursor that the
    // trip entry's lookup reads is re-read when a distance was stored here.
    void Elhagyas();

    // Told when the pending distance could not be stored before a move; the row is dropped so that the
    // list can move.
    std::function<void(const std::exception&)> onStoreError;

    db::Table a_telepulesek_a;
    db::Table a_telepulesek_b;
    db::Table a_tavolsagok;
    db::DataSource s_telepulesek_a;
    db::DataSource s_telepulesek_b;
    db::DataSource s_tavolsagok;

private:
    void beforeScroll();
    T_adatmodul& dm_;
    bool stored_ = false;
};
