/*
 * Tests the sliding panel that rolls between FixSize and Size along its Direction, moving by Step
 * on each Tick. The Menu helper parents a panel, sets its sizes and ticks the closing animation a
 * new panel starts with to its end. It then places the panel at 100,100, FixSize long on the
 * moving axis and 150 across, so each test starts closed. Start chooses the state and Tick
 * advances the extent until IsAnimating turns false. Enter and Leave events start opening or
 * closing from wherever the extent stands.
 */
#include "controls/TlfcSecretPanel.h"

#include <QApplication>
#include <QEnterEvent>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A closed menu at 100,100, 150 pixels across.
struct Menu {
    QWidget parent;
    TlfcSecretPanel* panel = new TlfcSecretPanel(&parent);
    Menu(TlfcDirection direction, int size, int fixSize, int step) {
        panel->SetDirection(direction);
        panel->SetSize(size);
        panel->SetFixSize(fixSize);
        panel->SetStep(step);
        // A new panel is already animating Closing, so it is ticked to rest before the geometry
        // the tests measure from is set.
        while (panel->IsAnimating())
            panel->Tick();
        const bool across = direction == TlfcDirection::dLeft || direction == TlfcDirection::dRight;
        // Left and right change the width, top and bottom the height.
        panel->setGeometry(100, 100, across ? fixSize : 150, across ? 150 : fixSize);
    }
    // Runs the timer's ticks until the animation stops, recording the extent after each.
    std::vector<int> run(TlfcSecretPanel::State state) {
        panel->Start(state);
        std::vector<int> extents;
        // The 100-tick cap keeps a panel that never stops from hanging the test.
        while (panel->IsAnimating() && extents.size() < 100) {
            panel->Tick();
            extents.push_back(panel->Extent());
        }
        return extents;
    }
};

TEST(TlfcSecretPanel, NewPanelTakesItsDefaultsAndRollsUp) {
    TlfcSecretPanel panel;
    EXPECT_EQ(panel.Size(), 200);
    EXPECT_EQ(panel.FixSize(), 20);
    EXPECT_EQ(panel.Speed(), 25);
    EXPECT_EQ(panel.Step(), 10);
    EXPECT_EQ(panel.Direction(), TlfcDirection::dRight);
    // The width is Size at construction although the panel starts rolling up.
    EXPECT_EQ(panel.width(), 200);
    EXPECT_EQ(panel.CurrentState(), TlfcSecretPanel::Closing);
    EXPECT_TRUE(panel.IsAnimating());
    // Interval is taken from Speed when the panel is made; SetSpeed later leaves it at 25.
    EXPECT_EQ(panel.Interval(), 25);
    panel.SetSpeed(100);
    EXPECT_EQ(panel.Interval(), 25) << "a later Speed does not change the timer";
}

TEST(TlfcSecretPanel, ExtentsTickByTick) {
    using S = TlfcSecretPanel::State;
    struct Case {
        const char* name;
        TlfcDirection direction;
        int size, fixSize, step;
        S state;
        std::vector<int> extents; // after each tick; the last tick settles and stops the timer
        S settled;
    };
    // Each tick adds Step: 20+25=45 up to 145. Landing exactly on Size takes one more tick at 145
    // to settle. An overshoot (120+25 past 100, 50+30 past 70, 20+45 past 45) is clamped to Size
    // and settles in that same tick.
    const Case cases[] = {
        {"down, opening",
         TlfcDirection::dBottom,
         145,
         20,
         25,
         S::Opening,
         {45, 70, 95, 120, 145, 145},
         S::Open},
        {"down, step equals size", TlfcDirection::dBottom, 45, 20, 45, S::Opening, {45}, S::Open},
        {"up, opening", TlfcDirection::dTop, 145, 20, 25, S::Opening, {45, 70, 95, 120, 145, 145}, S::Open},
        {"right, opening passes the limit",
         TlfcDirection::dRight,
         100,
         20,
         25,
         S::Opening,
         {45, 70, 95, 120, 100},
         S::Open},
        {"left, opening", TlfcDirection::dLeft, 70, 20, 30, S::Opening, {50, 80, 70}, S::Open},
    };
    for (const Case& c : cases) {
        Menu menu(c.direction, c.size, c.fixSize, c.step);
        ASSERT_EQ(menu.panel->Extent(), c.fixSize) << c.name;
        EXPECT_EQ(menu.run(c.state), c.extents) << c.name;
        EXPECT_EQ(menu.panel->CurrentState(), c.settled) << c.name;
        EXPECT_FALSE(menu.panel->IsAnimating()) << c.name;
    }
}

