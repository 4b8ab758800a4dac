/*
 * Draws a bordered bar of square segments whose count follows the position against max and min.
 * Each setter repaints only when its value actually changes.
 */
#include "controls/TlfcProgressBar.h"

#include "controls/lfcControls.h"

#include <QPainter>
#include <cmath>

TlfcProgressBar::TlfcProgressBar(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(sizeHint());
}

void TlfcProgressBar::Store(int& field, int value) {
    if (field == value) return;
    field = value;
    // repaint, not update, so the new value shows at once, before the caller goes on.
    repaint();
}

void TlfcProgressBar::SetMin(int value) {
    Store(min_, value);
}
void TlfcProgressBar::SetMax(int value) {
    Store(max_, value);
}
void TlfcProgressBar::SetPosition(int value) {
    Store(position_, value);
}

int TlfcProgressBar::SegmentCount() const {
    const int pitch = height() - 4; // a segment and its gap
    if (position_ <= min_ || max_ <= min_ || pitch <= 0) return 0;
    const double covered =
        std::nearbyint(double(position_) * width() / (double(max_) - min_)); // halves to even
    return int(covered) / pitch + 1;
}

void TlfcProgressBar::paintEvent(QPaintEvent*) {
    QPainter canvas(this);
    canvas.fillRect(rect(), ToQColor(Colors().ColorBackground));
    DrawBorders(canvas, rect(), AllBorders, ToQColor(Colors().ColorBorder), 2);
    const int w = width(), h = height(), pitch = h - 4;
    const QColor segment = ToQColor(Colors().ColorFocused);
    for (int i = 0; i < SegmentCount(); ++i) {
        const int left = i * pitch + 3, right = std::min(i * pitch + h - 3, w - 3);
        // The count can exceed what fits. The last segment is cut at w - 3, and any left starting
        // past that end the loop.
        if (left >= right) break; // past the right edge
        canvas.fillRect(left, 3, right - left, h - 6, segment);
    }
}

void TlfcProgressBar::ColorChanged(int) {
    update();
}
