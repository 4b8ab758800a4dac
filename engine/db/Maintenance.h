#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace db {

class Database;

// Repair and optimisation of one closed table of a database, with progress from 0 to 100.
// Both leave every row as it was when the process stops part-way.
class Maintenance {
public:
    explicit Maintenance(Database& db) : db_(db) {}

    std::function<void(const QString& step, int percent)> onRepairProgress;
    std::function<void(int percent)> onOptimizeProgress;

    // Checks the table and its indexes. A sound table only gets its indexes rebuilt; a damaged one is
    // rebuilt from every row that can still be read (the other tables are copied unchanged). False when
    // the table cannot be repaired. Throws DbError when the database itself cannot be worked on.
    bool repairTable(const QString& table);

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
};

} // namespace db
