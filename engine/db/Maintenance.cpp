#include "Maintenance.h"

#include "Collation.h"
#include "Database.h"
#include "DbError.h"
#include "PageReader.h"
#include "Statement.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <memory>
#include <set>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace db {

namespace {

QString quoted(const QString& identifier) {
    return '"' + QString(identifier).replace('"', "\"\"") + '"';
}

struct SchemaItem {
    QString type, name, sql;
};

QList<SchemaItem> schemaOf(sqlite3* h, const QString& table = QString()) {
    Statement st(h, table.isEmpty()
                        ? QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL "
                                         "AND name NOT LIKE 'sqlite_%' ORDER BY type DESC, rowid")
                        : QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE tbl_name = ?1 "
                                         "COLLATE NOCASE AND sql IS NOT NULL ORDER BY type DESC, rowid"));
    if (!table.isEmpty()) st.bind(1, table);
    QList<SchemaItem> items;
    while (st.step())
        items.push_back({st.column(0).toString(), st.column(1).toString(), st.column(2).toString()});
    return items;
}

bool hasIntegerKey(sqlite3* h, const QString& table) {
    Statement st(h,
                 QStringLiteral(
                     "SELECT COUNT(*) FROM pragma_table_info(?1) WHERE pk > 0 AND upper(type) = 'INTEGER'"));
    st.bind(1, table);
    return st.step() && st.columnInt64(0) == 1;
}

QStringList columnsOf(sqlite3* h, const QString& table) {
    Statement st(h, QStringLiteral("SELECT name FROM pragma_table_info(?1)"));
    st.bind(1, table);
    QStringList cols;
    while (st.step())
        cols << quoted(st.column(0).toString());
    return cols;
}

void exec(sqlite3* h, const QString& sql) {
    char* err = nullptr;
    if (sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : sqlite3_errmsg(h));
        sqlite3_free(err);
        throw DbError(msg);
    }
}

// Copies the rows of one table that can be read through its b-tree: forwards until the first unreadable
// page, then backwards from the end, so only the rows on damaged pages are missed. True when the forward
// pass read the whole table.
bool salvageRows(sqlite3* from, sqlite3* to, const QString& table, const QStringList& cols) {
    const QString list = cols.join(", ");
    QString marks;
    for (int i = 0; i < cols.size(); ++i)
        marks += QStringLiteral(", ?%1").arg(i + 2);
    Statement ins(
        to,
        QStringLiteral("INSERT OR IGNORE INTO %1 (rowid, %2) VALUES (?1%3)").arg(quoted(table), list, marks));
    std::set<qint64> seen;
    bool complete = false;
    for (const char* order : {"ASC", "DESC"}) {
        try {
            Statement sel(from, QStringLiteral("SELECT rowid, %1 FROM %2 NOT INDEXED ORDER BY rowid %3")
                                    .arg(list, quoted(table), QLatin1String(order)));
            while (sel.step()) {
                const qint64 id = sel.columnInt64(0);
                if (!seen.insert(id).second) {
                    if (QLatin1String(order) == QLatin1String("DESC")) break; // met the forward part
                    continue;
                }
                ins.bind(1, id);
                for (int i = 0; i < cols.size(); ++i)
                    ins.bind(i + 2, sel.column(i + 1));
                ins.exec();
            }
            if (QLatin1String(order) == QLatin1String("ASC")) {
                complete = true;
                break;
            }
        } catch (const DbError&) {
            // the rest of this direction is unreadable
        }
    }
    return complete;
}

// A table whose rows are searched for on the pages no sound b-tree owns.
struct Lost {
    enum class Affinity { Integer, Text, Blob, Real, Numeric };
    struct Column {
        Affinity affinity = Affinity::Blob;
        bool notNull = false;
    };
    struct Index {
        QList<int> columns;         // -1 is the rowid
        QHash<qint64, size_t> keys; // a hash of the key values of each rowid
    };
    QString name;
    QStringList cols;
    QList<Column> columns;
    int alias = -1; // the INTEGER PRIMARY KEY column
    QList<Index> indexes;
    std::set<qint64> indexRowids; // every rowid some index holds
    bool indexComplete = false;   // one whole index was read, so indexRowids are all the rows
};

