// The data module's lookups and totals beside the raw SQLite statements doing the same work, and the
// register's month switch, on the benchmark data set.
#include "DataSet.h"
#include "RawDistance.h"

#include "datastore/adat_rutinok.h"
#include "datastore/adatmodul.h"
#include "datastore/uzemanyagar_naptar.h"
#include "datastore/telepules_adatok.h"
#include "engine/db/Statement.h"
#include "services/program_dir.h"

#include <QDate>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A register screen without widgets. It reports the year and month held in ev and ho. Its totals
// refresh calls MonthlyTotals and stores the results in distance, fuel and cost, which
// BM_MonthSwitch reads after each switch.
struct Screen : I_nyilvantartas_kepernyo {
    int ev = 2020, ho = 6;
    float distance = 0, fuel = 0, cost = 0;
    int Ev() const override { return ev; }
    int Ho() const override { return ho; }
    void OsszesitesFrissitese() override { MonthlyTotals(ev, ho, false, distance, fuel, cost); }
};

// Built once through module(). It opens the data set and positions the company and vehicle cursors
// on plate(7, 3) of company 7. It then attaches the screen, collects up to 1,000 settlement-name
// pairs that have a stored distance, and rewrites the calendar table.
struct Module {
    Screen screen;
    std::unique_ptr<T_adatmodul> dm = std::make_unique<T_adatmodul>();
    std::vector<std::pair<QString, QString>> pairs;
    Module() {
        // A data set that does not open throws here, so no benchmark runs against a closed
        // database.
        if (!OpenDatabaseIn(DataSet::folder())) throw std::runtime_error("data set does not open");
        dm->OpenCursors();
        dm->a_cegek.locate("c_adoszam", DataSet::companyTaxNumber(7));
        dm->a_gepjarmuvek.locate("g_rendszam", DataSet::plate(7, 3));
        // The data module gets the screen whose ho BM_MonthSwitch changes before calling the
        // module's period-change method.
        dm->SetNyilvantartasKepernyo(&screen);
        db::Statement st(dm->adatok.handle(), "SELECT a.t_telepules, b.t_telepules FROM tavolsagok JOIN telepulesek a "
                                              "ON a.t_id = v_t_id_a JOIN telepulesek b ON b.t_id = v_t_id_b LIMIT 1000");
        while (st.step()) pairs.emplace_back(st.column(0).toString(), st.column(1).toString());
        // calendar rows for the year
        dm->adatok.execute("DELETE FROM naptar");
        // The table is emptied first, then each month of 2020 gets two rows, 24 in all. For
        // example, m = 3 is formatted as '03', giving '2020-03-01' with 1 and '2020-03-02' with 0.
        for (int m = 1; m <= 12; ++m)
            dm->adatok.execute(QStringLiteral("INSERT INTO naptar VALUES ('2020-%1-01', 1, NULL), ('2020-%1-02', 0, NULL)")
                                   .arg(m, 2, 10, QChar('0')));
    }
};

Module& module() {
    static Module m;
    return m;
}

void BM_FindDistance(benchmark::State& state) {
    Module& m = module();
    size_t i = 0;
    for (auto _ : state) {
        // The ternary reads i after the increment, so pair 0 is looked up first-to-second and pair
        // 1 second-to-first. Half the lookups therefore run against the order the pair was read
        // in.
        const auto& p = m.pairs[i++ % m.pairs.size()];
        benchmark::DoNotOptimize(i % 2 ? FindDistance(p.first, p.second) : FindDistance(p.second, p.first));
    }
}

void BM_FindDistance_Raw(benchmark::State& state) {
    Module& m = module();
    RawDistance raw(m.dm->adatok.handle());
    size_t i = 0;
    for (auto _ : state) {
        const auto& p = m.pairs[i++ % m.pairs.size()];
        // The same index and direction pattern as BM_FindDistance, so both sides look up the same
        // mix of pairs.
        benchmark::DoNotOptimize(i % 2 ? raw(p.first, p.second) : raw(p.second, p.first));
    }
}

// The distances screen's cursors: opening them as the screen first shows, showing it again, and moving
// the left list to another settlement (the pending row resolved, the pair looked up in both orders).
void BM_DistancesFirstShow(benchmark::State& state) {
    Module& m = module();
    for (auto _ : state) {
        // The cursors are constructed and opened inside the loop, so each iteration pays for a
        // fresh set, as on the screen's first showing.
        T_tavolsag_adatok a(*m.dm);
        a.Megnyitas();
        benchmark::DoNotOptimize(a.a_tavolsagok.recordCount());
    }
}

void BM_DistancesShow(benchmark::State& state) {
    Module& m = module();
    T_tavolsag_adatok a(*m.dm);
    a.Megnyitas();
    // The cursors are already open before the loop, so only the repeated Megnyitas is timed.
    for (auto _ : state) a.Megnyitas();
}

void BM_DistancesMove(benchmark::State& state) {
    Module& m = module();
    T_tavolsag_adatok a(*m.dm);
    a.Megnyitas();
    // The right list stays on the row a third of the way into the settlements while only the left
    // list moves.
    a.a_telepulesek_b.moveTo(DataSet::kSettlements / 3);
    int i = 0;
    for (auto _ : state) {
        // Multiplying the counter scatters successive moves across the list instead of onto
        // neighbouring rows. The modulo keeps the position within 0..kSettlements-1.
        a.a_telepulesek_a.moveTo((i++ * 7919) % DataSet::kSettlements);
        benchmark::DoNotOptimize(a.a_tavolsagok.state());
    }
}

