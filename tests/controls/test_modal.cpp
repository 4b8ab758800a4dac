#include "controls/lfcModal.h"

#include <QDialog>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

// A window made while the main window was not laid out yet (the register's round-trip window is made at
// start-up) comes up over the main window wherever that stands when it shows; one marked for the desktop
// comes up in the middle of the screen.
TEST(ModalWindows, ShowCentredOnTheMainWindowEachTime) {
    QWidget main;
    main.setGeometry(300, 200, 800, 600);
    auto* hosted = new QWidget(&main); // a screen in the main window's host panel owns the window
    hosted->setGeometry(10, 30, 600, 400);
    QDialog window(hosted, Qt::Dialog | Qt::FramelessWindowHint);
    window.resize(320, 275);
    window.move(0, 0);
    main.show();
    QPoint shownAt;
    SetModalHandler([&](QDialog& d) {
        EXPECT_TRUE(d.isVisible());
        shownAt = d.geometry().center();
        return int(QDialog::Accepted);
    });
    RunModal(window);
    EXPECT_EQ(shownAt, main.geometry().center());
    main.move(40, 20);
    RunModal(window);
    EXPECT_EQ(shownAt, main.geometry().center());

    CentreOnDesktop(window);
    RunModal(window);
    EXPECT_EQ(shownAt, window.screen()->availableGeometry().center());

    QDialog alone(nullptr, Qt::Dialog | Qt::FramelessWindowHint); // no main window: the desktop
    alone.resize(200, 100);
    RunModal(alone);
    EXPECT_EQ(shownAt, alone.screen()->availableGeometry().center());
    SetModalHandler({});
}

} // namespace
