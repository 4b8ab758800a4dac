#pragma once
#include <QString>
#include <stdexcept>

struct sqlite3;

namespace db {

// An error raised by the database layer; the message is the engine's own text where there is one, and
// the engine's result codes come with it (both 0 for an error of this layer's own).
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message, int code = 0, int extendedCode = 0)
        : std::runtime_error(message.toStdString()), message_(message), code_(code),
          extendedCode_(extendedCode ? extendedCode : code) {}
    // The connection's last error, with its message and codes.
    static DbError fromConnection(sqlite3* handle);

    const QString& message() const { return message_; }
    int code() const { return code_; }                 // primary result code (SQLITE_CONSTRAINT, ...)
    int extendedCode() const { return extendedCode_; } // extended code (SQLITE_CONSTRAINT_UNIQUE, ...)

    bool isUniqueViolation() const; // a unique index or primary key refused the row
    bool isBusy() const;            // another connection holds a lock
    bool isCorrupt() const;         // damaged file, or not a database at all
    bool isReadOnly() const;        // the file or its folder cannot be written
    bool isDiskError() const;       // input/output error, disk full, file cannot be opened

private:
    QString message_;
    int code_;
    int extendedCode_;
};

// The folder holds no database file to open (or no folder is set); the folder comes with it, so that a
// program can say it in its own words.
class NoDatabaseError : public DbError {
public:
    NoDatabaseError(const QString& message, const QString& folder) : DbError(message), folder_(folder) {}
    const QString& folder() const { return folder_; }

private:
    QString folder_;
};

} // namespace db
