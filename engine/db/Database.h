#pragma once
#include "Record.h"

#include <QHash>
#include <QString>
#include <map>
#include <memory>
#include <vector>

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

    QString filePath() const;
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
    sqlite3* handle_ = nullptr;
    QHash<QString, std::shared_ptr<const TableInfo>> infos_;
    std::map<QString, std::unique_ptr<Statement>> statements_;
    std::vector<Table*> tables_;
};

// Runs a block of writes as one transaction; rolls back unless commit() was reached.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    void commit();

private:
    Database& db_;
    bool active_ = false;
};

} // namespace db
