/*
 * Wraps one SQLite connection to a data folder's file, sealed by a salted SHA-256 verifier in
 * table meta. open() checks the file, connects, registers collations and compares the seal before
 * it keeps the handle; create() writes schema and seal into a new file in one transaction. Once
 * open, cached statements, schema descriptions and registered tables all rest on handle_, and
 * close() cancels and closes the tables before dropping the rest. Transaction wraps writes in
 * BEGIN and COMMIT and rolls back on destruction otherwise.
 */
#include "Database.h"

#include "Collation.h"
#include "DbError.h"
#include "Statement.h"
#include "Table.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <sqlite3.h>
#include <unistd.h>

namespace db {

namespace {

// SHA-256 over the raw salt bytes, then the UTF-8 password, as 64 lowercase hex characters;
// create() stores this and checkSeal() compares it.
QString verifierFor(const QByteArray& salt, const QString& password) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(salt);
    h.addData(password.toUtf8());
    return QString::fromLatin1(h.result().toHex());
}

// Goes by prefix of the upper-cased type: 'DATETIME' gives Date, while 'VARCHAR(20)' or an empty
// type gives Text.
FieldType typeFromDeclared(const QString& declared) {
    const QString t = declared.toUpper();
    if (t.startsWith("INT")) return FieldType::Integer;
    if (t.startsWith("REAL") || t.startsWith("FLOAT") || t.startsWith("DOUBLE")) return FieldType::Float;
    if (t.startsWith("BOOL")) return FieldType::Boolean;
    if (t.startsWith("DATE")) return FieldType::Date;
    if (t.startsWith("BLOB")) return FieldType::Blob;
    return FieldType::Text;
}

} // namespace

Database::Database(const QString& name) : name_(name) {}

Database::~Database() {
    close();
}

void Database::setDirectory(const QString& dir) {
    directory_ = dir;
}

void Database::setBusyTimeout(int milliseconds) {
    // Negative values become 0; an open connection takes the value at once, otherwise open()
    // applies it.
    busyTimeout_ = qMax(0, milliseconds);
    if (handle_) sqlite3_busy_timeout(handle_, busyTimeout_);
}

QString Database::filePath() const {
    return QDir(directory_).filePath(QString::fromLatin1(kFileName));
}

QString Database::storedFile(const QString& path) {
    const QFileInfo info(path);
    // A plain path, existing or not, comes back absolute and cleaned; a link is followed to its
    // final target.
    if (!info.isSymLink()) return QDir::cleanPath(info.absoluteFilePath());
    const QString target = info.canonicalFilePath();
    return !target.isEmpty() && QFileInfo(target).isFile() ? target : QString();
}

QStringList Database::journalFiles(const QString& file) {
    return {file + QStringLiteral("-journal"), file + QStringLiteral("-wal"), file + QStringLiteral("-shm")};
}

std::unique_ptr<QFile> Database::copyFile(const QString& from, const QString& to) {
    auto source = std::make_unique<QFile>(from);
    QFile target(to);
    // NewOnly fails when anything stands at 'to'; this early return leaves that file alone, as
    // this call did not make it.
    if (!source->open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return nullptr;
    bool ok = true;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = source->read(buffer.data(), buffer.size());
        // n < 0 is a read error, and a short write fails too; n == 0 ends the loop at end of file.
        if (n < 0 || (n > 0 && target.write(buffer.constData(), n) != n)) ok = false;
        if (n <= 0 || !ok) break;
    }
    // Success needs the data on disk, so a failed flush or fsync fails the copy.
    ok = ok && target.flush() && ::fsync(target.handle()) == 0;
    target.close();
    if (!ok) {
        QFile::remove(to);
        return nullptr;
    }
    return source;
}

bool Database::removeJournals(const QString& file) {
    bool gone = true;
    for (const QString& journal : journalFiles(file)) {
        const QFileInfo info(journal);
        // exists() follows links, so a dangling link is caught by isSymLink(); an absent journal
        // counts as gone.
        if (!info.exists() && !info.isSymLink()) continue;
        if (!QFile::remove(journal)) gone = false;
    }
    return gone;
}

