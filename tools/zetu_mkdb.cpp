// Builds a new sealed data folder: zetu_mkdb <schema.sql> <folder> [<settlements.csv>]. With a country
// list, its settlements and counties fill the table telepulesek. A database already in the folder is left
// as it is and the tool fails; when the list cannot be stored, the new database is removed again.
#include "datastore/orszagos_lista.h"
#include "engine/db/Database.h"
#include "engine/db/DbError.h"
#include "zetu_config.h"

#include <QDir>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: zetu_mkdb <schema.sql> <folder> [<settlements.csv>]\n");
        return 2;
    }
    QFile schema(QString::fromLocal8Bit(argv[1]));
    if (!schema.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    CountryList settlements;
    if (argc == 4) {
        settlements = ReadCountryList(QString::fromLocal8Bit(argv[3]));
        if (!settlements.ok()) {
            std::fprintf(stderr, "zetu_mkdb: %s cannot be read (line %d)\n", argv[3], settlements.line);
            return 1;
        }
    }
    const QString folder = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(folder);
    const QString file = QDir(folder).filePath(QString::fromLatin1(db::Database::kFileName));
    try {
        db::Database::create(file, QString::fromUtf8(schema.readAll()), QStringLiteral(ZETU_TABLE_PASSWORD));
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "zetu_mkdb: %s\n", e.what());
        return 1;
    }
    try {
        db::Database d;
        d.setDirectory(folder);
        d.setPassword(QStringLiteral(ZETU_TABLE_PASSWORD));
        d.open();
        AddMissingSettlements(d, settlements.settlements);
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "zetu_mkdb: %s\n", e.what());
        QFile::remove(file); // made just now by this run
        return 1;
    }
    return 0;
}
