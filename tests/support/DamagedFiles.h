#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>
#include <functional>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

// Small ways to damage a database file in a test, and a second connection that holds it locked.
namespace damage {

inline QByteArray bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool overwrite(const QString& path, qint64 offset, const QByteArray& data) {
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite) || !f.seek(offset)) return false;
    return f.write(data) == data.size();
}

inline bool truncate(const QString& path, qint64 size) {
    return QFile::resize(path, size);
}

inline int pageSize(const QString& path) {
    const QByteArray h = bytes(path).left(100);
    if (h.size() < 100) return 0;
    const int size = qFromBigEndian<quint16>(reinterpret_cast<const uchar*>(h.constData()) + 16);
    return size == 1 ? 65536 : size;
}

// The first page of the table's b-tree (1-based), 0 when unknown.
inline int rootPage(const QString& path, const QString& table) {
    sqlite3* h = nullptr;
    int page = 0;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, "SELECT rootpage FROM sqlite_master WHERE type='table' AND name=?1", -1,
                               &st, nullptr) == SQLITE_OK) {
            const QByteArray name = table.toUtf8();
            sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) page = sqlite3_column_int(st, 0);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return page;
}

// Fills the whole page (1-based) with one byte.
inline bool overwritePage(const QString& path, int page, char fill = '\x5a') {
    const int size = pageSize(path);
    return size > 0 && page > 0 && overwrite(path, qint64(page - 1) * size, QByteArray(size, fill));
}

// A second connection in an exclusive transaction: every other connection gets "database is locked".
class Lock {
public:
    explicit Lock(const QString& path) {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h_, SQLITE_OPEN_READWRITE, nullptr) ==
            SQLITE_OK)
            held_ = sqlite3_exec(h_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~Lock() {
        if (held_) sqlite3_exec(h_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(h_);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    bool held() const { return held_; }

private:
    sqlite3* h_ = nullptr;
    bool held_ = false;
};

// Leaves an unfinished save behind: a child process writes in a transaction and dies before committing,
// so the folder keeps the journal that rolls it back. True when the journal is there.
inline bool leaveUnfinishedSave(const QString& path, const char* sql) {
    const pid_t child = fork();
    if (child == 0) {
        sqlite3* h = nullptr;
        sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(h, "PRAGMA cache_size=2; BEGIN", nullptr, nullptr, nullptr);
        sqlite3_exec(h, sql, nullptr, nullptr, nullptr);
        _exit(0); // no commit, no rollback
    }
    int status = 0;
    waitpid(child, &status, 0);
    return QFile(path + "-journal").size() > 0;
}

// Root writes into read-only folders, so for root the block runs in a child process as user nobody (its
// folders must be open to others); for anyone else it runs in place. Returns what the block returns.
inline QByteArray asAnotherUser(const std::function<QByteArray()>& block) {
    if (geteuid() != 0) return block();
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(1);
        const QByteArray out = block();
        for (qsizetype done = 0; done < out.size();) {
            const ssize_t n = write(fds[1], out.constData() + done, size_t(out.size() - done));
            if (n <= 0) _exit(1);
            done += n;
        }
        _exit(0);
    }
    close(fds[1]);
    QByteArray in;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        in.append(buffer, n);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return in;
}

} // namespace damage
