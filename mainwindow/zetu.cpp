/*
 * Builds the main window from the two screen tables and routes each request to the matching
 * screen. The constructor creates the frame, the four sliding menus, their items and titles, and
 * the footer, then starts a 25 ms timer that enables items according to the company and vehicle
 * guards. A menu click, the about button and Alt+digit keys all end in ShowScreen, which checks
 * the row's guards and then hosts the screen, runs it as a dialog or starts the wizard. Screens
 * are reachable only after RegisterScreen has stored them; the screens_ QPointers drop out when a
 * screen is deleted.
 */
#include "mainwindow/zetu.h"

#include "controls/TlfcButton.h"
#include "controls/TlfcFileVersionInfo.h"
#include "controls/TlfcFormPanel.h"
#include "controls/TlfcPanel.h"
#include "controls/TlfcSecretPanel.h"
#include "controls/lfcModal.h"
#include "datastore/adat_rutinok.h"
#include "datastore/adatmodul.h"
#include "datastore/konstansok.h"
#include "mainwindow/kepernyok.h"
#include "services/nyelv_rutinok.h"
#include "services/szin_rutinok.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStatusTipEvent>

namespace {

// Items stack downward from y = 2 in 20-pixel steps, and a separator adds 8. For example, the
// maintenance menu reaches 2 + 4·20 + 8 + 20 = 110, which is exactly where its title starts (130 −
// 20).
constexpr int kItemHeight = 20;
constexpr int kItemWidth = 120;
// Items are 10 pixels narrower than the menu, so (130 − 120) / 2 puts each item 5 pixels from the
// left edge.
constexpr int kMenuWidth = 130;
constexpr int kClosedHeight = 20;
constexpr int kSeparatorHeight = 8; // keeps the last item of every menu clear of its title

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
    // The three connected strokes form the top bar, the diagonal and the bottom bar.
    p.drawPolyline(QPolygonF({QPointF(4.5, 4.5), QPointF(11.5, 4.5), QPointF(4.5, 11.5), QPointF(11.5, 11.5)}));
    return pm;
}

} // namespace

T_zetu::T_zetu(T_adatmodul& dm, QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), dm_(dm) {
    setObjectName(QStringLiteral("_zetu"));
    setWindowTitle(QString::fromUtf8(konstansok::PROGRAM_CIM)); // the task-bar button
    resize(630, 460);
    // This runs after resize, so rect() is already 630×460 and the window lands centred in the
    // primary screen's available area.
    if (const QScreen* s = QApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());

    ablak = new TlfcFormPanel(this);
    ablak->setObjectName(QStringLiteral("ablak"));
    ablak->SetButtons(TlfcCaptionButtons(TlfcCaptionButtonKind::cbAbout) | TlfcCaptionButtonKind::cbMinimize |
                      TlfcCaptionButtonKind::cbMaximize | TlfcCaptionButtonKind::cbClose);
    ablak->SetGlyph(programGlyph());
    // The application icon is set only if no other code has set one already.
    if (QApplication::windowIcon().isNull()) QApplication::setWindowIcon(QIcon(programGlyph()));
    connect(ablak, &TlfcFormPanel::OnAbout, this, [this] { ShowScreen(konstansok::KOD_NEVJEGY); });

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

    // MenuTable index i becomes menus_[i], which is the number the screen rows use in their menu
    // column.
    for (size_t i = 0; i < MenuTable().size(); ++i) {
        const MenuEntry& m = MenuTable()[i];
        menus_[i] = addMenu(QLatin1String(m.name), m.x, m.openHeight);
    }
    // Separators are added before their item so that they take the y position above it. A row that
    // needs a vehicle goes only to vehicleItems_: hasVehicle already includes hasCompany.
    for (const ScreenEntry& e : ScreenTable()) {
        TlfcSecretPanel* menu = menus_[size_t(e.menu)];
        if (e.separator) addSeparator(menu, QLatin1String(e.separator));
        TlfcButton* item = addItem(menu, QLatin1String(e.menuItem), e.tag);
        if (e.needsVehicle) vehicleItems_.push_back(item);
        else if (e.needsCompany) companyItems_.push_back(item);
    }
    // Titles are added last so that they are created over the items already placed.
    for (size_t i = 0; i < MenuTable().size(); ++i)
        addTitle(menus_[i], QLatin1String(MenuTable()[i].title), MenuTable()[i].titleTag);
    layoutInside();
    // An empty caption shows the product name.
    SetMainCaption(QString());

    // This filter is application-wide, so it is removed in the destructor.
    qApp->installEventFilter(this); // key presses reach the window before its controls
    idozito.setObjectName(QStringLiteral("idozito"));
    idozito.setInterval(25);
    connect(&idozito, &QTimer::timeout, this, &T_zetu::idozito_esemeny);
    idozito.start();
    // One immediate call sets the items' enabled state before the first timer tick.
    idozito_esemeny();
}

