#pragma once
#include "engine/db/Statement.h"

#include <QString>

struct sqlite3;

// The distance lookup written directly in SQLite: two settlement ids by name, then the pair in either
// direction. The reference the cursor-based lookups are measured against.
class RawDistance {
public:
    explicit RawDistance(sqlite3* h);
    qint64 operator()(const QString& from, const QString& to);

private:
    qint64 id(const QString& name);
    qint64 km(qint64 a, qint64 b);
    db::Statement name_;
    db::Statement dist_;
};
