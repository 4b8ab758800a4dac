#include "FolderLock.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace db {

FolderLock::~FolderLock() {
    release();
}

QString FolderLock::lockFilePath(const QString& folder) {
    return QDir(folder).filePath(QString::fromLatin1(kFileName));
}

FolderLock::Outcome FolderLock::acquire(const QString& folder, const QString& program, int waitMs) {
    release();
    error_.clear();
    const QByteArray path = QFile::encodeName(lockFilePath(folder));
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        // A lock file that cannot be written still locks; a folder where none can be made holds no writer.
        fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) {
            const QFileInfo dir(folder);
            if (dir.isDir() && !dir.isWritable()) return Outcome::ReadOnly;
        }
    }
    if (fd < 0) {
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        return Outcome::Failed;
    }
    const QDeadlineTimer deadline(qMax(0, waitMs));
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
        if (errno != EWOULDBLOCK && errno != EINTR) {
            error_ = QString::fromLocal8Bit(std::strerror(errno));
            ::close(fd);
            return Outcome::Failed;
        }
        if (deadline.hasExpired()) {
            ::close(fd);
            return Outcome::Busy;
        }
        QThread::msleep(quint64(qMin<qint64>(100, qMax<qint64>(1, deadline.remainingTime()))));
    }
    fd_ = fd;
    folder_ = folder;
    // Who holds it, for the message of the next one refused; a lock file that cannot be written says nothing.
    const QByteArray who = program.toUtf8() + '\n' + QByteArray::number(qint64(::getpid())) + '\n';
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, who.constData(), size_t(who.size()), 0);
    }
    return Outcome::Held;
}

void FolderLock::release() {
    if (fd_ < 0) return;
    ::close(fd_); // closing the only descriptor drops the flock
    fd_ = -1;
    folder_.clear();
}

FolderLock::Holder FolderLock::holderOf(const QString& folder) {
    Holder holder;
    QFile f(lockFilePath(folder));
    if (QFileInfo(f.fileName()).isSymLink() || !f.open(QIODevice::ReadOnly)) return holder;
    const QList<QByteArray> lines = f.read(256).split('\n');
    if (lines.size() < 2) return holder;
    bool ok = false;
    const qint64 pid = lines[1].trimmed().toLongLong(&ok);
    const QString program = QString::fromUtf8(lines[0].trimmed());
    // Only a plain program name is told to the user.
    for (const QChar c : program)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-'))) return holder;
    if (!ok || pid <= 0 || program.isEmpty()) return holder;
    holder.program = program;
    holder.pid = pid;
    return holder;
}

} // namespace db