// The column affinity of a declared type, by the engine's rules.
Lost::Affinity affinityOf(const QString& declared) {
    const QString t = declared.toUpper();
    if (t.contains(QLatin1String("INT"))) return Lost::Affinity::Integer;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) ||
        t.contains(QLatin1String("TEXT")))
        return Lost::Affinity::Text;
    if (t.isEmpty() || t.contains(QLatin1String("BLOB"))) return Lost::Affinity::Blob;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) ||
        t.contains(QLatin1String("DOUB")))
        return Lost::Affinity::Real;
    return Lost::Affinity::Numeric;
}

// Whether a record read from a page could be a row of the table: as many values as columns, each of a
// storage class the column's affinity keeps, NULL in the INTEGER PRIMARY KEY (its value is the rowid).
bool fits(const Lost& t, const PageReader::Row& row) {
    if (row.values.size() != t.columns.size()) return false;
    for (int i = 0; i < row.values.size(); ++i) {
        const QVariant& v = row.values[i];
        if (i == t.alias) {
            if (!v.isNull()) return false;
            continue;
        }
        if (v.isNull()) {
            if (t.columns[i].notNull) return false;
            continue;
        }
        const bool number = v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double;
        switch (t.columns[i].affinity) {
        case Lost::Affinity::Integer:
        case Lost::Affinity::Real:
            if (!number) return false;
            break;
        case Lost::Affinity::Text:
            if (number) return false;
            break;
        case Lost::Affinity::Blob:
        case Lost::Affinity::Numeric:
            break;
        }
    }
    return true;
}

// A hash of key values as a page gives them (storage class and value), small enough to keep one for
// every entry of a large index.
size_t keyHash(const QVariantList& values) {
    size_t seed = 0;
    for (const QVariant& v : values) {
        size_t h = 0;
        switch (v.typeId()) {
        case QMetaType::LongLong:
            h = qHash(v.toLongLong());
            break;
        case QMetaType::Double:
            h = qHash(v.toDouble());
            break;
        case QMetaType::QString:
            h = qHash(v.toString());
            break;
        case QMetaType::QByteArray:
            h = qHash(v.toByteArray());
            break;
        default:
            break;
        }
        seed = qHashMulti(seed, v.typeId(), h);
    }
    return seed;
}

// Whether one of the table's indexes holds this row with these key values.
bool indexed(const Lost& t, const PageReader::Row& row) {
    for (const Lost::Index& index : t.indexes) {
        const auto it = index.keys.constFind(row.rowid);
        if (it == index.keys.constEnd()) continue;
        QVariantList key;
        for (int c : index.columns)
            key << ((c < 0 || c == t.alias) ? QVariant(row.rowid) : row.values.value(c));
        if (keyHash(key) == *it) return true;
    }
    return false;
}

struct Btree {
    QString type, name, table;
    quint32 root = 0;
};

QList<Btree> btreesOf(sqlite3* h) {
    Statement st(
        h, QStringLiteral("SELECT type, name, tbl_name, rootpage FROM sqlite_master WHERE rootpage > 0"));
    QList<Btree> trees;
    while (st.step())
        trees.push_back({st.column(0).toString(), st.column(1).toString(), st.column(2).toString(),
                         quint32(qBound<qint64>(0, st.columnInt64(3), 0xFFFFFFFFLL))});
    return trees;
}

