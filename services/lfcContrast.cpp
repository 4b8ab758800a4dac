/*
 * Measures and adjusts text colours by WCAG 2 relative luminance and contrast ratio. ContrastText
 * picks black or white. ReadableOn and FadedOn binary-search the mix parameter between two
 * colours, one moving towards black or white until the minimum is reached and the other towards
 * the fill while the contrast stays above a target. TextContrastFloor chooses between 7 and 4.5
 * from the record's label contrast.
 */
#include "services/lfcContrast.h"

#include <algorithm>
#include <cmath>

namespace {

// Divisor of the enabled text's contrast that FadedOn aims for.
constexpr double kFade = 2.5;

double linear(int channel) {
    const double c = channel / 255.0;
    // Piecewise sRGB-to-linear conversion: a straight line below 0.04045 and a 2.4 power curve
    // above it.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

QColor mix(const QColor& from, const QColor& to, double t) {
    // Each channel is rounded separately; for example, halfway between 0 and 255 gives 127.5,
    // which rounds to 128.
    auto channel = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
}

// The least t in [0, 1] at which mix(from, to, t) keeps `ok`, when mix(from, to, 1) does.
template <typename Ok> double leastMix(const QColor& from, const QColor& to, Ok ok) {
    double lo = 0, hi = 1;
    // Twenty-four halvings narrow the interval to about 6e-8, far below one channel step.
    // Returning hi gives a t whose mix still satisfies ok.
    for (int i = 0; i < 24; ++i) {
        const double mid = (lo + hi) / 2;
        (ok(mix(from, to, mid)) ? hi : lo) = mid;
    }
    return hi;
}

} // namespace

double RelativeLuminance(const QColor& color) {
    const QColor c = color.toRgb();
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ContrastText(const QColor& fill) {
    const QColor white(Qt::white), black(Qt::black);
    return ContrastRatio(white, fill) >= ContrastRatio(black, fill) ? white : black;
}

QColor ReadableOn(const QColor& wanted, const QColor& fill, double minimum) {
    if (ContrastRatio(wanted, fill) >= minimum) return wanted;
    auto reaches = [&](const QColor& c) { return ContrastRatio(c, fill) >= minimum; };
    QColor best;
    // least starts at 2, above any t in [0, 1], so the first end that can reach the minimum always
    // wins. A later end wins only with a strictly smaller t, so on a tie black is kept.
    double least = 2;
    for (const QColor end : {QColor(Qt::black), QColor(Qt::white)}) {
        if (!reaches(end)) continue;
        const double t = leastMix(wanted, end, reaches);
        if (t < least) {
            least = t;
            best = mix(wanted, end, t);
        }
    }
    // best stays invalid only when neither black nor white reaches the minimum on this fill.
    return best.isValid() ? best : ContrastText(fill);
}

QColor FadedOn(const QColor& text, const QColor& fill, double minimum) {
    // For example, with minimum 4.5 an enabled contrast of 10 gives a target of max(4.5, 4) = 4.5,
    // while an enabled contrast of 15 gives a target of 6.
    const double target = std::max(minimum, ContrastRatio(text, fill) / kFade);
    if (ContrastRatio(text, fill) <= target) return text;
    // towards the fill the contrast falls steadily: the furthest mix that keeps the target
    auto keeps = [&](const QColor& c) { return ContrastRatio(c, fill) >= target; };
    double lo = 0, hi = 1;
    for (int i = 0; i < 24; ++i) {
        const double mid = (lo + hi) / 2;
        (keeps(mix(text, fill, mid)) ? lo : hi) = mid;
    }
    return mix(text, fill, lo);
}

double TextContrastFloor(const TlfcColors& colors) {
    const double labels = ContrastRatio(ToQColor(colors.ColorBorder), ToQColor(colors.ColorBackground));
    // For example, the default colours are compared here; a record whose border reads at 8:1 on
    // its background sets the floor to 7.
    return labels >= kHighTextContrast ? kHighTextContrast : kTextContrast;
}
