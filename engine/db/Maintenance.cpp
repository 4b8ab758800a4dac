#include "Maintenance.h"

#include "Database.h"
#include "DbError.h"
#include "Statement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <sqlite3.h>
#include <cstdio>
#include <fcntl.h>
#include <set>
#include <unistd.h>

namespace db {

namespace {

QString quoted(const QString& identifier) { return '"' + QString(identifier).replace('"', "\"\"") + '"'; }

struct SchemaItem {
    QString type, name, sql;
};

QList<SchemaItem> schemaOf(sqlite3* h, const QString& table = QString()) {
    Statement st(h, table.isEmpty() ? QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL "
                                                     "AND name NOT LIKE 'sqlite_%' ORDER BY type DESC, rowid")
                                    : QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE tbl_name = ?1 "
                                                     "COLLATE NOCASE AND sql IS NOT NULL ORDER BY type DESC, rowid"));
    if (!table.isEmpty()) st.bind(1, table);
    QList<SchemaItem> items;
    while (st.step()) items.push_back({st.column(0).toString(), st.column(1).toString(), st.column(2).toString()});
    return items;
}

bool hasIntegerKey(sqlite3* h, const QString& table) {
    Statement st(h, QStringLiteral("SELECT COUNT(*) FROM pragma_table_info(?1) WHERE pk > 0 AND upper(type) = 'INTEGER'"));
    st.bind(1, table);
    return st.step() && st.columnInt64(0) == 1;
}

QStringList columnsOf(sqlite3* h, const QString& table) {
    Statement st(h, QStringLiteral("SELECT name FROM pragma_table_info(?1)"));
    st.bind(1, table);
    QStringList cols;
    while (st.step()) cols << quoted(st.column(0).toString());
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

// Copies the rows of one table that can be read: forwards until the first unreadable page, then
// backwards from the end, so only the rows on damaged pages are lost. Returns the rows copied.
qint64 salvageRows(sqlite3* from, sqlite3* to, const QString& table, const QStringList& cols, bool integerKey) {
    const QString list = cols.join(", ");
    const QString insert = QStringLiteral("INSERT OR IGNORE INTO %1 (rowid, %2) VALUES (?1%3)")
                               .arg(quoted(table), list,
                                    [&] {
                                        QString marks;
                                        for (int i = 0; i < cols.size(); ++i) marks += QStringLiteral(", ?%1").arg(i + 2);
                                        return marks;
                                    }());
    Statement ins(to, insert);
    std::set<qint64> seen;
    qint64 copied = 0;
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
                for (int i = 0; i < cols.size(); ++i) ins.bind(i + 2, sel.column(i + 1));
                ins.exec();
                ++copied;
            }
        } catch (const DbError&) {
            // the rest of this direction is unreadable
        }
    }
    (void)integerKey;
    return copied;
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
        while (st.step()) problems_ << st.column(0).toString();
        // A damaged leaf may only show when its rows are read.
        Statement scan(db_.handle(), QStringLiteral("SELECT COUNT(*) FROM %1 NOT INDEXED").arg(quoted(table)));
        scan.step();
    } catch (const DbError& e) {
        problems_ << e.message();
    }
    return problems_ == QStringList{QStringLiteral("ok")};
}

bool Maintenance::repairTable(const QString& table) {
    if (!db_.isOpen()) db_.open();
    repairProgress(QStringLiteral("check"), 0);
    if (!db_.hasTable(table)) return false;
    if (checkTable(table)) {
        repairProgress(QStringLiteral("reindex"), 50);
        exec(db_.handle(), QStringLiteral("REINDEX %1").arg(quoted(table)));
        repairProgress(QStringLiteral("done"), 100);
        return true;
    }
    // Damaged indexes over a sound table: rebuilding them is enough.
    try {
        exec(db_.handle(), QStringLiteral("REINDEX %1").arg(quoted(table)));
        if (checkTable(table)) {
            repairProgress(QStringLiteral("done"), 100);
            return true;
        }
    } catch (const DbError&) {
    }
    repairProgress(QStringLiteral("rebuild"), 10);
    const bool ok = rebuildFile(table);
    repairProgress(QStringLiteral("done"), 100);
    return ok && checkTable(table);
}

