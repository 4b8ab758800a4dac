/*
 * Finds {folder}{name}{extension}: the exact spelling first, then the first entry of the folder
 * listing whose name matches without regard to case.
 */
#include "named_file.h"

#include <QDir>
#include <QFileInfo>

QString FindNamedFile(const QString& folder, const QString& name, const QString& extension) {
    // Rejecting both separators keeps the name inside the folder.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\')) return {};
    const QString fileName = name + extension;
    if (QFileInfo(folder + fileName).isFile()) return folder + fileName;
    for (const QString& found : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (found.compare(fileName, Qt::CaseInsensitive) == 0) return folder + found;
    return {};
}
