/*
 * Backs the settlements and distances screens with cursors of their own. T_telepules_adatok keeps
 * a name-ordered settlements cursor and a county query, and re-reads the shared settlements cursor
 * after its stores, deletes and country-list imports. T_tavolsag_adatok couples two settlement
 * lists to a filtered distances cursor: each scroll of either list runs beforeScroll, which
 * resolves the pending distance, and then telepulesek_valtozik, which points the filter at the new
 * pair.
 */
#include "datastore/telepules_adatok.h"

#include "datastore/adatmodul.h"
#include "datastore/konstansok.h"
#include "engine/db/Collation.h"
#include "services/program_dir.h"

#include <QDir>
#include <memory>

void SettlementsByName(db::Table& telepulesek) {
    telepulesek.setIndexFieldNames(QStringLiteral("t_telepules"));
    telepulesek.setOrderCollation(QStringLiteral("t_telepules"), QLatin1String(db::kHungarian));
}

QString CountryListFile() {
    return DeliveredFile(QStringLiteral("telepulesek.csv"));
}

const PostcodeIndex& ProgramPostcodes() {
    // The cached index is kept for the process and read again only when CountryListFile names a
    // different path than the last read.
    static QString readFrom;
    static std::unique_ptr<PostcodeIndex> index;
    const QString file = CountryListFile();
    if (!index || readFrom != file) {
        const CountryList list = ReadCountryList(file);
        index =
            std::make_unique<PostcodeIndex>(list.ok() ? PostcodeIndex(list.settlements) : PostcodeIndex());
        readFrom = file;
    }
    return *index;
}

namespace {
void openOrRefresh(db::Table& t) {
    if (t.isActive())
        t.refresh();
    else
        t.open();
}
} // namespace

T_telepules_adatok::T_telepules_adatok(T_adatmodul& dm)
    : a_telepulesek(dm.adatok, QStringLiteral("telepulesek"), QStringLiteral("a_telepulesek")),
      s_telepulesek(&a_telepulesek, QStringLiteral("s_telepulesek")),
      q_megyek(dm.adatok, QStringLiteral("q_megyek")), dm_(dm) {
    SettlementsByName(a_telepulesek);
    q_megyek.setSql(QStringLiteral("SELECT DISTINCT t_megye FROM telepulesek WHERE (t_megye IS NOT NULL) AND "
                                   "(t_megye <> '') ORDER BY t_megye COLLATE ") +
                    QLatin1String(db::kHungarian));
    // A new settlement row re-runs the county query, so counties stored since the screen opened
    // are offered.
    a_telepulesek.onNewRecord = [this](db::Table&) {
        q_megyek.close();
        q_megyek.open();
    };
    a_telepulesek.afterPost = [this](db::Table&) { kozosFrissitese(); };
    a_telepulesek.afterDelete = [this](db::Table&) { kozosFrissitese(); };
}

void T_telepules_adatok::Megnyitas() {
    openOrRefresh(a_telepulesek);
    q_megyek.close();
    q_megyek.open();
}

T_telepules_adatok::OrszagosEredmeny T_telepules_adatok::OrszagosListaFelvetele(const QString& fajl) {
    OrszagosEredmeny e;
    const CountryList list = ReadCountryList(fajl);
    // A list that cannot be read adds nothing: its problem and bad line go back with felvett 0.
    if (!list.ok()) {
        e.problem = list.problem;
        e.sor = list.line;
        return e;
    }
    if (a_telepulesek.isActive()) a_telepulesek.checkBrowseMode();
    e.felvett = AddMissingSettlements(dm_.adatok, list.settlements);
    if (e.felvett == 0) return e;
    if (a_telepulesek.isActive()) a_telepulesek.refresh();
    kozosFrissitese();
    return e;
}

void T_telepules_adatok::kozosFrissitese() {
    db::Table& shared = dm_.a_telepulesek;
    // A shared cursor in Edit or Insert is not re-read, so a row being typed on another screen is
    // left alone.
    if (shared.isActive() && shared.state() == db::State::Browse) shared.refresh();
}

