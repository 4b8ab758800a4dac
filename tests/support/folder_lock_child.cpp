// Test helper: holds a data folder's writer lock as the named program until its standard input closes, or
// for the given milliseconds.
// usage: folder_lock_child <folder> <program> [milliseconds]
// Prints "held" once it holds the lock, "busy" when another holder has it.
#include "engine/db/FolderLock.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) return 2;
    db::FolderLock lock;
    const auto outcome = lock.acquire(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    std::printf("%s\n", outcome == db::FolderLock::Outcome::Held ? "held" : "busy");
    std::fflush(stdout);
    if (outcome != db::FolderLock::Outcome::Held) return 1;
    if (argc == 4) {
        ::usleep(useconds_t(std::atoi(argv[3])) * 1000);
        return 0;
    }
    while (std::getchar() != EOF) {
    }
    return 0;
}
