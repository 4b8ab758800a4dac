/*
 * Converts values between what callers pass and what a field type stores, and gives typed access
 * to the fields of one row. toStorage() turns null, invalid and empty values into NULL and refuses
 * values it cannot convert with DbError. Record keeps one value per field of its TableInfo, found
 * through the table's lower-case name index; the static to* helpers read any stored value back
 * leniently, giving 0, false, empty text or an invalid date for NULL.
 */
#include "Record.h"

#include "DbError.h"

#include <cmath>

namespace db {

QVariant toStorage(FieldType type, const QVariant& value) {
    if (!value.isValid() || value.isNull()) return QVariant();
    switch (type) {
    case FieldType::Text: {
        // Dates are stored as ISO text; empty text becomes NULL.
        const QString s = value.typeId() == QMetaType::QDate ? value.toDate().toString(Qt::ISODate) : value.toString();
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    case FieldType::Integer: {
        // An integer field holds a 32-bit signed value; anything else is refused, never wrapped.
        const auto checked = [&value](double d) {
            if (!std::isfinite(d) || d < double(kIntegerMin) - 0.5 || d >= double(kIntegerMax) + 0.5)
                throw DbError(QStringLiteral("'%1' is out of the range of an integer field").arg(value.toString()));
            return QVariant(qlonglong(std::llround(d)));
        };
        // A non-finite double becomes NULL instead of an error.
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
            const double d = value.toDouble();
            return std::isfinite(d) ? checked(d) : QVariant();
        }
        if (value.typeId() == QMetaType::QString) {
            const QString s = value.toString().trimmed();
            if (s.isEmpty()) return QVariant();
            bool ok = false;
            // Whole-number text is tried first, then decimal text: "12.6" rounds to 13, and
            // "2147483648" throws because it is at least kIntegerMax + 0.5.
            const qlonglong n = s.toLongLong(&ok);
            if (ok) return checked(double(n));
            const double d = s.toDouble(&ok);
            if (ok) return checked(d);
            throw DbError(QStringLiteral("'%1' is not a valid integer value").arg(s));
        }
        if (value.typeId() == QMetaType::Bool) return QVariant(qlonglong(value.toBool() ? 1 : 0));
        return checked(double(value.toLongLong()));
    }
    case FieldType::Float: {
        if (value.typeId() == QMetaType::QString) {
            QString s = value.toString().trimmed();
            if (s.isEmpty()) return QVariant();
            // A decimal comma is accepted: "3,5" becomes 3.5.
            s.replace(',', '.');
            bool ok = false;
            const double d = s.toDouble(&ok);
            if (!ok || !std::isfinite(d))
                throw DbError(QStringLiteral("'%1' is not a valid floating-point value").arg(s));
            return QVariant(d);
        }
        const double d = value.toDouble();
        if (!std::isfinite(d)) throw DbError(QStringLiteral("'%1' is not a valid floating-point value").arg(d));
        return QVariant(d);
    }
    case FieldType::Boolean:
        // Always 0 or 1; null was already handled above.
        return QVariant(qlonglong(Record::toBoolean(value) ? 1 : 0));
    case FieldType::Date: {
        const QDate d = Record::toDate(value);
        if (!d.isValid()) {
            // Blank text is NULL; any other text that is not a date throws.
            if (value.toString().trimmed().isEmpty()) return QVariant();
            throw DbError(QStringLiteral("'%1' is not a valid date").arg(value.toString()));
        }
        return QVariant(d.toString(Qt::ISODate));
    }
    case FieldType::Blob: {
        const QByteArray b = value.toByteArray();
        return b.isEmpty() ? QVariant() : QVariant(b);
    }
    }
    // Reached only for a FieldType value outside the listed cases.
    return value;
}

Record::Record(std::shared_ptr<const TableInfo> info) : info_(std::move(info)) {
    // One slot per field; without TableInfo the record has none, and every lookup by name throws.
    values_.resize(info_ ? info_->fields.size() : 0);
}

void Record::clear() {
    // Keeps the number of values, so the record stays aligned with its fields.
    for (QVariant& v : values_) v = QVariant();
    rowId_ = 0;
}

int Record::indexOf(const QString& field) const {
    const int i = info_ ? info_->fieldIndex(field) : -1;
    if (i < 0) throw DbError(QStringLiteral("Field '%1' not found").arg(field));
    return i;
}

QVariant Record::value(const QString& field) const { return values_[indexOf(field)]; }
bool Record::isNull(const QString& field) const { return values_[indexOf(field)].isNull(); }
QString Record::asString(const QString& field) const { return toText(value(field)); }
qint64 Record::asInteger(const QString& field) const { return toInteger(value(field)); }
double Record::asFloat(const QString& field) const { return toFloat(value(field)); }
bool Record::asBoolean(const QString& field) const { return toBoolean(value(field)); }
QDate Record::asDate(const QString& field) const { return toDate(value(field)); }

QString Record::toText(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QString();
    // Doubles use 15 significant digits, so a stored 0.1 reads back as "0.1".
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

qint64 Record::toInteger(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return 0;
    if (v.typeId() == QMetaType::Double) return qint64(std::llround(v.toDouble()));
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (ok) return n;
        // Text that is not a whole number is read as a decimal and rounded; text that is neither
        // gives 0.
        return qint64(std::llround(v.toString().trimmed().toDouble()));
    }
    return v.toLongLong();
}

double Record::toFloat(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return 0.0;
    return v.toDouble();
}

bool Record::toBoolean(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toLower();
        // Only these words count as true, case-insensitively; any other text is false.
        return s == "1" || s == "true" || s == "igen" || s == "yes";
    }
    // A non-text value is true when it is a non-zero number or converts to true.
    return v.toLongLong() != 0 || v.toBool();
}

QDate Record::toDate(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QDate();
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    // Only the first ten characters are parsed, so a date-time text gives its date part.
    return QDate::fromString(v.toString().trimmed().left(10), Qt::ISODate);
}

} // namespace db
