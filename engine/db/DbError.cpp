/*
 * Builds DbError from a connection's last error and sorts its primary result code into the coarse
 * kinds callers test for.
 */
#include "DbError.h"

#include <sqlite3.h>

namespace db {

DbError DbError::fromConnection(sqlite3* handle) {
    // A null handle means sqlite3_open_v2 could not even allocate one.
    if (!handle) return DbError(QStringLiteral("out of memory"), SQLITE_NOMEM);
    const int extended = sqlite3_extended_errcode(handle);
    // The low byte of an extended code is its primary code.
    return DbError(QString::fromUtf8(sqlite3_errmsg(handle)), extended & 0xff, extended);
}

bool DbError::isUniqueViolation() const {
    return extendedCode_ == SQLITE_CONSTRAINT_UNIQUE || extendedCode_ == SQLITE_CONSTRAINT_PRIMARYKEY;
}

bool DbError::isBusy() const {
    return code_ == SQLITE_BUSY || code_ == SQLITE_LOCKED;
}

bool DbError::isCorrupt() const {
    return code_ == SQLITE_CORRUPT || code_ == SQLITE_NOTADB;
}

bool DbError::isReadOnly() const {
    return code_ == SQLITE_READONLY;
}

bool DbError::isDiskError() const {
    return code_ == SQLITE_IOERR || code_ == SQLITE_FULL || code_ == SQLITE_CANTOPEN;
}

} // namespace db
