/*
 * Presents a table's records to the grid as rows, with a configurable list of columns. A DataLink
 * attached to the data source forwards field, row and state notices to FieldChanged, RowsChanged
 * and StateChanged. These keep rows_ and insertRow_ in step with the table and emit the matching
 * model signals. rows_ is the record count plus one while a new row is being inserted at
 * insertRow_, and row numbers map to table positions by skipping that row. Edits go through
 * setData, which moves the cursor to the row, puts the table into edit and writes the field.
 */
#include "controls/TlfcwwDBGridModel.h"

#include "controls/lfcDataControls.h"
#include "engine/db/Table.h"
#include "services/nyelv_rutinok.h"

#include <algorithm>

class TlfcwwDBGridModel::Link : public db::DataLink {
public:
    explicit Link(TlfcwwDBGridModel* model) : model_(model) {}
    // A non-negative field means one field of the current record changed; a negative one means the
    // rows changed. updateData becomes PendingInputWanted, so an open editor can write its text
    // before the row is stored. sourceDestroyed clears source_, so removeLink is never called on a
    // source that is gone.
    void dataChanged(int field) override {
        if (field >= 0)
            model_->FieldChanged(field);
        else
            model_->RowsChanged();
    }
    void stateChanged() override { model_->StateChanged(); }
    void updateData() override { emit model_->PendingInputWanted(); }
    void sourceDestroyed() override { model_->source_ = nullptr; }

private:
    TlfcwwDBGridModel* model_;
};

TlfcwwDBGridModel::TlfcwwDBGridModel(QObject* parent)
    : QAbstractTableModel(parent), link_(std::make_unique<Link>(this)) {}

TlfcwwDBGridModel::~TlfcwwDBGridModel() {
    if (source_) source_->removeLink(link_.get());
}

// Passing the current source again does nothing. An owned source is dropped unless it is the one
// being set, which is how SetTable hands over its own source.
void TlfcwwDBGridModel::SetDataSource(db::DataSource* source) {
    if (source == source_) return;
    if (source_) source_->removeLink(link_.get());
    if (ownSource_ && source != ownSource_.get()) ownSource_.reset();
    source_ = source;
    if (source_) source_->addLink(link_.get());
    Reset();
}

// Wraps the table in a data source owned by the model; asking again for the same table returns
// early. The old link is removed and source_ cleared before ownSource_ is replaced, because the
// replacement destroys the previous owned source. SetDataSource then sees the fresh source as
// owned and links it.
void TlfcwwDBGridModel::SetTable(db::Table* table) {
    if (ownSource_ && ownSource_->table() == table) return;
    auto own = std::make_unique<db::DataSource>(table);
    db::DataSource* fresh = own.get();
    if (source_) source_->removeLink(link_.get());
    source_ = nullptr;
    ownSource_ = std::move(own);
    SetDataSource(fresh);
}

db::Table* TlfcwwDBGridModel::Table() const {
    return source_ ? source_->table() : nullptr;
}

// Each entry is "field<tab>width<tab>title<tab>flag". An empty field skips the entry, and a
// missing, zero or non-numeric width becomes 10. The title defaults to the field only when there
// are fewer than three parts. Flag "T" in any case makes the column read-only. For example,
// "Name\t20" gives field Name, width 20, title Name, editable.
void TlfcwwDBGridModel::SetColumns(const QStringList& entries) {
    beginResetModel();
    columns_.clear();
    for (const QString& entry : entries) {
        const QStringList parts = entry.split('\t');
        Column column;
        column.field = parts.value(0).trimmed();
        if (column.field.isEmpty()) continue;
        const int width = parts.value(1).trimmed().toInt();
        column.width = width > 0 ? width : 10;
        column.title = parts.size() > 2 ? parts[2] : column.field;
        column.readOnly = parts.value(3).trimmed().compare(QStringLiteral("T"), Qt::CaseInsensitive) == 0;
        columns_ << column;
    }
    Forget();
    endResetModel();
}

QStringList TlfcwwDBGridModel::Columns() const {
    QStringList out;
    for (const Column& c : columns_)
        out << QStringList{c.field, QString::number(c.width), c.title, c.readOnly ? "T" : "F"}.join('\t');
    return out;
}

