// Refuellings on the benchmark data set with 8 refuellings a month per vehicle: the month's reconciliation
// with the norm (beside the register's own monthly totals it is built on) and the listing of a month; and
// zetu_cli's import of a year's fuel-card statement for 100 vehicles (10,000 rows), new and again.
#include "DataSet.h"

#include "cli/CliSession.h"
#include "cli/CsvFile.h"
#include "cli/CsvTransfer.h"
#include "datastore/adat_rutinok.h"
#include "datastore/tankolasok.h"
#include "services/program_dir.h"
#include "zetu_config.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kStatementYear = DataSet::kFirstYear + DataSet::kYears - 1;
constexpr int kRowsPerVehicle = 100;

struct Fixture {
    std::unique_ptr<CliSession> session = std::make_unique<CliSession>();
    int statements = 0;
    Fixture() {
        SetProgramDir(QStringLiteral(ZETU_BIN_DIR));
        if (!session->loadLanguage()) throw std::runtime_error("no language file");
        session->openData(DataSet::work(DataSet::withRefuellings()), 10);
        session->selectVehicle(DataSet::companyTaxNumber(7), DataSet::plate(7, 3));
    }
    T_adatmodul& dm() { return session->dm(); }
    // A year's statement of every vehicle, in the form a card issuer writes it, with new receipt numbers.
    QByteArray statement() {
        const int n = ++statements;
        QRandomGenerator rnd(quint32(1000 + n));
        QByteArray text =
            "\xEF\xBB\xBF"
            "ta_c_adoszam;ta_g_rendszam;ta_datum;ta_liter;ta_osszeg;ta_km;ta_hely;ta_bizonylat\r\n";
        for (int c = 0; c < DataSet::kCompanies; ++c)
            for (int v = 0; v < DataSet::kVehiclesPerCompany; ++v)
                for (int i = 0; i < kRowsPerVehicle; ++i) {
                    const QDate day = QDate(kStatementYear, 1, 1).addDays(i * 365 / kRowsPerVehicle);
                    const double litres = 25 + rnd.bounded(3000) / 100.0;
                    text += QStringLiteral("%1;%2;%3;%4;%5;%6;%7;S%8-%9\r\n")
                                .arg(DataSet::companyTaxNumber(c), DataSet::plate(c, v), csv::formatDate(day),
                                     csv::formatDecimal(litres, 2), csv::formatDecimal(litres * 612.5, 0))
                                .arg(500000 + i * 500)
                                .arg(DataSet::settlement(int(rnd.bounded(DataSet::kSettlements))))
                                .arg(n)
                                .arg(c * 100000 + v * 1000 + i)
                                .toUtf8();
                }
        return text;
    }
    csv_transfer::ImportResult import(const QByteArray& bytes) {
        return csv_transfer::importCsv(*session, csv_transfer::Kind::Refuels, csv::parseBytes(bytes), {});
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_MonthlyTotals(benchmark::State& state) {
    Fixture& f = fixture();
    float distance = 0, fuel = 0, cost = 0;
    for (auto _ : state) {
        MonthlyTotals(f.dm(), 2020, int(state.range(0)), false, distance, fuel, cost);
        benchmark::DoNotOptimize(fuel);
    }
}

// The month's reconciliation: every month from January for the year's difference.
void BM_MonthRefuelling(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        const FuelReconciliation r = MonthRefuelling(f.dm(), 2020, int(state.range(0)));
        if (r.refuellings != DataSet::kRefuellingsPerMonth) state.SkipWithError("refuellings missing");
        benchmark::DoNotOptimize(r.yearDiffLitres);
    }
}

void BM_ListRefuellings(benchmark::State& state) {
    Fixture& f = fixture();
    const QString company = DataSet::companyTaxNumber(7), plate = DataSet::plate(7, 3);
    for (auto _ : state)
        benchmark::DoNotOptimize(ListRefuellings(f.dm(), company, plate, 2020, 6).size());
}

// A new statement: parsed, checked and stored in one transaction.
void BM_ImportStatement(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        const QByteArray bytes = f.statement();
        state.ResumeTiming();
        const csv_transfer::ImportResult r = f.import(bytes);
        if (!r.problems.empty() || r.imported != 10000) state.SkipWithError("rows refused");
        state.counters["rows"] = r.imported;
    }
}

// The same statement a second time: every row checked and skipped.
void BM_ImportStatementAgain(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        const QByteArray bytes = f.statement();
        f.import(bytes);
        state.ResumeTiming();
        const csv_transfer::ImportResult r = f.import(bytes);
        if (!r.problems.empty() || r.skipped != 10000) state.SkipWithError("rows stored again");
        state.counters["skipped"] = r.skipped;
    }
}

} // namespace

BENCHMARK(BM_MonthlyTotals)->Arg(1)->Arg(12)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MonthRefuelling)->Arg(1)->Arg(12)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListRefuellings)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ImportStatement)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportStatementAgain)->Unit(benchmark::kMillisecond)->Iterations(3);