TEST(TlfcSecretPanel, ClosingTickByTick) {
    struct Case {
        const char* name;
        TlfcDirection direction;
        int size, fixSize, step;
        std::vector<int> extents;
    };
    // Closing down steps from 145 to 20, then settles with one more 20. Closing right from 100
    // reaches 0, below FixSize, and the next tick sets 20.
    const Case cases[] = {
        {"down", TlfcDirection::dBottom, 145, 20, 25, {120, 95, 70, 45, 20, 20}},
        {"right passes the limit", TlfcDirection::dRight, 100, 20, 25, {75, 50, 25, 0, 20}},
    };
    for (const Case& c : cases) {
        Menu menu(c.direction, c.size, c.fixSize, c.step);
        menu.run(TlfcSecretPanel::Opening);
        ASSERT_EQ(menu.panel->Extent(), c.size) << c.name;
        EXPECT_EQ(menu.run(TlfcSecretPanel::Closing), c.extents) << c.name;
        EXPECT_EQ(menu.panel->CurrentState(), TlfcSecretPanel::Closed) << c.name;
    }
}

TEST(TlfcSecretPanel, MovingEdgesKeepTheFarEdgeInPlace) {
    Menu down(TlfcDirection::dBottom, 145, 20, 25);
    down.run(TlfcSecretPanel::Opening);
    // Opening down keeps the top at 100 and grows to 145 high.
    EXPECT_EQ(down.panel->geometry(), QRect(100, 100, 150, 145));

    Menu up(TlfcDirection::dTop, 145, 20, 25);
    const int bottom = up.panel->geometry().bottom();
    up.panel->Start(TlfcSecretPanel::Opening);
    up.panel->Tick();
    // The bottom edge was 100+20-1=119. At 45 high with the same bottom, the top is 75. The left
    // case does the same with x.
    EXPECT_EQ(up.panel->y(), 75);
    EXPECT_EQ(up.panel->geometry().bottom(), bottom);

    Menu left(TlfcDirection::dLeft, 145, 20, 25);
    const int right = left.panel->geometry().right();
    left.panel->Start(TlfcSecretPanel::Opening);
    left.panel->Tick();
    EXPECT_EQ(left.panel->x(), 75);
    EXPECT_EQ(left.panel->geometry().right(), right);
}

TEST(TlfcSecretPanel, MouseOpensAndClosesFromTheCurrentExtent) {
    Menu menu(TlfcDirection::dBottom, 145, 20, 25);
    // An enter event starts opening; two ticks take the extent from 20 to 45 to 70.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(menu.panel, &enter);
    EXPECT_EQ(menu.panel->CurrentState(), TlfcSecretPanel::Opening);
    EXPECT_TRUE(menu.panel->IsAnimating());
    menu.panel->Tick();
    menu.panel->Tick();
    ASSERT_EQ(menu.panel->Extent(), 70);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(menu.panel, &leave);
    EXPECT_EQ(menu.panel->CurrentState(), TlfcSecretPanel::Closing);
    // Leave reverses from the current 70, not from Size, so one tick gives 45.
    menu.panel->Tick();
    EXPECT_EQ(menu.panel->Extent(), 45);
}

TEST(TlfcSecretPanel, SizeChangesApplyAtOnceOnlyInTheMatchingState) {
    Menu menu(TlfcDirection::dBottom, 145, 20, 25);
    menu.panel->SetSize(200);
    // While closed, a new Size waits for the next opening, but a new FixSize applies at once.
    EXPECT_EQ(menu.panel->Extent(), 20) << "closed: Size waits for the next opening";
    menu.panel->SetFixSize(30);
    EXPECT_EQ(menu.panel->Extent(), 30) << "closed: FixSize applies at once";

    menu.run(TlfcSecretPanel::Opening);
    ASSERT_EQ(menu.panel->Extent(), 200);
    menu.panel->SetSize(120);
    // While open, a new Size applies at once and a new FixSize waits.
    EXPECT_EQ(menu.panel->Extent(), 120);
    menu.panel->SetFixSize(10);
    EXPECT_EQ(menu.panel->Extent(), 120);

    menu.panel->SetDirection(TlfcDirection::dRight);
    // Turning the panel to the right axis carries the open extent of 120 onto its width.
    EXPECT_EQ(menu.panel->width(), 120) << "the new axis takes the open size";
}

} // namespace
