#pragma once
#include "services/TlfcColors.h"

#include <QImage>
#include <QTest>
#include <QWidget>

// Shows the window and waits until it is the active one, so focus and keys reach it offscreen.
inline bool ShowActive(QWidget* window) {
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

inline QImage Picture(QWidget* widget) {
    return widget->grab().toImage();
}

inline bool IsColor(const QImage& image, int x, int y, ColorValue color) {
    return QColor(image.pixel(x, y)) == ToQColor(color);
}

// Runs of pixels of the colour along a row.
inline int CountRuns(const QImage& image, int y, ColorValue color) {
    int runs = 0;
    bool inside = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool hit = IsColor(image, x, y, color);
        if (hit && !inside) ++runs;
        inside = hit;
    }
    return runs;
}
