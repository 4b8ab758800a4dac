#include "mainwindow/zetu.h"

#include "controls/TlfcButton.h"
#include "controls/TlfcFileVersionInfo.h"
#include "controls/TlfcFormPanel.h"
#include "controls/TlfcPanel.h"
#include "controls/TlfcSecretPanel.h"
#include "datastore/adatmodul.h"
#include "datastore/konstansok.h"
#include "services/szin_rutinok.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStatusTipEvent>

namespace {

constexpr int kItemHeight = 20;
constexpr int kItemWidth = 120;
constexpr int kMenuWidth = 130;
constexpr int kClosedHeight = 20;
constexpr int kSeparatorHeight = 10;

// Alt + a digit of the main row: the screen code it shows.
int shortcutCode(int key) {
    switch (key) {
    case Qt::Key_0: return 1;
    case Qt::Key_1: return 11;
    case Qt::Key_2: return 12;
    case Qt::Key_3: return 13;
    case Qt::Key_4: return 14;
    case Qt::Key_5: return 15;
    case Qt::Key_6: return 16;
    default: return 0;
    }
}

bool isHosted(int code) {
    switch (code) {
    case 1: case 11: case 12: case 13: case 14: case 15: case 16:
    case 21: case 22: case 23: case 26: case 31: case 32: case 33: case 34:
        return true;
    default:
        return false;
    }
}

// The program's sign on the about button: a white "Z" on a small road-sign plate.
QPixmap programGlyph() {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1e, 0x6e, 0xc8));
    p.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPolyline(QPolygonF({QPointF(4.5, 4.5), QPointF(11.5, 4.5), QPointF(4.5, 11.5), QPointF(11.5, 11.5)}));
    return pm;
}

bool hasCompany() { return adatmodul && adatmodul->a_cegek.isActive() && !adatmodul->a_cegek.isEmpty(); }
bool hasVehicle() { return hasCompany() && !adatmodul->a_gepjarmuvek.isEmpty(); }

} // namespace

T_zetu::T_zetu(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("_zetu"));
    setWindowTitle(QString::fromUtf8(konstansok::PROGRAM_CIM)); // the task-bar button
    resize(630, 460);
    if (const QScreen* s = QApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());

    ablak = new TlfcFormPanel(this);
    ablak->setObjectName(QStringLiteral("ablak"));
    ablak->SetButtons(TlfcCaptionButtons(TlfcCaptionButtonKind::cbAbout) | TlfcCaptionButtonKind::cbMinimize |
                      TlfcCaptionButtonKind::cbMaximize | TlfcCaptionButtonKind::cbClose);
    ablak->SetGlyph(programGlyph());
    connect(ablak, &TlfcFormPanel::OnAbout, this, [this] { ShowScreen(34); });

    szerkeszto = new TlfcPanel(ablak);
    szerkeszto->setObjectName(QStringLiteral("szerkeszto"));
    szerkeszto->SetBorders({});

    lablec = new TlfcPanel(ablak);
    lablec->setObjectName(QStringLiteral("lablec"));
    lablec->SetBorders(TlfcBorder::bTop);
    lablecSzoveg = new QLabel(lablec);
    lablecSzoveg->setObjectName(QStringLiteral("lablec_szoveg"));
    QFont bold = lablecSzoveg->font();
    bold.setBold(true);
    lablecSzoveg->setFont(bold);

    auto* m1 = addMenu(QStringLiteral("nyilvantartas_menu"), 20, 45);
    addItem(m1, QStringLiteral("menu_zetu_01"), 1000);
    addTitle(m1, QStringLiteral("menu_nyilvantartas"), 1002);

    auto* m2 = addMenu(QStringLiteral("cegek_menu"), 155, 145);
    addItem(m2, QStringLiteral("menu_cegek_11"), 1003);
    addItem(m2, QStringLiteral("menu_gepjarmuvek_12"), 1004);
    addItem(m2, QStringLiteral("menu_soforok_13"), 1005);
    addItem(m2, QStringLiteral("menu_uticelok_14"), 1006);
    addItem(m2, QStringLiteral("menu_korutak_15"), 1001);
    addItem(m2, QStringLiteral("menu_allomasok_16"), 1007);
    addTitle(m2, QStringLiteral("menu_cegadatok"), 1008);

    auto* m3 = addMenu(QStringLiteral("karbantartas_menu"), 290, 130);
    addItem(m3, QStringLiteral("menu_telepulesek_21"), 1009);
    addItem(m3, QStringLiteral("menu_tavolsagok_22"), 1010);
    addItem(m3, QStringLiteral("menu_uzemanyagarak_23"), 1011);
    addItem(m3, QStringLiteral("menu_naptar_26"), 1022);
    addSeparator(m3, QStringLiteral("menu_v3"));
    addItem(m3, QStringLiteral("menu_arhivalas_25"), 1019);
    addTitle(m3, QStringLiteral("menu_karbantartas"), 1013);

    auto* m4 = addMenu(QStringLiteral("egyeb_menu"), 425, 160);
    addItem(m4, QStringLiteral("menu_varazslo_36"), 1021);
    addSeparator(m4, QStringLiteral("lfcPanel1"));
    addItem(m4, QStringLiteral("menu_beallitasok_31"), 1014);
    addItem(m4, QStringLiteral("menu_nyelvek_32"), 1015);
    addItem(m4, QStringLiteral("menu_szinsemak_33"), 1016);
    addSeparator(m4, QStringLiteral("menu_v2"));
    addItem(m4, QStringLiteral("menu_nevjegy_34"), 1017);
    addTitle(m4, QStringLiteral("menu_egyeb"), 1018);

    menus_ = {m1, m2, m3, m4};
    registerItem_ = findChild<TlfcButton*>(QStringLiteral("menu_zetu_01"));
    for (const char* item : {"menu_gepjarmuvek_12", "menu_soforok_13", "menu_uticelok_14", "menu_korutak_15",
                             "menu_allomasok_16"})
        companyItems_.push_back(findChild<TlfcButton*>(QLatin1String(item)));
    layoutInside();
    SetMainCaption(QString());

    qApp->installEventFilter(this); // key presses reach the window before its controls
    idozito.setObjectName(QStringLiteral("idozito"));
    idozito.setInterval(25);
    connect(&idozito, &QTimer::timeout, this, &T_zetu::idozito_esemeny);
    idozito.start();
    idozito_esemeny();
}