void Database::open() {
    if (handle_) return;
    const QString path = filePath();
    // Opening without SQLITE_OPEN_CREATE never makes a file; this check reports a missing one as
    // NoDatabaseError.
    if (directory_.isEmpty() || !QFileInfo(path).isFile())
        throw NoDatabaseError(
            QStringLiteral("No database in folder '%1'").arg(QDir::toNativeSeparators(directory_)),
            directory_);
    sqlite3* h = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &h,
                                   readOnly_ ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        // The message is read before closing, since a failed open may still return a handle that
        // must be closed.
        const DbError error = DbError::fromConnection(h);
        sqlite3_close(h);
        throw error;
    }
    sqlite3_busy_timeout(h, busyTimeout_);
    // Any failure below closes h and rethrows, and handle_ is set only at the end, so a failed
    // open() leaves the object closed.
    try {
        if (!registerCollations(h)) throw DbError::fromConnection(h);
        if (!checkSeal(h, password_))
            throw DbError(QStringLiteral("The table password does not match this data folder"));
        char* err = nullptr;
        if (!readOnly_ && sqlite3_exec(h, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr,
                                       nullptr, &err) != SQLITE_OK) {
            sqlite3_free(err);
            throw DbError::fromConnection(h);
        }
    } catch (...) {
        sqlite3_close(h);
        throw;
    }
    handle_ = h;
}

bool Database::checkSeal(sqlite3* h, const QString& password) {
    QByteArray salt;
    QString verifier;
    {
        Statement exists(h, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name='meta'"));
        // Without table meta the file counts as unsealed, whatever the password.
        if (!exists.step()) return false;
    }
    Statement st(h, QStringLiteral("SELECT key, value FROM meta WHERE key IN ('salt','verifier')"));
    while (st.step()) {
        const QString key = st.column(0).toString();
        const QString value = st.column(1).toString();
        if (key == QLatin1String("salt"))
            salt = QByteArray::fromHex(value.toLatin1());
        else
            verifier = value;
    }
    // No verifier row means no seal; a missing salt row leaves salt empty, and the password is
    // then hashed alone.
    if (verifier.isEmpty()) return false;
    return verifierFor(salt, password) == verifier;
}

void Database::close() {
    // A row still being edited is given up first: closing a master would otherwise try to store its
    // details' rows, and closing never fails.
    for (Table* t : std::vector<Table*>(tables_)) {
        // Runs over a copy of tables_, which may change during the calls; each error is swallowed
        // so every table gets its turn.
        try {
            if (t->state() == State::Edit || t->state() == State::Insert) t->cancel();
        } catch (const std::exception&) {
        }
    }
    for (Table* t : std::vector<Table*>(tables_)) {
        try {
            t->close();
        } catch (const std::exception&) {
        }
    }
    // Statements and schema descriptions belong to this connection, so they go before the handle;
    // a later open rereads the schema.
    statements_.clear();
    infos_.clear();
    if (handle_) {
        sqlite3_close_v2(handle_);
        handle_ = nullptr;
    }
}

bool Database::hasTable(const QString& table) {
    if (!handle_) return false;
    // NOCASE lets 'Orders' find 'orders'; the reset after the single step keeps the cached
    // statement from holding a read open.
    Statement& st =
        cached(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE"));
    st.bind(1, table);
    const bool found = st.step();
    st.reset();
    return found;
}

QStringList Database::tableNames() {
    QStringList names;
    if (!handle_) return names;
    Statement st(handle_,
                 QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE "
                                "'sqlite_%' AND name<>'meta' ORDER BY name"));
    while (st.step())
        names << st.column(0).toString();
    return names;
}

std::shared_ptr<const TableInfo> Database::tableInfo(const QString& table) {
    if (!handle_) throw DbError(QStringLiteral("Database '%1' is not open").arg(name_));
    // Cached under the lower-cased name, so all spellings share one entry until close() or
    // forgetSchema().
    const QString key = table.toLower();
    if (auto it = infos_.constFind(key); it != infos_.constEnd()) return *it;
    if (!hasTable(table)) throw DbError(QStringLiteral("Table '%1' does not exist").arg(table));
    auto info = std::make_shared<TableInfo>();
    info->name = table;
    // Column pk holds each column's 1-based place in the primary key, or 0.
    Statement st(handle_, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?1)"));
    st.bind(1, table);
    QVector<QPair<int, QString>> pk;
    bool integerPk = false;
    while (st.step()) {
        FieldDef f{st.column(0).toString(), typeFromDeclared(st.column(1).toString())};
        info->index.insert(f.name.toLower(), int(info->fields.size()));
        info->fields.push_back(f);
        if (const int p = int(st.columnInt64(2)); p > 0) {
            pk.push_back({p, f.name});
            // Only the exact type INTEGER makes a one-column key the rowid; 'INT PRIMARY KEY'
            // keeps its column in primaryOrder.
            integerPk = st.column(1).toString().toUpper() == "INTEGER";
        }
    }
    // Sorting by place gives key order, not column order: for (b, a, PRIMARY KEY(a, b)), a is 1
    // and b is 2, so primaryOrder is a, b.
    std::sort(pk.begin(), pk.end());
    // An INTEGER PRIMARY KEY is the rowid itself: storage order.
    if (!(pk.size() == 1 && integerPk))
        for (const auto& p : pk)
            info->primaryOrder << p.second;
    infos_.insert(key, info);
    return info;
}

Statement& Database::cached(const QString& sql) {
    if (!handle_) throw DbError(QStringLiteral("Database '%1' is not open").arg(name_));
    // One prepared statement per exact SQL text; map nodes do not move, so the returned reference
    // holds until close().
    auto it = statements_.find(sql);
    if (it == statements_.end())
        it = statements_.emplace(sql, std::make_unique<Statement>(handle_, sql)).first;
    // Reset on each fetch so no caller starts partway through rows; callers of the same text share
    // one object and must not interleave.
    it->second->reset();
    return *it->second;
}

void Database::execute(const QString& sql) {
    if (!handle_) throw DbError(QStringLiteral("Database '%1' is not open").arg(name_));
    char* err = nullptr;
    if (const int rc = sqlite3_exec(handle_, sql.toUtf8().constData(), nullptr, nullptr, &err);
        rc != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : sqlite3_errmsg(handle_));
        sqlite3_free(err);
        const int extended = sqlite3_extended_errcode(handle_);
        // The extended code is kept only when its low byte matches rc, since it may be left over
        // from an earlier error: rc 19 (SQLITE_CONSTRAINT) with 2067 (SQLITE_CONSTRAINT_UNIQUE)
        // passes, as 2067 & 0xff is 19.
        throw DbError(msg, rc & 0xff, (extended & 0xff) == (rc & 0xff) ? extended : rc);
    }
}

