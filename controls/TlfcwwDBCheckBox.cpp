/*
 * Keeps the check state in step with the bound field and writes each click to it, showing the
 * stored value again when the edit or the write is refused.
 */
#include "controls/TlfcwwDBCheckBox.h"

#include "engine/db/Record.h"

TlfcwwDBCheckBox::TlfcwwDBCheckBox(QWidget* parent) : QCheckBox(parent) {
    connect(this, &QCheckBox::clicked, this, &TlfcwwDBCheckBox::Clicked);
}

void TlfcwwDBCheckBox::FieldChanged() {
    if (Writing()) return;
    setChecked(db::Record::toBoolean(FieldValue()));
}

void TlfcwwDBCheckBox::Clicked(bool checked) {
    if (!StartEdit() || !WriteField(checked)) FieldChanged(); // refused: show the stored value again
}
