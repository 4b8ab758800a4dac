// The main of the benchmarks that need widgets: an offscreen application unless a platform is set.
#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

#include "RepeatedArguments.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ZETU_RUN_BENCHMARKS(argc, argv);
    // The benchmarks keep their windows in static fixtures: destroyed after main returns, they would outlive
    // the toolkit's own statics (the program crashed on its way out). The results are out; stop here.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(0);
}
