/*
 * Resolves the program, delivered, settings and data folders for two layouts, chosen by whether a
 * nyelv folder lies in ProgramDir. chosenDir replaces the executable's folder when it is set.
 * Every path function depends on InstalledLayout. PrepareUserFolders builds on them to create the
 * user's settings folder and to put a first copy of the delivered empty database into the data
 * folder.
 */
#include "program_dir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace {
// Empty means the running executable's folder.
QString chosenDir;

const QLatin1String kApp("zetu");
const QLatin1String kDatabase("adatok.zdb");

// The user's folder of a kind with zetu/ under it; $XDG_*_HOME when set to an absolute path.
QString userFolder(QStandardPaths::StandardLocation kind) {
    return QDir(QStandardPaths::writableLocation(kind)).filePath(kApp);
}

bool makeFolder(const QString& folder, QString& error) {
    // mkpath also succeeds for an existing folder, so the writability check is what turns away a
    // read-only one. On failure, error receives the folder in native form.
    if (QDir().mkpath(folder) && QFileInfo(folder).isWritable()) return true;
    error = QDir::toNativeSeparators(folder);
    return false;
}
} // namespace

QString ProgramDir() {
    return chosenDir.isEmpty() ? QCoreApplication::applicationDirPath() : chosenDir;
}

void SetProgramDir(const QString& folder) {
    chosenDir = folder;
}

bool InstalledLayout() {
    return !QFileInfo(QDir(ProgramDir()).filePath(QStringLiteral("nyelv"))).isDir();
}

QString DeliveredDir() {
    if (!InstalledLayout()) return ProgramDir();
    // cleanPath resolves the "..": a program in /usr/bin gives /usr/share/zetu.
    return QDir::cleanPath(QDir(ProgramDir()).filePath(QStringLiteral("../share/zetu")));
}

QString DeliveredFile(const QString& relative) {
    return QDir(DeliveredDir()).filePath(relative);
}

QString SettingsBase(const QString& programName) {
    if (!InstalledLayout()) return QDir(ProgramDir()).filePath(programName);
    return QDir(userFolder(QStandardPaths::GenericConfigLocation)).filePath(programName);
}

QString DefaultDataFolder() {
    const QString folder =
        InstalledLayout()
            ? QDir(userFolder(QStandardPaths::GenericDataLocation)).filePath(QStringLiteral("adat"))
            : QDir(ProgramDir()).filePath(QStringLiteral("adat"));
    return folder + QDir::separator();
}

bool PrepareUserFolders(bool makeData, QString& error) {
    error.clear();
    if (!InstalledLayout()) return true;
    QStringList unmade;
    QString reason;
    // The settings base has no extension, so its absolutePath is the folder that must exist.
    if (!makeFolder(QFileInfo(SettingsBase(QStringLiteral("zetu_prg"))).absolutePath(), reason))
        unmade << reason;
    const QString folder = QDir::cleanPath(DefaultDataFolder());
    const QString target = QDir(folder).filePath(kDatabase);
    // exists() follows links and reports false for a dangling link; isSymLink keeps the copy from
    // landing on such a link.
    if (makeData && !QFileInfo::exists(target) && !QFileInfo(target).isSymLink()) {
        if (!makeFolder(folder, reason)) {
            unmade << reason;
        } else {
            // Copied under a temporary name, then renamed: a database that appeared meanwhile (a second
            // program starting at the same moment) is never overwritten.
            const QString delivered = DeliveredFile(QStringLiteral("adat.ures/") + kDatabase);
            const QString part = target + QStringLiteral(".uj");
            // QFile::copy fails when the destination exists, so a leftover temporary file is
            // removed first.
            QFile::remove(part);
            QFile source(delivered);
            if (!source.copy(part)) {
                unmade << QDir::toNativeSeparators(delivered) + QLatin1String(": ") + source.errorString();
            } else {
                QFile::setPermissions(part, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                QFile::ReadOther);
                // rename does not overwrite an existing file, so a target that exists after a
                // failed rename counts as success.
                if (!QFile::rename(part, target) && !QFileInfo::exists(target))
                    unmade << QDir::toNativeSeparators(target);
            }
            // Clears the temporary file that remains when the rename did not happen.
            QFile::remove(part);
        }
    }
    error = unmade.join(QLatin1Char('\n'));
    return unmade.isEmpty();
}
