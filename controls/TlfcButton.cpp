/*
 * A painted push button whose clicks come from a left-button release inside it, from its Alt
 * shortcut, or from keys that reach its window; each goes through Click, which updates the down
 * state and then Act. Act either emits OnClick or closes the enclosing QDialog with the button's
 * modal result. The first button built installs one application-wide filter, so Return, Escape and
 * plain accelerator letters that no control used press a matching button. Painting derives every
 * colour from hover, down, focus, enabled state and the default flag, so each of these changes
 * calls update.
 */
#include "controls/TlfcButton.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPainter>
#include <functional>

namespace {

// Keys that no control of a window used reach the window last; there they press the window's buttons.
class DialogKeyFilter : public QObject {
public:
    using QObject::QObject;
    // Only key presses aimed at a top-level window are handled, so keys that a control inside the
    // window receives pass through untouched; returning true swallows the key once a button was
    // clicked.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        return widget->isWindow() && TlfcButton::DialogKey(widget, static_cast<QKeyEvent*>(event));
    }
};

void installDialogKeys() {
    // The filter is parented to qApp, so one instance serves every window for the application's
    // lifetime.
    static bool installed = false;
    if (installed) return;
    installed = true;
    qApp->installEventFilter(new DialogKeyFilter(qApp));
}

} // namespace

TlfcButton::TlfcButton(QWidget* parent) : QWidget(parent) {
    installDialogKeys();
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    resize(sizeHint());
    // IsActiveDefault depends on which widget has focus in this window, so any focus move into,
    // out of or within the window can change the default mark and needs a repaint.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if ((old && old->window() == window()) || (now && now->window() == window())) update();
    });
}

void TlfcButton::SetCaption(const QString& caption) {
    caption_ = caption;
    // The previous Alt shortcut is released first, or the old letter would keep clicking; a
    // caption with no mnemonic such as "Close" gives an empty sequence and stores id 0.
    if (shortcutId_) releaseShortcut(shortcutId_);
    const QKeySequence altLetter = QKeySequence::mnemonic(caption);
    shortcutId_ = altLetter.isEmpty() ? 0 : grabShortcut(altLetter);
    update();
}

void TlfcButton::SetBorders(bool borders) {
    borders_ = borders;
    update();
}

void TlfcButton::SetAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

void TlfcButton::SetArrow(TlfcArrows arrow) {
    arrow_ = arrow;
    update();
}

void TlfcButton::SetGlyph(const QPixmap& glyph) {
    glyph_ = glyph;
    update();
}

void TlfcButton::SetLayout(TlfcButtonLayout layout) {
    layout_ = layout;
    update();
}

void TlfcButton::SetDown(bool down) {
    // Goes through Click, so group siblings are released and Act runs just as for a user click.
    if (down != down_) Click();
}

void TlfcButton::SetDefault(bool isDefault) {
    default_ = isDefault;
    // Every button in the window is repainted, because the default mark can move between buttons
    // when this flag changes.
    for (TlfcButton* button : window()->findChildren<TlfcButton*>())
        button->update();
    update();
}

// The focused button is always the active default; while another button has focus this one is not;
// with focus on any other widget or none, the default_ flag decides.
bool TlfcButton::IsActiveDefault() const {
    const QWidget* focus = window()->focusWidget();
    if (focus == this) return true;
    return qobject_cast<const TlfcButton*>(focus) ? false : default_;
}

QChar TlfcButton::Accelerator() const {
    // For "Save &As" this returns 'A'; "R&&D" skips the pair and returns a null QChar; a trailing
    // "&" is never read, as i + 1 must stay inside the caption.
    for (qsizetype i = 0; i + 1 < caption_.size(); ++i)
        if (caption_[i] == u'&') {
            if (caption_[i + 1] != u'&') return caption_[i + 1].toUpper();
            ++i; // "&&" is a literal "&"
        }
    return {};
}

