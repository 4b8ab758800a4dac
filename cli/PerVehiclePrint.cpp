#include "cli/PerVehiclePrint.h"

#include "cli/CliSession.h"

#include <QFontDatabase>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <climits>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

int DefaultPrintWorkers() {
    return std::max(1, QThread::idealThreadCount());
}

QStringList PrintPerVehicle(CliSession& session, int vehicles, int workers, const VehiclePrint& print) {
    std::vector<QStringList> files(size_t(std::max(0, vehicles)));
    workers = std::clamp(workers, 1, std::max(1, vehicles));
    if (workers == 1) {
        for (int i = 0; i < vehicles; ++i)
            files[size_t(i)] = print(session, i);
    } else {
        // Text is laid out and painted on every worker: the font database is set up here first, on the
        // application's thread (painting on images and PDF writers is allowed on any thread).
        (void)QFontDatabase::families();
        std::atomic<int> next{0};
        std::atomic<bool> stop{false};
        std::mutex failureLock;
        std::exception_ptr failure;
        int failedAt = INT_MAX;
        auto fail = [&](int at) {
            const std::lock_guard<std::mutex> guard(failureLock);
            if (at < failedAt) {
                failedAt = at;
                failure = std::current_exception();
            }
            stop = true;
        };
        auto work = [&](CliSession& own) {
            while (!stop) {
                const int i = next++;
                if (i >= vehicles) return;
                try {
                    files[size_t(i)] = print(own, i);
                } catch (...) {
                    fail(i);
                }
            }
        };
        std::vector<std::thread> threads;
        threads.reserve(size_t(workers - 1));
        for (int w = 1; w < workers; ++w)
            threads.emplace_back([&] {
                try {
                    CliSession reader(CliSession::ReaderOf{session});
                    work(reader);
                } catch (...) { // its connection did not open: a failure before any vehicle
                    fail(-1);
                }
            });
        work(session);
        for (std::thread& t : threads)
            t.join();
        if (failure) std::rethrow_exception(failure);
    }
    QStringList all;
    for (const QStringList& f : files)
        all << f;
    return all;
}
