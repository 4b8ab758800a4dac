/*
 * Looks up both settlement ids by name, then the distance from a to b and, failing that, from b to
 * a. An unknown name or pair gives 0. Each prepared statement is reused: bound, stepped once, then
 * reset.
 */
#include "RawDistance.h"

RawDistance::RawDistance(sqlite3* h)
    : name_(h, "SELECT rowid, t_id, t_telepules, t_megye FROM telepulesek WHERE t_telepules = ?1 ORDER BY rowid"),
      dist_(h, "SELECT rowid, * FROM tavolsagok WHERE v_t_id_a = ?1 AND v_t_id_b = ?2 ORDER BY rowid") {}

qint64 RawDistance::id(const QString& n) {
    name_.bind(1, n);
    const qint64 v = name_.step() ? name_.columnInt64(1) : 0;
    name_.reset();
    return v;
}

qint64 RawDistance::km(qint64 a, qint64 b) {
    dist_.bind(1, a);
    dist_.bind(2, b);
    const qint64 v = dist_.step() ? dist_.columnInt64(3) : -1;
    dist_.reset();
    return v;
}

qint64 RawDistance::operator()(const QString& from, const QString& to) {
    const qint64 a = id(from);
    const qint64 b = id(to);
    if (a == 0 || b == 0) return 0;
    qint64 d = km(a, b);
    if (d < 0) d = km(b, a);
    return d < 0 ? 0 : d;
}
