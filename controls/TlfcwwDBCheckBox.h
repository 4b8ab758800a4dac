#pragma once
#include "controls/TlfcDataControl.h"

#include <QCheckBox>

// A check box bound to a boolean field: checked means true, an empty field shows unchecked. A click
// starts editing the row and writes the field at once.
class TlfcwwDBCheckBox : public QCheckBox, public TlfcDataControl {
    Q_OBJECT
    Q_CLASSINFO("TextSlots", "Caption,Hint")
public:
    explicit TlfcwwDBCheckBox(QWidget* parent = nullptr);

protected:
    void FieldChanged() override;

private:
    void Clicked(bool checked);
};
