#pragma once
#include "services/TlfcColors.h"

class QEvent;
class QWidget;

// The look the themed input controls share: a 2-pixel border in ColorBorder over the whole control and a
// fill colour by state, ColorSelected with keyboard focus, else ColorFocused under the mouse, else
// ColorBackground. The control passes each event here after handling it; the fill goes into the
// control's palette with a text colour that reads on it, the items' highlight in ColorHighlight.
class TlfcInputLook {
public:
    explicit TlfcInputLook(QWidget* control) : control_(control) {}

    static ColorValue FillColor(const TlfcColors& colors, bool focused, bool hovered);

    // Follows the mouse and the focus; after a paint, draws the border over the control.
    void AfterEvent(QEvent* event, const TlfcColors& colors);
    // Re-evaluates the fill and puts it into the palette.
    void Refresh(const TlfcColors& colors);

    bool Hovered() const { return hovered_; }
    ColorValue Fill() const { return fill_; }
    // While held (a combo box's open list), an idle control keeps its fill.
    void SetHeld(bool held) { held_ = held; }

private:
    QWidget* control_;
    bool hovered_ = false;
    bool held_ = false;
    bool applied_ = false;
    ColorValue fill_ = 0;
    ColorValue highlight_ = 0;
};
