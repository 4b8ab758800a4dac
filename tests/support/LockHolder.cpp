/*
 * Starts the lock-holding helper as a child process and reads its first line to learn whether it
 * got the lock; closing its input lets it go, and killing ends it outright.
 */
#include "LockHolder.h"

LockHolder::LockHolder(const QString& folder, const QString& program, int holdMs) {
    QStringList args{folder, program};
    if (holdMs > 0) args << QString::number(holdMs);
    process_.start(QStringLiteral(FOLDER_LOCK_CHILD), args);
    // If the child does not start or print within ten seconds each, holds_ stays false.
    if (process_.waitForStarted(10000) && process_.waitForReadyRead(10000))
        holds_ = process_.readLine().trimmed() == "held";
}

LockHolder::~LockHolder() {
    if (process_.state() != QProcess::NotRunning) kill();
}

void LockHolder::letGo() {
    // The child reads its input until end of file, so closing it makes the child release the lock
    // and exit.
    process_.closeWriteChannel();
    process_.waitForFinished(10000);
}

void LockHolder::kill() {
    process_.kill();
    process_.waitForFinished(10000);
}
