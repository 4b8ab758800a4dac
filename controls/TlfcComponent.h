#pragma once
#include "services/TlfcColors.h"

// What every themed control carries besides its widget: its own copy of the colour record (taken from the
// record in force when the control is created), the one setter by index that all its colour properties go
// through, and the Tag that numbers its language text. A control publishes the colours it uses as Qt
// properties named after the record's fields (Q_PROPERTY(quint32 ColorBorder READ ColorBorder WRITE
// SetColorBorder)), so ApplyColors reaches them by name.
class TlfcComponent {
public:
    virtual ~TlfcComponent() = default;

    const TlfcColors& Colors() const { return colors_; }
    // Stores the colour of the index (0-17; others change nothing) and lets the control follow it.
    void SetColor(int index, ColorValue color);

    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

#define TLFC_COLOR_ACCESSORS(name, index)                                                                    \
    ColorValue name() const {                                                                                \
        return colors_.colorAt(index);                                                                       \
    }                                                                                                        \
    void Set##name(ColorValue color) {                                                                       \
        SetColor(index, color);                                                                              \
    }
    TLFC_COLOR_ACCESSORS(ColorBackground, 0)
    TLFC_COLOR_ACCESSORS(ColorBorder, 1)
    TLFC_COLOR_ACCESSORS(ColorFocused, 2)
    TLFC_COLOR_ACCESSORS(ColorSelected, 3)
    TLFC_COLOR_ACCESSORS(ColorHighlight, 4)
    TLFC_COLOR_ACCESSORS(ColorArrow, 5)
    TLFC_COLOR_ACCESSORS(ColorFrame, 6)
    TLFC_COLOR_ACCESSORS(ColorCaption, 7)
    TLFC_COLOR_ACCESSORS(ColorCaptionActivate, 8)
    TLFC_COLOR_ACCESSORS(ColorCaptionDeactivate, 9)
    TLFC_COLOR_ACCESSORS(ColorCaptionCloseActivate, 10)
    TLFC_COLOR_ACCESSORS(ColorCaptionCloseDeactivate, 11)
    TLFC_COLOR_ACCESSORS(ColorCaptionHelpActivate, 12)
    TLFC_COLOR_ACCESSORS(ColorCaptionHelpDeactivate, 13)
    TLFC_COLOR_ACCESSORS(ColorCaptionMinimizeActivate, 14)
    TLFC_COLOR_ACCESSORS(ColorCaptionMinimizeDeactivate, 15)
    TLFC_COLOR_ACCESSORS(ColorCaptionStateActivate, 16)
    TLFC_COLOR_ACCESSORS(ColorCaptionStateDeactivate, 17)
#undef TLFC_COLOR_ACCESSORS

protected:
    TlfcComponent();
    // Called after a colour was stored: the control repaints or re-evaluates its look.
    virtual void ColorChanged(int index) = 0;

private:
    TlfcColors colors_;
    int tag_ = 0;
};
