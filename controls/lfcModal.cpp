/*
 * Centres a modal window before it shows, then runs it through its own event loop or through the
 * handler given to SetModalHandler. The handler is one function-local static, so every later
 * RunModal uses it until it is replaced.
 */
#include "controls/lfcModal.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
std::function<int(QDialog&)>& handler() {
    static std::function<int(QDialog&)> h;
    return h;
}

const char* const kOnDesktop = "lfcCentreOnDesktop";
} // namespace

void PlaceModal(QWidget& dialog) {
    // A maximized or full-screen window keeps its place.
    if (dialog.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    QRect area;
    // When the window is marked by CentreOnDesktop, the target is the owner's screen, or else the
    // primary screen.
    if (owner && owner->isVisible() && !dialog.property(kOnDesktop).toBool()) {
        area = owner->geometry();
    } else if (QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    // Moves the window so that both centres meet; when no area is found, the window stays where it
    // is.
    if (area.isValid()) dialog.move(area.center() - dialog.rect().center());
}

void CentreOnDesktop(QWidget& dialog) {
    dialog.setProperty(kOnDesktop, true);
}

int RunModal(QDialog& dialog) {
    PlaceModal(dialog);
    if (!handler()) return dialog.exec();
    dialog.show();
    const int result = handler()(dialog);
    dialog.hide();
    return result;
}

void SetModalHandler(std::function<int(QDialog&)> handler_) { handler() = std::move(handler_); }
