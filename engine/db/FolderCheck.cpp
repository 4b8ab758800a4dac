/*
 * Finds why a folder's database file does not open or does not fit an expected schema, changing
 * nothing except where SQLite must roll back an unfinished save. checkFolder goes from cheap to
 * costly: whether the file is there, the journal, the raw 100-byte header and length, then a
 * connection for the seal, every expected table and column, the schema version and optionally
 * quick_check. checkOpenDatabase repeats the file and schema checks on a live connection.
 * SchemaModel::fromSql builds the expected side by running schema SQL in memory, and problemOf
 * turns engine errors into FolderProblem values.
 */
#include "FolderCheck.h"

#include "Collation.h"
#include "Database.h"
#include "DbError.h"
#include "Statement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtEndian>
#include <sqlite3.h>

namespace db {

namespace {

FolderCheck found(FolderProblem problem, const QString& detail = {}, const QString& name = {}) {
    FolderCheck c;
    c.problem = problem;
    c.detail = detail;
    c.name = name;
    return c;
}

FolderCheck found(const DbError& e) {
    return found(problemOf(e), e.message());
}

// The file's header (SQLite file format, first 100 bytes) and its length. A file with a journal beside
// it may be mid-save, so its length is not held against it.
FolderCheck checkFileHeader(const QString& path, bool journalPresent) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return found(FolderProblem::Unreadable, f.errorString());
    const qint64 size = f.size();
    if (size == 0) return found(FolderProblem::Damaged, QStringLiteral("The database file is empty"));
    const QByteArray header = f.read(100);
    // The 16 bytes compared include the terminating zero of the magic string, as the format stores
    // it.
    if (header.size() < 100 || !header.startsWith(QByteArray("SQLite format 3", 16)))
        return found(FolderProblem::Damaged, QStringLiteral("The file has no database header"));
    const auto* h = reinterpret_cast<const uchar*>(header.constData());
    // The page size is a big-endian 16-bit value in which 1 stands for 65536; it must be a power
    // of two from 512 to 65536, so 4096 passes (4096 & 4095 is 0) and 3000 fails.
    qint64 pageSize = qFromBigEndian<quint16>(h + 16);
    if (pageSize == 1) pageSize = 65536;
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return found(FolderProblem::Damaged, QStringLiteral("The database header names no valid page size"));
    if (journalPresent) return {};
    const qint64 pages = qFromBigEndian<quint32>(h + 28);
    // The page count at offset 28 is only trusted when the words at 24 and 92 agree; otherwise
    // only the whole-page rule below applies.
    const bool pageCountValid = qFromBigEndian<quint32>(h + 24) == qFromBigEndian<quint32>(h + 92);
    // Example: 10 pages of 4096 need 40960 bytes, so a 32768-byte file is cut short, and a
    // 41000-byte file ends 40 bytes into a page.
    if (pageCountValid && pages * pageSize > size)
        return found(
            FolderProblem::Damaged,
            QStringLiteral("The database file is cut short: %1 bytes of %2").arg(size).arg(pages * pageSize));
    if (size % pageSize != 0)
        return found(FolderProblem::Damaged,
                     QStringLiteral("The database file ends inside a page (%1 bytes)").arg(size));
    return {};
}

// Every table and column of the schema, then the schema version.
FolderCheck checkSchema(sqlite3* h, const SchemaModel& expected) {
    Statement columns(h, QStringLiteral("SELECT name FROM pragma_table_info(?1)"));
    for (const SchemaModel::TableColumns& t : expected.tables) {
        columns.reset();
        columns.bind(1, t.table);
        QSet<QString> present;
        while (columns.step())
            present.insert(columns.column(0).toString().toLower());
        if (present.isEmpty()) return found(FolderProblem::MissingTable, {}, t.table);
        for (const QString& c : t.columns)
            if (!present.contains(c.toLower()))
                return found(FolderProblem::MissingColumn, {}, t.table + QLatin1Char('.') + c);
    }
    Statement meta(h, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name='meta'"));
    // No meta table, or no schema_version row, is accepted as version 1.
    if (!meta.step()) return {};
    Statement version(h, QStringLiteral("SELECT value FROM meta WHERE key='schema_version'"));
    if (!version.step()) return {};
    bool ok = false;
    const QString text = version.column(0).toString();
    const int v = text.trimmed().toInt(&ok);
    // A version that is not a whole number of at least 1 marks the file damaged; an older one
    // passes and a newer one gives NewerSchema: with expected version 3, '4' fails and '2' passes.
    if (!ok || v < 1)
        return found(FolderProblem::Damaged, QStringLiteral("Unreadable schema version '%1'").arg(text));
    if (v > expected.version) return found(FolderProblem::NewerSchema, {}, QString::number(v));
    return {};
}

bool isReadOnly(sqlite3* h, const QString& folder) {
    // sqlite3_db_readonly gives 1 for a read-only connection; an unwritable folder counts too, as
    // the engine makes its journal there.
    return sqlite3_db_readonly(h, "main") == 1 || !QFileInfo(folder).isWritable();
}

struct Connection {
    sqlite3* h = nullptr;
    ~Connection() { sqlite3_close_v2(h); }
};

} // namespace

FolderProblem problemOf(const DbError& e) {
    // Order matters: busy comes first, and any code not named falls to Damaged.
    if (e.isBusy()) return FolderProblem::InUse;
    if (e.isCorrupt()) return FolderProblem::Damaged;
    if (e.isReadOnly()) return FolderProblem::UnfinishedReadOnly;
    if (e.isDiskError() || e.code() == SQLITE_PERM || e.code() == SQLITE_AUTH)
        return FolderProblem::Unreadable;
    return FolderProblem::Damaged;
}

const SchemaModel::TableColumns* SchemaModel::find(const QString& table) const {
    for (const TableColumns& t : tables)
        if (t.table.compare(table, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

SchemaModel SchemaModel::fromSql(const QString& schemaSql) {
    Connection c;
    // Collations are registered so that schema SQL naming them can run in memory.
    if (sqlite3_open_v2(":memory:", &c.h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
        !registerCollations(c.h))
        throw DbError::fromConnection(c.h);
    char* err = nullptr;
    if (sqlite3_exec(c.h, schemaSql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : sqlite3_errmsg(c.h));
        sqlite3_free(err);
        throw DbError(msg);
    }
    SchemaModel model;
    // Tables come in creation order (rowid); the escaped LIKE drops only names that literally
    // start with 'sqlite_'.
    Statement tables(c.h,
                     QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE "
                                    "'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
    Statement columns(c.h, QStringLiteral("SELECT name FROM pragma_table_info(?1)"));
    // type='index' sorts false before true, so the table's CREATE comes first, then its indexes in
    // creation order; auto-indexes have null sql and are skipped.
    Statement objects(c.h, QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name=?1 AND sql IS NOT NULL "
                                          "ORDER BY type='index', rowid"));
    while (tables.step()) {
        TableColumns t{tables.column(0).toString(), {}, {}};
        columns.reset();
        columns.bind(1, t.table);
        while (columns.step())
            t.columns << columns.column(0).toString();
        objects.reset();
        objects.bind(1, t.table);
        while (objects.step())
            t.definition << objects.column(0).toString();
        model.tables.push_back(t);
    }
    if (Statement has(c.h, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name='meta'"));
        has.step()) {
        Statement row(c.h, QStringLiteral("SELECT value FROM meta WHERE key='schema_version'"));
        if (row.step()) {
            bool ok = false;
            model.version = row.column(0).toString().trimmed().toInt(&ok);
            if (!ok || model.version < 1)
                throw DbError(QStringLiteral("The schema's version is not a number"));
        }
    }
    return model;
}

FolderCheck checkFolder(const QString& folder, const QString& password, const SchemaModel& expected,
                        bool thorough) {
    if (folder.isEmpty()) return found(FolderProblem::NoDataFile);
    const QString path = QDir(folder).filePath(QString::fromLatin1(Database::kFileName));
    const QFileInfo file(path);
    if (!file.exists()) return found(FolderProblem::NoDataFile, QDir::toNativeSeparators(path));
    if (!file.isFile())
        return found(FolderProblem::Unreadable, QDir::toNativeSeparators(path)); // a folder, say
    const QFileInfo journal(path + QStringLiteral("-journal"));
    // An empty journal means no save is pending; a non-empty one must be played back before
    // reading.
    const bool unfinished = journal.isFile() && journal.size() > 0;
    // Rolling back needs to write both the file and its folder, so either one being read-only
    // stops the check here.
    if (unfinished && (!file.isWritable() || !QFileInfo(folder).isWritable()))
        return found(FolderProblem::UnfinishedReadOnly, QDir::toNativeSeparators(journal.filePath()));
    if (FolderCheck header = checkFileHeader(path, unfinished); !header.ok()) return header;

    Connection c;
    // Read-only, unless an unfinished save must be rolled back before anything can be read.
    const int flags = unfinished ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    // A failed open still reports through fromConnection, which handles a null handle.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &c.h, flags, nullptr) != SQLITE_OK ||
        !registerCollations(c.h))
        return found(DbError::fromConnection(c.h));
    // A short busy wait, so a folder in use is reported as InUse quickly rather than blocking.
    sqlite3_busy_timeout(c.h, 500);
    try {
        if (!Database::checkSeal(c.h, password)) return found(FolderProblem::OtherSeal);
        if (FolderCheck schema = checkSchema(c.h, expected); !schema.ok()) return schema;
        if (thorough) {
            Statement check(c.h, QStringLiteral("PRAGMA quick_check"));
            // quick_check returns the single row 'ok' when it finds nothing wrong; otherwise the
            // first row is the first problem found and becomes the detail.
            if (check.step()) {
                const QString first = check.column(0).toString();
                if (first != QLatin1String("ok")) return found(FolderProblem::Damaged, first);
            }
        }
    } catch (const DbError& e) {
        return found(e);
    }
    FolderCheck result;
    result.readOnly = isReadOnly(c.h, folder);
    return result;
}

// Runs no seal check or quick_check, only the file and schema checks on the live handle; a
// non-empty journal waives the length check as in checkFolder.
FolderCheck checkOpenDatabase(Database& database, const SchemaModel& expected) {
    if (!database.isOpen()) return found(FolderProblem::NoDataFile);
    const QString path = database.filePath();
    const QFileInfo journal(path + QStringLiteral("-journal"));
    if (FolderCheck header = checkFileHeader(path, journal.isFile() && journal.size() > 0); !header.ok())
        return header;
    try {
        if (FolderCheck schema = checkSchema(database.handle(), expected); !schema.ok()) return schema;
    } catch (const DbError& e) {
        return found(e);
    }
    FolderCheck result;
    result.readOnly = isReadOnly(database.handle(), database.directory());
    return result;
}

} // namespace db
