/*
 * Shows a small start-up window with a drawn name and a progress bar. ShowSplash creates the
 * single global window, StepSplash moves its bar one unit, and CloseSplash hides and destroys it.
 * StepSplash and CloseSplash do nothing when no window exists, and a second ShowSplash replaces
 * the first window.
 */
#include "datastore/splash.h"

#include "datastore/konstansok.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <memory>

namespace {
std::unique_ptr<T_splash> g_splash;

// The picture is drawn at run time, at the 150 by 44 size the label is given in the constructor.
QPixmap splashPicture() {
    QPixmap pm(150, 44);
    pm.fill(QColor(0x4a, 0x5a, 0x6a));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::white);
    QFont f(QStringLiteral("DejaVu Sans"), 15, QFont::Bold);
    p.setFont(f);
    p.drawText(QRect(0, 0, 150, 28), Qt::AlignCenter, QStringLiteral("zetu"));
    f.setPointSize(7);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(0, 26, 150, 16), Qt::AlignCenter, QString::fromUtf8("útnyilvántartó"));
    return pm;
}
} // namespace

T_splash::T_splash(int maximum) : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("T_splash"));
    setFixedSize(160, 65);
    auto* kep = new QLabel(this);
    kep->setObjectName(QStringLiteral("kep"));
    kep->setPixmap(splashPicture());
    kep->setGeometry(5, 5, 150, 44);
    allapot_ = new QProgressBar(this);
    allapot_->setObjectName(QStringLiteral("allapot"));
    allapot_->setGeometry(5, 51, 150, 11);
    allapot_->setTextVisible(false);
    allapot_->setRange(0, maximum);
    allapot_->setValue(0);
    // Centres the window on the primary screen; without a primary screen the window is left where
    // it is.
    if (const QScreen* s = QApplication::primaryScreen()) move(s->geometry().center() - rect().center());
}

void T_splash::Step() {
    allapot_->setValue(allapot_->value() + 1);
    // Processing events lets the bar repaint during start-up, while user input events are left out
    // of this call.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int T_splash::Position() const { return allapot_->value(); }
int T_splash::Maximum() const { return allapot_->maximum(); }

void ShowSplash(int maximum) {
    g_splash = std::make_unique<T_splash>(maximum);
    g_splash->show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void StepSplash() {
    if (g_splash) g_splash->Step();
}

void CloseSplash() {
    // The window is hidden before the reset destroys it.
    if (g_splash) g_splash->hide();
    g_splash.reset();
}

T_splash* CurrentSplash() { return g_splash.get(); }