Lost describe(sqlite3* h, const PageReader& reader, const QList<Btree>& trees, const QString& table,
              const QStringList& cols) {
    Lost t;
    t.name = table;
    t.cols = cols;
    {
        Statement st(h,
                     QStringLiteral("SELECT type, \"notnull\", pk FROM pragma_table_info(?1) ORDER BY cid"));
        st.bind(1, table);
        while (st.step())
            t.columns.push_back({affinityOf(st.column(0).toString()), st.columnInt64(1) != 0});
    }
    if (hasIntegerKey(h, table)) {
        Statement st(h, QStringLiteral("SELECT cid FROM pragma_table_info(?1) WHERE pk > 0"));
        st.bind(1, table);
        if (st.step()) t.alias = int(st.columnInt64(0));
    }
    for (const Btree& tree : trees) {
        if (tree.type != QLatin1String("index") || tree.table.compare(table, Qt::CaseInsensitive) != 0)
            continue;
        Lost::Index index;
        {
            Statement st(h, QStringLiteral("SELECT cid FROM pragma_index_info(?1) ORDER BY seqno"));
            st.bind(1, tree.name);
            while (st.step())
                index.columns << int(st.columnInt64(0));
        }
        bool partial = false;
        {
            Statement st(h, QStringLiteral("SELECT partial FROM pragma_index_list(?1) WHERE name = ?2"));
            st.bind(1, table);
            st.bind(2, tree.name);
            partial = st.step() && st.columnInt64(0) != 0;
        }
        const PageReader::Entries entries = reader.index(tree.root);
        for (const QVariantList& e : entries.entries) {
            if (e.size() != index.columns.size() + 1 || e.back().typeId() != QMetaType::LongLong) continue;
            const qint64 rowid = e.back().toLongLong();
            index.keys.insert(rowid, keyHash(e.mid(0, index.columns.size())));
            t.indexRowids.insert(rowid);
        }
        if (entries.complete && !partial) t.indexComplete = true;
        t.indexes << index;
    }
    return t;
}

// Reads the table leaf pages that no sound b-tree and no freelist owns and puts each record into the
// damaged table it fits (on a page of one table, the one whose indexes know its rows, else the one
// its records fit best).
void recoverPages(const PageReader& reader, const QList<Btree>& trees, QList<Lost>& lost, sqlite3* out) {
    std::set<quint32> owned = reader.freelist();
    auto own = [&](quint32 root) {
        const PageReader::Tree t = reader.tree(root);
        owned.insert(t.pages.begin(), t.pages.end());
    };
    own(1);
    for (const Btree& tree : trees) {
        const bool ofDamaged = std::any_of(lost.begin(), lost.end(), [&](const Lost& l) {
            return l.name.compare(tree.table, Qt::CaseInsensitive) == 0;
        });
        if (!ofDamaged || tree.type == QLatin1String("index")) own(tree.root);
    }
    std::vector<std::unique_ptr<Statement>> inserts;
    for (const Lost& t : lost) {
        QString marks;
        for (int i = 0; i < t.cols.size(); ++i)
            marks += QStringLiteral(", ?%1").arg(i + 2);
        inserts.push_back(std::make_unique<Statement>(
            out, QStringLiteral("INSERT OR IGNORE INTO %1 (rowid, %2) VALUES (?1%3)")
                     .arg(quoted(t.name), t.cols.join(", "), marks)));
    }
    for (quint32 page = 2; page <= reader.pageCount(); ++page) {
        if (owned.count(page) || reader.kindOf(page) != PageReader::Kind::TableLeaf) continue;
        const PageReader::Rows rows = reader.tableLeaf(page);
        int best = -1;
        std::pair<int, int> bestScore{0, 0};
        for (int i = 0; i < lost.size(); ++i) {
            std::pair<int, int> score{0, 0};
            for (const PageReader::Row& row : rows.rows) {
                if (!fits(lost[i], row)) continue;
                ++score.second;
                if (indexed(lost[i], row)) ++score.first;
            }
            if (score.second > 0 && score > bestScore) {
                bestScore = score;
                best = i;
            }
        }
        if (best < 0) continue;
        Statement& ins = *inserts[best];
        for (PageReader::Row row : rows.rows) {
            if (!fits(lost[best], row)) continue;
            if (lost[best].alias >= 0) row.values[lost[best].alias] = row.rowid;
            ins.bind(1, row.rowid);
            for (int c = 0; c < row.values.size(); ++c)
                ins.bind(c + 2, row.values[c]);
            ins.exec();
        }
    }
}

// A free name beside the database for keeping its damaged original: adatok-20261215-143012.serult.zdb.
QString keptName(const QString& path) {
    const QFileInfo fi(path);
    const QString stem = fi.completeBaseName() + '-' +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString suffix = fi.suffix().isEmpty() ? QString() : '.' + fi.suffix();
    for (int n = 1;; ++n) {
        const QString name = fi.dir().filePath(stem + (n > 1 ? QStringLiteral("-%1").arg(n) : QString()) +
                                               QStringLiteral(".serult") + suffix);
        if (!QFileInfo::exists(name) && !QFileInfo(name).isSymLink()) return name;
    }
}

void syncFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

void Maintenance::repairProgress(const QString& step, int percent) {
    if (onRepairProgress) onRepairProgress(step, percent);
}

bool Maintenance::checkTable(const QString& table) {
    problems_.clear();
    try {
        Statement st(db_.handle(), QStringLiteral("PRAGMA integrity_check(%1)").arg(quoted(table)));
        while (st.step())
            problems_ << st.column(0).toString();
        // A damaged leaf may only show when its rows are read.
        Statement scan(db_.handle(),
                       QStringLiteral("SELECT COUNT(*) FROM %1 NOT INDEXED").arg(quoted(table)));
        scan.step();
    } catch (const DbError& e) {
        problems_ << e.message();
    }
    return problems_ == QStringList{QStringLiteral("ok")};
}

bool Maintenance::repairTable(const QString& table) {
    report_ = Report();
    if (!db_.isOpen()) db_.open();
    repairProgress(QStringLiteral("check"), 0);
    if (!db_.hasTable(table)) return false;
    // A table an earlier rebuild of this run saved along with the one it was for.
    auto earlier = [&] {
        const auto it = rebuilt_.find(table.toLower());
        if (it != rebuilt_.end()) report_ = it->second;
    };
    {
        Transaction hold(db_, Transaction::Lock::Exclusive);
        if (checkTable(table)) {
            repairProgress(QStringLiteral("reindex"), 50);
            exec(db_.handle(), QStringLiteral("REINDEX %1").arg(quoted(table)));
            hold.commit();
            repairProgress(QStringLiteral("done"), 100);
            earlier();
            return true;
        }
        // Damaged indexes over a sound table: rebuilding them is enough.
        try {
            exec(db_.handle(), QStringLiteral("REINDEX %1").arg(quoted(table)));
            if (checkTable(table)) {
                hold.commit();
                repairProgress(QStringLiteral("done"), 100);
                earlier();
                return true;
            }
        } catch (const DbError&) {
        }
    } // the attempt is rolled back, and its journal goes with it
    repairProgress(QStringLiteral("rebuild"), 10);
    const bool ok = rebuildFile(table);
    repairProgress(QStringLiteral("done"), 100);
    earlier();
    return ok && checkTable(table);
}