// The filter must stop before members go away, or key events would still reach a half-destroyed
// window.
T_zetu::~T_zetu() {
    qApp->removeEventFilter(this);
    // Hosted screens belong to whoever created them: give them back before the panel goes.
    for (const auto& s : std::as_const(screens_))
        if (s && s->parentWidget() == szerkeszto) s->setParent(nullptr);
}

// The menu opens downward from a closed height of 20 to openHeight. It is placed at y = 23, under
// the frame's caption band.
TlfcSecretPanel* T_zetu::addMenu(const QString& name, int x, int openHeight) {
    auto* m = new TlfcSecretPanel(ablak);
    m->setObjectName(name);
    m->SetDirection(TlfcDirection::dBottom);
    m->SetBorders(TlfcBorders(TlfcBorder::bLeft) | TlfcBorder::bRight | TlfcBorder::bBottom);
    m->SetFixSize(kClosedHeight);
    m->SetSize(openHeight);
    m->SetSpeed(25);
    m->SetStep(10);
    // It starts closed, so its title is placed at y = 0 until resizes move it.
    m->setGeometry(x, 23, kMenuWidth, kClosedHeight);
    m->installEventFilter(this); // keeps the title at the bottom while it slides
    nextItemY_[m] = 2;
    return m;
}

// The button's object name must end in two digits: menuk turns those digits into the screen code.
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
    // The 2-pixel line sits 3 pixels into the 8-pixel gap that follows it.
    p->setGeometry((kMenuWidth - kItemWidth) / 2, nextItemY_[menu] + 3, kItemWidth, 2);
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
    // This uses the menu's current height; once the menu slides, the Resize branch of eventFilter
    // keeps the title at the bottom.
    t->setGeometry(2, menu->height() - kClosedHeight, kMenuWidth - 4, kClosedHeight);
    t->raise();
}

