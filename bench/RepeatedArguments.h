#pragma once
#include <vector>

// The arguments of a benchmark program with the house defaults in front: every benchmark runs five times
// and reports the aggregates of the runs (mean, median, spread), the median being the figure to quote. The
// runs are not interleaved with other benchmarks': several share a fixture and set it up in their order.
// Arguments given on the command line come after them and win.
inline std::vector<char*> RepeatedArguments(int argc, char** argv) {
    static char repetitions[] = "--benchmark_repetitions=5";
    static char aggregates[] = "--benchmark_report_aggregates_only=true";
    std::vector<char*> args{argv[0], repetitions, aggregates};
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    return args;
}

// Initialises Google Benchmark with those arguments and runs the benchmarks asked for.
#define ZETU_RUN_BENCHMARKS(argc, argv)                                                                      \
    do {                                                                                                     \
        std::vector<char*> zetuArgs = RepeatedArguments(argc, argv);                                         \
        int zetuCount = int(zetuArgs.size()) - 1;                                                            \
        benchmark::Initialize(&zetuCount, zetuArgs.data());                                                  \
        benchmark::RunSpecifiedBenchmarks();                                                                 \
        benchmark::Shutdown();                                                                               \
    } while (false)
