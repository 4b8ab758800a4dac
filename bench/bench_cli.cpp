// zetu_cli's CSV transfer on the benchmark data set: one vehicle's ten years of trips (10,080 entries)
// exported, and imported into an empty vehicle through the trip-entry rules and without them.
#include "DataSet.h"

#include "cli/CliSession.h"
#include "cli/CsvFile.h"
#include "cli/CsvTransfer.h"
#include "services/program_dir.h"
#include "zetu_config.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Shared state for all three benchmarks. The session has its language loaded and the trips of
// vehicle plate(3, 1) are exported and parsed once. Each import iteration then reuses the same
// parsed rows instead of exporting again. vehicles counts the vehicles created so far, which keeps
// their plates distinct.
struct Fixture {
    std::unique_ptr<CliSession> session = std::make_unique<CliSession>();
    csv::Parsed rows;
    int vehicles = 0;
    Fixture() {
        SetProgramDir(QStringLiteral(ZETU_BIN_DIR));
        // A missing language file stops construction with an exception, so no benchmark runs on a
        // session that is not ready.
        if (!session->loadLanguage()) throw std::runtime_error("no language file");
        // The work copy of the data set is opened because the import benchmarks add vehicles and
        // trips to it.
        session->openData(DataSet::work(), 10);
        csv_transfer::Selection all;
        all.company = DataSet::companyTaxNumber(3);
        all.plate = DataSet::plate(3, 1);
        // The export's bytes are parsed back into rows here, once; importInto hands these same
        // rows to every import.
        rows = csv::parseBytes(csv_transfer::exportCsv(*session, csv_transfer::Kind::Trips, all).bytes);
    }
    // A new empty vehicle of the same company to import into.
    QString newVehicle() {
        // The counter is zero-padded to three digits, giving NEW-001, NEW-002 and so on. Each call
        // therefore yields a plate not used before in this process, and every import lands in an
        // empty vehicle.
        const QString plate = QStringLiteral("NEW-%1").arg(++vehicles, 3, 10, QChar('0'));
        session->dm().adatok.execute(
            QStringLiteral("INSERT INTO gepjarmuvek (g_c_adoszam, g_rendszam, g_hengerurtartalom, "
                           "g_uzemanyag) VALUES ('%1', '%2', 1600, 1)")
                .arg(DataSet::companyTaxNumber(3), plate));
        // The vehicles cursor is refreshed so that it sees the row the raw INSERT added outside
        // it.
        session->dm().a_gepjarmuvek.refresh();
        return plate;
    }
};

// This function-local static is built on first use only and is then shared by every benchmark in
// this file.
Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_CsvExportTrips(benchmark::State& state) {
    Fixture& f = fixture();
    csv_transfer::Selection sel;
    sel.company = DataSet::companyTaxNumber(3);
    sel.plate = DataSet::plate(3, 1);
    for (auto _ : state) {
        const csv_transfer::ExportResult out =
            csv_transfer::exportCsv(*f.session, csv_transfer::Kind::Trips, sel);
        benchmark::DoNotOptimize(out.bytes.size());
        // The row count is reported as a counter, so the output shows how many rows the timed
        // export produced.
        state.counters["rows"] = out.rows;
    }
}

void importInto(benchmark::State& state, bool rules) {
    Fixture& f = fixture();
    for (auto _ : state) {
        // Creating the target vehicle is kept out of the timing, so only importCsv is measured.
        state.PauseTiming();
        csv_transfer::ImportOptions o;
        o.company = DataSet::companyTaxNumber(3);
        o.plate = f.newVehicle();
        o.rules = rules;
        state.ResumeTiming();
        const csv_transfer::ImportResult r =
            csv_transfer::importCsv(*f.session, csv_transfer::Kind::Trips, f.rows, o);
        // Any refused row fails the run instead of reporting the time of a partial import.
        if (!r.problems.empty()) state.SkipWithError("rows refused");
        state.counters["rows"] = r.imported;
    }
}

void BM_CsvImportTripsWithRules(benchmark::State& state) {
    importInto(state, true);
}
void BM_CsvImportTripsNoRules(benchmark::State& state) {
    importInto(state, false);
}

} // namespace

BENCHMARK(BM_CsvExportTrips)->Unit(benchmark::kMillisecond);
// Each iteration adds a whole vehicle's trips to the work data set, so the run is fixed at three
// iterations.
BENCHMARK(BM_CsvImportTripsWithRules)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CsvImportTripsNoRules)->Unit(benchmark::kMillisecond)->Iterations(3);
