/*
 * Runs one SQL statement through a statement taken from the database's cache, binding stored
 * parameters by name. open() reads every result row into memory at once and resets the statement,
 * so reading the result afterwards needs no live statement. close() and every new run drop the
 * earlier result first.
 */
#include "Query.h"

#include "Database.h"
#include "DbError.h"
#include "Statement.h"

namespace db {

Query::Query(Database& db, const QString& name) : db_(db), name_(name) {}

void Query::setSql(const QString& sql) {
    // Changing the SQL discards the previous result set.
    close();
    sql_ = sql;
}

void Query::setParam(const QString& name, const QVariant& value) {
    // A leading colon is stripped, so ":id" and "id" set the same parameter.
    params_[name.startsWith(':') ? name.mid(1) : name] = value;
}

Statement& Query::prepare() {
    // A blank statement is refused before any cache lookup; the query's name identifies it in the
    // message.
    if (sql_.trimmed().isEmpty()) throw DbError(QStringLiteral("%1: no SQL statement").arg(name_));
    Statement& st = db_.cached(sql_);
    // Bindings are cleared first so no value from an earlier use of the cached statement remains;
    // a name missing from params_ is bound as a null QVariant and an unnamed parameter stays
    // unbound.
    st.clearBindings();
    for (int i = 1; i <= st.parameterCount(); ++i) {
        const QString n = st.parameterName(i);
        if (!n.isEmpty()) st.bind(i, params_.value(n));
    }
    return st;
}

void Query::open() {
    close();
    Statement& st = prepare();
    columns_.clear();
    for (int c = 0; c < st.columnCount(); ++c) columns_ << st.columnName(c);
    try {
        while (st.step()) {
            QVector<QVariant> row(st.columnCount());
            for (int c = 0; c < row.size(); ++c) row[c] = st.column(c);
            rows_.push_back(std::move(row));
        }
    } catch (...) {
        rows_.clear();
        throw;
    }
    // Resetting lets the cached statement run again.
    st.reset();
    active_ = true;
    pos_ = 0;
}

void Query::close() {
    active_ = false;
    rows_.clear();
    pos_ = 0;
}

void Query::execSql() {
    close();
    prepare().exec();
}

QVariant Query::valueAt(int column) const {
    // Outside an open result, past the last row or with a bad column, the value is null instead of
    // an error.
    if (!active_ || eof() || column < 0 || column >= columns_.size()) return QVariant();
    return rows_[size_t(pos_)][column];
}

QVariant Query::value(const QString& field) const {
    const int c = int(columns_.indexOf(field, 0));
    // An exact match is tried first, then a case-insensitive one; an unknown field throws, unlike
    // valueAt().
    if (c < 0) {
        for (int i = 0; i < columns_.size(); ++i)
            if (columns_[i].compare(field, Qt::CaseInsensitive) == 0) return valueAt(i);
        throw DbError(QStringLiteral("%1: field '%2' not found").arg(name_, field));
    }
    return valueAt(c);
}

} // namespace db
