/*
 * Builds the totals bar as rows of three values, each with a caption, a bold right-aligned value
 * and a unit. Each AddLine call appends one row to the vertical layout and adds its three values
 * to values_, so positions run 0–2 on the first line, 3–5 on the second, and so on. The setters
 * reach values only through those positions and SetValue. SetValue turns an empty text into a dash
 * and repaints through paint. fitHeight resizes the panel whenever a line is added, shown or
 * hidden, and ApplyColours repaints every label from the colour scheme.
 */
#include "screens/osszegzes.h"

#include "controls/TlfcLabel.h"
#include "controls/lfcControls.h"
#include "datastore/kmorak.h"
#include "screens/nyilvantartas_szabalyok.h"
#include "services/nyelv_rutinok.h"
#include "services/szin_rutinok.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>

namespace {
constexpr int kKmOra = 11300, kMagan = 11301, kArany = 11302, kTobbMintAKmOra = 11303;
constexpr int kTankolt = 11620, kElteres = 11621, kElteresFt = 11622, kNormaFelett = 11623;
constexpr int kLineHeight = 22;
const QString kNone = QStringLiteral("–"); // a value the month does not have: a dash, never a zero
} // namespace

T_osszegzes::T_osszegzes(QWidget* parent, bool standardLine) : TlfcPanel(parent) {
    setObjectName(QStringLiteral("osszegzes"));
    auto* lines = new QVBoxLayout(this);
    lines->setContentsMargins(8, 2, 8, 2);
    lines->setSpacing(0);
    // Without the standard line, position 0 is the first value of whatever line the screen adds
    // first.
    if (standardLine)
        AddLine({"ossz_tavolsag", "ossz_uzemanyag", "ossz_koltseg"}, {40011, 40012, 40013}, {"km", "l", "Ft"},
                80);
    // With no line yet, the panel still takes one line's height: 4 + 22 = 26 pixels.
    fitHeight();
}

int T_osszegzes::AddLine(const std::array<const char*, 3>& names, const std::array<int, 3>& tags,
                         const std::array<const char*, 3>& units, int valueWidth) {
    // The new line's first position is the number of values already stored. With one line present,
    // first is 3, so the row is named with suffix 3 / 3 + 1 = 2.
    const int first = int(values_.size());
    auto* line = new QWidget(this);
    line->setObjectName(QStringLiteral("osszegzes_sor%1").arg(first / 3 + 1));
    line->setFixedHeight(kLineHeight);
    auto* bar = new QHBoxLayout(line);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(6);
    // layout() is the QVBoxLayout created in the constructor, which is what makes this cast valid.
    static_cast<QVBoxLayout*>(layout())->addWidget(line);
    QFont bold = font();
    bold.setBold(true);
    for (int i = 0; i < 3; ++i) {
        Value v;
        v.caption = new TlfcLabel(line);
        v.caption->setObjectName(QLatin1String(names[i]) + QStringLiteral("_"));
        if (tags[i]) { // a value without a caption of its own belongs to the one before it
            v.caption->SetTag(tags[i]);
            v.caption->setText(GetLanguageText(tags[i]));
        } else {
            // A hidden caption is also left out of the row below, so it takes no space.
            v.caption->hide();
        }
        v.value = new TlfcLabel(QStringLiteral("0"), line);
        v.value->setObjectName(QLatin1String(names[i]));
        v.value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        v.value->setFont(bold);
        v.value->setMinimumWidth(valueWidth);
        v.unit = new TlfcLabel(QLatin1String(units[i]), line);
        v.unit->setObjectName(QLatin1String(names[i]) + QStringLiteral("__"));
        v.unit->setFont(bold);
        v.unit->setMinimumWidth(v.unit->fontMetrics().horizontalAdvance(QLatin1String(units[i])));
        // A captioned value gets 16 pixels before it and an uncaptioned one none, so a value like
        // "Ft" sits right after its partner's unit.
        if (i > 0) bar->addSpacing(tags[i] ? 16 : 0);
        if (tags[i]) bar->addWidget(v.caption);
        // Stretch 1 lets the three values share any spare width of the row.
        bar->addWidget(v.value, 1);
        bar->addWidget(v.unit);
        values_.push_back(v);
    }
    fitHeight();
    // The new labels take the scheme colours at once rather than waiting for the next ApplyColours
    // call.
    ApplyColours();
    return first;
}

void T_osszegzes::fitHeight() {
    int lines = 0;
    for (size_t i = 0; i < values_.size(); i += 3)
        if (!values_[i].value->parentWidget()->isHidden()) ++lines;
    setFixedHeight(4 + kLineHeight * std::max(lines, 1));
}

