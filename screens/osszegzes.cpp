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
}

// One line of the bar: caption, value and unit three times; the values go to ossz[first..first+2].
void T_osszegzes::addLine(const std::array<const char*, 3>& names, const std::array<int, 3>& tags,
                          const std::array<const char*, 3>& units, int first, int valueWidth) {
    auto* bar = new QHBoxLayout;
    bar->setSpacing(6);
    static_cast<QVBoxLayout*>(layout())->addLayout(bar);
    QFont bold = font();
    bold.setBold(true);
    for (int i = 0; i < 3; ++i) {
        auto* c = new TlfcLabel(this);
        c->setObjectName(QLatin1String(names[i]) + QStringLiteral("_"));
        c->SetTag(tags[i]);
        c->setText(GetLanguageText(tags[i]));
        TlfcLabel*& value = ossz[first + i];
        value = new TlfcLabel(QStringLiteral("0"), this);
        value->setObjectName(QLatin1String(names[i]));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setFont(bold);
        value->setMinimumWidth(valueWidth);
        auto* u = new TlfcLabel(QLatin1String(units[i]), this);
        u->setObjectName(QLatin1String(names[i]) + QStringLiteral("__"));
        u->setFont(bold);
        u->setMinimumWidth(u->fontMetrics().horizontalAdvance(QLatin1String(units[i])));
        mertekegyseg[first + i] = u;
        bar->addWidget(c);
        bar->addWidget(value, 1);
        bar->addWidget(u);
        if (i < 2) bar->addSpacing(16);
    }
}

T_osszegzes::T_osszegzes(QWidget* parent) : TlfcPanel(parent) {
    setObjectName(QStringLiteral("osszegzes"));
    setFixedHeight(26);
    auto* lines = new QVBoxLayout(this);
    lines->setContentsMargins(8, 2, 8, 2);
    lines->setSpacing(2);
    addLine({"ossz_tavolsag", "ossz_uzemanyag", "ossz_koltseg"}, {40011, 40012, 40013}, {"km", "l", "Ft"}, 0, 80);
}

void T_osszegzes::SetTotals(double distance, double fuel, double cost) {
    ossz[0]->setText(TotalText(distance, false));
    ossz[1]->setText(TotalText(fuel, true));
    ossz[2]->setText(TotalText(cost, false));
}

QString T_osszegzes::Text(int which) const { return ossz[which] ? ossz[which]->text() : QString(); }

void T_osszegzes::EnableOdometer() {
    if (ossz[3]) return;
    setFixedHeight(48);
    addLine({"ossz_kmora", "ossz_magan", "ossz_arany"}, {kKmOra, kMagan, kArany}, {"km", "km", "%"}, 3, 56);
    ApplyColours();
}

void T_osszegzes::SetOdometer(const OdometerSplit& split) {
    if (!ossz[3]) return;
    const std::optional<double> share = split.share();
    // a month without its split shows a dash, never a zero
    const QString none = QStringLiteral("–");
    ossz[3]->setText(split.known() ? TotalText(double(split.odometerKm()), false) : none);
    ossz[4]->setText(split.known() ? TotalText(double(split.privateKm()), false) : none);
    ossz[5]->setText(share ? QLocale().toString(*share, 'f', 1) : none);
    for (int i = 3; i < 6; ++i) mertekegyseg[i]->setVisible(i == 5 ? share.has_value() : split.known());
    warning_ = split.overrun();
    const QString hint = warning_ ? GetLanguageText(kTobbMintAKmOra) : QString();
    for (int i = 4; i < 6; ++i) ossz[i]->setToolTip(hint);
    paintOdometer();
}

void T_osszegzes::paintOdometer() {
    if (!ossz[3]) return;
    const QColor warning = ReadableOn(ToQColor(SchemeColor(QStringLiteral("fejlec_bezar_aktiv"))),
                                      ToQColor(ColorBackground()), TextContrastFloor(CurrentColors()));
    for (int i = 4; i < 6; ++i) {
        QPalette pal = ossz[i]->palette();
        pal.setColor(QPalette::WindowText, warning_ ? warning : QColor(Qt::white));
        ossz[i]->setPalette(pal);
    }
}

void T_osszegzes::ApplyColours() {
    const ColorValue back = SchemeColor(QStringLiteral("cimsor_hatter"));
    SetColorBackground(back);
    for (TlfcLabel* l : findChildren<TlfcLabel*>()) {
        l->SetColorBackground(back);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(pal);
    }
    paintOdometer();
}
