/*
 * Paints the flat caption buttons. The constructor fixes each one at 18 x 18 with a pointing
 * cursor and no keyboard focus, and each setter stores its value and repaints at once. paintEvent
 * picks the drawing by symbol: the about button centres its glyph, maximise draws one framed
 * window (or two overlapping windows while restore is set), and every other symbol is a bold
 * character centred in the button.
 */
#include "controls/TlfcCaptionButton.h"

#include "controls/lfcControls.h"

#include <QPainter>

TlfcCaptionButton::TlfcCaptionButton(Symbol symbol, QWidget* parent)
    : QAbstractButton(parent), symbol_(symbol) {
    setFixedSize(18, 18);
    setCursor(Qt::PointingHandCursor);
    // NoFocus keeps these buttons from ever taking the keyboard focus, so Tab never lands on them.
    setFocusPolicy(Qt::NoFocus);
}

void TlfcCaptionButton::SetColor(const QColor& color) {
    color_ = color;
    update();
}

void TlfcCaptionButton::SetGlyph(const QPixmap& glyph) {
    glyph_ = glyph;
    update();
}

void TlfcCaptionButton::SetRestore(bool restore) {
    restore_ = restore;
    update();
}

void TlfcCaptionButton::paintEvent(QPaintEvent*) {
    QPainter canvas(this);
    canvas.setPen(color_);
    switch (symbol_) {
    case About:
        DrawGlyph(canvas, glyph_, (width() - glyph_.width()) / 2, isEnabled(),
                  (height() - glyph_.height()) / 2);
        break;
    case Maximize:
        if (restore_) {
            canvas.fillRect(6, 3, 9, 2, color_); // the window behind: its title and right edge
            canvas.drawLine(14, 3, 14, 10);
            canvas.drawLine(12, 10, 14, 10);
            // The front window: drawRect with width 8 covers 9 pixels (x 3 to 11), so the 9-wide
            // title bar below matches it.
            canvas.drawRect(3, 7, 8, 7);
            canvas.fillRect(3, 7, 9, 2, color_);
        } else {
            canvas.drawRect(4, 4, 10, 9);
            // drawRect(4, 4, 10, 9) covers x 4 to 14, which is why the title bar fill is 11 pixels
            // wide.
            canvas.fillRect(4, 4, 11, 2, color_);
        }
        break;
    default: {
        QFont bold = font();
        bold.setBold(true);
        canvas.setFont(bold);
        // Help and any symbol without its own case fall through to "?".
        const QString text = symbol_ == Close      ? QStringLiteral("X")
                             : symbol_ == Minimize ? QStringLiteral("_")
                                                   : QStringLiteral("?");
        canvas.drawText(rect(), Qt::AlignCenter, text);
    }
    }
}
