#include "ProgramFolder.h"

#include "zetu_config.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

QString ProgramFolder::builtProgramDir() { return QStringLiteral(ZETU_BIN_DIR); }

static bool copyFile(const QString& from, const QString& to) {
    QFile::remove(to);
    if (!QFile::copy(from, to)) return false;
    return QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

bool ProgramFolder::copyTree(const QString& from, const QString& to) {
    QDir src(from);
    if (!src.exists()) return false;
    QDir().mkpath(to);
    bool ok = true;
    for (const QFileInfo& fi : src.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = to + "/" + fi.fileName();
        if (fi.isDir())
            ok = copyTree(fi.filePath(), target) && ok;
        else
            ok = copyFile(fi.filePath(), target) && ok;
    }
    return ok;
}

// The data folder comes from the delivered empty database, never from build/bin/adat (which may hold a
// developer's rows or an older schema), and no settings file is copied (it may point at the user's data).
ProgramFolder::ProgramFolder() {
    const QDir bin(builtProgramDir());
    for (const QString& sub : bin.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (sub != QLatin1String("adat")) copyTree(bin.filePath(sub), path() + "/" + sub);
    copyTree(bin.filePath(QStringLiteral("adat.ures")), dataDir());
    for (const QFileInfo& fi : bin.entryInfoList({"*.rtf", "*.csv"}, QDir::Files))
        copyFile(fi.filePath(), path() + "/" + fi.fileName());
}
