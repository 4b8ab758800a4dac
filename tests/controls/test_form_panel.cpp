/*
 * Drives TlfcFormPanel and TlfcPanel's screen hosting through real widgets and synthetic mouse,
 * click and application-state events. Each TlfcFormPanel test makes a plain QWidget the screen and
 * constructs the frame as its child, then checks geometry, frame pixels, caption-button places,
 * maximising, dragging, activation colours and the help, about and close buttons. The Host fixture
 * gives a window with an outside edit and a hosted TlfcPanel. Its screens carry two edits with the
 * second given focus, so the tests can see whether SetForm shows a screen again, restores its
 * focused control, and leaves its lifetime to the caller.
 */
#include "controls/TlfcCaptionButton.h"
#include "controls/TlfcCaptionPanel.h"
#include "controls/TlfcEdit.h"
#include "controls/TlfcFormPanel.h"
#include "controls/TlfcPanel.h"
#include "widget_helpers.h"

#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Buttons are found by object name among the caption bar's children. A missing name yields null,
// hence the ASSERT_NE before any use.
TlfcCaptionButton* captionButton(TlfcFormPanel* frame, const char* name) {
    return frame->CaptionBar()->findChild<TlfcCaptionButton*>(QString::fromLatin1(name));
}

// Press and move events report the left button as held, while a release reports no button held,
// matching the state after the button goes up. sendEvent delivers the event at once, so the next
// check already sees its effect.
void mouse(QWidget* target, QEvent::Type type, QPoint local, QPoint global) {
    QMouseEvent event(type, local, global, Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// The frameless flag is checked before show, so setting it must happen when the frame is
// constructed.
TEST(TlfcFormPanel, FillsItsBorderlessScreenAndPaintsTheFrame) {
    QWidget screen;
    screen.resize(300, 200);
    auto* frame = new TlfcFormPanel(&screen);
    EXPECT_TRUE(screen.windowFlags().testFlag(Qt::FramelessWindowHint));
    screen.show();
    // The frame must follow the screen's size: after the resize to 400x250 the caption bar sits 3
    // pixels in on each side, 400 - 2 * 3 = 394 wide and 20 high.
    EXPECT_EQ(frame->geometry(), screen.rect());
    screen.resize(400, 250);
    EXPECT_EQ(frame->geometry(), QRect(0, 0, 400, 250));
    EXPECT_EQ(frame->CaptionBar()->geometry(), QRect(3, 3, 394, 20));

    frame->SetColorFrame(255);
    frame->SetColorBorder(65280);
    frame->SetColorBackground(16777215);
    // Across the left edge the pixels read frame at x 0, border at x 1 and 2, and background at x
    // 3: a 1-pixel frame inside a 2-pixel border. The right edge mirrors this at x 399 and 397.
    const QImage image = Picture(frame);
    EXPECT_TRUE(IsColor(image, 0, 100, 255));
    EXPECT_TRUE(IsColor(image, 1, 100, 65280));
    EXPECT_TRUE(IsColor(image, 2, 100, 65280));
    EXPECT_TRUE(IsColor(image, 3, 100, 16777215));
    EXPECT_TRUE(IsColor(image, 399, 100, 255));
    EXPECT_TRUE(IsColor(image, 397, 100, 65280));
    EXPECT_TRUE(IsColor(image, 200, 249, 255));
}

// Buttons are 18x18 and step 18 pixels leftward from the caption bar's right end, close first.
// About sits at the left end.
TEST(TlfcFormPanel, CaptionButtonsStandFromTheRightEnd) {
    QWidget screen;
    screen.resize(300, 200);
    auto* frame = new TlfcFormPanel(&screen);
    screen.show();
    const int w = frame->CaptionBar()->width();
    const std::pair<const char*, int> places[] = {
        {"close", w - 18}, {"maximize", w - 36}, {"minimize", w - 54}, {"help", w - 72}, {"about", 0}};
    for (const auto& [name, x] : places) {
        ASSERT_NE(captionButton(frame, name), nullptr) << name;
        EXPECT_EQ(captionButton(frame, name)->geometry(), QRect(x, 0, 18, 18)) << name;
        EXPECT_FALSE(captionButton(frame, name)->isHidden()) << name;
    }

    // SetButtons with only the close kind hides every other button but keeps the close button
    // shown.
    frame->SetButtons(TlfcCaptionButtonKind::cbClose);
    for (const char* name : {"maximize", "minimize", "help", "about"})
        EXPECT_TRUE(captionButton(frame, name)->isHidden()) << name;
    EXPECT_FALSE(captionButton(frame, "close")->isHidden());
}

// A double-click on the caption toggles maximising, but once the maximise button is left out the
// double-click does nothing.
TEST(TlfcFormPanel, DoubleClickMaximisesOnlyWhereAllowed) {
    QWidget screen;
    screen.resize(300, 200);
    auto* frame = new TlfcFormPanel(&screen);
    screen.show();
    QTest::mouseDClick(frame->CaptionBar(), Qt::LeftButton, {}, QPoint(100, 10));
    EXPECT_TRUE(screen.isMaximized());
    QTest::mouseDClick(frame->CaptionBar(), Qt::LeftButton, {}, QPoint(100, 10));
    EXPECT_FALSE(screen.isMaximized());

    frame->SetButtons(TlfcCaptionButtonKind::cbClose);
    QTest::mouseDClick(frame->CaptionBar(), Qt::LeftButton, {}, QPoint(100, 10));
    EXPECT_FALSE(screen.isMaximized());
}

// The screen is never shown here, so its position is set by the drag handling alone.
TEST(TlfcFormPanel, DraggingTheCaptionMovesTheScreenUnlessMaximised) {
    QWidget screen;
    screen.setGeometry(50, 60, 300, 200);
    auto* frame = new TlfcFormPanel(&screen);
    QWidget* bar = frame->CaptionBar();
    mouse(bar, QEvent::MouseButtonPress, {100, 10}, {153, 73});
    EXPECT_TRUE(frame->CaptionBar()->IsDragging());
    // The screen moves by the change in global position since the press: (183, 88) - (153, 73) =
    // (30, 15) takes (50, 60) to (80, 75).
    mouse(bar, QEvent::MouseMove, {130, 25}, {183, 88});
    EXPECT_EQ(screen.pos(), QPoint(80, 75));
    // The local point goes back to (100, 10), yet the screen still moves to (90, 75), so only the
    // global position counts.
    mouse(bar, QEvent::MouseMove, {100, 10}, {193, 88});
    EXPECT_EQ(screen.pos(), QPoint(90, 75));
    mouse(bar, QEvent::MouseButtonRelease, {100, 10}, {193, 88});
    EXPECT_FALSE(frame->CaptionBar()->IsDragging());
    mouse(bar, QEvent::MouseMove, {130, 25}, {300, 300});
    EXPECT_EQ(screen.pos(), QPoint(90, 75)) << "no button held";

    // While maximised a press and move must leave the screen where it is.
    screen.setWindowState(Qt::WindowMaximized);
    const QPoint maximised = screen.pos();
    mouse(bar, QEvent::MouseButtonPress, {100, 10}, {153, 73});
    mouse(bar, QEvent::MouseMove, {130, 25}, {183, 88});
    EXPECT_EQ(screen.pos(), maximised);
}

// Activation is simulated by emitting QGuiApplication's applicationStateChanged directly, with no
// window-system focus involved.
TEST(TlfcFormPanel, ActivationSwitchesCaptionColours) {
    QWidget screen;
    auto* frame = new TlfcFormPanel(&screen);
    const TlfcColors& c = frame->Colors();
    auto* close = captionButton(frame, "close");
    auto* help = captionButton(frame, "help");
    EXPECT_EQ(frame->CaptionBar()->TextColor(), ToQColor(c.ColorCaptionActivate));

    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_FALSE(frame->IsActive());
    EXPECT_EQ(frame->CaptionBar()->TextColor(), ToQColor(c.ColorCaptionDeactivate));
    EXPECT_EQ(close->Color(), ToQColor(c.ColorCaptionCloseDeactivate));
    EXPECT_EQ(help->Color(), ToQColor(c.ColorCaptionHelpDeactivate));

    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(frame->CaptionBar()->TextColor(), ToQColor(c.ColorCaptionActivate));
    EXPECT_EQ(close->Color(), ToQColor(c.ColorCaptionCloseActivate));
    EXPECT_EQ(captionButton(frame, "maximize")->Color(), ToQColor(c.ColorCaptionStateActivate));
    EXPECT_EQ(captionButton(frame, "minimize")->Color(), ToQColor(c.ColorCaptionMinimizeActivate));

    // A colour setter must repaint the matching button at once while the frame is active.
    frame->SetColorCaptionCloseActivate(4242);
    EXPECT_EQ(close->Color(), ToQColor(4242)) << "a colour change reaches the buttons";
}

TEST(TlfcFormPanel, CloseAndHelpButtons) {
    QWidget screen;
    auto* frame = new TlfcFormPanel(&screen);
    // OnHelp carries the clicked help button as its argument, which the spy reads back as a
    // QWidget pointer.
    QSignalSpy help(frame, &TlfcFormPanel::OnHelp), about(frame, &TlfcFormPanel::OnAbout);
    screen.show();
    captionButton(frame, "help")->click();
    ASSERT_EQ(help.count(), 1);
    EXPECT_EQ(help.first().first().value<QWidget*>(), captionButton(frame, "help"));
    captionButton(frame, "about")->click();
    EXPECT_EQ(about.count(), 1);
    // The close button must hide the screen, which the test sees as it no longer being visible.
    captionButton(frame, "close")->click();
    EXPECT_FALSE(screen.isVisible());
}

// A main window whose host panel shows screens with two edits each, the second designated for focus.
struct Host {
    // The window owns the outside edit and the panel as Qt children, and the panel is placed at
    // (0, 50) with a size of 300x200.
    QWidget window;
    TlfcEdit* outside = new TlfcEdit(&window);
    TlfcPanel* panel = new TlfcPanel(&window);
    Host() {
        window.resize(500, 400);
        panel->setGeometry(0, 50, 300, 200);
    }
    // Screens are returned as owning unique_ptrs with no parent, so their lifetime is the test's
    // and not the host's.
    static std::unique_ptr<QWidget> screen(QSize size, bool maximised) {
        auto s = std::make_unique<QWidget>();
        s->resize(size);
        new TlfcEdit(s.get());
        auto* second = new TlfcEdit(s.get());
        second->setObjectName(QStringLiteral("second"));
        // Focus is given to the second edit before the screen is ever shown, marking it as the
        // control the hosting tests expect to be focused.
        second->setFocus();
        if (maximised) s->setWindowState(Qt::WindowMaximized);
        return s;
    }
};

// A maximised screen fills the panel; any other screen is centred in it and centred again on each
// panel resize.
TEST(TlfcPanelHost, MaximisedScreensFillOthersAreCentredAgainOnResize) {
    Host host;
    auto full = Host::screen({100, 50}, true);
    auto small = Host::screen({100, 50}, false);
    host.window.show();
    host.panel->SetForm(full.get());
    EXPECT_EQ(full->parentWidget(), host.panel);
    EXPECT_FALSE(full->findChild<TlfcEdit*>()->font().bold()) << "the panel's bold font stays the panel's";
    EXPECT_EQ(full->geometry(), QRect(0, 0, 300, 200));
    host.panel->resize(400, 300);
    EXPECT_EQ(full->geometry(), QRect(0, 0, 400, 300));

    host.panel->SetForm(small.get());
    // Centring in the 400x300 panel: (400 - 100) / 2 = 150 and (300 - 50) / 2 = 125.
    EXPECT_EQ(small->geometry(), QRect(150, 125, 100, 50));
    host.panel->resize(301, 201);
    // At 301x201 the integer halves give (301 - 100) / 2 = 100 and (201 - 50) / 2 = 75.
    EXPECT_EQ(small->pos(), QPoint(150 - 50, 100 - 25));
    // Once hosted, a screen must no longer be a top-level window.
    EXPECT_FALSE(small->windowFlags().testFlag(Qt::Window));
    host.panel->SetForm(full.get());
    EXPECT_EQ(full->geometry(), QRect(0, 0, 301, 201)) << "still maximised after its detour";
}

// Switching screens hides the old one and detaches it from the panel while leaving it alive for
// the caller.
TEST(TlfcPanelHost, HostingHidesTheOldScreenWithoutDestroyingIt) {
    Host host;
    auto first = Host::screen({100, 50}, false);
    auto second = Host::screen({100, 50}, false);
    ASSERT_TRUE(ShowActive(&host.window));
    host.panel->SetForm(first.get());
    EXPECT_TRUE(first->isVisible());
    host.panel->SetForm(second.get());
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(first->parentWidget(), nullptr);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(host.panel->Form(), second.get());

    host.panel->SetForm(first.get());
    EXPECT_TRUE(first->findChild<TlfcEdit*>(QStringLiteral("second"))->hasFocus())
        << "a screen remembers its control while away";

    // SetForm(nullptr) hides the current screen and clears Form.
    host.panel->SetForm(nullptr);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(host.panel->Form(), nullptr);
}

// Hosting the screen already shown keeps it in place and moves focus back to its remembered
// control.
TEST(TlfcPanelHost, HostingTheSameScreenAgainShowsItAndFocusesItsControl) {
    Host host;
    auto screen = Host::screen({100, 50}, false);
    auto* second = screen->findChild<TlfcEdit*>(QStringLiteral("second"));
    ASSERT_TRUE(ShowActive(&host.window));
    host.panel->SetForm(screen.get());
    EXPECT_TRUE(second->hasFocus());

    host.outside->setFocus();
    ASSERT_FALSE(second->hasFocus());
    host.panel->SetForm(screen.get());
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(screen->parentWidget(), host.panel);
    EXPECT_TRUE(second->hasFocus());

    host.outside->setFocus();
    // With that control disabled no focus is moved, so focus stays on the outside edit.
    second->setEnabled(false);
    host.panel->SetForm(screen.get());
    EXPECT_TRUE(host.outside->hasFocus()) << "a disabled control gets no focus";
}

// The host is destroyed in the inner scope, and QPointer would turn null if the screen were
// deleted with it. The unique_ptr still deletes the screen when the test ends.
TEST(TlfcPanelHost, DestroyingThePanelLeavesTheScreen) {
    auto screen = Host::screen({100, 50}, false);
    QPointer<QWidget> alive = screen.get();
    {
        Host host;
        host.panel->SetForm(screen.get());
    }
    ASSERT_FALSE(alive.isNull());
    EXPECT_EQ(screen->parentWidget(), nullptr);
    EXPECT_FALSE(screen->isVisible());
}

} // namespace
