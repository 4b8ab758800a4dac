#pragma once
#include "engine/db/DataSource.h"
#include "engine/db/Record.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <memory>

namespace db {
class Table;
}

// The rows of a table cursor as a table model, one column per entry of a grid's column list. Rows are
// read lazily through Table::recordAt as a view asks for them; the current row shows the cursor's
// buffer while it is edited, and a row being inserted appears at its insert position. The model follows
// the cursor through a data link: a changed field repaints one row's cells, a whole-row change the
// visible rows, a row being inserted or dropped becomes an inserted or removed row, any other change of
// the row count a reset. Cells are edited through the cursor: the first change of a browsed row starts
// editing it. Header data of the role FieldNameRole (Qt::UserRole) names each column's field, so
// TranslateGridTitles sets the titles.
class TlfcwwDBGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // One column: "field<tab>width in characters<tab>title<tab>flag"; the flag "T" makes it read-only.
    struct Column {
        QString field;
        int width = 10;
        QString title;
        bool readOnly = false;
        QHash<QString, QString> map; // stored value -> shown text, for mapped drop-downs
    };

    explicit TlfcwwDBGridModel(QObject* parent = nullptr);
    ~TlfcwwDBGridModel() override;

    // The rows come from the data source's cursor; a lookup list passes the cursor itself and the model
    // links to it through a data source of its own.
    void SetDataSource(db::DataSource* source);
    void SetTable(db::Table* table);
    db::DataSource* DataSource() const { return source_; }
    db::Table* Table() const;

    void SetColumns(const QStringList& entries);
    QStringList Columns() const;
    const Column& ColumnAt(int column) const { return columns_[column]; }
    int ColumnOfField(const QString& field) const; // the first column of the field, -1 when none
    int FieldIndexAt(int column) const;            // the field's index in the cursor, -1 when unknown
    db::FieldType FieldTypeAt(int column) const;
    void SetColumnWidth(int column, int chars);
    // Items "text<tab>value" of a mapped drop-down: the column shows the text of the value it stores.
    void SetDisplayMap(int column, const QStringList& items);

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);

    // The row of the cursor's current row (the row being inserted while inserting), -1 when none.
    int CurrentRow() const;
    // The row being inserted, -1 when none.
    int InsertRow() const { return insertRow_; }
    // The cursor position of a row, -1 for the row being inserted or a row out of range.
    int Position(int row) const;
    int RowOfPosition(int position) const;
    // The values of a row: the cursor's buffer for the row being edited or inserted.
    db::Record RecordAt(int row) const;
    // Moves the cursor to the row; an edited or inserted row is stored or dropped first (rows may shift
    // by one then; the row moved to is found again). Throws the cursor's errors.
    void MoveTo(int row);
    // Puts the current row into editing (a browsed row) or leaves it as it is; throws the cursor's errors.
    void StartEdit();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // The cursor moved, changed state or its rows changed: views put their current row back in step.
    void CursorChanged();
    // The row is about to be stored (whatever stores it): a view writes what its open cell holds first.
    void PendingInputWanted();

private:
    class Link;
    void FieldChanged(int field);
    void RowsChanged();
    void StateChanged();
    int ExpectedRows() const;
    void Reset();
    void Forget() const { cachedRow_ = -1; }

    std::unique_ptr<Link> link_;
    std::unique_ptr<db::DataSource> ownSource_;
    db::DataSource* source_ = nullptr;
    QList<Column> columns_;
    bool readOnly_ = false;
    int rows_ = 0;
    int insertRow_ = -1;
    mutable int cachedRow_ = -1;
    mutable db::Record cached_;
};
