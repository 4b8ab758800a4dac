#include "datastore/adat_rutinok.h"

#include "datastore/adatmodul.h"
#include "datastore/konstansok.h"
#include "services/konf_rutinok.h"
#include "services/program_dir.h"
#include "zetu_config.h"

#include <QDir>

namespace {
const QStringList kTestList{QStringLiteral("cegek")};
}

QString PrivateFolder() { return QDir::tempPath().left(256); }

bool OpenDatabaseIn(const QString& folder) {
    bool result = true;
    db::Database& adatok = adatmodul->adatok;
    adatok.close();
    adatok.setPrivateDirectory(PrivateFolder());
    adatok.setPassword(QStringLiteral(ZETU_TABLE_PASSWORD));
    adatok.setDirectory(folder);
    try {
        adatok.open();
    } catch (const std::exception&) {
        result = false;
    }
    db::Table test(adatok);
    for (const QString& name : kTestList) {
        try {
            test.close();
            test.setTableName(name);
            test.open();
        } catch (const std::exception&) {
            result = false;
        }
    }
    return result;
}

bool OpenDatabase() {
    const QString configured = ReadString(konf_kulcsok::adat);
    if (!configured.isEmpty() && OpenDatabaseIn(configured)) return true;
    return OpenDatabaseIn(QDir(ProgramDir()).filePath(konstansok::ADAT_MAPPA) + QDir::separator());
}

void CloseDatabase() {
    if (adatmodul) adatmodul->adatok.close();
}
