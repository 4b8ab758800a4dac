#pragma once
#include "controls/TlfcEdit.h"

class QFrame;
class QKeyEvent;

// A one-line edit with a flat drop-down arrow in its right 17 pixels and a pop-up window under it: the
// arrow, Alt+Down and F4 open and close the pop-up. The base of the lookup combo and the date picker;
// they fill the pop-up. Keys pressed in the open pop-up (the pop-up itself or a widget handed to ForwardKeys)
// follow the drop-down key rule (TlfcDropDownKeys.h): Enter and Tab take the marked item through PopupTake,
// Tab then reaches the edit (through its event filters, so a grid's cell editor sees it), Esc brings back
// the text the edit had when the pop-up opened through PopupRestore; other keys go to PopupKey first and,
// when it does not use them, to the edit. The pop-up opens below the edit, or above it when only there it
// fits on the screen, at least as wide as the edit and never wider than the screen.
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
    // A key pressed in the open pop-up that the drop-down rule leaves to the control: true when the pop-up
    // used it.
    virtual bool PopupKey(QKeyEvent*) { return false; }
    // Takes the pop-up's marked item (Enter, Tab); the pop-up closes afterwards if it has not already.
    virtual void PopupTake() {}
    // Brings back what the edit held when the pop-up opened (Esc); the pop-up has closed.
    virtual void PopupRestore(const QString& before) { setText(before); }
    void ForwardKeys(QWidget* widget);
    QRect ButtonArea() const;
    // Where a pop-up of this size opens on the edit's screen.
    QRect PopupPlace(QSize size) const;
    // True when the pop-up may open (a bound control whose cursor cannot be edited keeps it closed).
    virtual bool CanDropDown() const { return isEnabled() && !isReadOnly(); }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool PopupKeyPress(QKeyEvent* key);

    QFrame* popup_ = nullptr;
    QString beforePopup_; // the text when the pop-up opened
};
