// Cursor and query operations beside the raw SQLite statements doing the same work, on the data set.
#include "DataSet.h"
#include "RawDistance.h"

#include "engine/db/Database.h"
#include "engine/db/Query.h"
#include "engine/db/Statement.h"
#include "engine/db/Table.h"

#include <benchmark/benchmark.h>

#include "RepeatedArguments.h"
#include <memory>
#include <vector>

namespace {

// Cursors in a master-detail chain: register rows follow the current vehicle, which follows the
// current company. The register rows are filtered to one year and month by named parameters. pairs
// holds up to 1,000 settlement-name pairs that have a stored distance.
struct Fixture {
    db::Database database;
    std::unique_ptr<db::Table> cegek, gepjarmuvek, nyilvantartas, telepulesek, tavolsagok;
    std::vector<std::pair<QString, QString>> pairs; // settlement names with a stored distance

    // The directory and password are set before open().
    explicit Fixture(const QString& dir) {
        database.setDirectory(dir);
        database.setPassword(DataSet::password());
        database.open();
        cegek = std::make_unique<db::Table>(database, "cegek");
        gepjarmuvek = std::make_unique<db::Table>(database, "gepjarmuvek");
        // Vehicles are indexed by company tax number, the field that links them to their company.
        gepjarmuvek->setIndexFieldNames("g_c_adoszam");
        gepjarmuvek->setMaster(cegek.get(), "c_adoszam", "g_c_adoszam");
        nyilvantartas = std::make_unique<db::Table>(database, "nyilvantartasok");
        nyilvantartas->setIndexFieldNames("n_c_adoszam;n_g_rendszam");
        // The link has two fields, so a register row matches its vehicle on both tax number and
        // plate.
        nyilvantartas->setMaster(gepjarmuvek.get(), "g_c_adoszam;g_rendszam", "n_c_adoszam;n_g_rendszam");
        // The filter's :ev and :ho start at 2020 and June. Benchmarks change them through
        // setFilterParam followed by refresh.
        nyilvantartas->setSqlFilter("n_ev = :ev AND n_ho = :ho");
        nyilvantartas->setFilterParam("ev", 2020);
        nyilvantartas->setFilterParam("ho", 6);
        nyilvantartas->setFiltered(true);
        telepulesek = std::make_unique<db::Table>(database, "telepulesek");
        tavolsagok = std::make_unique<db::Table>(database, "tavolsagok");
        // In this list every master comes before its details.
        for (db::Table* t : {cegek.get(), gepjarmuvek.get(), nyilvantartas.get(), telepulesek.get(), tavolsagok.get()})
            t->open();
        // Locating company 7 and then its plate(7, 3) vehicle puts the register cursor on that
        // vehicle's rows.
        cegek->locate("c_adoszam", DataSet::companyTaxNumber(7));
        gepjarmuvek->locate("g_rendszam", DataSet::plate(7, 3));
        db::Statement st(database.handle(), "SELECT a.t_telepules, b.t_telepules FROM tavolsagok JOIN telepulesek a ON "
                                            "a.t_id = v_t_id_a JOIN telepulesek b ON b.t_id = v_t_id_b LIMIT 1000");
        while (st.step()) pairs.emplace_back(st.column(0).toString(), st.column(1).toString());
    }
};

// The read benchmarks use the data set folder. writable() builds a separate fixture on the work
// copy, so appended rows never reach the data the reads measure. Each fixture is built on first
// use.
Fixture& shared() {
    static Fixture f(DataSet::folder());
    return f;
}

Fixture& writable() {
    static Fixture f(DataSet::work());
    return f;
}

// --- opening one vehicle's month through master-detail and filter --------------------------------------

void BM_MonthOpen_Cursor(benchmark::State& state) {
    Fixture& f = shared();
    int i = 0;
    for (auto _ : state) {
        // The month cycles 1..12, and refresh runs the query again with the new :ho.
        f.nyilvantartas->setFilterParam("ho", 1 + i++ % 12);
        f.nyilvantartas->refresh();
        qint64 km = 0;
        // The month's n_tavolsag values are summed, so every row is visited.
        for (f.nyilvantartas->first(); !f.nyilvantartas->eof(); f.nyilvantartas->next())
            km += f.nyilvantartas->asInteger("n_tavolsag");
        benchmark::DoNotOptimize(km);
    }
}

void BM_MonthOpen_Raw(benchmark::State& state) {
    Fixture& f = shared();
    // The raw side binds the same company, plate, year and month as the cursor filter and orders
    // by the index fields and then rowid.
    db::Statement st(f.database.handle(),
                     "SELECT rowid, * FROM nyilvantartasok WHERE n_c_adoszam = ?1 AND n_g_rendszam = ?2 AND n_ev = ?3 "
                     "AND n_ho = ?4 ORDER BY n_c_adoszam, n_g_rendszam, rowid");
    int i = 0;
    for (auto _ : state) {
        st.bind(1, DataSet::companyTaxNumber(7));
        st.bind(2, DataSet::plate(7, 3));
        st.bind(3, 2020);
        st.bind(4, 1 + i++ % 12);
        qint64 km = 0;
        // Each row is copied into a vector of QVariants, so the raw side also pays for holding the
        // rows. Column 11 of the "rowid, *" result is the one summed.
        std::vector<QVector<QVariant>> rows;
        while (st.step()) {
            QVector<QVariant> row(st.columnCount());
            for (int c = 0; c < row.size(); ++c) row[c] = st.column(c);
            km += row[11].toLongLong();
            rows.push_back(std::move(row));
        }
        // The reset lets the prepared statement be bound and stepped again in the next iteration.
        st.reset();
        benchmark::DoNotOptimize(km);
    }
}

// --- locate of a settlement by name ---------------------------------------------------------------------

void BM_LocateSettlement_Cursor(benchmark::State& state) {
    Fixture& f = shared();
    int i = 0;
    for (auto _ : state) {
        // Multiplying the counter by 37 scatters successive names across the list, and the modulo
        // keeps the index in range.
        const bool found = f.telepulesek->locate("t_telepules", DataSet::settlement((i++ * 37) % DataSet::kSettlements));
        benchmark::DoNotOptimize(found ? f.telepulesek->asInteger("t_id") : 0);
    }
}

void BM_LocateSettlement_Raw(benchmark::State& state) {
    Fixture& f = shared();
    db::Statement st(f.database.handle(), "SELECT rowid, t_id, t_telepules, t_megye FROM telepulesek WHERE t_telepules = ?1 "
                                          "ORDER BY rowid");
    int i = 0;
    for (auto _ : state) {
        st.bind(1, DataSet::settlement((i++ * 37) % DataSet::kSettlements));
        // Column 1 is t_id; a name that is not found gives 0, as on the cursor side.
        qint64 id = st.step() ? st.columnInt64(1) : 0;
        st.reset();
        benchmark::DoNotOptimize(id);
    }
}

// --- the distance lookup: two locates and a search in tavolsagok, both directions --------------------------

qint64 cursorDistance(Fixture& f, const QString& from, const QString& to) {
    if (!f.telepulesek->locate("t_telepules", from)) return 0;
    const qint64 a = f.telepulesek->asInteger("t_id");
    if (!f.telepulesek->locate("t_telepules", to)) return 0;
    const qint64 b = f.telepulesek->asInteger("t_id");
    // For example, with ids 5 and 9 and the row stored as (9, 5), this locate fails and the next
    // one returns the distance.
    if (f.tavolsagok->locate("v_t_id_a;v_t_id_b", QVariantList{a, b})) return f.tavolsagok->asInteger("v_tavolsag");
    if (f.tavolsagok->locate("v_t_id_a;v_t_id_b", QVariantList{b, a})) return f.tavolsagok->asInteger("v_tavolsag");
    return 0;
}

void BM_Distance_Cursor(benchmark::State& state) {
    Fixture& f = shared();
    size_t i = 0;
    for (auto _ : state) {
        const auto& p = f.pairs[i++ % f.pairs.size()];
        // The same alternating directions as BM_Distance_Raw, so both sides measure the same mix
        // of lookups.
        benchmark::DoNotOptimize(i % 2 ? cursorDistance(f, p.first, p.second) : cursorDistance(f, p.second, p.first));
    }
}

void BM_Distance_Raw(benchmark::State& state) {
    Fixture& f = shared();
    RawDistance raw(f.database.handle());
    size_t i = 0;
    for (auto _ : state) {
        const auto& p = f.pairs[i++ % f.pairs.size()];
        benchmark::DoNotOptimize(i % 2 ? raw(p.first, p.second) : raw(p.second, p.first));
    }
}

// --- the month's SUM query ----------------------------------------------------------------------------

const char* kMonthSum = "SELECT SUM(n_tavolsag) AS tavolsag, SUM(n_tavolsag+(n_tavolsag*(n_szorzo/100.0))) AS "
                        "tavolsag_szorzo FROM nyilvantartasok WHERE (n_c_adoszam=:adoszam) AND "
                        "(n_g_rendszam=:rendszam) AND (n_ev=:ev) AND (n_ho=:ho)";

void BM_MonthSum_Query(benchmark::State& state) {
    Fixture& f = shared();
    db::Query q(f.database);
    q.setSql(kMonthSum);
    int i = 0;
    for (auto _ : state) {
        q.setParam("adoszam", DataSet::companyTaxNumber(7));
        q.setParam("rendszam", DataSet::plate(7, 3));
        q.setParam("ev", 2020);
        q.setParam("ho", 1 + i++ % 12);
        q.open();
        // The first column is read as an integer and the second as a float. A row with n_tavolsag
        // 100 and n_szorzo 10 adds 100 to tavolsag and 110 to tavolsag_szorzo.
        benchmark::DoNotOptimize(q.asInteger("tavolsag") + q.asFloat("tavolsag_szorzo"));
        // Closing after each read lets the next open run with the new parameters.
        q.close();
    }
}

void BM_MonthSum_Raw(benchmark::State& state) {
    Fixture& f = shared();
    db::Statement st(f.database.handle(), kMonthSum);
    int i = 0;
    for (auto _ : state) {
        // Parameters are bound by name because kMonthSum uses :adoszam, :rendszam, :ev and :ho.
        st.bind(":adoszam", DataSet::companyTaxNumber(7));
        st.bind(":rendszam", DataSet::plate(7, 3));
        st.bind(":ev", 2020);
        st.bind(":ho", 1 + i++ % 12);
        st.step();
        benchmark::DoNotOptimize(st.columnInt64(0) + st.columnDouble(1));
        st.reset();
    }
}

// --- append and post of one register row (a durable write each) -----------------------------------------

void BM_AppendPost_Cursor(benchmark::State& state) {
    Fixture& f = writable();
    // June is reopened on the writable fixture, and appended rows take 2020 and month 6, so they
    // stay inside the cursor's filter.
    f.nyilvantartas->setFilterParam("ho", 6);
    f.nyilvantartas->refresh();
    int i = 0;
    for (auto _ : state) {
        db::Table& t = *f.nyilvantartas;
        t.append();
        t.setValue("n_ev", 2020);
        t.setValue("n_ho", 6);
        // Days cycle 1..28, a range valid in every month.
        t.setValue("n_nap", 1 + i++ % 28);
        t.setValue("n_honnan", "Budapest");
        t.setValue("n_hova", "Győr");
        t.setValue("n_tavolsag", 121);
        // Each post is a durable write, so registration caps the run at 200 iterations.
        t.post();
    }
}

void BM_AppendPost_Raw(benchmark::State& state) {
    Fixture& f = writable();
    db::Statement st(f.database.handle(), "INSERT INTO nyilvantartasok (n_c_adoszam, n_g_rendszam, n_ev, n_ho, n_nap, "
                                          "n_honnan, n_hova, n_tavolsag) VALUES (?1, ?2, 2020, 7, ?3, ?4, ?5, 121)");
    int i = 0;
    for (auto _ : state) {
        st.bind(1, DataSet::companyTaxNumber(7));
        st.bind(2, DataSet::plate(7, 3));
        st.bind(3, 1 + i++ % 28);
        st.bind(4, "Budapest");
        st.bind(5, "Győr");
        st.exec();
    }
}

} // namespace

BENCHMARK(BM_MonthOpen_Raw);
BENCHMARK(BM_MonthOpen_Cursor);
BENCHMARK(BM_LocateSettlement_Raw);
BENCHMARK(BM_LocateSettlement_Cursor);
BENCHMARK(BM_Distance_Raw);
BENCHMARK(BM_Distance_Cursor);
BENCHMARK(BM_MonthSum_Raw);
BENCHMARK(BM_MonthSum_Query);
// Each iteration adds one row to the work data set, so both append benchmarks are fixed at 200
// iterations.
BENCHMARK(BM_AppendPost_Raw)->Iterations(200);
BENCHMARK(BM_AppendPost_Cursor)->Iterations(200);

int main(int argc, char** argv) {
    // The runs of the cursor and of the raw statements take turns, so that a change of the machine's load
    // falls on both sides of a ratio (the fixtures here do not depend on the order).
    static char interleaved[] = "--benchmark_enable_random_interleaving=true";
    // argv[0] stays first, the interleaving flag follows, and then the caller's own arguments are
    // passed on unchanged.
    std::vector<char*> args{argv[0], interleaved};
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]);
    ZETU_RUN_BENCHMARKS(int(args.size()), args.data());
    return 0;
}
