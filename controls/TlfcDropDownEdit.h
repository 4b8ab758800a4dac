#pragma once
#include "controls/TlfcEdit.h"

class QFrame;
class QKeyEvent;

// A one-line edit with a flat drop-down arrow in its right 17 pixels and a pop-up window under it: the
// arrow, Alt+Down and F4 open and close the pop-up. The base of the lookup combo and the date picker;
// they fill the pop-up. Keys pressed in a pop-up widget handed to ForwardKeys go to PopupKey first and, when
// it does not use them, to the edit (through its event filters, so a grid's cell editor sees Tab).
class TlfcDropDownEdit : public TlfcEdit {
    Q_OBJECT

public:
    static constexpr int kButtonWidth = 17;

    explicit TlfcDropDownEdit(QWidget* parent = nullptr);

    bool PopupVisible() const;
    void ShowPopup();
    void HidePopup();
    // The pop-up window (a child window of the edit), created on first use.
    QFrame* Popup();

protected:
    // Fills the pop-up and sets its size before it shows; false keeps it closed.
    virtual bool PreparePopup() = 0;
    virtual void PopupShown() {}
    virtual void PopupHidden() {}
    // A key pressed in a forwarded pop-up widget: true when the pop-up used it.
    virtual bool PopupKey(QKeyEvent*) { return false; }
    void ForwardKeys(QWidget* widget);
    QRect ButtonArea() const;
    // True when the pop-up may open (a bound control whose cursor cannot be edited keeps it closed).
    virtual bool CanDropDown() const { return isEnabled() && !isReadOnly(); }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QFrame* popup_ = nullptr;
};
