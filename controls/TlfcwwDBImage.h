#pragma once
#include "controls/TlfcDataControl.h"

#include <QLabel>

// Shows the picture stored in a field of the current row, scaled to fit and centred; empty when the field
// is empty or holds no readable picture. Read-only: the screen writes the field.
class TlfcwwDBImage : public QLabel, public TlfcDataControl {
    Q_OBJECT
    Q_CLASSINFO("TextSlots", "Hint")
public:
    explicit TlfcwwDBImage(QWidget* parent = nullptr);
    bool HasPicture() const { return !picture_.isNull(); }

protected:
    void FieldChanged() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    QPixmap picture_;
};
