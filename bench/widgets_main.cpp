// The main of the benchmarks that need widgets: an offscreen application unless a platform is set.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "RepeatedArguments.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ZETU_RUN_BENCHMARKS(argc, argv);
    return 0;
}
