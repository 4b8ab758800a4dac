/*
 * Shows the settings screen, where a tree on the left chooses which of two pages is visible. One
 * page holds three trip-entry checkboxes and the other a menu-speed combo box. The constructor
 * loads the stored values into these controls, and the destructor writes them back. The combo's
 * index is kept in menuIndex_ so that it survives the translation replacing the items, and a
 * user's choice is sent out through MenuStepChanged. Each show refreshes the tree texts and the
 * title band colours.
 */
#include "preferences/beallitasok.h"

#include "controls/TlfcComboBox.h"
#include "controls/TlfcLabel.h"
#include "controls/TlfcPanel.h"
#include "controls/TlfcTreeView.h"
#include "controls/lfcControls.h"
#include "preferences/beallitasok_szabalyok.h"
#include "services/konf_kulcsok.h"
#include "services/konf_rutinok.h"
#include "services/nyelv_rutinok.h"
#include "services/szin_rutinok.h"

#include <QCheckBox>
#include <QTreeWidgetItemIterator>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
constexpr int kElsoCsomopont = 30001; // the text of node i is 30001 + i
// There are 4 + 1 + 6 + 4 = 15 nodes, so they take texts 30001 to 30015 in tree order.
const int kGyerekek[] = {1, 6, 4, 0};  // children of the four top-level nodes

// The title band's big white type.
QFont titleFont() {
    QFont f(QStringLiteral("Liberation Mono"));
    f.setPixelSize(27);
    f.setBold(true);
    return f;
}
} // namespace

T_beallitasok::T_beallitasok(T_adatmodul& dm, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("_beallitasok"));
    // The main window's retranslation reads this Tag for the window title.
    setProperty("Tag", 30000);
    setWindowState(Qt::WindowMaximized);
    hatter = new TlfcPanel(this);
    hatter->setObjectName(QStringLiteral("hatter"));
    hatter->SetBorders({});

    lehetosegek_ = new TlfcLabel(hatter);
    lehetosegek_->setObjectName(QStringLiteral("lehetosegek_"));
    lehetosegek_->SetTag(30000);
    lehetosegek = new TlfcTreeView(hatter);
    lehetosegek->setObjectName(QStringLiteral("lehetosegek"));
    lehetosegek->setHeaderHidden(true);
    lehetosegek->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int children : kGyerekek) {
        auto* top = new QTreeWidgetItem(lehetosegek);
        for (int c = 0; c < children; ++c) new QTreeWidgetItem(top);
    }
    lehetosegek->expandAll();

    // page() returns a hidden panel whose layout already holds its title band; the checkboxes are
    // added below it.
    zetu = page(QStringLiteral("zetu"), QStringLiteral("zetu_cimsor_szoveg"), 30002);
    auto* zv = new QVBoxLayout;
    auto check = [this, zv](const char* name, int tag) {
        auto* c = new QCheckBox(zetu);
        c->setObjectName(QLatin1String(name));
        c->setProperty("Tag", tag);
        zv->addWidget(c);
        return c;
    };
    zetu_oda_vissza = check("zetu_oda_vissza", 30020);
    zetu_allomasok = check("zetu_allomasok", 30021);
    zetu_celok = check("zetu_celok", 30022);
    zv->addStretch(1);
    // The cast holds because page() gave the panel a QVBoxLayout.
    static_cast<QVBoxLayout*>(zetu->layout())->addLayout(zv, 1);

    egyeb = page(QStringLiteral("egyeb"), QStringLiteral("egyeb_cimsor_szoveg"), 30015);
    auto* row = new QHBoxLayout;
    egyeb_menu = new TlfcComboBox(egyeb);
    egyeb_menu->setObjectName(QStringLiteral("egyeb_menu"));
    egyeb_menu->setProperty("Tag", 30023);
    egyeb_menu->setFixedWidth(100);
    egyeb_menu->setMaxVisibleItems(9);
    // Nine items, indexes 0 to 8; only the first, middle and last carry words.
    egyeb_menu->addItems({QString::fromUtf8("1 - lassú"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                          QString::fromUtf8("5 - közepes"), QStringLiteral("6"), QStringLiteral("7"),
                          QStringLiteral("8"), QStringLiteral("9 - gyors")});
    auto* menu_ = new TlfcLabel(egyeb);
    menu_->setObjectName(QStringLiteral("egyeb_menu_"));
    menu_->SetTag(30023);
    row->addWidget(egyeb_menu);
    row->addWidget(menu_, 1);
    auto* ev = static_cast<QVBoxLayout*>(egyeb->layout());
    ev->addLayout(row);
    ev->addStretch(1);

    // The settings, then the controls; the stored speed stays chosen when the translation replaces the items.
    zetu_oda_vissza->setChecked(ReadBool(konf_kulcsok::zetu_oda_vissza));
    zetu_allomasok->setChecked(ReadBool(konf_kulcsok::zetu_allomasok));
    zetu_celok->setChecked(ReadBool(konf_kulcsok::zetu_celok));
    const int stored = ReadInteger(konf_kulcsok::egyeb_menu);
    // Stored values outside 0 to 8 leave no item selected. For example, 3 selects "4" and 12
    // selects nothing.
    menuIndex_ = stored >= 0 && stored <= 8 ? stored : -1;
    egyeb_menu->setCurrentIndex(menuIndex_);
    // The blocker stops the restored index from emitting combo signals. An index past the current
    // item count falls back to no selection.
    auto reselect = [this] {
        const QSignalBlocker quiet(egyeb_menu);
        egyeb_menu->setCurrentIndex(menuIndex_ < egyeb_menu->count() ? menuIndex_ : -1);
    };
    connect(egyeb_menu->model(), &QAbstractItemModel::modelReset, this, reselect);
    connect(egyeb_menu->model(), &QAbstractItemModel::rowsInserted, this, reselect);
    connect(egyeb_menu->model(), &QAbstractItemModel::rowsRemoved, this, reselect);
    // activated fires only for a user's choice, so the programmatic setCurrentIndex calls never
    // change menuIndex_ or emit.
    connect(egyeb_menu, &QComboBox::activated, this, [this](int index) {
        menuIndex_ = index;
        egyeb_menuChange();
    });
    connect(lehetosegek, &QTreeWidget::currentItemChanged, this, &T_beallitasok::lehetosegekChange);
    // The connection to the data module is created only after the controls hold their stored
    // values.
    kapcsolat_ = std::make_unique<T_adatmodul_kapcsolat>(dm, static_cast<I_beallitasok*>(this));
}