T_zetu::~T_zetu() {
    qApp->removeEventFilter(this);
    // Hosted screens belong to whoever created them: give them back before the panel goes.
    for (const auto& s : std::as_const(screens_))
        if (s && s->parentWidget() == szerkeszto) s->setParent(nullptr);
}

TlfcSecretPanel* T_zetu::addMenu(const QString& name, int x, int openHeight) {
    auto* m = new TlfcSecretPanel(ablak);
    m->setObjectName(name);
    m->SetDirection(TlfcDirection::dBottom);
    m->SetBorders(TlfcBorders(TlfcBorder::bLeft) | TlfcBorder::bRight | TlfcBorder::bBottom);
    m->SetFixSize(kClosedHeight);
    m->SetSize(openHeight);
    m->SetSpeed(25);
    m->SetStep(10);
    m->setGeometry(x, 23, kMenuWidth, kClosedHeight);
    m->installEventFilter(this); // keeps the title at the bottom while it slides
    nextItemY_[m] = 2;
    return m;
}

TlfcButton* T_zetu::addItem(TlfcSecretPanel* menu, const QString& name, int tag) {
    auto* b = new TlfcButton(menu);
    b->setObjectName(name);
    b->SetTag(tag);
    b->SetBorders(false);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    b->setGeometry((kMenuWidth - kItemWidth) / 2, nextItemY_[menu], kItemWidth, kItemHeight);
    nextItemY_[menu] += kItemHeight;
    connect(b, &TlfcButton::OnClick, this, &T_zetu::menuk);
    return b;
}

void T_zetu::addSeparator(TlfcSecretPanel* menu, const QString& name) {
    auto* p = new TlfcPanel(menu);
    p->setObjectName(name);
    p->SetBorders(TlfcBorder::bTop);
    p->setGeometry((kMenuWidth - kItemWidth) / 2, nextItemY_[menu] + 4, kItemWidth, 2);
    nextItemY_[menu] += kSeparatorHeight;
}

void T_zetu::addTitle(TlfcSecretPanel* menu, const QString& name, int tag) {
    auto* t = new TlfcPanel(menu);
    t->setObjectName(name);
    t->SetTag(tag);
    t->SetBorders({});
    QFont f = t->font();
    f.setBold(true);
    t->setFont(f);
    t->setGeometry(2, menu->height() - kClosedHeight, kMenuWidth - 4, kClosedHeight);
    t->raise();
}

