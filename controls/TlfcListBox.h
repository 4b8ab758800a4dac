/*
 * Declares the themed list box with its input colours and tag as Qt properties; it owns the input
 * look that sets its fill and draws its border.
 */
#pragma once
#include "controls/TlfcComponent.h"
#include "controls/TlfcInputLook.h"

#include <QListWidget>

// A list box with the input controls' border and fill colours (TlfcInputLook).
class TlfcListBox : public QListWidget, public TlfcComponent {
    Q_OBJECT
    Q_PROPERTY(quint32 ColorBackground READ ColorBackground WRITE SetColorBackground)
    Q_PROPERTY(quint32 ColorBorder READ ColorBorder WRITE SetColorBorder)
    Q_PROPERTY(quint32 ColorFocused READ ColorFocused WRITE SetColorFocused)
    Q_PROPERTY(quint32 ColorSelected READ ColorSelected WRITE SetColorSelected)
    Q_PROPERTY(quint32 ColorHighlight READ ColorHighlight WRITE SetColorHighlight)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)

public:
    explicit TlfcListBox(QWidget* parent = nullptr);

    // Read-only view of the look, for the hover state and the current fill.
    const TlfcInputLook& Look() const { return look_; }

protected:
    bool event(QEvent* event) override;
    void ColorChanged(int index) override;

private:
    // The look only keeps the pointer, so it may be built before the list widget is fully set up.
    TlfcInputLook look_{this};
};
