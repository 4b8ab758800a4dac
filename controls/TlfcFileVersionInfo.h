#pragma once
#include <QString>

// The version record of a program file. Our own programs carry theirs compiled in (product name and the
// build's version); any other file has none, so only its type name is known.
struct TlfcFileVersionInfo {
    QString FileType; // the file's type name, at most 80 characters
    QString CompanyName;
    QString FileDescription;
    QString FileVersion;
    QString InternalName;
    QString LegalCopyRight;
    QString LegalTradeMarks;
    QString OriginalFileName;
    QString ProductName;
    QString ProductVersion;
    QString Comments;
    QString SpecialBuild;
    QString PrivateBuild;
    unsigned char FileKind = 0; // 0 unknown, 1 application, 2 library, ...
    bool IsDebug = false;
    bool IsPreRelease = false;
    bool IsInfoInferred = false;
    bool IsPrivateBuild = false;
    bool IsPatched = false;
    bool IsSpecialBuild = false;
};

// Clears the record, then fills it for the file: its type name, and the version record when the file is the
// running program.
void ReadFileVersionInfo(const QString& fileName, TlfcFileVersionInfo& info);
// The running program's own record.
void ReadOwnVersionInfo(TlfcFileVersionInfo& info);
