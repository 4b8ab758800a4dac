#pragma once
#include "engine/db/DataSource.h"
#include "engine/db/Record.h"

#include <QString>
#include <QVariant>

namespace db {
class Table;
}

// What a data-aware control carries besides its widget: the data source and field it is bound to, the
// link that tells it when the cursor's row, state or field changed, and the one way it writes: typing
// into a stored row starts editing it, and a value the control writes is not echoed back to it. Errors of
// the cursor are shown as the program's error message. A control with no data source works unbound.
// The data source must outlive the control (the data module owns them for the whole run).
class TlfcDataControl : private db::DataLink {
public:
    ~TlfcDataControl() override;

    db::DataSource* DataSource() const { return source_; }
    void SetDataSource(db::DataSource* source);
    const QString& DataField() const { return field_; }
    void SetDataField(const QString& field);

    bool Bound() const { return source_ && !field_.isEmpty(); }
    db::Table* Table() const;        // null when there is no data source or it has no table
    int FieldIndex() const;          // -1 when unbound, the table is closed or the field is unknown
    db::FieldType FieldType() const; // Text when the field is not known
    bool CanModify() const;          // bound to a known field of an open cursor
    QVariant FieldValue() const;     // the current row's value; invalid when not known
    QString FieldText() const;       // the same as the control shows it

    // Puts a browsed row into editing; true when the cursor is (now) editing or inserting.
    bool StartEdit();
    // Starts editing and stores the value into the field; false (error shown) when it failed.
    bool WriteField(const QVariant& value);
    // Stores what was typed but is not in the field yet (a grid closing its cell editor calls this).
    virtual void CommitPending() {}
    // Shows the field's value again, dropping what was typed and not stored.
    void Refresh() { FieldChanged(); }

protected:
    TlfcDataControl() = default;
    // Shows the field's current value; called when the row, the state or this field changed.
    virtual void FieldChanged() = 0;
    // While true the control's own writes are under way and it is not told about them.
    bool Writing() const { return writing_; }

private:
    void dataChanged(int field) override;
    void stateChanged() override;
    void updateData() override { CommitPending(); }
    void sourceDestroyed() override { source_ = nullptr; }

    db::DataSource* source_ = nullptr;
    QString field_;
    bool writing_ = false;
};
