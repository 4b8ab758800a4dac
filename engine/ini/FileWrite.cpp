#include "FileWrite.h"

#include <QFileInfo>
#include <QSaveFile>

namespace ini {

WriteTarget writeTarget(const QString& path) {
    const QFileInfo info(path);
    if (info.isSymLink()) return WriteTarget::Link; // also a link that points nowhere
    if (!info.exists()) return WriteTarget::New;
    return info.isFile() ? WriteTarget::RegularFile : WriteTarget::NotRegular;
}

QString writeWholeFile(const QString& path, const QByteArray& bytes) {
    switch (writeTarget(path)) {
    case WriteTarget::Link:
        return QStringLiteral("a symbolic link is not replaced");
    case WriteTarget::NotRegular:
        return QStringLiteral("not a regular file");
    case WriteTarget::New:
    case WriteTarget::RegularFile:
        break;
    }
    QSaveFile file(path);
    // Unbuffered: every write reaches the system at once, so a short write is seen here and not lost in a
    // flush that the commit would not report.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return file.errorString();
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            const QString why = file.errorString();
            file.cancelWriting();
            return why.isEmpty() ? QStringLiteral("write error") : why;
        }
        done += n;
    }
    if (!file.commit()) {
        const QString why = file.errorString();
        return why.isEmpty() ? QStringLiteral("write error") : why;
    }
    return QString();
}

} // namespace ini
