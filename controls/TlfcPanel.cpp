#include "controls/TlfcPanel.h"

#include <QPainter>

TlfcPanel::TlfcPanel(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setContentsMargins(2, 2, 2, 2);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
}

TlfcPanel::~TlfcPanel() {
    DetachForm();
} // the hosted screen is not ours to destroy

void TlfcPanel::SetCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void TlfcPanel::SetBorders(TlfcBorders borders) {
    borders_ = borders;
    update();
}

void TlfcPanel::SetForm(QWidget* form) {
    const QPointer<QWidget> first = form ? form->focusWidget() : nullptr; // reparenting forgets it
    DetachForm();
    form_ = form;
    if (!form) return;
    QFont own = form->font();
    own.setWeight(own.weight()); // a screen keeps its own font, not the panel's bold one
    form->setFont(own);
    form->setParent(this, Qt::Widget);
    PlaceForm();
    form->show();
    if (first && first->isEnabled() && form->isAncestorOf(first)) first->setFocus();
}

void TlfcPanel::DetachForm() {
    if (!form_) return;
    QWidget* form = form_;
    form_ = nullptr;
    // The window forgets the screen's focused control, the screen keeps it as its designated one.
    const QPointer<QWidget> first = form->focusWidget();
    if (first) first->clearFocus();
    form->hide();
    form->setParent(nullptr, Qt::Window | Qt::FramelessWindowHint);
    if (first) first->setFocus();
}

void TlfcPanel::PlaceForm() {
    if (!form_) return;
    if (form_->isMaximized()) {
        form_->setGeometry(0, 0, width(), height());
        form_->setWindowState(form_->windowState() | Qt::WindowMaximized); // the new geometry cleared it
    } else {
        form_->move(width() / 2 - form_->width() / 2, height() / 2 - form_->height() / 2);
    }
}

void TlfcPanel::paintEvent(QPaintEvent*) {
    QPainter canvas(this);
    canvas.fillRect(rect(), ToQColor(Colors().ColorBackground));
    if (!caption_.isEmpty()) {
        canvas.setPen(ToQColor(Colors().ColorBorder));
        canvas.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, caption_);
    }
    DrawBorders(canvas, rect(), borders_, ToQColor(Colors().ColorBorder), 2);
}

void TlfcPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceForm();
}

void TlfcPanel::ColorChanged(int) {
    update();
}
