/*
 * Keeps a control's fill in step with its state: Enter and Leave set the hover flag, focus changes
 * and colour changes call Refresh, and each paint ends with the border drawn over the control.
 * Refresh rewrites the palette only when the fill or the highlight changed; otherwise it only
 * repaints.
 */
#include "controls/TlfcInputLook.h"

#include "controls/lfcControls.h"

#include <QEvent>
#include <QWidget>

ColorValue TlfcInputLook::FillColor(const TlfcColors& colors, bool focused, bool hovered) {
    // Focus wins over hover: a focused control under the mouse gets ColorSelected.
    return focused ? colors.ColorSelected : hovered ? colors.ColorFocused : colors.ColorBackground;
}

void TlfcInputLook::AfterEvent(QEvent* event, const TlfcColors& colors) {
    switch (event->type()) {
    case QEvent::Enter:
        hovered_ = true;
        Refresh(colors);
        break;
    case QEvent::Leave:
        hovered_ = false;
        Refresh(colors);
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        Refresh(colors);
        break;
    case QEvent::Paint:
        DrawWindowBorders(control_, GetWindowArea(control_), AllBorders, ToQColor(colors.ColorBorder), 2);
        break;
    default:
        break;
    }
}

void TlfcInputLook::Refresh(const TlfcColors& colors) {
    const bool focused = control_->hasFocus();
    // While held, a control neither focused nor hovered keeps its last fill; applied_ makes sure
    // the first call always sets one.
    if (held_ && !focused && !hovered_ && applied_) return;
    const ColorValue fill = FillColor(colors, focused, hovered_);
    if (applied_ && fill == fill_ && colors.ColorHighlight == highlight_) {
        control_->update();
        return;
    }
    applied_ = true;
    fill_ = fill;
    highlight_ = colors.ColorHighlight;
    const QColor back = ToQColor(fill), text = ContrastText(back), mark = ToQColor(highlight_);
    QPalette palette = control_->palette();
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::Button})
        palette.setColor(role, back);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(role, text);
    palette.setColor(QPalette::Highlight, mark);
    palette.setColor(QPalette::HighlightedText, ContrastText(mark));
    control_->setPalette(palette);
    control_->update();
}
