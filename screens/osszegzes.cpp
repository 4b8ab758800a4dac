#include "screens/osszegzes.h"

#include "controls/TlfcLabel.h"
#include "screens/nyilvantartas_szabalyok.h"
#include "services/szin_rutinok.h"

#include <QHBoxLayout>

T_osszegzes::T_osszegzes(QWidget* parent) : TlfcPanel(parent) {
    setObjectName(QStringLiteral("osszegzes"));
    setFixedHeight(26);
    auto* bar = new QHBoxLayout(this);
    bar->setContentsMargins(8, 2, 8, 2);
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

QString T_osszegzes::Text(int which) const { return ossz[which]->text(); }

void T_osszegzes::ApplyColours() {
    const ColorValue back = SchemeColor(QStringLiteral("cimsor_hatter"));
    SetColorBackground(back);
    for (TlfcLabel* l : findChildren<TlfcLabel*>()) {
        l->SetColorBackground(back);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(pal);
    }
}
