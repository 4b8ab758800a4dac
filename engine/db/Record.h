#pragma once
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

namespace db {

enum class FieldType { Text, Integer, Float, Boolean, Date, Blob };

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
};

// The shape of one stored table: its fields in stored order and its primary order.
struct TableInfo {
    QString name;
    QVector<FieldDef> fields;
    QStringList primaryOrder;  // fields of the primary index; empty means storage order
    QHash<QString, int> index; // lower-case field name -> position

    int fieldIndex(const QString& field) const { return index.value(field.toLower(), -1); }
};

// The range of an integer field.
inline constexpr qint64 kIntegerMin = -2147483648LL;
inline constexpr qint64 kIntegerMax = 2147483647LL;

// Converts a value to what a field of the given type stores (empty text and invalid values are NULL).
QVariant toStorage(FieldType type, const QVariant& value);

// One row of a table: values in stored field order, read and written by field name.
class Record {
public:
    Record() = default;
    explicit Record(std::shared_ptr<const TableInfo> info);

    const TableInfo* info() const { return info_.get(); }
    int count() const { return int(values_.size()); }
    qint64 rowId() const { return rowId_; }
    void setRowId(qint64 id) { rowId_ = id; }

    const QVariant& at(int i) const { return values_[i]; }
    void setAt(int i, const QVariant& v) { values_[i] = v; }
    const QVector<QVariant>& values() const { return values_; }
    QVector<QVariant>& values() { return values_; }
    void clear();

    QVariant value(const QString& field) const;
    bool isNull(const QString& field) const;
    QString asString(const QString& field) const;
    qint64 asInteger(const QString& field) const;
    double asFloat(const QString& field) const;
    bool asBoolean(const QString& field) const;
    QDate asDate(const QString& field) const;

    static QString toText(const QVariant& v);
    static qint64 toInteger(const QVariant& v);
    static double toFloat(const QVariant& v);
    static bool toBoolean(const QVariant& v);
    static QDate toDate(const QVariant& v);

private:
    int indexOf(const QString& field) const;
    std::shared_ptr<const TableInfo> info_;
    QVector<QVariant> values_;
    qint64 rowId_ = 0;
};

} // namespace db
