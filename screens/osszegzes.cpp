#include "screens/osszegzes.h"

#include "controls/TlfcLabel.h"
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

T_osszegzes::T_osszegzes(QWidget* parent) : TlfcPanel(parent) {
    setObjectName(QStringLiteral("osszegzes"));
    setFixedHeight(26);
    auto* lines = new QVBoxLayout(this);
    lines->setContentsMargins(8, 2, 8, 2);
    lines->setSpacing(2);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(6);
    lines->addLayout(bar);
    const char* names[3] = {"ossz_tavolsag", "ossz_uzemanyag", "ossz_koltseg"};
    const int tags[3] = {40011, 40012, 40013};
    const char* units[3] = {"km", "l", "Ft"};
    QFont bold = font();
    bold.setBold(true);
    for (int i = 0; i < 3; ++i) {
        auto* c = new TlfcLabel(this);
        c->setObjectName(QLatin1String(names[i]) + QStringLiteral("_"));
        c->SetTag(tags[i]);
        ossz[i] = new TlfcLabel(QStringLiteral("0"), this);
        ossz[i]->setObjectName(QLatin1String(names[i]));
        ossz[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ossz[i]->setFont(bold);
        ossz[i]->setMinimumWidth(80);
        auto* u = new TlfcLabel(QLatin1String(units[i]), this);
        u->setObjectName(QLatin1String(names[i]) + QStringLiteral("__"));
        u->setFont(bold);
        bar->addWidget(c);
        bar->addWidget(ossz[i], 1);
        bar->addWidget(u);
        if (i < 2) bar->addSpacing(16);
    }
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
    auto* bar = new QHBoxLayout;
    bar->setSpacing(6);
    static_cast<QVBoxLayout*>(layout())->addLayout(bar);
    const char* names[3] = {"ossz_kmora", "ossz_magan", "ossz_arany"};
    const int tags[3] = {kKmOra, kMagan, kArany};
    const char* units[3] = {"km", "km", "%"};
    QFont bold = font();
    bold.setBold(true);
    for (int i = 0; i < 3; ++i) {
        auto* c = new TlfcLabel(this);
        c->setObjectName(QLatin1String(names[i]) + QStringLiteral("_"));
        c->SetTag(tags[i]);
        c->setText(GetLanguageText(tags[i]));
        ossz[3 + i] = new TlfcLabel(this);
        ossz[3 + i]->setObjectName(QLatin1String(names[i]));
        ossz[3 + i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ossz[3 + i]->setFont(bold);
        ossz[3 + i]->setMinimumWidth(56);
        auto* u = new TlfcLabel(QLatin1String(units[i]), this);
        u->setObjectName(QLatin1String(names[i]) + QStringLiteral("__"));
        u->setFont(bold);
        u->setMinimumWidth(u->fontMetrics().horizontalAdvance(QLatin1String(units[i])));
        mertekegyseg[i] = u;
        bar->addWidget(c);
        bar->addWidget(ossz[3 + i], 1);
        bar->addWidget(u);
        if (i < 2) bar->addSpacing(16);
    }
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
    for (int i = 0; i < 3; ++i) mertekegyseg[i]->setVisible(i == 2 ? share.has_value() : split.known());
    warning_ = split.overrun();
    const QString hint = warning_ ? GetLanguageText(kTobbMintAKmOra) : QString();
    for (int i = 4; i < 6; ++i) ossz[i]->setToolTip(hint);
    paintOdometer();
}

void T_osszegzes::paintOdometer() {
    if (!ossz[3]) return;
    const QColor warning = ToQColor(SchemeColor(QStringLiteral("fejlec_bezar_aktiv")));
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
