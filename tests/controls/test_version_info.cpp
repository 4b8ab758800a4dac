/*
 * Checks the version record: ReadOwnVersionInfo fills it from the record built into the program.
 * ReadFileVersionInfo replaces it for another file, leaving only a file type for a plain text file
 * and clearing every field checked for a missing one.
 */
#include "controls/TlfcFileVersionInfo.h"
#include "zetu_config.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(TlfcFileVersionInfo, OwnProgramCarriesTheCompiledRecord) {
    TlfcFileVersionInfo info;
    ReadOwnVersionInfo(info);
    EXPECT_EQ(info.ProductName, QStringLiteral("zetu - útnyilvántartó"));
    EXPECT_EQ(info.FileVersion, QStringLiteral(ZETU_VERSION));
    EXPECT_EQ(info.ProductVersion, QStringLiteral(ZETU_VERSION));
    EXPECT_EQ(info.FileKind, 1);
    EXPECT_FALSE(info.FileType.isEmpty());
    EXPECT_LE(info.FileType.size(), 80);
}

TEST(TlfcFileVersionInfo, OtherFilesHaveOnlyATypeAndMissingOnesNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("jegyzet.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("szöveg\n");
    file.close();

    TlfcFileVersionInfo info;
    ReadOwnVersionInfo(info);
    // Read over the program's own record, so the empty fields show the call clears what the file
    // does not supply.
    ReadFileVersionInfo(path, info);
    EXPECT_FALSE(info.FileType.isEmpty());
    EXPECT_EQ(info.ProductName, QString());
    EXPECT_EQ(info.FileVersion, QString());
    EXPECT_EQ(info.FileKind, 0);

    ReadFileVersionInfo(dir.filePath(QStringLiteral("nincs.exe")), info);
    EXPECT_TRUE(info.FileType.isEmpty());
    EXPECT_TRUE(info.ProductName.isEmpty());
    EXPECT_FALSE(info.IsDebug);
}

} // namespace
