/*
 * Wraps one SQLite prepared statement. The constructor compiles the SQL against a connection
 * handle, the bind overloads turn QVariant values into SQLite values by their type, step and exec
 * run it, and the column readers turn the current row back into QVariant or plain numbers.
 * Prepare, bind and step failures are raised as DbError. step resets the statement before
 * throwing, so it can be run again. Column readers give a row's values only after step has
 * returned true.
 */
#include "Statement.h"

#include "DbError.h"

#include <QByteArray>
#include <QDate>
#include <sqlite3.h>

namespace db {

Statement::Statement(sqlite3* handle, const QString& sql) : db_(handle) {
    const QByteArray utf8 = sql.toUtf8();
    // Passing the byte length spares SQLite a scan for the terminator. The tail pointer is
    // nullptr, so only the first statement in the text is compiled.
    const int rc = sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        // The error is captured before finalize so its message is the prepare failure's.
        // Finalizing a null statement does nothing in SQLite, so this cleanup holds whether or not
        // prepare left a handle.
        const DbError error = DbError::fromConnection(db_);
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throw error;
    }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

void Statement::fail(int rc) const {
    const DbError error = DbError::fromConnection(db_);
    // A bind error is reported by its return code; the connection's last error may be an older one.
    if ((error.extendedCode() & 0xff) != (rc & 0xff))
        throw DbError(QString::fromUtf8(sqlite3_errstr(rc)), rc & 0xff, rc);
    throw error;
}

void Statement::bind(int index, const QVariant& v) {
    int rc;
    // An invalid QVariant and a null one both bind SQL NULL.
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(stmt_, index);
    } else {
        switch (v.typeId()) {
        case QMetaType::Bool:
            // Booleans are stored as the integers 0 and 1.
            rc = sqlite3_bind_int64(stmt_, index, v.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            rc = sqlite3_bind_int64(stmt_, index, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt_, index, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because b is destroyed
            // at the end of this block.
            rc = sqlite3_bind_blob64(stmt_, index, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDate: {
            // Dates are bound as ISO yyyy-MM-dd text.
            const QByteArray s = v.toDate().toString(Qt::ISODate).toUtf8();
            rc = sqlite3_bind_text64(stmt_, index, s.constData(), sqlite3_uint64(s.size()), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
            break;
        }
        default: {
            // Every other type, QString included, is bound as its QVariant string form.
            const QByteArray s = v.toString().toUtf8();
            rc = sqlite3_bind_text64(stmt_, index, s.constData(), sqlite3_uint64(s.size()), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
        }
        }
    }
    if (rc != SQLITE_OK) fail(rc);
}

void Statement::bind(const QString& name, const QVariant& value) {
    // The colon is optional, so "id" and ":id" both look up ":id". SQLite returns index 0 for a
    // name the statement does not use.
    const QByteArray key = (name.startsWith(':') ? name : ":" + name).toUtf8();
    const int index = sqlite3_bind_parameter_index(stmt_, key.constData());
    if (index == 0) throw DbError(QStringLiteral("Unknown parameter: %1").arg(name));
    bind(index, value);
}

bool Statement::hasParameter(const QString& name) const {
    const QByteArray key = (name.startsWith(':') ? name : ":" + name).toUtf8();
    return sqlite3_bind_parameter_index(stmt_, key.constData()) != 0;
}

int Statement::parameterCount() const { return sqlite3_bind_parameter_count(stmt_); }

QString Statement::parameterName(int index) const {
    const char* n = sqlite3_bind_parameter_name(stmt_, index);
    if (!n) return {};
    QString s = QString::fromUtf8(n);
    // Drops the first character, whatever the prefix is. Nameless "?" parameters give a null
    // pointer and so an empty string.
    return s.mid(1);
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The connection's error is read before the reset, and the reset leaves the statement ready to
    // step again.
    const DbError error = DbError::fromConnection(db_);
    sqlite3_reset(stmt_);
    throw error;
}

void Statement::exec() {
    // Any rows produced are discarded. The reset after completion keeps the bindings.
    while (step()) {
    }
    sqlite3_reset(stmt_);
}

void Statement::reset() { sqlite3_reset(stmt_); }
void Statement::clearBindings() { sqlite3_clear_bindings(stmt_); }
int Statement::columnCount() const { return sqlite3_column_count(stmt_); }
QString Statement::columnName(int i) const { return QString::fromUtf8(sqlite3_column_name(stmt_, i)); }
qint64 Statement::columnInt64(int i) const { return sqlite3_column_int64(stmt_, i); }
double Statement::columnDouble(int i) const { return sqlite3_column_double(stmt_, i); }
bool Statement::columnIsNull(int i) const { return sqlite3_column_type(stmt_, i) == SQLITE_NULL; }

QVariant Statement::column(int i) const {
    // The conversion follows this row's storage class, not the declared column type, so one column
    // can yield different QVariant types on different rows.
    switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt_, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt_, i));
    case SQLITE_TEXT: {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
        // The byte count is read after sqlite3_column_text, so it measures the UTF-8 text just
        // produced.
        return QVariant(QString::fromUtf8(t, sqlite3_column_bytes(stmt_, i)));
    }
    case SQLITE_BLOB: {
        const auto* b = static_cast<const char*>(sqlite3_column_blob(stmt_, i));
        return QVariant(QByteArray(b, sqlite3_column_bytes(stmt_, i)));
    }
    default:
        // SQLITE_NULL gives an invalid QVariant.
        return QVariant();
    }
}

} // namespace db