void T_zetu::layoutInside() {
    const QRect inner = GetWindowInnerArea(ablak).adjusted(1, 21 + kClosedHeight, -1, -1);
    lablec->setGeometry(inner.left(), inner.bottom() - 19, inner.width(), 20);
    lablecSzoveg->setGeometry(6, 2, lablec->width() - 12, 18);
    szerkeszto->setGeometry(inner.left(), inner.top(), inner.width(), inner.height() - 20);
    for (TlfcSecretPanel* m : menus_)
        if (m) m->raise();
}

void T_zetu::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ablak->setGeometry(rect());
    layoutInside();
}

QWidget* T_zetu::HostedScreen() const { return szerkeszto->Form(); }

QString T_zetu::Caption() const { return ablak->Caption(); }

void T_zetu::RegisterScreen(int code, QWidget* screen) { screens_[code] = screen; }

void T_zetu::ShowScreen(int code) {
    if (!hasCompany() && (code == 1 || (code >= 12 && code <= 16))) return;
    if (!hasVehicle() && code == 1) return;
    QWidget* screen = screens_.value(code);
    if (isHosted(code)) {
        if (screen) szerkeszto->SetForm(screen);
    } else if (code == 25) {
        if (screen) {
            QWidget* hosted = HostedScreen();
            szerkeszto->SetForm(nullptr);
            if (auto* dialog = qobject_cast<QDialog*>(screen)) dialog->exec();
            szerkeszto->SetForm(hosted);
        }
    } else if (code == 36) {
        if (onStartWizard) onStartWizard();
    }
    if (QWidget* hosted = HostedScreen()) {
        const QVariant caption = hosted->property("Caption");
        SetMainCaption(caption.isValid() ? caption.toString() : hosted->windowTitle());
    }
}

void T_zetu::SetMainCaption(const QString& text) {
    if (!text.isEmpty()) ablak->SetCaption(QStringLiteral("- ") + text + QStringLiteral(" -"));
    else {
        TlfcFileVersionInfo info;
        ReadOwnVersionInfo(info);
        ablak->SetCaption(info.ProductName.toUpper());
    }
}

void T_zetu::menuk() {
    SetMainCaption(QString());
    const QString name = sender() ? sender()->objectName() : QString();
    ShowScreen(name.right(2).toInt());
}

void T_zetu::idozito_esemeny() {
    const bool company = hasCompany();
    for (TlfcButton* b : companyItems_) b->setEnabled(company);
    registerItem_->setEnabled(hasVehicle());
}

void T_zetu::ApplyMenuColours() {
    const QColor text = ToQColor(SchemeColor(QStringLiteral("menu_szoveg")));
    const ColorValue back = SchemeColor(QStringLiteral("menu_hatter"));
    const ColorValue focused = SchemeColor(QStringLiteral("menu_fokuszalt"));
    for (TlfcSecretPanel* m : menus_) {
        m->SetColorBackground(back);
        for (TlfcPanel* p : m->findChildren<TlfcPanel*>()) p->SetColorBackground(back);
        for (TlfcButton* b : m->findChildren<TlfcButton*>()) {
            b->SetColorBackground(back);
            b->SetColorFocused(focused);
            QPalette pal = b->palette();
            pal.setColor(QPalette::ButtonText, text);
            b->setPalette(pal);
        }
        for (TlfcPanel* p : m->findChildren<TlfcPanel*>(Qt::FindDirectChildrenOnly))
            if (p->Tag() != 0) p->SetColorBorder(SchemeColor(QStringLiteral("menu_szoveg")));
    }
    QPalette pal = lablecSzoveg->palette();
    pal.setColor(QPalette::WindowText, ToQColor(SchemeColor(QStringLiteral("megjegyzes_szoveg"))));
    lablecSzoveg->setPalette(pal);
}

void T_zetu::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ApplyMenuColours();
}

bool T_zetu::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        lablecSzoveg->setText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QWidget::event(event);
}

bool T_zetu::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    if (!(modifiers & Qt::AltModifier) || (modifiers & Qt::KeypadModifier)) return false;
    if (const int code = shortcutCode(key)) ShowScreen(code);
    return false; // the key goes on to the control
}

bool T_zetu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w == this || isAncestorOf(w)) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (!key->isAutoRepeat()) FormKeyDown(key->key(), key->modifiers());
        }
    } else if (event->type() == QEvent::Resize) {
        if (auto* menu = qobject_cast<TlfcSecretPanel*>(watched))
            for (TlfcPanel* p : menu->findChildren<TlfcPanel*>(Qt::FindDirectChildrenOnly))
                if (p->Tag() != 0) p->move(p->x(), menu->height() - kClosedHeight);
    }
    return QWidget::eventFilter(watched, event);
}
