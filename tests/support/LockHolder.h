#pragma once
#include <QProcess>
#include <QString>

// Another process holding a data folder's writer lock as the named program, until it lets go or is killed.
class LockHolder {
public:
    // holdMs > 0: the child lets go by itself after that many milliseconds.
    LockHolder(const QString& folder, const QString& program, int holdMs = 0);
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool holds() const { return holds_; } // the child said it holds the lock
    qint64 pid() const { return process_.processId(); }
    void letGo(); // its input closes: it releases the lock and ends
    void kill();  // SIGKILL: the kernel drops the lock

private:
    QProcess process_;
    bool holds_ = false;
};
