#pragma once
#include <QSizeF>
#include <QString>

#include <algorithm>
#include <climits>
#include <cmath>

namespace report {

// The rules of the page set's current page and zoom, free of widgets so tests take them as tables.
inline constexpr int kMinZoom = 10;
inline constexpr int kMaxZoom = 500;

inline int ClampZoom(int percent) { return std::clamp(percent, kMinZoom, kMaxZoom); }
inline int ClampPage(int page, int pageCount) { return std::clamp(page, 1, std::max(1, pageCount)); }

// The zoom that shows the whole page: the smaller of the height and width ratios, rounded, minus 2.
// Sizes in the same unit, the page at 100 %.
inline int FitPageZoom(const QSizeF& view, const QSizeF& page) {
    if (page.width() <= 0 || page.height() <= 0) return 100;
    const double z = std::min(view.height() * 100.0 / page.height(), view.width() * 100.0 / page.width());
    return ClampZoom(int(std::lround(z)) - 2);
}

// The zoom that fills the view's width: rounded, minus 3.
inline int FitWidthZoom(const QSizeF& view, const QSizeF& page) {
    if (page.width() <= 0) return 100;
    return ClampZoom(int(std::lround(view.width() * 100.0 / page.width())) - 3);
}

// A number typed into an edit (digits only, at most three); nullopt-like -1 when it holds none.
inline int TypedNumber(const QString& text) {
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok ? v : -1;
}

} // namespace report
