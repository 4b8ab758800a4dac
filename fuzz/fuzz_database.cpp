// A damaged data folder: opening, reading every table and repairing must report errors, never crash.
#include "engine/db/Database.h"
#include "engine/db/DbError.h"
#include "engine/db/Maintenance.h"
#include "engine/db/Table.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Each run rebuilds the data file from the same sound bytes, so damage from one input never
// carries into the next. Only db::DbError is caught, so any other exception, like a crash, ends
// the run as a finding.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One temporary folder serves every run: it holds the sound copy and the data file that each
    // run overwrites.
    static QTemporaryDir dir;
    // Built once, on the first call: a real encrypted database with two tables and an index, read
    // back as raw bytes.
    static const QByteArray sound = [] {
        const QString path = dir.filePath(QStringLiteral("minta.zdb"));
        db::Database::create(path,
                             QStringLiteral("CREATE TABLE cegek (c_adoszam TEXT PRIMARY KEY, c_nev TEXT);"
                                            "CREATE TABLE tavolsagok (v_t_id_a INTEGER, v_t_id_b INTEGER, v_tavolsag INTEGER);"
                                            "CREATE INDEX v_t_id_a ON tavolsagok (v_t_id_a);"
                                            "INSERT INTO cegek VALUES ('1', 'Egy'), ('2', 'Ketto');"
                                            "INSERT INTO tavolsagok VALUES (1, 2, 3), (2, 3, 4);"),
                             QStringLiteral("jelszo"));
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // The input overwrites bytes of a sound file: the first two bytes pick the place.
    QByteArray bytes = sound;
    if (size >= 2) {
        // The first two bytes give a big-endian offset wrapped to the file size. For example, 0x01
        // 0x00 is 256, so with a 4096-byte file the rest of the input overwrites bytes from 256
        // on. Writing stops at the file's end, so the size never changes.
        const int at = ((data[0] << 8) | data[1]) % int(bytes.size());
        for (size_t i = 2; i < size && at + int(i) - 2 < bytes.size(); ++i) bytes[at + int(i) - 2] = char(data[i]);
    }
    // The damaged bytes go under the name Database opens from a directory. The minta.zdb copy
    // beside it stays untouched.
    QFile out(QDir(dir.path()).filePath(QString::fromLatin1(db::Database::kFileName)));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    out.write(bytes);
    out.close();
    db::Database d;
    d.setDirectory(dir.path());
    d.setPassword(QStringLiteral("jelszo"));
    try {
        d.open();
        for (const char* name : {"cegek", "tavolsagok"}) {
            db::Table t(d, QString::fromLatin1(name));
            // An inner try lets a table that fails to read still go on to its repair and to the
            // next table.
            try {
                t.open();
                for (t.first(); !t.eof(); t.next()) t.record();
            } catch (const db::DbError&) {
            }
            // The table is closed before Maintenance repairs it.
            t.close();
            db::Maintenance m(d);
            try {
                m.repairTable(QString::fromLatin1(name));
            } catch (const db::DbError&) {
            }
        }
    } catch (const db::DbError&) {
    }
    // The damaged originals a repair keeps would fill the disk over a long run.
    for (const QString& kept : QDir(dir.path()).entryList({QStringLiteral("*.serult.zdb")}, QDir::Files))
        QFile::remove(QDir(dir.path()).filePath(kept));
    return 0;
}
