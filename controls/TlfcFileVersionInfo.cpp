/*
 * Fills a version record: any existing file gets its MIME type comment, cut to 80 characters, as
 * its type name; only the running program's file also gets the compiled-in product name and
 * version. A missing file leaves the record cleared. Files are compared by canonical path, so a
 * relative path or a link to the program still matches.
 */
#include "controls/TlfcFileVersionInfo.h"

#include "zetu_config.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMimeDatabase>

namespace {

void fillOwnRecord(TlfcFileVersionInfo& info, const QFileInfo& file) {
    info.ProductName = QStringLiteral("zetu - útnyilvántartó");
    info.FileDescription = info.ProductName;
    info.FileVersion = QStringLiteral(ZETU_VERSION);
    info.ProductVersion = info.FileVersion;
    info.InternalName = file.completeBaseName();
    info.OriginalFileName = file.fileName();
    info.FileKind = 1; // application
#ifndef NDEBUG
    // Only builds without NDEBUG mark the record as a debug build.
    info.IsDebug = true;
#endif
}

} // namespace

void ReadFileVersionInfo(const QString& fileName, TlfcFileVersionInfo& info) {
    info = TlfcFileVersionInfo{};
    const QFileInfo file(fileName);
    if (!file.exists()) return;
    info.FileType = QMimeDatabase().mimeTypeForFile(file).comment().left(80);
    const QString own = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    // An empty canonical path, where the program file cannot be resolved, never matches.
    if (!own.isEmpty() && file.canonicalFilePath() == own) fillOwnRecord(info, file);
}

void ReadOwnVersionInfo(TlfcFileVersionInfo& info) {
    ReadFileVersionInfo(QCoreApplication::applicationFilePath(), info);
}
