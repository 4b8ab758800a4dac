/*
 * Builds the frame as a child of its screen; an event filter on the screen keeps it covering the
 * screen and updates the caption buttons when the window state changes. The caption bar's actions
 * work on Screen(), the parent or, without one, the frame itself. Setters store the value and ask
 * the caption bar to update or redo its buttons. The active flag follows the application's
 * activation through applicationStateChanged.
 */
#include "controls/TlfcFormPanel.h"

#include "controls/TlfcCaptionPanel.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

TlfcFormPanel::TlfcFormPanel(QWidget* screen) : QWidget(screen), captionBar_(new TlfcCaptionPanel(this)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The top margin is the 3-pixel border plus the 20-pixel caption bar that resizeEvent places
    // at (3, 3).
    setContentsMargins(3, 3 + 20, 3, 3);
    QFont bold = font();
    bold.setBold(true);
    // Child widgets inherit the bold font unless they set their own.
    setFont(bold);
    if (screen) {
        if (screen->isWindow()) screen->setWindowFlag(Qt::FramelessWindowHint);
        screen->installEventFilter(this);
        setGeometry(screen->rect());
    }
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { SetActive(state == Qt::ApplicationActive); });
    captionBar_->UpdateButtons();
}

QWidget* TlfcFormPanel::Screen() const {
    // Without a parent the frame itself is the window its actions work on.
    return parentWidget() ? parentWidget() : const_cast<TlfcFormPanel*>(this);
}

void TlfcFormPanel::SetCaption(const QString& caption) {
    caption_ = caption;
    captionBar_->update();
}

void TlfcFormPanel::SetButtons(TlfcCaptionButtons buttons) {
    buttons_ = buttons;
    captionBar_->UpdateButtons();
}

void TlfcFormPanel::SetBorders(TlfcBorders borders) {
    borders_ = borders;
    update();
}

void TlfcFormPanel::SetGlyph(const QPixmap& glyph) {
    glyph_ = glyph;
    captionBar_->UpdateButtons();
}

void TlfcFormPanel::SetActive(bool active) {
    active_ = active;
    captionBar_->UpdateButtons();
}

void TlfcFormPanel::ToggleMaximized() {
    if (!CanMaximize()) return;
    QWidget* screen = Screen();
    if (screen->isMaximized())
        screen->showNormal();
    else
        screen->showMaximized();
}

void TlfcFormPanel::CloseScreen() {
    Screen()->close();
}

void TlfcFormPanel::MinimizeApplication() {
    // Every visible top-level window is minimised, not only this screen.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible()) window->showMinimized();
}

bool TlfcFormPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
        if (event->type() == QEvent::WindowStateChange) captionBar_->UpdateButtons();
    }
    return QWidget::eventFilter(watched, event);
}

void TlfcFormPanel::paintEvent(QPaintEvent*) {
    QPainter canvas(this);
    canvas.fillRect(rect(), ToQColor(Colors().ColorBackground));
    DrawBorders(canvas, rect(), borders_, ToQColor(Colors().ColorFrame), 1);
    // The 2-pixel line starts one pixel in, just inside the 1-pixel frame line.
    DrawBorders(canvas, rect().adjusted(1, 1, -1, -1), borders_, ToQColor(Colors().ColorBorder), 2);
}

void TlfcFormPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    captionBar_->setGeometry(3, 3, width() - 6, 20);
}

void TlfcFormPanel::ColorChanged(int) {
    update();
    captionBar_->UpdateButtons();
}
