/*
 * Reads and raises the schema version of a data folder against the built-in schema. SchemaVersion
 * reads the recorded version from meta. UpgradeSchema compares that version with the delivered one
 * and, in one transaction, creates each later step's tables and indexes from the delivered
 * schema's own statements, then records the new version. The names in kSchemaSteps must exist in
 * the delivered schema, otherwise the upgrade throws and returns false.
 */
#include "datastore/sema.h"

#include "delivered_schema.h"
#include "engine/db/Database.h"
#include "engine/db/DbError.h"
#include "engine/db/Statement.h"

#include <QRegularExpression>

const db::SchemaModel& DeliveredSchema() {
    // A function-local static, so the SQL is parsed on the first call only and every later call
    // shares the same model.
    static const db::SchemaModel model = db::SchemaModel::fromSql(QString::fromUtf8(kDeliveredSchemaSql));
    return model;
}

namespace {

// The tables, and the indexes of older tables, each schema version added.
struct SchemaStep {
    int version;
    const char* tables;
    const char* indexes;
};
// The tables and indexes of each step are space-separated lists of names; an empty text gives no
// names.
constexpr SchemaStep kSchemaSteps[] = {{2, "kmorak", "nyilvantartasok_megjegyzes"}, {3, "tankolasok", ""}};

QStringList names(const char* list) { return QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

} // namespace

int SchemaVersion(db::Database& adatok) {
    // A folder without a meta table, without a schema_version row, or with a non-number there
    // counts as version 1.
    if (!adatok.hasTable(QStringLiteral("meta"))) return 1;
    db::Statement row(adatok.handle(), QStringLiteral("SELECT value FROM meta WHERE key='schema_version'"));
    if (!row.step()) return 1;
    bool ok = false;
    const int version = row.column(0).toString().trimmed().toInt(&ok);
    return ok ? version : 1;
}

bool UpgradeSchema(db::Database& adatok) {
    if (!adatok.isOpen()) return false;
    const db::SchemaModel& schema = DeliveredSchema();
    try {
        const int version = SchemaVersion(adatok);
        // When the folder is already at or above the delivered version, nothing is written and the
        // call succeeds.
        if (version >= schema.version) return true;
        db::Transaction tr(adatok);
        auto create = [&](const QString& table) {
            // Tables that already exist are left as they are, so a folder that already has some of
            // a step's tables can still be upgraded.
            if (adatok.hasTable(table)) return;
            const db::SchemaModel::TableColumns* t = schema.find(table);
            if (!t) throw db::DbError(QStringLiteral("The delivered schema has no table ") + table);
            for (const QString& sql : t->definition) adatok.execute(sql);
        };
        auto createIndex = [&](const QString& index) {
            db::Statement exists(adatok.handle(), QStringLiteral("SELECT 1 FROM sqlite_master WHERE name=?1"));
            exists.bind(1, index);
            if (exists.step()) return;
            // The index name must be followed by a space, so index "abc" does not match a
            // statement creating "abc_x".
            const QRegularExpression statement(QStringLiteral("^CREATE (UNIQUE )?INDEX %1 ").arg(index));
            for (const db::SchemaModel::TableColumns& t : schema.tables)
                for (const QString& sql : t.definition)
                    if (statement.match(sql).hasMatch()) {
                        adatok.execute(sql);
                        return;
                    }
            throw db::DbError(QStringLiteral("The delivered schema has no index ") + index);
        };
        // meta is created first so the version row written below has a table, even for a version 1
        // folder.
        create(QStringLiteral("meta"));
        for (const SchemaStep& step : kSchemaSteps) {
            if (step.version <= version) continue;
            for (const QString& table : names(step.tables)) create(table);
            for (const QString& index : names(step.indexes)) createIndex(index);
        }
        adatok.execute(QStringLiteral("INSERT OR REPLACE INTO meta (key, value) VALUES ('schema_version', '%1')")
                           .arg(schema.version));
        tr.commit();
    } catch (const std::exception&) {
        // Any exception, including the DbError thrown for a missing table or index, returns false
        // before the commit.
        return false;
    }
    // Runs only after a successful commit.
    adatok.forgetSchema();
    return true;
}

