/*
 * Sets up a bold plain-text label that paints its own background; the constructor applies the
 * colours through ColorChanged, which runs again on each colour change.
 */
#include "controls/TlfcLabel.h"

TlfcLabel::TlfcLabel(QWidget* parent) : TlfcLabel(QString(), parent) {}

TlfcLabel::TlfcLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // Without auto fill the Window colour would not be painted.
    setAutoFillBackground(true);
    // Plain text shows markup in captions as written.
    setTextFormat(Qt::PlainText);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    ColorChanged(0);
}

void TlfcLabel::ColorChanged(int) {
    QPalette colors = palette();
    colors.setColor(QPalette::Window, ToQColor(Colors().ColorBackground));
    colors.setColor(QPalette::WindowText, ToQColor(Colors().ColorBorder));
    setPalette(colors);
}
