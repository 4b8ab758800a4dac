// The distances screen's incremental search on the benchmark data set: one keystroke's search of the
// 3,200 settlements, for a name at the end of the list (the longest walk) and while a name is typed.
#include "DataSet.h"

#include "controls/TlfcwwIncrementalSearch.h"
#include "datastore/adat_rutinok.h"
#include "datastore/adatmodul.h"
#include "datastore/telepules_adatok.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct Searches {
    std::unique_ptr<T_adatmodul> dm = std::make_unique<T_adatmodul>();
    std::unique_ptr<T_tavolsag_adatok> adatok;
    std::unique_ptr<TlfcwwIncrementalSearch> box = std::make_unique<TlfcwwIncrementalSearch>();
    Searches() {
        if (!OpenDatabaseIn(*dm, DataSet::folder())) throw std::runtime_error("data set does not open");
        dm->OpenCursors();
        adatok = std::make_unique<T_tavolsag_adatok>(*dm);
        adatok->Megnyitas();
        box->SetDataSource(&adatok->s_telepulesek_a);
        box->SetSearchField(QStringLiteral("t_telepules"));
    }
};

Searches& searches() {
    static Searches s;
    return s;
}

void BM_SearchLastSettlement(benchmark::State& state) {
    Searches& s = searches();
    const QString last = DataSet::settlement(DataSet::kSettlements - 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(s.box->Search(last));
}

// Each iteration is one keystroke of typing a whole name.
void BM_SearchKeystroke(benchmark::State& state) {
    Searches& s = searches();
    const QString name = DataSet::settlement(DataSet::kSettlements * 2 / 3);
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.box->Search(name.left(1 + i++ % int(name.size()))));
}

} // namespace

BENCHMARK(BM_SearchLastSettlement);
BENCHMARK(BM_SearchKeystroke);

