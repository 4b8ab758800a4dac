// Rebuilding the program folder after the schema and the engine changed keeps the rows of its data
// folder: the build runs the real data rules over a copy of data/ and of the engine library.
#include "ProgramFolder.h"
#include "engine/db/Database.h"
#include "engine/db/Statement.h"
#include "zetu_config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Rebuild : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        ASSERT_TRUE(ProgramFolder::copyTree(QStringLiteral(ZETU_SOURCE_DIR "/data"), dataSource()));
        ASSERT_TRUE(QDir().mkpath(tmp.filePath("lib")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ENGINE_DB_LIBRARY), engineLibrary()));
        QStringList args{QStringLiteral("-S"),
                         QStringLiteral(ZETU_SOURCE_DIR "/tests/tools/rebuild_project"),
                         QStringLiteral("-B"),
                         buildDir(),
                         QStringLiteral("-G"),
                         QStringLiteral(CMAKE_GENERATOR_NAME),
                         QStringLiteral("-DCMAKE_MAKE_PROGRAM=" CMAKE_MAKE_PROGRAM_PATH),
                         QStringLiteral("-DCMAKE_CXX_COMPILER=" CXX_COMPILER_PATH),
                         QStringLiteral("-DCMAKE_CXX_COMPILER_LAUNCHER=" CXX_COMPILER_LAUNCHER),
                         QStringLiteral("-DQt6_DIR=" QT6_CONFIG_DIR),
                         QStringLiteral("-DZETU_SOURCE_DIR=" ZETU_SOURCE_DIR),
                         QStringLiteral("-DZETU_GENERATED_DIR=" ZETU_GENERATED_DIR),
                         QStringLiteral("-DZETU_DATA_DIR=") + dataSource(),
                         QStringLiteral("-DENGINE_DB_LIBRARY=") + engineLibrary(),
                         QStringLiteral("-DZETU_SANITIZE=" ZETU_SANITIZE_FLAG)};
        ASSERT_TRUE(cmake(args));
    }

    QString dataSource() const { return tmp.filePath("data"); }
    QString engineLibrary() const { return tmp.filePath("lib/libengine_db.a"); }
    QString buildDir() const { return tmp.filePath("build"); }
    QString dataFile() const { return buildDir() + "/bin/adat/adatok.zdb"; }
    QString emptyDatabase() const { return buildDir() + "/bin/adat.ures/adatok.zdb"; }

    bool cmake(const QStringList& args) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(CMAKE_COMMAND_PATH), args);
        const bool ok = p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        lastOutput = QString::fromLocal8Bit(p.readAll());
        if (!ok)
            ADD_FAILURE() << "cmake " << args.join(' ').toStdString() << "\n" << lastOutput.toStdString();
        return ok;
    }
    bool build() { return cmake({QStringLiteral("--build"), buildDir()}); }

    static void openDatabase(db::Database& d, const QString& folder) {
        d.setDirectory(folder);
        d.setPassword(QStringLiteral(ZETU_TABLE_PASSWORD));
        d.open();
    }
    static QStringList companyNames(const QString& folder) {
        db::Database d;
        openDatabase(d, folder);
        db::Statement st(d.handle(), QStringLiteral("SELECT c_nev FROM cegek ORDER BY c_nev"));
        QStringList names;
        while (st.step())
            names.append(st.column(0).toString());
        return names;
    }
    static qint64 settlementCount(const QString& folder) {
        db::Database d;
        openDatabase(d, folder);
        db::Statement st(d.handle(),
                         QStringLiteral("SELECT COUNT(*) FROM telepulesek WHERE t_megye IS NOT NULL"));
        return st.step() ? st.columnInt64(0) : -1;
    }
    static bool hasTable(const QString& folder, const QString& table) {
        db::Database d;
        openDatabase(d, folder);
        return d.hasTable(table);
    }

    QTemporaryDir tmp;
    QString lastOutput;
};

