/*
 * Provides the controls' drawing helpers and colour routines. DrawBorders, DrawArrow and DrawGlyph
 * paint through a caller's QPainter, mostly as one-pixel fills. The colour record in force lives
 * in a function-local static. SetCurrentColors replaces it and pushes it through every top-level
 * window's object tree with ApplyColors, which sets only the colour properties an object declares.
 * ApplyPopupColors instead sets fixed values by class name on one form.
 */
#include "controls/lfcControls.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <utility>
#include <vector>

void DrawBorders(QPainter& canvas, const QRect& rect, TlfcBorders sides, const QColor& color, int width) {
    const int left = rect.left(), top = rect.top();
    const int right = rect.left() + rect.width(), bottom = rect.top() + rect.height(); // exclusive
    // Pass k draws one line per chosen side, k pixels further in. For a 10×10 rect at 0,0 with
    // width 1: left is column 0 over rows 0..8, and bottom is row 9 over columns 0..9.
    for (int k = 0; k < width; ++k) {
        if (sides & TlfcBorder::bLeft) canvas.fillRect(left + k, top, 1, bottom - 1 - top, color);
        if (sides & TlfcBorder::bRight) canvas.fillRect(right - 1 - k, top, 1, bottom - 1 - top, color);
        if (sides & TlfcBorder::bTop) canvas.fillRect(left, top + k, right - 1 - left, 1, color);
        if (sides & TlfcBorder::bBottom) canvas.fillRect(left, bottom - 1 - k, right - left, 1, color);
    }
}

void DrawWindowBorders(QWidget* window, const QRect& rect, TlfcBorders sides, const QColor& color,
                       int width) {
    QPainter canvas(window);
    DrawBorders(canvas, rect, sides, color, width);
}

QRect GetWindowArea(const QWidget* window) {
    return QRect(QPoint(0, 0), window->size());
}

QRect GetWindowInnerArea(const QWidget* window) {
    return GetWindowArea(window).adjusted(2, 2, -2, -2);
}

void DrawGlyph(QPainter& canvas, const QPixmap& glyph, int x, bool enabled, int y) {
    if (glyph.isNull()) return;
    // ARGB32 lets the colour key and the highlight blend be written per pixel.
    QImage image = glyph.toImage().convertToFormat(QImage::Format_ARGB32);
    if (!glyph.hasAlphaChannel()) {
        // The key is the bottom-left pixel's RGB without alpha; every pixel of that RGB becomes
        // fully transparent.
        const QRgb key = image.pixel(0, image.height() - 1) & RGB_MASK;
        for (int row = 0; row < image.height(); ++row) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
            for (int col = 0; col < image.width(); ++col)
                if ((line[col] & RGB_MASK) == key) line[col] = 0;
        }
    }
    if (!enabled) {
        QPainter blend(&image);
        // SourceAtop tints only pixels that are already visible, at half opacity, so keyed
        // transparency stays.
        blend.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        blend.setOpacity(0.5);
        blend.fillRect(image.rect(), QApplication::palette().color(QPalette::Highlight));
    }
    canvas.drawImage(x, y, image);
}

void DrawArrow(QPainter& canvas, int x, int y, bool enabled, const TlfcColors& colors, TlfcArrows direction,
               int size) {
    if (direction == TlfcArrows::aNone || size <= 0) return;
    const QColor color = ToQColor(enabled ? colors.ColorArrow : colors.ColorBorder);
    const int last = size - 1, mid = size / 2;
    // One line across the arrow per step from its base (0) to its tip (last), narrowing towards the tip.
    for (int r = 0; r < size; ++r) {
        // With size 7 (last 6, mid 3) the rows are 7, 7, 5, 5, 3, 3, 1 pixels wide from base to
        // tip. The last > 0 test keeps size 1 from dividing by zero; it draws a single pixel.
        const int inset = last > 0 ? r * mid / last : 0;
        const int from = inset, length = last - 2 * inset + 1;
        if (length <= 0) continue;
        switch (direction) {
        case TlfcArrows::aBottom:
            canvas.fillRect(x + from, y + r, length, 1, color);
            break;
        case TlfcArrows::aTop:
            // Rows are flipped so the base is at the bottom and the tip at the top.
            canvas.fillRect(x + from, y + last - r, length, 1, color);
            break;
        case TlfcArrows::aRight:
            canvas.fillRect(x + r, y + from, 1, length, color);
            break;
        case TlfcArrows::aLeft:
            canvas.fillRect(x + last - r, y + from, 1, length, color);
            break;
        case TlfcArrows::aNone:
            return;
        }
    }
}

QString LiteralCaption(const QString& text) {
    QString caption = text;
    // For example 'A&B' becomes 'A&&B'.
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

namespace {
TlfcColors& colorsInForce() {
    // Created on first use and shared by every caller for the life of the process.
    static TlfcColors colors;
    return colors;
}
} // namespace

const TlfcColors& CurrentColors() {
    return colorsInForce();
}

void SetColorByIndex(TlfcColors& colors, int index, ColorValue color) {
    colors.setColorAt(index, color);
}

void ApplyColors(QObject* component, const TlfcColors& colors) {
    const QMetaObject* meta = component->metaObject();
    // Objects without the property are skipped, because QObject::setProperty would otherwise add a
    // dynamic property.
    for (int i = 0; i < TlfcColors::kCount; ++i)
        if (meta->indexOfProperty(TlfcColorSlots[i].property) >= 0)
            component->setProperty(TlfcColorSlots[i].property, QVariant::fromValue(colors.colorAt(i)));
    // Recursion covers every child QObject, not only widgets.
    for (QObject* child : component->children())
        ApplyColors(child, colors);
}

void SetCurrentColors(const TlfcColors& colors) {
    colorsInForce() = colors;
    // Only the windows that exist now are walked; this call does not touch windows created later.
    for (QWidget* window : QApplication::topLevelWidgets())
        ApplyColors(window, colors);
}

void ApplyPopupColors(QWidget* form) {
    constexpr ColorValue white = 16777215, navy = 8388608, light = 15127230;
    using Colors = std::vector<std::pair<int, ColorValue>>; // index: colour
    // Pairs are a slot index in TlfcColorSlots and a colour; all five data-control classes share
    // this set.
    const Colors dataControl{{0, white}, {1, navy}, {2, light}, {3, white}};
    const std::vector<std::pair<const char*, Colors>> rules{
        {"TlfcFormPanel", {{0, white}}},
        {"TlfcButton", {{0, white}, {1, navy}, {2, light}, {4, light}}},
        {"TlfcProgressBar", {{0, white}, {1, navy}, {2, light}}},
        {"TlfcLabel", {{0, white}, {1, navy}}},
        {"TlfcwwDBEdit", dataControl},
        {"TlfcwwDBLookupCombo", dataControl},
        {"TlfcwwDBGrid", dataControl},
        {"TlfcwwDBSpinEdit", dataControl},
        {"TlfcwwDBComboBox", dataControl},
        {"TlfcPanel", {{0, white}, {1, navy}}},
    };
    // inherits also matches subclasses, so every rule whose class an object derives from applies
    // in list order, and a later rule overwrites the same index.
    for (QObject* component : form->findChildren<QObject*>())
        for (const auto& [kind, colors] : rules)
            if (component->inherits(kind))
                for (const auto& [index, color] : colors)
                    component->setProperty(TlfcColorSlots[index].property, QVariant::fromValue(color));
}
