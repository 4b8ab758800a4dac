// Backup of the benchmark data set: our archive job beside Info-ZIP "zip -9 -j" on the same folder, in one
// run. Each iteration writes a new archive into the temporary folder.
//   build/bench/bench_archive --benchmark_repetitions=3
#include "DataSet.h"
#include "datastore/arhivum.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "RepeatedArguments.h"

namespace {

// One temporary folder for the whole run; QTemporaryDir removes it, with the archives, when the
// program exits.
QTemporaryDir& out() {
    static QTemporaryDir dir;
    return dir;
}

void BM_BackupArchiveJob(benchmark::State& state) {
    const QString folder = DataSet::folder();
    const QString archive = out().filePath("zetu.zra");
    int updates = 0;
    for (auto _ : state) {
        // Removed on each iteration, so the job writes a new archive rather than updating the
        // previous one.
        QFile::remove(archive);
        T_arhivum job(folder, DataSet::password());
        const T_arhivum_eredmeny r = job.Backup(archive, [&updates](int) { ++updates; });
        if (!r.ok) state.SkipWithError(r.reszlet.toStdString().c_str());
    }
    // The size of the archive written by the last iteration.
    state.counters["archive_MB"] = double(QFileInfo(archive).size()) / 1e6;
    // The average number of progress callbacks per backup.
    state.counters["progress_updates"] = double(updates) / double(state.iterations());
}

void BM_BackupInfoZip(benchmark::State& state) {
    const QString folder = DataSet::folder();
    const QString archive = out().filePath("infozip.zip");
    for (auto _ : state) {
        QFile::remove(archive);
        QStringList args{"-q", "-9", "-j", archive};
        // Every file of the folder is listed, and -j stores them without their folder path.
        for (const QString& f : QDir(folder).entryList(QDir::Files)) args << QDir(folder).filePath(f);
        // QProcess::execute returns a negative value when zip cannot be started, which is also
        // reported as a failure.
        if (QProcess::execute("zip", args) != 0) state.SkipWithError("zip failed");
    }
    state.counters["archive_MB"] = double(QFileInfo(archive).size()) / 1e6;
}

} // namespace

// One backup per measurement. The repetitions come from RepeatedArguments, and Info-ZIP runs first
// because it is registered first.
BENCHMARK(BM_BackupInfoZip)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BackupArchiveJob)->Unit(benchmark::kMillisecond)->Iterations(1);
int main(int argc, char** argv) {
    ZETU_RUN_BENCHMARKS(argc, argv);
    return 0;
}