void T_zetu::layoutInside() {
    // The inner area loses the 1-pixel border, the 21-pixel caption and the 20-pixel band of the
    // closed menus.
    const QRect inner = GetWindowInnerArea(ablak).adjusted(1, 21 + kClosedHeight, -1, -1);
    // QRect::bottom() is top + height − 1, so starting at bottom − 19 with height 20 ends the
    // footer exactly on the inner area's last row.
    lablec->setGeometry(inner.left(), inner.bottom() - 19, inner.width(), 20);
    lablecSzoveg->setGeometry(6, 2, lablec->width() - 12, 18);
    szerkeszto->setGeometry(inner.left(), inner.top(), inner.width(), inner.height() - 20);
    // The menus are raised again so that, when opened, they slide over the editor panel and the
    // footer.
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

// A later call with the same code replaces the earlier screen. A null screen is stored but
// connects nothing.
void T_zetu::RegisterScreen(int code, QWidget* screen) {
    screens_[code] = screen;
    if (!screen) return;
    // Screens that shape the main window say so by these signals.
    const QMetaObject* meta = screen->metaObject();
    // The signals are looked up by name, so any screen type can opt in without a common base.
    // MenuStep is read once so that the stored speed applies at once; the settings screen declares
    // it as a property.
    if (meta->indexOfSignal("MenuStepChanged(int)") >= 0) {
        connect(screen, SIGNAL(MenuStepChanged(int)), this, SLOT(SetMenuStep(int)));
        SetMenuStep(screen->property("MenuStep").toInt());
    }
    if (meta->indexOfSignal("SchemeChanged()") >= 0) connect(screen, SIGNAL(SchemeChanged()), this, SLOT(ApplyMenuColours()));
    if (meta->indexOfSignal("LanguageChanged()") >= 0)
        connect(screen, SIGNAL(LanguageChanged()), this, SLOT(RetranslateScreens()));
}

void T_zetu::SetMenuStep(int step) {
    // Every slot of menus_ must be filled, which the constructor does.
    for (TlfcSecretPanel* m : menus_) m->SetStep(step);
}

// Each screen's window title becomes the first ';' part of the text with its Tag number. Screens
// outside this window, meaning unhosted or top-level ones, are added to the list; the hosted one
// is covered as a descendant of this.
void T_zetu::RetranslateScreens() {
    QObjectList windows{this};
    for (const auto& s : std::as_const(screens_)) {
        if (!s) continue;
        const int tag = s->property("Tag").toInt();
        if (tag) s->setWindowTitle(GetLanguageText(tag).section(QLatin1Char(';'), 0, 0));
        if (!isAncestorOf(s)) windows << s.data();
    }
    ::TranslateApplication(windows);
    // What a screen builds from texts itself (the register's day names) is built again in the new language.
    for (QObject* window : std::as_const(windows)) {
        QEvent changed(QEvent::LanguageChange);
        QCoreApplication::sendEvent(window, &changed);
    }
    // The hosted screen shows itself again: its show handler translates its grid titles.
    if (QPointer<QWidget> hosted = HostedScreen()) {
        szerkeszto->SetForm(nullptr);
        szerkeszto->SetForm(hosted);
        SetMainCaption(hosted->windowTitle());
    } else {
        SetMainCaption(QString());
    }
}

// A company being entered is no company yet: nothing may be added under it before it is stored.
bool T_zetu::hasCompany() const {
    return StoredRow(dm_.a_cegek);
}

// A vehicle guard implies the company guard, so an unstored company also disables vehicle items.
bool T_zetu::hasVehicle() const { return hasCompany() && !dm_.a_gepjarmuvek.isEmpty(); }

// A refused guard returns before the caption step. An unknown code skips the table, but the
// caption is still refreshed from the hosted screen.
void T_zetu::ShowScreen(int code) {
    if (const ScreenEntry* e = FindScreen(code)) {
        if (e->needsCompany && !hasCompany()) return;
        if (e->needsVehicle && !hasVehicle()) return;
        QWidget* screen = screens_.value(code);
        switch (e->kind) {
        case ScreenKind::Hosted:
            // A code without a registered screen leaves the current screen in place.
            if (screen) szerkeszto->SetForm(screen);
            break;
        case ScreenKind::Modal:
            if (auto* dialog = qobject_cast<QDialog*>(screen)) {
                // The hosted screen is taken out while the dialog runs and put back afterwards.
                // The QPointer turns to null if the screen is deleted in between.
                QPointer<QWidget> hosted = HostedScreen();
                szerkeszto->SetForm(nullptr);
                RunModal(*dialog);
                szerkeszto->SetForm(hosted);
            }
            break;
        case ScreenKind::Action:
            if (onStartWizard) onStartWizard();
            break;
        }
    }
    if (QWidget* hosted = HostedScreen()) {
        const QVariant caption = hosted->property("Caption");
        // A "Caption" property wins over the window title; for example, a screen setting Caption
        // to "X" gives "- X -".
        SetMainCaption(caption.isValid() ? caption.toString() : hosted->windowTitle());
    }
}

void T_zetu::SetMainCaption(const QString& text) {
    // An empty text falls back to the upper-cased product name from the program's own version
    // info.
    if (!text.isEmpty()) ablak->SetCaption(QStringLiteral("- ") + text + QStringLiteral(" -"));
    else {
        TlfcFileVersionInfo info;
        ReadOwnVersionInfo(info);
        ablak->SetCaption(info.ProductName.toUpper());
    }
}

void T_zetu::menuk() {
    // The caption is reset first, and ShowScreen sets it again unless a guard refuses the screen.
    // For example, "menu_cegek_11" gives "11", which is code 11; a missing sender gives code 0,
    // which matches no row.
    SetMainCaption(QString());
    const QString name = sender() ? sender()->objectName() : QString();
    ShowScreen(name.right(2).toInt());
}

// The company and vehicle state is polled by the timer rather than signalled, so changes show
// within 25 ms.
void T_zetu::idozito_esemeny() {
    const bool company = hasCompany();
    const bool vehicle = hasVehicle();
    for (TlfcButton* b : companyItems_) b->setEnabled(company);
    for (TlfcButton* b : vehicleItems_) b->setEnabled(vehicle);
}

void T_zetu::ApplyMenuColours() {
    const QColor text = ToQColor(SchemeColor(QStringLiteral("menu_szoveg")));
    const ColorValue back = SchemeColor(QStringLiteral("menu_hatter"));
    const ColorValue focused = SchemeColor(QStringLiteral("menu_fokuszalt"));
    for (TlfcSecretPanel* m : menus_) {
        m->SetColorBackground(back);
        // Plain panels here are the separators and titles, so both take the menu background.
        for (TlfcPanel* p : m->findChildren<TlfcPanel*>()) p->SetColorBackground(back);
        for (TlfcButton* b : m->findChildren<TlfcButton*>()) {
            b->SetColorBackground(back);
            b->SetColorFocused(focused);
            QPalette pal = b->palette();
            pal.setColor(QPalette::ButtonText, text);
            b->setPalette(pal);
        }
        // Titles are the direct child panels given a tag from MenuTable; only they get a border in
        // the text colour.
        for (TlfcPanel* p : m->findChildren<TlfcPanel*>(Qt::FindDirectChildrenOnly))
            if (p->Tag() != 0) p->SetColorBorder(SchemeColor(QStringLiteral("menu_szoveg")));
    }
    QPalette pal = lablecSzoveg->palette();
    pal.setColor(QPalette::WindowText, ToQColor(SchemeColor(QStringLiteral("megjegyzes_szoveg"))));
    lablecSzoveg->setPalette(pal);
}

// Colours are reapplied on every show, so a scheme change made while the window was hidden still
// shows.
void T_zetu::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ApplyMenuColours();
}

