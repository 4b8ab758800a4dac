#pragma once
#include "controls/TlfcDataControl.h"
#include "controls/TlfcEdit.h"

// A search box over a cursor: as the user types, the cursor moves to its first visible row (in the
// cursor's order) whose SearchField begins with the typed text, ignoring case; when no row does, it stays
// where it is. It does not show or change any field.
class TlfcwwIncrementalSearch : public TlfcEdit, public TlfcDataControl {
    Q_OBJECT
    Q_CLASSINFO("TextSlots", "Hint")

public:
    explicit TlfcwwIncrementalSearch(QWidget* parent = nullptr);

    const QString& SearchField() const { return DataField(); }
    void SetSearchField(const QString& field) { SetDataField(field); }

    // Moves the cursor to the first row that begins with the text; false (cursor unmoved) when none does.
    bool Search(const QString& text);

protected:
    void FieldChanged() override {}
};