T_beallitasok::~T_beallitasok() { ablak_halala(); }

TlfcPanel* T_beallitasok::page(const QString& name, const QString& titleName, int titleTag) {
    auto* p = new TlfcPanel(hatter);
    p->setObjectName(name);
    p->hide();
    auto* v = new QVBoxLayout(p);
    v->setContentsMargins(5, 5, 5, 5);
    auto* band = new TlfcPanel(p);
    band->setObjectName(name + QStringLiteral("_cimsor"));
    band->SetBorders({});
    band->setFixedHeight(40);
    auto* title = new TlfcLabel(band);
    title->setObjectName(titleName);
    title->SetTag(titleTag);
    title->setFont(titleFont());
    title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* bh = new QHBoxLayout(band);
    bh->setContentsMargins(6, 0, 8, 0);
    bh->addWidget(title);
    v->addWidget(band);
    return p;
}

// For example, the tree is min(200, width / 3) wide: 200 at width 900, 150 at width 450. Both
// pages share one area, and only one is shown at a time.
void T_beallitasok::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    hatter->setGeometry(rect());
    const int x = 8, y = 6, label = 18;
    const int treeWidth = std::min(200, width() / 3);
    lehetosegek_->setGeometry(x, y, treeWidth, label);
    lehetosegek->setGeometry(x, y + label, treeWidth, height() - y - label - 8);
    const QRect pageArea(x + treeWidth + 8, y + label, width() - treeWidth - 3 * x, height() - y - label - 8);
    zetu->setGeometry(pageArea);
    egyeb->setGeometry(pageArea);
}

bool T_beallitasok::OdaVisszaAlapbol() const { return zetu_oda_vissza->isChecked(); }
bool T_beallitasok::AllomasokKerdesNelkul() const { return zetu_allomasok->isChecked(); }
bool T_beallitasok::CelokKerdesNelkul() const { return zetu_celok->isChecked(); }
int T_beallitasok::MenuLepes() const { return MenuStep(menuIndex_); }

void T_beallitasok::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ablak_megjelenese();
}

void T_beallitasok::ablak_megjelenese() {
    int position = 0;
    for (int t = 0; t < lehetosegek->topLevelItemCount(); ++t) {
        QTreeWidgetItem* top = lehetosegek->topLevelItem(t);
        // Nodes are numbered in pre-order, parent before children, matching the position count in
        // lehetosegekChange. Child texts are lower-cased.
        top->setText(0, GetLanguageText(kElsoCsomopont + position++));
        for (int c = 0; c < top->childCount(); ++c)
            top->child(c)->setText(0, GetLanguageText(kElsoCsomopont + position++).toLower());
    }
    const ColorValue back = SchemeColor(QStringLiteral("cimsor_hatter"));
    const QColor text = ToQColor(SchemeColor(QStringLiteral("cimsor_szoveg")));
    for (TlfcPanel* p : {zetu, egyeb}) {
        // The band is found by the name page() gave it, which is the page's name plus "_cimsor".
        auto* band = p->findChild<TlfcPanel*>(p->objectName() + QStringLiteral("_cimsor"));
        band->SetColorBackground(back);
        for (TlfcLabel* l : band->findChildren<TlfcLabel*>()) {
            l->SetColorBackground(back);
            QPalette pal = l->palette();
            pal.setColor(QPalette::WindowText, text);
            l->setPalette(pal);
        }
    }
}

void T_beallitasok::lehetosegekChange() {
    // Both pages are hidden first, so a node that maps to no page leaves the area empty.
    zetu->hide();
    egyeb->hide();
    QTreeWidgetItem* item = lehetosegek->currentItem();
    if (!item) return;
    // The position of the node in the whole tree, counted from the top.
    int position = 0;
    // For example, the second top-level node comes after the first node and its single child, so
    // its position is 2.
    for (QTreeWidgetItemIterator it(lehetosegek); *it && *it != item; ++it) ++position;
    switch (LapOfNode(position)) {
    case BeallitasLap::Zetu: zetu->show(); break;
    case BeallitasLap::Egyeb: egyeb->show(); break;
    case BeallitasLap::Nincs: break;
    }
}

void T_beallitasok::egyeb_menuChange() { emit MenuStepChanged(MenuLepes()); }

void T_beallitasok::ablak_halala() {
    // The data-module connection is dropped before the settings are written.
    kapcsolat_.reset();
    WriteBool(konf_kulcsok::zetu_oda_vissza, zetu_oda_vissza->isChecked());
    WriteBool(konf_kulcsok::zetu_allomasok, zetu_allomasok->isChecked());
    WriteBool(konf_kulcsok::zetu_celok, zetu_celok->isChecked());
    // With no speed chosen, index 4 is written, which is the "5 - közepes" item.
    WriteInteger(konf_kulcsok::egyeb_menu, menuIndex_ >= 0 ? menuIndex_ : 4);
}
