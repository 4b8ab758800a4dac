// The main of the benchmarks without widgets: a core application for the data module's Qt parts.
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include "RepeatedArguments.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ZETU_RUN_BENCHMARKS(argc, argv);
    return 0;
}
