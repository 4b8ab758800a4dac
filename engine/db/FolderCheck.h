#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace db {

class Database;

// The tables and columns a program expects of its database, and the schema version it writes (the row
// 'schema_version' of table meta; a database without that row is version 1).
struct SchemaModel {
    struct TableColumns {
        QString table;
        QStringList columns;
        QStringList definition; // the CREATE statements of the table and then of its indexes
    };
    std::vector<TableColumns> tables;
    int version = 1;

    const TableColumns* find(const QString& table) const; // null when the schema has no such table

    // Runs the schema SQL in a database in memory and reads back what it made. Throws DbError.
    static SchemaModel fromSql(const QString& schemaSql);
};

// Why a folder's database does not open, or does not fit the schema.
enum class FolderProblem {
    None,
    NoDataFile,         // no folder, or no database file in it
    InUse,              // another connection holds a lock
    Damaged,            // not a database file, cut short, or a page cannot be read
    OtherSeal,          // sealed with another password, or not sealed at all
    MissingTable,       // name: the table
    MissingColumn,      // name: table.column
    NewerSchema,        // name: the version found
    UnfinishedReadOnly, // a save was cut short and the read-only folder does not let it be rolled back
    Unreadable,         // the file cannot be read (permissions, input/output error)
};

struct FolderCheck {
    FolderProblem problem = FolderProblem::None;
    QString name;          // the table, column or version the problem is about
    QString detail;        // the engine's text, where there is one
    bool readOnly = false; // the database reads but nothing can be saved in it
    bool ok() const { return problem == FolderProblem::None; }
};

class DbError;

// The problem an engine error points to (a lock, a damaged file, ...); Damaged for any other error.
FolderProblem problemOf(const DbError& error);

// Finds what keeps the database file of the folder from opening with the password and whether it holds
// every table and column of the schema. Writes nothing, unless a save was cut short and the folder lets
// the engine roll it back (as any opening would). With thorough, the pages of every
// table are read too (slow on a large file; meant for a folder that already failed to open).
FolderCheck checkFolder(const QString& folder, const QString& password, const SchemaModel& expected,
                        bool thorough = true);

// The checks of an open database: the file's length against its header, every table and column of the
// schema, the schema version, and whether it can be written.
FolderCheck checkOpenDatabase(Database& database, const SchemaModel& expected);

} // namespace db