// Writes a new database file beside the old one with every table copied (the damaged one from what can
// be read), then puts it in the old one's place in one rename.
bool Maintenance::rebuildFile(const QString& damaged) {
    const QString path = db_.filePath();
    const QString fresh = path + QStringLiteral(".javitas");
    QFile::remove(fresh);
    QList<SchemaItem> schema;
    try {
        schema = schemaOf(db_.handle());
    } catch (const DbError&) {
        return false; // the schema itself is unreadable
    }
    sqlite3* out = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(fresh).constData(), &out, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(out);
        return false;
    }
    bool ok = true;
    try {
        exec(out, QStringLiteral("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN"));
        for (const SchemaItem& item : schema)
            if (item.type == QLatin1String("table")) exec(out, item.sql);
        int done = 0;
        const int tables = int(std::count_if(schema.begin(), schema.end(), [](const SchemaItem& i) { return i.type == "table"; }));
        for (const SchemaItem& item : schema) {
            if (item.type != QLatin1String("table")) continue;
            const QStringList cols = columnsOf(db_.handle(), item.name);
            if (item.name.compare(damaged, Qt::CaseInsensitive) == 0) {
                salvageRows(db_.handle(), out, item.name, cols, hasIntegerKey(db_.handle(), item.name));
            } else {
                const QString list = cols.join(", ");
                Statement sel(db_.handle(), QStringLiteral("SELECT rowid, %1 FROM %2").arg(list, quoted(item.name)));
                QString marks;
                for (int i = 0; i < cols.size(); ++i) marks += QStringLiteral(", ?%1").arg(i + 2);
                Statement ins(out, QStringLiteral("INSERT INTO %1 (rowid, %2) VALUES (?1%3)").arg(quoted(item.name), list, marks));
                while (sel.step()) {
                    for (int i = 0; i <= cols.size(); ++i) ins.bind(i + 1, sel.column(i));
                    ins.exec();
                }
            }
            repairProgress(QStringLiteral("copy"), 10 + 80 * ++done / qMax(1, tables));
        }
        // Sequences of AUTOINCREMENT keys continue where they were, so no identifier is handed out twice.
        try {
            Statement seq(db_.handle(), QStringLiteral("SELECT name, seq FROM sqlite_sequence"));
            Statement put(out, QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?2) WHERE name = ?1"));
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
    db_.close();
    const bool swapped = std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()) == 0;
    if (swapped) syncFile(QFileInfo(path).absolutePath());
    db_.open();
    return swapped;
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
        if (i.type == QLatin1String("table")) createSql = i.sql;
        else if (i.type == QLatin1String("index")) indexSql << i.sql;
    }
    if (createSql.isEmpty()) throw DbError(QStringLiteral("Table '%1' does not exist").arg(table));

    QStringList order;
    if (!indexName.isEmpty()) {
        Statement st(h, QStringLiteral("SELECT name FROM pragma_index_info(?1) ORDER BY seqno"));
        st.bind(1, indexName);
        while (st.step()) order << quoted(st.column(0).toString());
        if (order.isEmpty()) throw DbError(QStringLiteral("Index '%1' not found for table '%2'").arg(indexName, table));
    } else {
        Statement st(h, QStringLiteral("SELECT name FROM pragma_table_info(?1) WHERE pk > 0 ORDER BY pk"));
        st.bind(1, table);
        while (st.step()) order << quoted(st.column(0).toString());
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
        for (const QString& sql : indexSql) exec(h, sql);
        if (sequence >= 0) {
            exec(h, QStringLiteral("DELETE FROM sqlite_sequence WHERE name = %1").arg(quoted(tmp).replace('"', '\'')));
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
