#pragma once
#include "Record.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

class QFile;
struct sqlite3;

namespace db {

class Statement;
class Table;

// A data folder holding one SQLite file, opened with the table password that seals it.
// Tables register themselves so that closing the database closes every open cursor.
class Database {
public:
    static constexpr const char* kFileName = "adatok.zdb";

    explicit Database(const QString& name = QStringLiteral("adatok"));
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& name() const { return name_; }
    void setDirectory(const QString& dir);
    const QString& directory() const { return directory_; }
    void setPrivateDirectory(const QString& dir) { privateDirectory_ = dir; }
    const QString& privateDirectory() const { return privateDirectory_; }
    void setPassword(const QString& password) { password_ = password; }
    // How long a statement waits for another connection's lock before it fails as busy (from the opening on).
    void setBusyTimeout(int milliseconds);
    // Opens the file for reading only (no schema work, no writes): a second connection that only reads,
    // such as one per worker thread. Set before open().
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool readOnly() const { return readOnly_; }

    QString filePath() const;
    // The regular file a database path keeps its data in: the path itself, or the file its symbolic link
    // names (a file that replaces the database goes there, so the link and its target never part).
    // Empty when the path is a link that leads to nothing or to something other than a regular file.
    static QString storedFile(const QString& path);
    // The files SQLite keeps beside a database file while it writes: its rollback journal, write-ahead
    // log and shared-memory index.
    static QStringList journalFiles(const QString& file);
    // Removes them; false when one stays. Only for a caller that holds the database's exclusive lock (a
    // journal left then is no save in progress) or whose file is no database any more: a journal beside
    // a new file would be played into it as if it were the old one's.
    static bool removeJournals(const QString& file);
    // Copies a database file into a new file, synced. Closing a handle of a file drops every lock this
    // process holds on it, its connections' included, so the source comes back still open: the caller
    // closes it once no connection needs its locks any more. Null when the copy failed (the new file is
    // then removed).
    static std::unique_ptr<QFile> copyFile(const QString& from, const QString& to);
    void open();  // throws DbError: no database file, not sealed with this password, unreadable
    void close(); // closes every registered table first
    bool isOpen() const { return handle_ != nullptr; }
    sqlite3* handle() const { return handle_; }

    bool hasTable(const QString& table);
    QStringList tableNames();
    std::shared_ptr<const TableInfo> tableInfo(const QString& table); // throws DbError when missing
    void forgetSchema() { infos_.clear(); }

    // Statements prepared once per SQL text for the life of the connection.
    Statement& cached(const QString& sql);
    void execute(const QString& sql);
    qint64 lastInsertRowId() const;

    // Creates a new sealed database file from schema SQL (for the build tool and tests). Throws DbError when
    // anything already stands at the path: an existing database is never replaced.
    static void create(const QString& filePath, const QString& schemaSql, const QString& password);
    // False when the file is not sealed, or sealed with another password; throws DbError when it cannot
    // be read (locked, damaged).
    static bool checkSeal(sqlite3* handle, const QString& password);

    void registerTable(Table* t);
    void unregisterTable(Table* t);

private:
    QString name_;
    QString directory_;
    QString privateDirectory_;
    QString password_;
    int busyTimeout_ = 2000;
    bool readOnly_ = false;
    sqlite3* handle_ = nullptr;
    QHash<QString, std::shared_ptr<const TableInfo>> infos_;
    std::map<QString, std::unique_ptr<Statement>> statements_;
    std::vector<Table*> tables_;
};

// Runs a block of writes as one transaction; rolls back unless commit() was reached. Immediate keeps
// other writers out from the start; Exclusive keeps readers out too (and first rolls back a save another
// program left unfinished). Both throw DbError, busy when another connection holds the database longer
// than the busy timeout.
class Transaction {
public:
    enum class Lock { Immediate, Exclusive };
    explicit Transaction(Database& db, Lock lock = Lock::Immediate);
    ~Transaction();
    void commit();

private:
    Database& db_;
    bool active_ = false;
};

} // namespace db
