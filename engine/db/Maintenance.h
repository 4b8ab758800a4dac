#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

namespace db {

class Database;

// Repair and optimisation of one closed table of a database, with progress from 0 to 100.
// Both leave every row as it was when the process stops part-way.
class Maintenance {
public:
    // The new file a rebuild writes beside the database before it takes the database's place.
    static constexpr const char* kRebuildSuffix = ".javitas";

    explicit Maintenance(Database& db) : db_(db) {}

    std::function<void(const QString& step, int percent)> onRepairProgress;
    std::function<void(int percent)> onOptimizeProgress;

    // Checks the table and its indexes. A sound table only gets its indexes rebuilt; a damaged one is
    // rebuilt into a new file from every row that can still be read, through its b-tree and from every
    // table page no sound table owns, together with every other damaged table; sound tables are copied
    // unchanged. The damaged file stays beside the new one under a dated name. The check and the rebuild
    // each hold SQLite's exclusive lock on the database until the new file has taken its place, so no
    // other program saves a row in between that the new file would lack, and no journal of the old file
    // is left beside the new one. A database that is a link keeps its link: the new file replaces the
    // file it names. False when the table cannot be repaired. Throws DbError when the database itself
    // cannot be worked on, isBusy() when another program reads or writes it.
    bool repairTable(const QString& table);

    // What the last repair did to the rows of its table.
    struct Report {
        bool rebuilt = false;     // the rows were copied into a new file
        qint64 kept = 0;          // rows the table holds afterwards
        qint64 lost = 0;          // rows known to be lost
        bool lostUnknown = false; // more may be lost: nothing readable told how many rows there were
    };
    Report lastReport() const { return report_; }

    // The damaged files the rebuilds of this object kept beside the database.
    QStringList keptOriginals() const { return kept_; }

    // Rewrites the rows in the order of the named index ("" is the primary order) keeping the order of
    // equal keys and every INTEGER PRIMARY KEY, recreates the indexes and gives freed space back.
    void optimizeTable(const QString& table, const QString& indexName);

    // The problems the last check found ("ok" when none).
    QStringList lastProblems() const { return problems_; }

private:
    bool checkTable(const QString& table);
    bool rebuildFile(const QString& damaged);
    void repairProgress(const QString& step, int percent);

    Database& db_;
    QStringList problems_;
    Report report_;
    std::map<QString, Report> rebuilt_; // by lower-case table name
    QStringList kept_;
};

} // namespace db
