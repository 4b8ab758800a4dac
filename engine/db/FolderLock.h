#pragma once
#include <QString>

namespace db {

// One writer per data folder: an exclusive flock on a lock file beside the database, held for as long as
// a program may write. The kernel drops the lock with the process, so a killed holder never blocks the
// next one. The lock lives on a file of its own: a POSIX lock on the database file would be lost when any
// descriptor of that file closes, and SQLite's own locks with it.
//
// The holder writes its program name and process id into the file, so a refused program can say who
// holds the folder. Two locks of one process on one folder exclude each other as two processes' do.
class FolderLock {
public:
    static constexpr const char* kFileName = "adatok.zdb.zar";

    enum class Outcome {
        Held,     // this object holds the folder's lock
        Busy,     // another holder kept it for the whole wait
        ReadOnly, // the folder cannot be written, so there is no writer to keep out: not held
        Failed,   // the lock file could not be made or locked (error() says why)
    };

    // Who holds a folder's lock, as the holder wrote it; program empty when unknown.
    struct Holder {
        QString program;
        qint64 pid = 0;
    };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock of the folder for program, trying again every 100 ms for up to waitMs milliseconds.
    // A lock this object already holds on another folder is released first.
    Outcome acquire(const QString& folder, const QString& program, int waitMs = 0);
    void release();

    bool held() const { return fd_ >= 0; }
    const QString& folder() const { return folder_; }
    const QString& error() const { return error_; }

    // The holder of a folder's lock as its file says (the last holder, when nobody holds it now).
    static Holder holderOf(const QString& folder);
    static QString lockFilePath(const QString& folder);

private:
    int fd_ = -1;
    QString folder_;
    QString error_;
};

} // namespace db