void BM_MonthlyTotals(benchmark::State& state) {
    // module() is called only so that the database is open and the cursors positioned before the
    // first timed iteration.
    module();
    int i = 0;
    for (auto _ : state) {
        float d, f, c;
        // The months cycle: i = 0 gives January, i = 11 December, and i = 12 January again.
        MonthlyTotals(2020, 1 + i++ % 12, false, d, f, c);
        benchmark::DoNotOptimize(c);
    }
}

void BM_MonthlyTotals_Raw(benchmark::State& state) {
    Module& m = module();
    sqlite3* h = m.dm->adatok.handle();
    // The three statements are prepared once outside the loop and reset after each step, so only
    // binding and stepping are timed.
    db::Statement par(h, "SELECT rowid, * FROM gepjarmuparameterek WHERE p_g_rendszam = ?1 AND p_ev = ?2 ORDER BY rowid");
    db::Statement sum(h, "SELECT SUM(n_tavolsag), SUM(n_tavolsag+(n_tavolsag*(n_szorzo/100.0))) FROM nyilvantartasok "
                         "WHERE (n_c_adoszam=?1) AND (n_g_rendszam=?2) AND (n_ev=?3) AND (n_ho=?4)");
    db::Statement price(h, "SELECT ua_EN91, ua_ESZ95, ua_ESZ98, ua_AB98, ua_gazolaj, ua_keverek FROM uzemanyagarak "
                           "WHERE (ua_tol<=?1) AND (ua_ig>=?1)");
    int i = 0;
    for (auto _ : state) {
        const int ho = 1 + i++ % 12;
        par.bind(1, DataSet::plate(7, 3));
        par.bind(2, 2020);
        const bool found = par.step();
        // Columns 6 and 7 of the "rowid, *" result are read as a flag and a rate. The per-distance
        // rate is added only when a parameter row exists and the flag is nonzero.
        const bool other = found && par.columnInt64(6) != 0;
        const double rate = found ? par.columnDouble(7) : 0;
        par.reset();
        sum.bind(1, DataSet::companyTaxNumber(7));
        sum.bind(2, DataSet::plate(7, 3));
        sum.bind(3, 2020);
        sum.bind(4, ho);
        sum.step();
        const qint64 d = sum.columnInt64(0);
        const float s = float(sum.columnDouble(1));
        sum.reset();
        price.bind(1, QDate(2020, ho, 1));
        // Column 1 of the price row (ua_ESZ95) is the price used; a date with no price row gives
        // 0.
        const float p = price.step() ? float(price.columnDouble(1)) : 0.0f;
        price.reset();
        // For example, s = 1100 and p = 400 give 1100 * 40 = 44000. With the flag set, a rate of 2
        // and d = 1000, cost becomes 2000 + 44000 = 46000.
        float cost = s * (p * 0.1f);
        if (other) cost = float(rate) * float(d) + cost;
        benchmark::DoNotOptimize(cost);
    }
}

void BM_LoadCalendarYear(benchmark::State& state) {
    module();
    // Each iteration reloads the whole of 2020 through the data module.
    for (auto _ : state) LoadCalendarYear(2020);
}

void BM_LoadCalendarYear_Raw(benchmark::State& state) {
    Module& m = module();
    db::Statement st(m.dm->adatok.handle(), "SELECT na_datum FROM naptar WHERE (na_datum>=?1) AND (na_datum<=?2)");
    for (auto _ : state) {
        st.bind(1, QDate(2020, 1, 1));
        st.bind(2, QDate(2020, 12, 31));
        std::vector<QDate> list;
        while (st.step()) list.push_back(QDate::fromString(st.column(0).toString(), Qt::ISODate));
        st.reset();
        benchmark::DoNotOptimize(list.data());
    }
}

void BM_FirstWorkingDay(benchmark::State& state) {
    module();
    // The year is loaded once before timing, so each iteration measures only the lookup on a
    // calendar already in place.
    LoadCalendarYear(2020);
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(FirstWorkingDay(2020, 1 + i++ % 12));
}

// The register's month switch: the month's rows, the day list's calendar and the totals.
void BM_MonthSwitch(benchmark::State& state) {
    Module& m = module();
    int i = 0;
    for (auto _ : state) {
        // The screen's month changes first; then the rows, the calendar and the totals follow in
        // that order.
        m.screen.ho = 1 + i++ % 12;
        m.dm->NyilvantartasIdoszakValtozott();
        LoadCalendarYear(m.screen.ev);
        // The totals land in the screen's fields, and cost is read from them next.
        m.screen.OsszesitesFrissitese();
        benchmark::DoNotOptimize(m.screen.cost);
    }
}

} // namespace

// Filling a year without rows: its weekends and holidays stored in one transaction.
void BM_FillCalendarYear(benchmark::State& state) {
    Module& m = module();
    for (auto _ : state) {
        state.PauseTiming();
        // Deleting 2019's rows and opening the year are paused, so each timed FillCalendarYear
        // starts from an empty year.
        m.dm->adatok.execute("DELETE FROM naptar WHERE na_datum >= '2019-01-01' AND na_datum <= '2019-12-31'");
        OpenCalendarYear(*m.dm, 2019);
        state.ResumeTiming();
        benchmark::DoNotOptimize(FillCalendarYear(*m.dm, 2019));
    }
}

// Milliseconds are used because each iteration fills a whole year in one transaction.
BENCHMARK(BM_FillCalendarYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindDistance_Raw);
BENCHMARK(BM_FindDistance);
BENCHMARK(BM_DistancesFirstShow);
BENCHMARK(BM_DistancesShow);
BENCHMARK(BM_DistancesMove);
BENCHMARK(BM_MonthlyTotals_Raw);
BENCHMARK(BM_MonthlyTotals);
BENCHMARK(BM_LoadCalendarYear_Raw);
BENCHMARK(BM_LoadCalendarYear);
BENCHMARK(BM_FirstWorkingDay);
BENCHMARK(BM_MonthSwitch);