T_tavolsag_adatok::T_tavolsag_adatok(T_adatmodul& dm)
    : a_telepulesek_a(dm.adatok, QStringLiteral("telepulesek"), QStringLiteral("a_telepulesek_a")),
      a_telepulesek_b(dm.adatok, QStringLiteral("telepulesek"), QStringLiteral("a_telepulesek_b")),
      a_tavolsagok(dm.adatok, QStringLiteral("tavolsagok"), QStringLiteral("a_tavolsagok")),
      s_telepulesek_a(&a_telepulesek_a, QStringLiteral("s_telepulesek_a")),
      s_telepulesek_b(&a_telepulesek_b, QStringLiteral("s_telepulesek_b")),
      s_tavolsagok(&a_tavolsagok, QStringLiteral("s_tavolsagok")), dm_(dm) {
    // Before either list moves, the pending distance is resolved; after it moves, the new pair's
    // distance is looked up.
    for (db::Table* t : {&a_telepulesek_a, &a_telepulesek_b}) {
        SettlementsByName(*t);
        t->beforeScroll = [this](db::Table&) { beforeScroll(); };
        t->afterScroll = [this](db::Table&) { telepulesek_valtozik(); };
    }
    a_tavolsagok.setFieldLimits(QStringLiteral("v_tavolsag"), 0, konstansok::MAX_TAVOLSAG);
    // The pair is matched either way round: with a=3 and b=7 both a (3,7) row and a (7,3) row
    // match.
    a_tavolsagok.setSqlFilter(
        QStringLiteral("(v_t_id_a = :a AND v_t_id_b = :b) OR (v_t_id_a = :b AND v_t_id_b = :a)"));
    // Both parameters start as NULL, and an SQL comparison with NULL is never true, so no row
    // shows until a pair is set.
    a_tavolsagok.setFilterParam(QStringLiteral("a"), QVariant());
    a_tavolsagok.setFilterParam(QStringLiteral("b"), QVariant());
    a_tavolsagok.setFiltered(true);
    a_tavolsagok.afterPost = [this](db::Table&) { stored_ = true; };
}

bool T_tavolsag_adatok::Nyitva() const {
    return a_telepulesek_a.isActive() && a_telepulesek_b.isActive() && a_tavolsagok.isActive();
}

bool T_tavolsag_adatok::ParVan() const {
    return Nyitva() && !a_telepulesek_a.isEmpty() && !a_telepulesek_b.isEmpty();
}

void T_tavolsag_adatok::Megnyitas() {
    if (a_tavolsagok.isActive()) fuggo_tavolsag();
    openOrRefresh(a_telepulesek_a);
    openOrRefresh(a_telepulesek_b);
    if (!a_tavolsagok.isActive()) a_tavolsagok.open();
    telepulesek_valtozik();
}

void T_tavolsag_adatok::fuggo_tavolsag() {
    db::Table& v = a_tavolsagok;
    if (!v.isActive() || (v.state() != db::State::Edit && v.state() != db::State::Insert)) return;
    s_tavolsagok.notifyUpdateData(); // what is typed but not yet in the field
    // Writing the controls' pending text can change the cursor's state, so the state is checked
    // again.
    if (v.state() != db::State::Edit && v.state() != db::State::Insert) return;
    // Example: a pair with 0 typed is cancelled, which drops a new row and keeps a stored
    // distance's old value; 12 with both ids is posted.
    const bool pair = !v.isNull(QStringLiteral("v_t_id_a")) && !v.isNull(QStringLiteral("v_t_id_b"));
    if (pair && !v.isNull(QStringLiteral("v_tavolsag")) && v.asInteger(QStringLiteral("v_tavolsag")) != 0)
        v.post();
    else
        v.cancel();
}

void T_tavolsag_adatok::Elhagyas() {
    fuggo_tavolsag();
    db::Table& shared = dm_.a_tavolsagok;
    // stored_ is cleared only after a refresh, so a store made while the shared cursor was busy is
    // still re-read on a later leave.
    if (!stored_ || !shared.isActive() || shared.state() != db::State::Browse) return;
    shared.refresh();
    stored_ = false;
}

void T_tavolsag_adatok::beforeScroll() {
    if (!Nyitva()) return;
    // A failed post must not block the scroll: the row is cancelled and the error goes to
    // onStoreError instead of propagating.
    try {
        fuggo_tavolsag();
    } catch (const std::exception& error) {
        a_tavolsagok.cancel();
        if (onStoreError) onStoreError(error);
    }
}

void T_tavolsag_adatok::telepulesek_valtozik() {
    if (!Nyitva()) return;
    fuggo_tavolsag();
    db::Table& v = a_tavolsagok;
    const bool both = ParVan();
    const QVariant a = both ? a_telepulesek_a.value(QStringLiteral("t_id")) : QVariant();
    const QVariant b = both ? a_telepulesek_b.value(QStringLiteral("t_id")) : QVariant();
    v.setFilterParam(QStringLiteral("a"), a);
    v.setFilterParam(QStringLiteral("b"), b);
    v.refresh();
    if (!both) return;
    if (v.recordCount() > 1)
        v.locate(QStringLiteral("v_t_id_a;v_t_id_b"), QVariantList{a, b}); // (A, B) first
    // A new row with 0 is started; by the pending rule it is dropped unless a non-zero distance is
    // typed.
    if (!v.isEmpty()) return;
    v.append();
    v.setValue(QStringLiteral("v_t_id_a"), a);
    v.setValue(QStringLiteral("v_t_id_b"), b);
    v.setValue(QStringLiteral("v_tavolsag"), 0);
}