TEST_F(Rebuild, KeepsTheRowsOfTheDataFolderWhenSchemaAndEngineChange) {
    ASSERT_TRUE(build());
    ASSERT_TRUE(QFileInfo::exists(dataFile()));
    ASSERT_TRUE(QFileInfo::exists(emptyDatabase()));
    const QString dataFolder = QFileInfo(dataFile()).absolutePath();
    // The delivered database holds the country's settlements; the new data folder is a copy of it (and
    // the build leaves no temporary file in it).
    EXPECT_EQ(settlementCount(QFileInfo(emptyDatabase()).absolutePath()), 3178);
    EXPECT_EQ(settlementCount(dataFolder), 3178);
    // The database alone: no second name of it that a backup would store again.
    const QDir::Filters everyFile = QDir::Files | QDir::Hidden | QDir::System;
    EXPECT_EQ(QDir(dataFolder).entryList(everyFile), QStringList{QStringLiteral("adatok.zdb")});
    EXPECT_TRUE(QFileInfo::exists(buildDir() + "/bin/telepulesek.csv"));
    {
        db::Database d;
        openDatabase(d, dataFolder);
        d.execute(
            QStringLiteral("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('12345678-2-08', 'Megmarad Kft.')"));
    }
    const QByteArray withRow = fileBytes(dataFile());
    const QDateTime toolBuilt = QFileInfo(buildDir() + "/zetu_mkdb").lastModified();

    // A new table in the schema and a changed engine library: the tool relinks and the empty database
    // is made again.
    {
        QFile schema(dataSource() + "/schema.sql");
        ASSERT_TRUE(schema.open(QIODevice::Append));
        schema.write("\nCREATE TABLE ujdonsag (u_nev TEXT);\n");
    }
    ASSERT_TRUE(QFile::remove(engineLibrary()));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ENGINE_DB_LIBRARY), engineLibrary()));
    {
        QFile library(engineLibrary());
        ASSERT_TRUE(library.open(QIODevice::ReadWrite));
        ASSERT_TRUE(library.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(build());
    EXPECT_TRUE(lastOutput.contains(QStringLiteral("Creating the delivered empty database")))
        << lastOutput.toStdString();
    EXPECT_NE(QFileInfo(buildDir() + "/zetu_mkdb").lastModified(), toolBuilt);
    EXPECT_TRUE(hasTable(QFileInfo(emptyDatabase()).absolutePath(), QStringLiteral("ujdonsag")));

    EXPECT_EQ(fileBytes(dataFile()), withRow); // not a byte changed
    EXPECT_EQ(companyNames(dataFolder), QStringList{QStringLiteral("Megmarad Kft.")});
    EXPECT_FALSE(hasTable(dataFolder, QStringLiteral("ujdonsag")));

    // The build tool itself refuses to make a database where one stands.
    QProcess tool;
    tool.start(buildDir() + "/zetu_mkdb", {dataSource() + "/schema.sql", dataFolder});
    ASSERT_TRUE(tool.waitForFinished(-1));
    EXPECT_NE(tool.exitCode(), 0);
    EXPECT_TRUE(tool.readAllStandardError().contains("already exists"));
    EXPECT_EQ(fileBytes(dataFile()), withRow);

    // A data folder without a database gets the delivered empty one of the new schema.
    ASSERT_TRUE(QFile::remove(dataFile()));
    ASSERT_TRUE(build());
    EXPECT_TRUE(hasTable(dataFolder, QStringLiteral("ujdonsag")));
    EXPECT_TRUE(companyNames(dataFolder).isEmpty());
    EXPECT_EQ(QDir(dataFolder).entryList(everyFile), QStringList{QStringLiteral("adatok.zdb")});

    // A copy left by a build stopped part-way goes at the next build.
    ASSERT_TRUE(QFile::copy(dataFile(), dataFile() + ".uj"));
    ASSERT_TRUE(build());
    EXPECT_EQ(QDir(dataFolder).entryList(everyFile), QStringList{QStringLiteral("adatok.zdb")});
}

} // namespace
