#pragma once
#include "controls/TlfcComponent.h"
#include "controls/TlfcInputLook.h"

#include <QComboBox>

// A drop-down list drawn flat: the input controls' border and fill colours (TlfcInputLook), the current
// text and a down arrow. While its list is open and it has neither focus nor the mouse, it keeps its fill.
// Its open list follows the drop-down key rule (TlfcDropDownKeys.h): Enter and Tab take the marked item (as a
// pick, `activated`), Tab then moves on as from the closed box, Esc leaves the current item as it was, and
// typed keys search the list.
class TlfcComboBox : public QComboBox, public TlfcComponent {
    Q_OBJECT
    Q_PROPERTY(quint32 ColorBackground READ ColorBackground WRITE SetColorBackground)
    Q_PROPERTY(quint32 ColorBorder READ ColorBorder WRITE SetColorBorder)
    Q_PROPERTY(quint32 ColorFocused READ ColorFocused WRITE SetColorFocused)
    Q_PROPERTY(quint32 ColorSelected READ ColorSelected WRITE SetColorSelected)
    Q_PROPERTY(quint32 ColorHighlight READ ColorHighlight WRITE SetColorHighlight)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)

public:
    explicit TlfcComboBox(QWidget* parent = nullptr);

    const TlfcInputLook& Look() const { return look_; }
    // Where the current text is drawn (left of the arrow); a longer text is cut short with an ellipsis.
    QRect TextRect() const;
    void showPopup() override;
    void hidePopup() override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void ColorChanged(int index) override;

private:
    void TakeMarked();

    TlfcInputLook look_{this};
    bool forwarding_ = false; // a key of the list's window is on its way to the view
};