int TlfcwwDBGridModel::ColumnOfField(const QString& field) const {
    for (int c = 0; c < columns_.size(); ++c)
        if (columns_[c].field.compare(field, Qt::CaseInsensitive) == 0) return c;
    return -1;
}

int TlfcwwDBGridModel::FieldIndexAt(int column) const {
    const db::Table* table = Table();
    // -1 also when there is no active table or the column is out of range, so every caller checks
    // for a negative index before touching Table().
    if (!table || !table->isActive() || column < 0 || column >= columns_.size()) return -1;
    return table->fieldIndex(columns_[column].field);
}

db::FieldType TlfcwwDBGridModel::FieldTypeAt(int column) const {
    const int field = FieldIndexAt(column);
    return field >= 0 ? Table()->fieldType(field) : db::FieldType::Text;
}

void TlfcwwDBGridModel::SetColumnWidth(int column, int chars) {
    if (column < 0 || column >= columns_.size() || chars <= 0) return;
    columns_[column].width = chars;
}

void TlfcwwDBGridModel::SetDisplayMap(int column, const QStringList& items) {
    if (column < 0 || column >= columns_.size()) return;
    QHash<QString, QString> map;
    for (const QString& item : items) {
        const qsizetype tab = item.indexOf('\t');
        // An item "shown<tab>stored" maps the stored text to the shown text, and an item with no
        // tab maps to itself. For example, "Yes\t1" shows "Yes" where the field holds 1. A later
        // item with the same stored text replaces an earlier one.
        map.insert(tab < 0 ? item : item.mid(tab + 1), tab < 0 ? item : item.left(tab));
    }
    columns_[column].map = map;
    if (rows_ > 0) emit dataChanged(index(0, column), index(rows_ - 1, column), {Qt::DisplayRole});
}

void TlfcwwDBGridModel::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    // Every cell is announced as changed so the views ask again for flags, which depend on
    // readOnly_.
    if (rows_ > 0 && !columns_.isEmpty())
        emit dataChanged(index(0, 0), index(rows_ - 1, int(columns_.size()) - 1));
}

// --- rows and the cursor --------------------------------------------------------------------------------

int TlfcwwDBGridModel::ExpectedRows() const {
    const db::Table* table = Table();
    if (!table || !table->isActive()) return 0;
    // The insert position counts as an extra row: 10 records while inserting gives 11 rows.
    return table->recordCount() + (table->insertPosition() >= 0 ? 1 : 0);
}

int TlfcwwDBGridModel::CurrentRow() const {
    const db::Table* table = Table();
    if (!table || !table->isActive()) return -1;
    // While a row is being inserted, the current row is always the insert row.
    if (insertRow_ >= 0) return insertRow_;
    return RowOfPosition(table->recNo());
}

int TlfcwwDBGridModel::Position(int row) const {
    const db::Table* table = Table();
    if (!table || !table->isActive() || row < 0 || row >= rows_ || row == insertRow_) return -1;
    // Rows after the insert row sit one position lower in the table. With insertRow_ 3, row 2 maps
    // to position 2, row 4 to position 3, and row 3 to -1.
    const int position = row - (insertRow_ >= 0 && row > insertRow_ ? 1 : 0);
    return position < table->recordCount() ? position : -1;
}

int TlfcwwDBGridModel::RowOfPosition(int position) const {
    if (position < 0) return -1;
    // The inverse mapping: with insertRow_ 3, position 3 is row 4 and position 2 is row 2.
    const int row = position + (insertRow_ >= 0 && position >= insertRow_ ? 1 : 0);
    return row < rows_ ? row : -1;
}

db::Record TlfcwwDBGridModel::RecordAt(int row) const {
    const db::Table* table = Table();
    if (!table || !table->isActive()) return {};
    // The insert row and the row under edit come from the table's buffer, so unsaved values show.
    // Other rows are read by position and cached, because data() asks for the same row once per
    // column and role.
    if (row >= 0 && row == insertRow_) return table->record();
    const int position = Position(row);
    if (position < 0) return {};
    if (table->state() == db::State::Edit && position == table->recNo()) return table->record();
    if (cachedRow_ != row) {
        cached_ = table->recordAt(position);
        cachedRow_ = row;
    }
    return cached_;
}