void TlfcButton::Click() {
    // A down button goes up only when allowAllUp_ is set; otherwise the click does nothing, not
    // even Act.
    if (down_) {
        if (!allowAllUp_) return;
        down_ = false;
    } else if (groupIndex_ != 0) {
        down_ = true;
        if (parentWidget())
            for (TlfcButton* sibling : parentWidget()->findChildren<TlfcButton*>(Qt::FindDirectChildrenOnly))
                if (sibling != this && sibling->groupIndex_ == groupIndex_ && sibling->down_) {
                    sibling->down_ = false;
                    sibling->update();
                }
    }
    update();
    Act();
}

void TlfcButton::Act() {
    // With a modal result but a window that is not a QDialog, nothing happens.
    if (modalResult_ == mrNone) {
        emit OnClick();
    } else if (auto* dialog = qobject_cast<QDialog*>(window())) {
        dialog->done(modalResult_);
    }
}

bool TlfcButton::DialogKey(QWidget* window, QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool alt = modifiers & Qt::AltModifier;
    std::function<bool(const TlfcButton*)> matches;
    // Shift is allowed for letters, but Ctrl, Meta or Alt is not; the first button in findChildren
    // order that can take focus and matches is clicked, and only that one.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !alt) {
        matches = [](const TlfcButton* b) { return b->IsActiveDefault(); };
    } else if (event->key() == Qt::Key_Escape && !alt) {
        matches = [](const TlfcButton* b) { return b->Cancel(); };
    } else if (!(modifiers & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier)) &&
               !event->text().isEmpty() && event->text()[0].isLetterOrNumber()) {
        const QChar letter = event->text()[0].toUpper();
        matches = [letter](const TlfcButton* b) { return b->Accelerator() == letter; };
    } else {
        return false;
    }
    for (TlfcButton* button : window->findChildren<TlfcButton*>())
        if (button->CanFocus() && matches(button)) {
            button->Click();
            return true;
        }
    return false;
}

QColor TlfcButton::FillColor() const {
    // The focused colour shows while the mouse is over an enabled button or while the button is
    // down.
    return ToQColor((hovered_ && isEnabled()) || down_ ? Colors().ColorFocused : Colors().ColorBackground);
}

QColor TlfcButton::CaptionColor() const {
    const QColor fill = FillColor();
    // An explicitly set ButtonText colour wins over the contrast colour; disabled text is faded
    // toward the fill but kept above the contrast floor.
    const QColor text = palette().isBrushSet(QPalette::Active, QPalette::ButtonText)
                            ? palette().color(QPalette::Active, QPalette::ButtonText)
                            : ContrastText(fill);
    return isEnabled() ? text : FadedOn(text, fill, TextContrastFloor(CurrentColors()));
}

QColor TlfcButton::BorderColor() const {
    const QColor border = ToQColor(Colors().ColorBorder);
    return isEnabled() ? border : FadedOn(border, FillColor(), kMarkContrast);
}

QColor TlfcButton::FocusFrameColor() const {
    return ReadableOn(ToQColor(Colors().ColorHighlight), FillColor(), kMarkContrast);
}

bool TlfcButton::event(QEvent* event) {
    if (event->type() != QEvent::Shortcut) return QWidget::event(event);
    // Shortcut events come from the sequence grabbed in SetCaption.
    if (CanFocus()) Click(); // Alt and the accelerator letter
    return true;
}

