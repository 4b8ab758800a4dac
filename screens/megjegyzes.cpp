/*
 * Note dialog: an information icon, a text browser that does not follow links, and one button that
 * is both default and cancel, closing with accept. megjegyzes_megjelenitese builds the dialog on
 * the stack, loads the keyed text into the browser's document, runs it modally and returns the
 * result.
 */
#include "screens/megjegyzes.h"

#include "controls/TlfcButton.h"
#include "controls/TlfcFormPanel.h"
#include "controls/lfcControls.h"
#include "controls/lfcModal.h"
#include "services/nyelv_rutinok.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QTextBrowser>

namespace {
QLabel* icon(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(QStringLiteral("kep"));
    l->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    return l;
}
} // namespace

T_megjegyzes::T_megjegyzes(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("_megjegyzes"));
    setModal(true);
    setFixedSize(600, 400);
    ablak = new TlfcFormPanel(this);
    ablak->setObjectName(QStringLiteral("ablak"));
    ablak->SetTag(45000);
    ablak->SetButtons(TlfcCaptionButtons(TlfcCaptionButtonKind::cbClose));
    icon(ablak)->setGeometry(12, 32, 32, 32);
    megjegyzes = new QTextBrowser(ablak);
    megjegyzes->setObjectName(QStringLiteral("megjegyzes"));
    megjegyzes->setFrameShape(QFrame::NoFrame);
    megjegyzes->setOpenLinks(false);
    vissza = new TlfcButton(ablak);
    vissza->setObjectName(QStringLiteral("vissza"));
    vissza->SetTag(45001);
    vissza->SetDefault(true);
    vissza->SetCancel(true);
    connect(vissza, &TlfcButton::OnClick, this, &QDialog::accept);
}

void T_megjegyzes::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    ablak->setGeometry(rect());
    // The inner area is inset by 4 px at the sides and bottom and 24 px at the top; the button
    // spans its width along the bottom, and the text starts 48 px in, right of the icon.
    const QRect inner = GetWindowInnerArea(ablak).adjusted(4, 24, -4, -4);
    vissza->setGeometry(inner.left(), inner.bottom() - 24, inner.width(), 25);
    megjegyzes->setGeometry(inner.left() + 48, inner.top() + 4, inner.width() - 52, inner.height() - 36);
}

void T_megjegyzes::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The browser's own palette is set after the popup colours, so its text stays black on white.
    ApplyPopupColors(this);
    QPalette p = megjegyzes->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    megjegyzes->setPalette(p);
    // Translated on each showing, so the current language is used.
    TranslateForm(this);
    vissza->setFocus();
}

int megjegyzes_megjelenitese(const QString& key, QWidget* over) {
    T_megjegyzes window(over);
    LoadFormText(key, window.Megjegyzes()->document());
    return RunModal(window);
}
