// Test helper: restores an archive into a data folder and kills itself with SIGKILL as soon as the
// restore's progress reaches the given percent.
// usage: restore_child <folder> <archive> <password> <percent>
#include "datastore/arhivum.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 5) return 2;
    QCoreApplication app(argc, argv);
    const int killAt = std::atoi(argv[4]);
    T_arhivum job(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[3]));
    const T_arhivum_eredmeny r = job.Restore(QString::fromLocal8Bit(argv[2]), [killAt](int percent) {
        if (percent >= killAt) std::raise(SIGKILL);
    });
    std::printf("%d %s\n", r.uzenet, r.reszlet.toLocal8Bit().constData());
    return r.ok ? 0 : 1;
}
