#include "datastore/kimeneti_fajl.h"

#include "engine/db/Database.h"
#include "engine/ini/FileWrite.h"

#include <QDir>
#include <QFileInfo>

OutputProblem CheckOutputFile(const QString& path) {
    const QString dataFile = QString::fromLatin1(db::Database::kFileName);
    const QFileInfo target(QDir::current().absoluteFilePath(path));
    // the folder as it really is, whatever links lead to it
    const QString folder = QFileInfo(target.absolutePath()).canonicalFilePath();
    // the database's own name, or one of its companions (journal, lock file), would make a data folder
    const QString name = target.fileName();
    const bool dataName = name.compare(dataFile, Qt::CaseInsensitive) == 0 ||
                          name.startsWith(dataFile + QLatin1Char('-'), Qt::CaseInsensitive) ||
                          name.startsWith(dataFile + QLatin1Char('.'), Qt::CaseInsensitive);
    if (dataName || (!folder.isEmpty() && QFileInfo::exists(QDir(folder).filePath(dataFile))))
        return OutputProblem::DataFolder;
    switch (ini::writeTarget(target.absoluteFilePath())) {
    case ini::WriteTarget::Link:
        return OutputProblem::Link;
    case ini::WriteTarget::NotRegular:
        return OutputProblem::NotRegular;
    case ini::WriteTarget::New:
    case ini::WriteTarget::RegularFile:
        break;
    }
    return OutputProblem::None;
}
