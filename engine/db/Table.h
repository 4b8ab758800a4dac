#pragma once
#include "Record.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <climits>
#include <functional>
#include <memory>
#include <vector>

namespace db {

class Database;
class DataSource;
class Statement;

enum class State { Inactive, Browse, Edit, Insert };

// A cursor over one table: the visible rows (master range, SQL condition and predicate filter) in index
// order and then storage order, a current-row buffer with Browse/Edit/Insert states, and the classic
// dataset events. Every write is one statement, so one transaction; a failed write throws DbError and
// leaves the buffer and the state as they were.
class Table {
public:
    using Handler = std::function<void(Table&)>;
    using Predicate = std::function<bool(const Record&)>;

    explicit Table(Database& db, const QString& tableName = QString(), const QString& name = QString());
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    Database& database() const { return db_; }
    const QString& name() const { return name_; }
    void setName(const QString& name) { name_ = name; }
    const QString& tableName() const { return tableName_; }
    void setTableName(const QString& tableName); // only while closed

    // Order: an index by name ("" is the primary index) or a list of fields "a;b".
    void setIndexName(const QString& index);
    void setIndexFieldNames(const QString& fields);
    const QStringList& orderFields() const { return orderFields_; }
    // An order field compared by a named collation of Collation.h ("" for byte order): both the query's
    // ORDER BY and the placing of a stored row use it; look-ups by value stay exact.
    void setOrderCollation(const QString& field, const QString& collation);

    // Master-detail: the visible rows are those whose detail fields equal the master's current values.
    void setMaster(Table* master, const QString& masterFields, const QString& detailFields);
    void clearMaster();
    Table* master() const { return master_; }

    // Filters: a predicate over each row and/or an SQL condition with :named parameters.
    void setFilter(Predicate predicate);
    void setFiltered(bool on);
    bool filtered() const { return filtered_; }
    void setSqlFilter(const QString& condition);
    void setFilterParam(const QString& name, const QVariant& value);

    void open();
    void close();
    void refresh();
    bool isActive() const { return state_ != State::Inactive; }
    State state() const { return state_; }
    bool modified() const { return modified_; }

    // Navigation.
    void first();
    void last();
    void next();
    void prior();
    void moveTo(int position);
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool isEmpty() const { return ids_.empty(); }
    int recordCount() const { return int(ids_.size()); }
    int recNo() const { return pos_; } // 0-based position of the current row, -1 when none
    bool locate(const QString& fields, const QVariantList& values);
    bool locate(const QString& field, const QVariant& value) { return locate(field, QVariantList{value}); }

    // Editing.
    void append();
    void insert();
    void edit();
    void post();
    void cancel();
    void remove();
    void appendRecord(const QVariantList& values); // in stored field order; fewer values leave the rest
    void checkBrowseMode();                        // posts a modified row, cancels an unmodified one
    int insertPosition() const { return state_ == State::Insert ? insertPos_ : -1; }

    // The current row.
    const Record& record() const { return buf_; }
    int fieldCount() const;
    int fieldIndex(const QString& field) const; // -1 when unknown
    QString fieldName(int i) const;
    FieldType fieldType(int i) const;
    QVariant value(const QString& field) const { return buf_.value(field); }
    QVariant valueAt(int i) const { return buf_.at(i); }
    bool isNull(const QString& field) const { return buf_.isNull(field); }
    QString asString(const QString& field) const { return buf_.asString(field); }
    qint64 asInteger(const QString& field) const { return buf_.asInteger(field); }
    double asFloat(const QString& field) const { return buf_.asFloat(field); }
    bool asBoolean(const QString& field) const { return buf_.asBoolean(field); }
    QDate asDate(const QString& field) const { return buf_.asDate(field); }

    void setValue(const QString& field, const QVariant& value);
    void setValueAt(int i, const QVariant& value);
    void clearField(const QString& field) { setValue(field, QVariant()); }
    // The values a numeric field accepts; a value outside them is refused with a DbError.
    void setFieldLimits(const QString& field, qint64 minimum, qint64 maximum);

    // A visible row by position, for grids (cached; the current row's buffer is not included).
    Record recordAt(int position) const;

    // Notifications to data sources held back while the counter is above zero.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return disableCount_ > 0; }

    Handler beforeInsert, afterInsert, onNewRecord, beforeEdit, afterEdit, beforePost, afterPost;
    Handler beforeCancel, afterCancel, beforeDelete, afterDelete, beforeScroll, afterScroll;

    void addDataSource(DataSource* ds);
    void removeDataSource(DataSource* ds);

private:
    struct Where {
        QString sql;
        QVariantMap params;
    };
    void requireActive() const;
    void requireInfo();
    Where visibleWhere() const;
    QVariantList currentMasterValues() const;
    void rebuild();
    bool rowVisible(qint64 id) const;
    int placeRow(qint64 id);
    int positionOf(qint64 rowId) const;
    void readCurrent();
    bool fetch(qint64 rowId, Record& into) const;
    void bindAll(class Statement& st, const QVariantMap& params) const;
    QString orderClause() const;
    QString columnList() const;
    void beginInsert(bool appending);
    void writeRow();
    void setState(State s);
    void afterMove(bool read = true);
    void notifyDataChange(int field);
    void notifyStateChange();
    void notifyDetails(int field = -1);
    void masterChanged();
    void invalidateCache() const;
    // A look-up by value, prepared once per field list: the search's statement and where each of its
    // parameters comes from. Made again after anything that changes the visible rows' SQL or order.
    struct LocatePlan {
        static constexpr int kFilterParam = INT_MIN;
        // per SQL parameter (1-based, in order): source >= 0 the searched value of that number; -1 - n the
        // master's value n, stored as the detail field `field`; kFilterParam the filter parameter by name
        struct Param {
            int source = 0;
            int field = -1;
            QString filterName;
        };
        QString fields;
        quint64 nulls = 0; // the values searched for as NULL, a bit per field
        quint64 shape = 0;
        QVector<int> fieldIndex;
        Statement* statement = nullptr;
        std::vector<Param> params;
    };
    LocatePlan& locatePlan(const QString& fields, const QVector<int>& fieldIndex, quint64 nulls);
    void shapeChanged() { ++shape_; }

    Database& db_;
    QString tableName_;
    QString name_;
    std::shared_ptr<const TableInfo> info_;

    QString indexName_;
    bool useIndexName_ = true;
    QStringList orderFields_;
    QHash<QString, QString> collations_; // lower-case field name -> collation

    Table* master_ = nullptr;
    QStringList masterFields_, detailFields_;
    std::vector<Table*> details_;
    QVariantList appliedMasterValues_;

    QHash<QString, std::pair<qint64, qint64>> limits_; // lower-case field name -> accepted range

    Predicate predicate_;
    bool filtered_ = false;
    QString sqlFilter_;
    QVariantMap filterParams_;

    State state_ = State::Inactive;
    bool modified_ = false;
    bool eof_ = true, bof_ = true;
    std::vector<qint64> ids_;
    int pos_ = -1;
    int insertPos_ = -1;
    bool appending_ = false;
    Record buf_;

    mutable QHash<qint64, int> posOf_;
    mutable bool posValid_ = false;
    mutable QHash<qint64, Record> cache_;
    mutable QString columns_; // columnList() of columnsInfo_
    mutable std::shared_ptr<const TableInfo> columnsInfo_;

    std::vector<LocatePlan> locatePlans_;
    quint64 shape_ = 1;

    int disableCount_ = 0;
    bool heldData_ = false, heldState_ = false;
    int fieldEventsSuppressed_ = 0;
    std::vector<DataSource*> sources_;
};

} // namespace db
