/*
 * Declares Query, which holds SQL text, named parameters and, after open(), every result row with
 * a read position moved by first() and next().
 */
#pragma once
#include "Record.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <vector>

namespace db {

class Database;

// An SQL statement with :named parameters. open() runs a SELECT and keeps its rows for reading;
// execSql() runs anything else. Parameters not set are bound as NULL.
class Query {
public:
    // The name only labels error messages.
    explicit Query(Database& db, const QString& name = QString());

    void setSql(const QString& sql);
    void setSql(const QStringList& lines) { setSql(lines.join('\n')); }
    const QString& sql() const { return sql_; }
    void setParam(const QString& name, const QVariant& value);
    // Looks the name up as given, while setParam() stores it without a leading colon.
    QVariant param(const QString& name) const { return params_.value(name); }

    void open();
    void close();
    void execSql();
    bool isActive() const { return active_; }

    int recordCount() const { return int(rows_.size()); }
    bool isEmpty() const { return rows_.empty(); }
    // Also true for an empty result, so a loop of first() and !eof() runs zero times.
    bool eof() const { return pos_ >= int(rows_.size()); }
    void first() { pos_ = 0; }
    // Not bounds-checked; past the end eof() turns true and valueAt() returns null.
    void next() { ++pos_; }
    QStringList fieldNames() const { return columns_; }

    QVariant value(const QString& field) const;
    QVariant valueAt(int column) const;
    bool isNull(const QString& field) const { return value(field).isNull(); }
    QString asString(const QString& field) const { return Record::toText(value(field)); }
    qint64 asInteger(const QString& field) const { return Record::toInteger(value(field)); }
    double asFloat(const QString& field) const { return Record::toFloat(value(field)); }
    bool asBoolean(const QString& field) const { return Record::toBoolean(value(field)); }
    QDate asDate(const QString& field) const { return Record::toDate(value(field)); }

private:
    class Statement& prepare();
    Database& db_;
    QString name_;
    QString sql_;
    QVariantMap params_;
    bool active_ = false;
    QStringList columns_;
    std::vector<QVector<QVariant>> rows_;
    // Index into rows_ of the current row.
    int pos_ = 0;
};

} // namespace db
