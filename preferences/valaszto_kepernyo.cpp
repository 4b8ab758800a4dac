/*
 * Shared chooser screen: a title band with an optional 32-pixel flag and a large right-aligned
 * title, above a sorted list. Subclasses fill the list and colour the band in ablak_megjelenese,
 * which runs on every show. They handle choices in Clicked, which both a mouse click and item
 * activation call.
 */
#include "preferences/valaszto_kepernyo.h"

#include "controls/TlfcLabel.h"
#include "controls/TlfcListBox.h"
#include "controls/TlfcPanel.h"
#include "controls/lfcControls.h"
#include "services/szin_rutinok.h"

#include <QHBoxLayout>
#include <QLabel>

T_valaszto_kepernyo::T_valaszto_kepernyo(const QString& name, int tag, const QString& listName, bool withFlag,
                                         QWidget* parent)
    : QWidget(parent) {
    setObjectName(name);
    setProperty("Tag", tag);
    setWindowState(Qt::WindowMaximized);
    ablak = new TlfcPanel(this);
    ablak->setObjectName(QStringLiteral("ablak"));
    ablak->SetBorders({});
    cimsor = new TlfcPanel(ablak);
    cimsor->setObjectName(QStringLiteral("cimsor"));
    cimsor->SetBorders({});
    // The layout arranges only the band's contents. The outer panel, the band itself and the list
    // are placed by hand in resizeEvent.
    auto* h = new QHBoxLayout(cimsor);
    h->setContentsMargins(8, 4, 10, 4);
    // Without the flag, zaszlo stays null, so only subclasses built with withFlag may use it.
    if (withFlag) {
        zaszlo = new QLabel(cimsor);
        zaszlo->setObjectName(QStringLiteral("zaszlo"));
        zaszlo->setFixedSize(32, 32);
        h->addWidget(zaszlo);
    }
    cimsor_szoveg = new TlfcLabel(cimsor);
    cimsor_szoveg->setObjectName(QStringLiteral("cimsor_szoveg"));
    QFont f(QStringLiteral("Liberation Mono"));
    f.setPixelSize(27);
    f.setBold(true);
    cimsor_szoveg->setFont(f);
    cimsor_szoveg->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Stretch 1 gives the title all the band's space left over after the flag.
    h->addWidget(cimsor_szoveg, 1);
    lista_ = new TlfcListBox(ablak);
    lista_->setObjectName(listName);
    lista_->setSortingEnabled(true);
    connect(lista_, &QListWidget::itemClicked, this, [this] { Clicked(); });
    connect(lista_, &QListWidget::itemActivated, this, [this] { Clicked(); });
}

QString T_valaszto_kepernyo::Cim() const { return cimsor_szoveg->text(); }

void T_valaszto_kepernyo::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ablak->setGeometry(rect());
    cimsor->setGeometry(8, 6, width() - 16, 40);
    // The list starts 6 pixels below the 40-pixel band and keeps 8-pixel margins at the sides and
    // bottom.
    lista_->setGeometry(8, 52, width() - 16, height() - 60);
}

void T_valaszto_kepernyo::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ablak_megjelenese();
}

void T_valaszto_kepernyo::Fill(const QStringList& names, const QString& current) {
    lista_->clear();
    lista_->addItems(names);
    lista_->sortItems();
    // The match must be exact and case-sensitive. With no match, nothing is current or selected,
    // so click handlers that require a selected current item do nothing until the user picks one.
    const QList<QListWidgetItem*> found = lista_->findItems(current, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    lista_->setCurrentItem(found.isEmpty() ? nullptr : found.front());
    if (found.isEmpty()) lista_->clearSelection();
}

void T_valaszto_kepernyo::SetTitle(const QString& text) { cimsor_szoveg->setText(text); }

void T_valaszto_kepernyo::ApplyBandColours() {
    const ColorValue band = SchemeColor(QStringLiteral("cimsor_hatter"));
    cimsor->SetColorBackground(band);
    cimsor_szoveg->SetColorBackground(band);
    QPalette pal = cimsor_szoveg->palette();
    pal.setColor(QPalette::WindowText, ToQColor(SchemeColor(QStringLiteral("cimsor_szoveg"))));
    cimsor_szoveg->setPalette(pal);
}
