#pragma once
#include "engine/db/DbError.h"

namespace db {

// A value outside the range a cursor takes for a field (Table::setFieldLimits). The message is the engine's
// English one; the field, the value as text and the range come with it, so that a program can say it in
// its own words.
class RangeError : public DbError {
public:
    RangeError(const QString& field, const QString& value, qint64 minimum, qint64 maximum)
        : DbError(QStringLiteral("'%1' is out of range for %2 (%3 to %4)")
                      .arg(value, field)
                      .arg(minimum)
                      .arg(maximum)),
          field_(field), value_(value), minimum_(minimum), maximum_(maximum) {}
    const QString& field() const { return field_; }
    const QString& value() const { return value_; }
    qint64 minimum() const { return minimum_; }
    qint64 maximum() const { return maximum_; }

private:
    QString field_, value_;
    qint64 minimum_, maximum_;
};

} // namespace db