// Writes a new database file beside the old one with every table copied (the damaged ones from what can
// be read), keeps the old file under a dated name and puts the new one in its place in one rename. From
// its check to the rename it holds the exclusive lock on the old file, and writes nothing into it, so
// there is no journal of the old file that could be played into the new one.
bool Maintenance::rebuildFile(const QString& damaged) {
    const QString path = Database::storedFile(db_.filePath());
    if (path.isEmpty()) return false;
    const QByteArray nativePath = QFile::encodeName(path);
    const QString fresh = path + QLatin1String(kRebuildSuffix);
    const QByteArray nativeFresh = QFile::encodeName(fresh);
    bool swapped = false;
    std::map<QString, Report> reports;
    QString keep;
    // Handles of the old file, closed only after the lock is let go: closing one earlier would drop it.
    std::unique_ptr<PageReader> reader;
    std::unique_ptr<QFile> copied;
    {
        Transaction hold(db_, Transaction::Lock::Exclusive);
        if (checkTable(damaged)) return true; // mended since the first check
        QFile::remove(fresh);
        QList<SchemaItem> schema;
        QList<Btree> trees;
        try {
            schema = schemaOf(db_.handle());
            trees = btreesOf(db_.handle());
        } catch (const DbError&) {
            return false; // the schema itself is unreadable
        }
        // The new file gets the old one's owner and permissions before any row is written into it.
        struct stat original {};
        if (::stat(nativePath.constData(), &original) != 0) return false;
        {
            const int fd = ::open(nativeFresh.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
            if (fd < 0) return false;
            if (::fchown(fd, original.st_uid, original.st_gid) != 0) {
                // without the right to give a file away it stays the repairing user's
            }
            const bool modeSet = ::fchmod(fd, original.st_mode & 07777) == 0;
            ::close(fd);
            if (!modeSet) {
                QFile::remove(fresh);
                return false;
            }
        }
        sqlite3* out = nullptr;
        if (sqlite3_open_v2(nativeFresh.constData(), &out, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
            !registerCollations(out)) {
            sqlite3_close(out);
            QFile::remove(fresh);
            return false;
        }
        bool ok = true;
        try {
            exec(out, QStringLiteral("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN"));
            for (const SchemaItem& item : schema)
                if (item.type == QLatin1String("table")) exec(out, item.sql);
            int done = 0;
            const int tables = int(std::count_if(schema.begin(), schema.end(),
                                                 [](const SchemaItem& i) { return i.type == "table"; }));
            QList<Lost> lost;
            for (const SchemaItem& item : schema) {
                if (item.type != QLatin1String("table")) continue;
                const QStringList cols = columnsOf(db_.handle(), item.name);
                bool sound = item.name.compare(damaged, Qt::CaseInsensitive) != 0;
                if (sound) {
                    exec(out, QStringLiteral("SAVEPOINT tabla"));
                    try {
                        const QString list = cols.join(", ");
                        Statement sel(
                            db_.handle(),
                            QStringLiteral("SELECT rowid, %1 FROM %2").arg(list, quoted(item.name)));
                        QString marks;
                        for (int i = 0; i < cols.size(); ++i)
                            marks += QStringLiteral(", ?%1").arg(i + 2);
                        Statement ins(out, QStringLiteral("INSERT INTO %1 (rowid, %2) VALUES (?1%3)")
                                               .arg(quoted(item.name), list, marks));
                        while (sel.step()) {
                            for (int i = 0; i <= cols.size(); ++i)
                                ins.bind(i + 1, sel.column(i));
                            ins.exec();
                        }
                    } catch (const DbError&) {
                        sound = false; // damaged too: saved like the one being repaired
                        exec(out, QStringLiteral("ROLLBACK TO tabla"));
                    }
                    exec(out, QStringLiteral("RELEASE tabla"));
                }
                if (!sound) {
                    Report r;
                    r.rebuilt = true;
                    if (!salvageRows(db_.handle(), out, item.name, cols)) {
                        r.lostUnknown = true; // until the pages tell more
                        lost.push_back({});
                        lost.back().name = item.name;
                        lost.back().cols = cols;
                    }
                    reports[item.name.toLower()] = r;
                }
                repairProgress(QStringLiteral("copy"), 10 + 70 * ++done / qMax(1, tables));
            }
            if (!lost.isEmpty()) {
                repairProgress(QStringLiteral("recover"), 85);
                reader = std::make_unique<PageReader>(path);
                for (Lost& t : lost)
                    t = describe(db_.handle(), *reader, trees, t.name, t.cols);
                recoverPages(*reader, trees, lost, out);
                for (const Lost& t : lost) {
                    Report& r = reports[t.name.toLower()];
                    Statement st(out, QStringLiteral("SELECT rowid FROM %1").arg(quoted(t.name)));
                    std::set<qint64> saved;
                    while (st.step())
                        saved.insert(st.columnInt64(0));
                    r.lost = qint64(std::count_if(t.indexRowids.begin(), t.indexRowids.end(),
                                                  [&](qint64 id) { return !saved.count(id); }));
                    r.lostUnknown = !t.indexComplete;
                }
            }
            for (auto& [name, r] : reports) {
                const auto item = std::find_if(schema.begin(), schema.end(), [&](const SchemaItem& i) {
                    return i.type == QLatin1String("table") && i.name.toLower() == name;
                });
                Statement count(out, QStringLiteral("SELECT COUNT(*) FROM %1").arg(quoted(item->name)));
                r.kept = count.step() ? count.columnInt64(0) : 0;
            }
            // Sequences of AUTOINCREMENT keys continue where they were, so no identifier is handed out twice.
            try {
                Statement seq(db_.handle(), QStringLiteral("SELECT name, seq FROM sqlite_sequence"));
                Statement put(
                    out, QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?2) WHERE name = ?1"));
                while (seq.step()) {
                    put.bind(1, seq.column(0));
                    put.bind(2, seq.column(1));
                    put.exec();
                }
            } catch (const DbError&) {
            }
            for (const SchemaItem& item : schema)
                if (item.type != QLatin1String("table")) exec(out, item.sql);
            exec(out, QStringLiteral("COMMIT"));
        } catch (const DbError&) {
            ok = false;
        }
        sqlite3_close(out);
        if (!ok) {
            QFile::remove(fresh);
            return false;
        }
        syncFile(fresh); // on disk before it replaces the old file
        // The damaged original stays under a dated name: a hard link where the file system has them, a
        // copy elsewhere. Without it the old file is not replaced; nor when the engine let the lock go.
        keep = keptName(path);
        bool kept = ::link(nativePath.constData(), QFile::encodeName(keep).constData()) == 0;
        if (!kept) {
            copied = Database::copyFile(path, keep);
            kept = copied != nullptr;
        }
        swapped = kept && sqlite3_get_autocommit(db_.handle()) == 0 && Database::removeJournals(path) &&
                  std::rename(nativeFresh.constData(), nativePath.constData()) == 0;
        if (!swapped) {
            if (kept) QFile::remove(keep);
            QFile::remove(fresh);
            return false;
        }
        syncFile(QFileInfo(path).absolutePath());
    } // the transaction wrote nothing: its end only lets the old file go
    kept_ << keep;
    for (const auto& [name, r] : reports)
        rebuilt_[name] = r;
    db_.close();
    db_.open();
    return true;
}

void Maintenance::optimizeTable(const QString& table, const QString& indexName) {
    if (!db_.isOpen()) db_.open();
    auto progress = [this](int p) {
        if (onOptimizeProgress) onOptimizeProgress(p);
    };
    progress(0);
    sqlite3* h = db_.handle();
    const QList<SchemaItem> items = schemaOf(h, table);
    QString createSql;
    QStringList indexSql;
    for (const SchemaItem& i : items) {
        if (i.type == QLatin1String("table"))
            createSql = i.sql;
        else if (i.type == QLatin1String("index"))
            indexSql << i.sql;
    }
    if (createSql.isEmpty()) throw DbError(QStringLiteral("Table '%1' does not exist").arg(table));

    QStringList order;
    if (!indexName.isEmpty()) {
        Statement st(h, QStringLiteral("SELECT name FROM pragma_index_info(?1) ORDER BY seqno"));
        st.bind(1, indexName);
        while (st.step())
            order << quoted(st.column(0).toString());
        if (order.isEmpty())
            throw DbError(QStringLiteral("Index '%1' not found for table '%2'").arg(indexName, table));
    } else {
        Statement st(h, QStringLiteral("SELECT name FROM pragma_table_info(?1) WHERE pk > 0 ORDER BY pk"));
        st.bind(1, table);
        while (st.step())
            order << quoted(st.column(0).toString());
    }
    order << QStringLiteral("rowid"); // equal keys keep their storage order

    const QString tmp = QStringLiteral("zetu_rendezes_") + table;
    static const QRegularExpression head(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(\"[^\"]+\"|\\S+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString tmpSql = createSql;
    tmpSql.replace(head, QStringLiteral("CREATE TABLE ") + quoted(tmp));
    const QStringList cols = columnsOf(h, table);
    const QString list = cols.join(", ");
    {
        Transaction tr(db_);
        qint64 sequence = -1;
        {
            Statement seq(h, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?1"));
            try {
                seq.bind(1, table);
                if (seq.step()) sequence = seq.columnInt64(0);
            } catch (const DbError&) {
            }
        }
        exec(h, tmpSql);
        exec(h, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY %4")
                    .arg(quoted(tmp), list, quoted(table), order.join(", ")));
        progress(40);
        exec(h, QStringLiteral("DROP TABLE %1").arg(quoted(table)));
        exec(h, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoted(tmp), quoted(table)));
        progress(60);
        for (const QString& sql : indexSql)
            exec(h, sql);
        if (sequence >= 0) {
            exec(h, QStringLiteral("DELETE FROM sqlite_sequence WHERE name = %1")
                        .arg(quoted(tmp).replace('"', '\'')));
            Statement put(h, QStringLiteral("UPDATE sqlite_sequence SET seq = ?2 WHERE name = ?1"));
            put.bind(1, table);
            put.bind(2, sequence);
            put.exec();
        }
        tr.commit();
    }
    progress(80);
    db_.forgetSchema();
    exec(h, QStringLiteral("VACUUM"));
    progress(100);
}

} // namespace db
