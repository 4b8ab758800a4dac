#pragma once
#include "controls/TlfcDataControl.h"
#include "controls/TlfcEdit.h"

class TlfcPictureValidator;

// A one-line edit bound to a field: it shows the current row's value, and what the user types goes into
// the field at once (typing into a stored row starts editing it). An optional picture mask (see
// TlfcPictureValidator) shapes the typing, e.g. "########-#-##" or "&&&-###". Disabled, it still shows
// its text, in ColorBorder on ColorBackground.
class TlfcwwDBEdit : public TlfcEdit, public TlfcDataControl {
    Q_OBJECT
    Q_CLASSINFO("TextSlots", "Hint")
    Q_PROPERTY(QString Picture READ Picture WRITE SetPicture)

public:
    explicit TlfcwwDBEdit(QWidget* parent = nullptr);

    QString Picture() const;
    void SetPicture(const QString& mask);

    void CommitPending() override;

protected:
    bool event(QEvent* event) override;
    void ColorChanged(int index) override;
    void FieldChanged() override;

private:
    void Typed(const QString& text);

    TlfcPictureValidator* picture_ = nullptr;
};