qint64 Database::lastInsertRowId() const {
    return handle_ ? sqlite3_last_insert_rowid(handle_) : 0;
}

void Database::create(const QString& filePath, const QString& schemaSql, const QString& password) {
    // The file is made here and only here (NewOnly fails on anything at the path, a dangling link too),
    // so an existing database is never replaced.
    const QFileInfo existing(filePath);
    if (existing.exists() || existing.isSymLink())
        throw DbError(QStringLiteral("'%1' already exists; it is left unchanged")
                          .arg(QDir::toNativeSeparators(filePath)));
    QFile file(filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw DbError(QStringLiteral("Cannot create '%1': %2")
                          .arg(QDir::toNativeSeparators(filePath), file.errorString()));
    file.close();
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(filePath).constData(), &h,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(sqlite3_errmsg(h));
        sqlite3_close(h);
        // The empty file this call made is removed on any failure, so no half-made database is
        // left.
        QFile::remove(filePath);
        throw DbError(msg);
    }
    QByteArray salt(16, '\0');
    for (char& c : salt)
        c = char(QRandomGenerator::system()->bounded(256));
    // Salt and verifier are hex, so they fit the literals as they are; IF NOT EXISTS and OR
    // REPLACE let the schema SQL define meta itself.
    const QString seal = QStringLiteral("CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT);"
                                        "INSERT OR REPLACE INTO meta VALUES ('salt', '%1');"
                                        "INSERT OR REPLACE INTO meta VALUES ('verifier', '%2');")
                             .arg(QString::fromLatin1(salt.toHex()), verifierFor(salt, password));
    char* err = nullptr;
    const QByteArray sql = ("BEGIN;" + schemaSql + ";" + seal + "COMMIT;").toUtf8();
    const int rc = sqlite3_exec(h, sql.constData(), nullptr, nullptr, &err);
    const QString msg = QString::fromUtf8(err ? err : "");
    sqlite3_free(err);
    // Closing with a failed transaction still open rolls it back before the file is removed.
    sqlite3_close(h);
    if (rc != SQLITE_OK) {
        QFile::remove(filePath);
        throw DbError(msg);
    }
}

void Database::registerTable(Table* t) {
    // Held by plain pointer, not owned; close() calls back into each registered table.
    tables_.push_back(t);
}

void Database::unregisterTable(Table* t) {
    tables_.erase(std::remove(tables_.begin(), tables_.end(), t), tables_.end());
}

Transaction::Transaction(Database& db, Lock lock) : db_(db) {
    db_.execute(lock == Lock::Exclusive ? QStringLiteral("BEGIN EXCLUSIVE")
                                        : QStringLiteral("BEGIN IMMEDIATE"));
    // Set only after BEGIN succeeded; a BEGIN that throws, busy say, leaves no object to roll
    // back.
    active_ = true;
}

Transaction::~Transaction() {
    if (active_) {
        try {
            db_.execute(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
    }
}

void Transaction::commit() {
    // If COMMIT throws, active_ stays true and the destructor rolls back.
    db_.execute(QStringLiteral("COMMIT"));
    active_ = false;
}

} // namespace db
