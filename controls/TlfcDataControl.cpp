/*
 * Ties a control to one field of a data source's table. The control links itself to the source,
 * looks the field up by name for its value and type, and writes through StartEdit and WriteField.
 * The source calls back dataChanged and stateChanged, which refresh through FieldChanged unless
 * the control is writing. writing_ is saved and restored around each write, so an inner call never
 * clears an outer call's flag.
 */
#include "controls/TlfcDataControl.h"

#include "controls/TlfcComponent.h"
#include "controls/lfcDataControls.h"
#include "engine/db/Table.h"

TlfcDataControl::~TlfcDataControl() {
    // Unlinking stops the source from calling back into a destroyed control.
    if (source_) source_->removeLink(this);
}

void TlfcDataControl::SetDataSource(db::DataSource* source) {
    // The early return keeps a source from being linked twice.
    if (source == source_) return;
    if (source_) source_->removeLink(this);
    source_ = source;
    if (source_) source_->addLink(this);
    FieldChanged();
}

void TlfcDataControl::SetDataField(const QString& field) {
    if (field == field_) return;
    field_ = field;
    FieldChanged();
}

db::Table* TlfcDataControl::Table() const {
    return source_ ? source_->table() : nullptr;
}

int TlfcDataControl::FieldIndex() const {
    const db::Table* table = Table();
    // This is -1 when there is no table, the table is inactive or the field name is empty;
    // otherwise it is whatever fieldIndex returns.
    return table && table->isActive() && !field_.isEmpty() ? table->fieldIndex(field_) : -1;
}

db::FieldType TlfcDataControl::FieldType() const {
    const int i = FieldIndex();
    return i >= 0 ? Table()->fieldType(i) : db::FieldType::Text;
}

bool TlfcDataControl::CanModify() const {
    return FieldIndex() >= 0;
}

QVariant TlfcDataControl::FieldValue() const {
    const int i = FieldIndex();
    return i >= 0 ? Table()->valueAt(i) : QVariant();
}

QString TlfcDataControl::FieldText() const {
    return FieldDisplayText(FieldValue(), FieldType());
}

bool TlfcDataControl::StartEdit() {
    if (!CanModify()) return false;
    db::Table* table = Table();
    // A table already editing or inserting needs no edit() call.
    if (table->state() == db::State::Edit || table->state() == db::State::Insert) return true;
    const bool outer = writing_;
    writing_ = true;
    try {
        table->edit();
    } catch (const std::exception& error) {
        writing_ = outer;
        ReportDataError(error);
        return false;
    }
    writing_ = outer;
    return true;
}

bool TlfcDataControl::WriteField(const QVariant& value) {
    if (!CanModify()) return false;
    const bool outer = writing_;
    writing_ = true;
    bool done = false, echo = false;
    try {
        if (StartEdit()) {
            const int i = FieldIndex();
            Table()->setValueAt(i, value);
            // a rule of the data module may have changed the field again while it was stored
            echo = i == FieldIndex() && Table()->valueAt(i) != db::toStorage(FieldType(), value);
            done = true;
        }
    } catch (const std::exception& error) {
        writing_ = outer;
        const auto* component = dynamic_cast<const TlfcComponent*>(this);
        ReportDataError(error, InputCaption(component ? component->Tag() : 0, field_));
        // After a failed write, the control shows the table's value again.
        FieldChanged();
        return false;
    }
    writing_ = outer;
    // Only the outermost writer refreshes; nested writes leave the refresh to it.
    if (echo && !writing_) FieldChanged();
    return done;
}

void TlfcDataControl::dataChanged(int field) {
    if (writing_) return;
    // A negative field means any field changed.
    if (field < 0 || field == FieldIndex()) FieldChanged();
}

void TlfcDataControl::stateChanged() {
    if (!writing_) FieldChanged();
}