void T_osszegzes::SetLineVisible(int first, bool visible) {
    // Any position of a line reaches the same row widget, but callers pass the first one as
    // returned by AddLine.
    if (first < 0 || first >= int(values_.size())) return;
    values_[size_t(first)].value->parentWidget()->setVisible(visible);
    fitHeight();
}

void T_osszegzes::SetTotals(double distance, double fuel, double cost) {
    SetValue(0, TotalText(distance, false));
    SetValue(1, TotalText(fuel, true));
    SetValue(2, TotalText(cost, false));
}

QString T_osszegzes::Text(int which) const {
    return which >= 0 && which < int(values_.size()) ? values_[size_t(which)].value->text() : QString();
}

bool T_osszegzes::Warning(int which) const {
    return which >= 0 && which < int(values_.size()) && values_[size_t(which)].warning;
}

void T_osszegzes::SetValue(int which, const QString& text, bool warning, const QString& hint) {
    if (which < 0 || which >= int(values_.size())) return;
    Value& v = values_[size_t(which)];
    v.value->setText(text.isEmpty() ? kNone : text);
    // The unit is hidden with the dash, so a missing value never reads as "– km".
    v.unit->setVisible(!text.isEmpty());
    v.warning = warning;
    // The tooltip is cleared whenever the warning goes off, so a stale reason never stays on the
    // value.
    v.value->setToolTip(warning ? hint : QString());
    paint(which);
}

void T_osszegzes::paint(int which) {
    const Value& v = values_[size_t(which)];
    QPalette pal = v.value->palette();
    // The warning colour is the scheme's colour adjusted by ReadableOn against the background,
    // under the current colours' contrast floor.
    const QColor warning = ReadableOn(ToQColor(SchemeColor(QStringLiteral("fejlec_bezar_aktiv"))),
                                      ToQColor(ColorBackground()), TextContrastFloor(CurrentColors()));
    pal.setColor(QPalette::WindowText, v.warning ? warning : QColor(Qt::white));
    v.value->setPalette(pal);
}

void T_osszegzes::EnableOdometer() {
    // Once more than three values exist, no line is added, so repeated calls keep the odometer
    // values at positions 3–5.
    if (values_.size() > 3) return;
    AddLine({"ossz_kmora", "ossz_magan", "ossz_arany"}, {kKmOra, kMagan, kArany}, {"km", "km", "%"}, 56);
}

void T_osszegzes::SetOdometer(const OdometerSplit& split) {
    // Without the odometer line there are no positions 3–5 to fill.
    if (values_.size() < 6) return;
    const std::optional<double> share = split.share();
    const bool warning = split.overrun();
    const QString hint = GetLanguageText(kTobbMintAKmOra);
    // An unknown split shows dashes in all three values, and the share is a dash whenever
    // split.share() is empty.
    SetValue(3, split.known() ? TotalText(double(split.odometerKm()), false) : QString());
    SetValue(4, split.known() ? TotalText(double(split.privateKm()), false) : QString(), warning, hint);
    SetValue(5, share ? QLocale().toString(*share, 'f', 1) : QString(), warning, hint);
}

void T_osszegzes::EnableRefuelling() {
    // refuellingLine_ holds the line's first position, for example 6 after the standard and
    // odometer lines. A second call adds nothing.
    if (refuellingLine_ >= 0) return;
    refuellingLine_ = AddLine({"ossz_tankolt", "ossz_elteres", "ossz_elteres_ft"},
                              {kTankolt, kElteres, kElteresFt}, {"l", "l", "Ft"}, 56);
    // The line stays hidden until SetRefuelling reports at least one refuelling.
    SetLineVisible(refuellingLine_, false);
}

void T_osszegzes::SetRefuelling(int refuellings, double litres, double diffLitres, double diffForints,
                                bool overNorm) {
    if (refuellingLine_ < 0) return;
    SetLineVisible(refuellingLine_, refuellings > 0);
    const QString hint = GetLanguageText(kNormaFelett);
    SetValue(refuellingLine_, TotalText(litres, true));
    SetValue(refuellingLine_ + 1, DifferenceText(diffLitres, true), overNorm, hint);
    SetValue(refuellingLine_ + 2, DifferenceText(diffForints, false), overNorm, hint);
}

void T_osszegzes::ApplyColours() {
    const ColorValue back = SchemeColor(QStringLiteral("cimsor_hatter"));
    SetColorBackground(back);
    // All labels are reset to white, including hidden captions. The paint loop below then restores
    // the warning colour on flagged values.
    for (TlfcLabel* l : findChildren<TlfcLabel*>()) {
        l->SetColorBackground(back);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(pal);
    }
    for (size_t i = 0; i < values_.size(); ++i)
        paint(int(i));
}
