#include "datastore/munkafajlok.h"

#include "engine/db/Database.h"
#include "engine/db/Maintenance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kDatabase = QString::fromLatin1(db::Database::kFileName);
// The name the build copies the delivered database under before it renames it into place.
const QString kBuildCopy = kDatabase + QStringLiteral(".uj");

bool removeFile(const QString& path, QStringList& removed) {
    const QFileInfo info(path);
    if (info.isSymLink() || info.isFile()) {
        if (!QFile::remove(path)) return false;
        removed << path;
    }
    return true;
}

// The staging folders in a folder whose names start with the prefix and end in six random characters.
void removeStagingFolders(const QString& folder, const QString& prefix, QStringList& removed) {
    const QFileInfoList found = QDir(folder).entryInfoList({prefix + QStringLiteral("??????")},
                                                           QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& f : found) {
        if (f.isSymLink()) continue; // not made by us
        if (QDir(f.absoluteFilePath()).removeRecursively()) removed << f.absoluteFilePath();
    }
}

} // namespace

bool IsWorkFile(const QString& name) {
    if (name.startsWith(QLatin1String(kRestoreStagingPrefix))) return true;
    if (name == QLatin1String(kWriterLockName) || name == kBuildCopy ||
        name == kDatabase + QLatin1String(db::Maintenance::kRebuildSuffix))
        return true;
    const QStringList journals = db::Database::journalFiles(kDatabase);
    return journals.contains(name);
}

QStringList CleanDataFolderLeftovers(const QString& folder) {
    QStringList removed;
    const QDir dir(folder);
    const QString database = dir.filePath(kDatabase);
    removeStagingFolders(folder, QLatin1String(kRestoreStagingPrefix), removed);
    removeFile(dir.filePath(kBuildCopy), removed);
    removeFile(database + QLatin1String(db::Maintenance::kRebuildSuffix), removed);
    // A database that is a link is restored and rebuilt beside the file it names.
    const QString stored = db::Database::storedFile(database);
    if (QFileInfo(database).isSymLink() && !stored.isEmpty()) {
        const QString storedFolder = QFileInfo(stored).absolutePath();
        removeFile(stored + QLatin1String(db::Maintenance::kRebuildSuffix), removed);
        if (QFileInfo(storedFolder).canonicalFilePath() != QFileInfo(folder).canonicalFilePath())
            removeStagingFolders(storedFolder, QLatin1String(kRestoreStagingPrefix), removed);
    }
    // Earlier versions unpacked beside the data folder, into .<folder name>-visszatoltes-XXXXXX.
    const QFileInfo self(QDir::cleanPath(dir.absolutePath()));
    if (!self.fileName().isEmpty())
        removeStagingFolders(self.absolutePath(),
                             QLatin1Char('.') + self.fileName() + QStringLiteral("-visszatoltes-"), removed);
    return removed;
}
