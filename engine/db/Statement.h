#pragma once
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// A prepared SQLite statement: binds QVariant values, steps and reads columns as QVariant.
// Resets itself on destruction; errors come out as DbError with the engine's message.
class Statement {
public:
    Statement(sqlite3* handle, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(int index, const QVariant& value); // 1-based
    void bind(const QString& name, const QVariant& value); // ":name"
    bool hasParameter(const QString& name) const;
    int parameterCount() const;
    QString parameterName(int index) const; // without the leading ':'

    bool step();   // true while a row is available
    void exec();   // steps to completion
    void reset();  // ready to step again, bindings kept
    void clearBindings();

    int columnCount() const;
    QString columnName(int i) const;
    QVariant column(int i) const;
    qint64 columnInt64(int i) const;
    double columnDouble(int i) const;
    bool columnIsNull(int i) const;

    sqlite3_stmt* raw() const { return stmt_; }

private:
    [[noreturn]] void fail(int rc) const;
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

} // namespace db