void TlfcwwDBGridModel::MoveTo(int row) {
    db::Table* table = Table();
    if (!table || !table->isActive() || row == CurrentRow()) return;
    int position = Position(row);
    if (position < 0) return;
    // The target's rowId is taken before checkBrowseMode, which may store or drop the current row
    // and shift positions by one. The id is then looked for at the position and its two
    // neighbours. For example, if storing a new row places it before the target, the id turns up
    // at position+1. If none matches, the position is clamped into range.
    const qint64 id = table->recordAt(position).rowId();
    table->checkBrowseMode();
    // storing or dropping a row shifts the others by one at most
    const int count = table->recordCount();
    for (int candidate : {position, position - 1, position + 1})
        if (candidate >= 0 && candidate < count && table->recordAt(candidate).rowId() == id) {
            position = candidate;
            break;
        }
    if (count > 0) table->moveTo(std::clamp(position, 0, count - 1));
}

void TlfcwwDBGridModel::StartEdit() {
    db::Table* table = Table();
    // Only a browsing table enters edit, so repeated keystrokes while editing or inserting change
    // nothing.
    if (table && table->state() == db::State::Browse) table->edit();
}

void TlfcwwDBGridModel::Reset() {
    beginResetModel();
    const db::Table* table = Table();
    rows_ = ExpectedRows();
    insertRow_ = table && table->isActive() ? table->insertPosition() : -1;
    Forget();
    endResetModel();
    // CursorChanged comes after the reset so the grid can move its current cell to the cursor's
    // row.
    emit CursorChanged();
}

void TlfcwwDBGridModel::FieldChanged(int field) {
    Forget();
    const int row = CurrentRow();
    if (row < 0) return;
    // Only the current row is repainted, in every column whose field is the changed one.
    for (int c = 0; c < columns_.size(); ++c)
        if (FieldIndexAt(c) == field) emit dataChanged(index(row, c), index(row, c));
}

void TlfcwwDBGridModel::RowsChanged() {
    Forget();
    const db::Table* table = Table();
    const int insert = table && table->isActive() ? table->insertPosition() : -1;
    // A changed row count or insert position needs a full reset. Otherwise every cell is repainted
    // in place.
    if (rows_ != ExpectedRows() || insertRow_ != insert) {
        Reset();
        return;
    }
    if (rows_ > 0 && !columns_.isEmpty())
        emit dataChanged(index(0, 0), index(rows_ - 1, int(columns_.size()) - 1));
    emit CursorChanged();
}

void TlfcwwDBGridModel::StateChanged() {
    Forget();
    const db::Table* table = Table();
    if (!table || !table->isActive()) {
        if (rows_ != 0 || insertRow_ >= 0)
            Reset();
        else
            emit CursorChanged();
        return;
    }
    const int insert = table->insertPosition();
    const int count = table->recordCount();
    // For example, with 10 records, Insert at 4 gives 11 rows with insertRow_ 4. Cancel leaves 10
    // records, which is rows_ - 1, so row 4 is removed. Post leaves 11, which equals rows_, so
    // only insertRow_ is cleared. Any other combination resets the model.
    if (insert != insertRow_) {
        if (insertRow_ >= 0 && insert < 0 && count == rows_ - 1) {
            // the new row was dropped
            beginRemoveRows(QModelIndex(), insertRow_, insertRow_);
            insertRow_ = -1;
            rows_ = count;
            endRemoveRows();
        } else if (insertRow_ >= 0 && insert < 0 && count == rows_) {
            insertRow_ = -1; // the new row was stored; the whole-row change that follows repaints
        } else if (insertRow_ < 0 && count == rows_) {
            beginInsertRows(QModelIndex(), insert, insert);
            insertRow_ = insert;
            rows_ = count + 1;
            endInsertRows();
        } else {
            Reset();
            return;
        }
    } else if (rows_ != ExpectedRows()) {
        Reset();
        return;
    }
    // The current row is repainted because its values and its indicator depend on the table's
    // state.
    const int row = CurrentRow();
    if (row >= 0 && !columns_.isEmpty())
        emit dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
    emit CursorChanged();
}

// --- the model interface --------------------------------------------------------------------------------

int TlfcwwDBGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int TlfcwwDBGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant TlfcwwDBGridModel::data(const QModelIndex& index, int role) const {
    // Only the roles below are answered, and cells whose field cannot be resolved give nothing.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    const int field = FieldIndexAt(index.column());
    if (field < 0) return {};
    const db::FieldType type = Table()->fieldType(field);
    const Column& column = columns_[index.column()];
    switch (role) {
    case Qt::DisplayRole: {
        const db::Record record = RecordAt(index.row());
        // An empty record (for a row that cannot be read) is guarded against by checking the field
        // against the record's size.
        if (field >= record.count()) return {};
        const QVariant value = record.at(field);
        // A mapped column shows the mapped text, or the stored text when the value has no entry.
        if (!column.map.isEmpty()) {
            const QString stored = db::Record::toText(value);
            return column.map.value(stored, stored);
        }
        return FieldDisplayText(value, type);
    }
    case Qt::EditRole: {
        const db::Record record = RecordAt(index.row());
        if (field >= record.count()) return {};
        const QVariant value = record.at(field);
        // A null boolean reads as false for check boxes and editors; any other null type is an
        // empty value.
        if (value.isNull()) return type == db::FieldType::Boolean ? QVariant(false) : QVariant();
        switch (type) {
        case db::FieldType::Integer:
            return QVariant(db::Record::toInteger(value));
        case db::FieldType::Float:
            return QVariant(db::Record::toFloat(value));
        case db::FieldType::Boolean:
            return QVariant(db::Record::toBoolean(value));
        case db::FieldType::Date:
            return QVariant(db::Record::toDate(value));
        default:
            return QVariant(db::Record::toText(value));
        }
    }
    case Qt::CheckStateRole: {
        if (type != db::FieldType::Boolean) return {};
        const db::Record record = RecordAt(index.row());
        if (field >= record.count()) return {};
        return QVariant(db::Record::toBoolean(record.at(field)) ? Qt::Checked : Qt::Unchecked);
    }
    case Qt::TextAlignmentRole:
        if (type == db::FieldType::Boolean) return QVariant(Qt::AlignCenter);
        // Numbers are right-aligned unless a display map turns them into text.
        if ((type == db::FieldType::Integer || type == db::FieldType::Float) && column.map.isEmpty())
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

bool TlfcwwDBGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return false;
    const Qt::ItemFlags itemFlags = flags(index);
    const bool check = role == Qt::CheckStateRole && (itemFlags & Qt::ItemIsUserCheckable);
    // Check states are taken only on checkable cells and edit values only on editable ones, so
    // read-only and blob cells refuse every write.
    if (!check && !(role == Qt::EditRole && (itemFlags & Qt::ItemIsEditable))) return false;
    const int field = FieldIndexAt(index.column());
    try {
        if (index.row() != CurrentRow()) MoveTo(index.row());
        // If the cursor could not be moved to the row, the write is refused instead of landing on
        // another record.
        if (index.row() != CurrentRow()) return false;
        StartEdit();
        Table()->setValueAt(field, check ? QVariant(value.toInt() == Qt::Checked) : value);
    } catch (const std::exception& error) {
        // An exception from the table is reported under the column title and returns false, so the
        // delegate puts back the stored text.
        ReportDataError(error, columns_[index.column()].title);
        return false;
    }
    return true;
}

QVariant TlfcwwDBGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size()) return {};
    if (role == Qt::DisplayRole) return columns_[section].title;
    // FieldNameRole returns the column's field name, which is how a view learns the field behind a
    // title.
    if (role == FieldNameRole) return columns_[section].field;
    if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignCenter);
    return {};
}

bool TlfcwwDBGridModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                                      int role) {
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size()) return false;
    if (role != Qt::DisplayRole && role != Qt::EditRole) return false;
    // Only the title changes; the field, width and flag stay as they were.
    columns_[section].title = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

Qt::ItemFlags TlfcwwDBGridModel::flags(const QModelIndex& index) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    const int field = FieldIndexAt(index.column());
    // A read-only grid, a read-only column or an unresolved field leaves the cell enabled and
    // selectable but not editable. Booleans get checkable instead of editable, so they are toggled
    // rather than opened in an editor.
    if (readOnly_ || columns_[index.column()].readOnly || field < 0) return result;
    if (Table()->fieldType(field) == db::FieldType::Boolean) return result | Qt::ItemIsUserCheckable;
    if (Table()->fieldType(field) == db::FieldType::Blob) return result;
    return result | Qt::ItemIsEditable;
}
