// Builds a new empty sealed data folder: zetu_mkdb <schema.sql> <folder>. A database already in the folder
// is left as it is and the tool fails.
#include "engine/db/Database.h"
#include "engine/db/DbError.h"
#include "zetu_config.h"

#include <QDir>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zetu_mkdb <schema.sql> <folder>\n");
        return 2;
    }
    QFile schema(QString::fromLocal8Bit(argv[1]));
    if (!schema.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QString folder = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(folder);
    try {
        db::Database::create(QDir(folder).filePath(QString::fromLatin1(db::Database::kFileName)),
                             QString::fromUtf8(schema.readAll()), QStringLiteral(ZETU_TABLE_PASSWORD));
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "zetu_mkdb: %s\n", e.what());
        return 1;
    }
    return 0;
}
