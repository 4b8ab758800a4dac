// Test helper: optimises a table of a database over and over until it is killed.
// usage: optimize_child <folder> <password> <table> <index>
#include "engine/db/Database.h"
#include "engine/db/Maintenance.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 5) return 2;
    db::Database d;
    d.setDirectory(QString::fromLocal8Bit(argv[1]));
    d.setPassword(QString::fromLocal8Bit(argv[2]));
    d.open();
    db::Maintenance m(d);
    for (int round = 0;; ++round) {
        m.optimizeTable(QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
        if (round == 0) {
            std::printf("started\n");
            std::fflush(stdout);
        }
    }
}