bool T_zetu::event(QEvent* event) {
    // Controls under the mouse post their status tips here; the footer shows them, and returning
    // true ends handling.
    if (event->type() == QEvent::StatusTip) {
        lablecSzoveg->setText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QWidget::event(event);
}

bool T_zetu::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    // KeypadModifier is rejected, so only the main row's digits count. For example, Alt+1 gives
    // code 11.
    if (!(modifiers & Qt::AltModifier) || (modifiers & Qt::KeypadModifier)) return false;
    const int code = ShortcutCode(key);
    if (code == 0) return false;
    ShowScreen(code);
    return true;
}

bool T_zetu::eventFilter(QObject* watched, QEvent* event) {
    // Only widgets inside this window count, so key presses in separate dialogs or top-level
    // screens are left alone.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) && watched->isWidgetType()) {
        // A key press travels from the focused control up its parents while they ignore it; a shortcut
        // is consumed where it first arrives, so it acts once and never reaches a control as text.
        auto* w = static_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        const bool alt = (key->modifiers() & Qt::AltModifier) && !(key->modifiers() & Qt::KeypadModifier);
        if (alt && ShortcutCode(key->key()) != 0 && (w == this || isAncestorOf(w))) {
            // Accepting ShortcutOverride makes Qt deliver the key as a key press, where the branch
            // below handles it.
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept(); // delivered as a key press, not taken by a shortcut of a control
                return true;
            }
            // Auto-repeat presses are consumed but ignored, so holding Alt+digit shows the screen
            // once.
            if (!key->isAutoRepeat()) FormKeyDown(key->key(), key->modifiers());
            return true;
        }
    } else if (event->type() == QEvent::Resize) {
        // Menus slide by changing height, so each resize moves the tagged titles back to the
        // bottom edge.
        if (auto* menu = qobject_cast<TlfcSecretPanel*>(watched))
            for (TlfcPanel* p : menu->findChildren<TlfcPanel*>(Qt::FindDirectChildrenOnly))
                if (p->Tag() != 0) p->move(p->x(), menu->height() - kClosedHeight);
    }
    return QWidget::eventFilter(watched, event);
}