void TlfcButton::paintEvent(QPaintEvent*) {
    QPainter canvas(this);
    QRect area = rect();
    if (borders_) {
        DrawBorders(canvas, area, AllBorders, BorderColor(), 2);
        area.adjust(2, 2, -2, -2);
    }
    const QColor fill = FillColor();
    const bool marked = isEnabled() && (hasFocus() || IsActiveDefault());
    // The inner two-pixel ring is always drawn, in the fill colour when unmarked, so the caption
    // area keeps its size whether or not the focus frame shows.
    DrawBorders(canvas, area, AllBorders, marked ? FocusFrameColor() : fill, 2);
    area.adjust(2, 2, -2, -2);
    canvas.fillRect(area, fill);

    // the arrow goes with the caption: readable on the fill, faded with it when disabled
    const QColor caption = CaptionColor();
    TlfcColors arrowColors = Colors();
    arrowColors.ColorArrow = FromQColor(ReadableOn(ToQColor(Colors().ColorArrow), fill, kMarkContrast));
    arrowColors.ColorBorder = FromQColor(caption);
    QRect text = area;
    const bool left = layout_ == TlfcButtonLayout::blGlyphLeft;
    if (arrow_ != TlfcArrows::aNone) {
        // The arrow is a square two pixels inside the area on each side: a 21-pixel-high area
        // gives side 17 at top + 2.
        const int side = area.height() - 4;
        const int y = area.top() + (area.height() - side) / 2;
        if (caption_.isEmpty()) {
            DrawArrow(canvas, area.left() + (area.width() - side) / 2, y, isEnabled(), arrowColors, arrow_,
                      side);
        } else if (left) {
            DrawArrow(canvas, area.left() + 2, y, isEnabled(), arrowColors, arrow_, side);
            text.setLeft(text.left() + side + 4);
        } else {
            DrawArrow(canvas, area.left() + area.width() - side - 4, y, isEnabled(), arrowColors, arrow_,
                      side);
            text.setRight(text.right() - side - 6);
        }
    } else if (!glyph_.isNull()) {
        const int gw = glyph_.width(), y = area.top() + (area.height() - glyph_.height()) / 2;
        if (caption_.isEmpty()) {
            DrawGlyph(canvas, glyph_, area.left() + (area.width() - gw) / 2, isEnabled(), y);
        } else if (left) {
            DrawGlyph(canvas, glyph_, area.left() + 2, isEnabled(), y);
            text.setLeft(text.left() + gw + 4);
        } else {
            DrawGlyph(canvas, glyph_, area.left() + area.width() - gw - 2, isEnabled(), y);
            text.setRight(text.right() - gw - 4);
        }
    }
    if (caption_.isEmpty()) return;

    text.adjust(1, 1, -1, -1);
    canvas.setFont(font());
    canvas.setPen(caption);
    const int flags = Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
    // A caption such as "Open [Ctrl+O]" is split at its first '[': the two parts go to opposite
    // edges unless the caption is centred.
    const qsizetype split = caption_.indexOf(u'[');
    if (alignment_ & Qt::AlignHCenter) {
        canvas.drawText(text, flags | Qt::AlignHCenter, caption_);
    } else if (split < 0) {
        canvas.drawText(text, flags | (alignment_ & Qt::AlignRight ? Qt::AlignRight : Qt::AlignLeft),
                        caption_);
    } else {
        const bool right = alignment_ & Qt::AlignRight;
        canvas.drawText(text, flags | (right ? Qt::AlignRight : Qt::AlignLeft), caption_.left(split));
        canvas.drawText(text, flags | (right ? Qt::AlignLeft : Qt::AlignRight), caption_.mid(split));
    }
}

void TlfcButton::mousePressEvent(QMouseEvent* event) {
    // A press only records the left button; the click waits for the release.
    if (event->button() != Qt::LeftButton) return;
    pressed_ = true;
    if (focusPolicy() & Qt::ClickFocus) setFocus(Qt::MouseFocusReason);
}

void TlfcButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    // Releasing outside the button clears the press without clicking.
    if (rect().contains(event->position().toPoint())) Click();
}

void TlfcButton::enterEvent(QEnterEvent*) {
    hovered_ = true;
    update();
}

void TlfcButton::leaveEvent(QEvent*) {
    hovered_ = false;
    update();
}

void TlfcButton::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void TlfcButton::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void TlfcButton::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Colours depend on the enabled state and the text on the font, so both changes repaint.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange) update();
}

void TlfcButton::ColorChanged(int) {
    update();
}
