/*
 * Checks the drawing helpers and two painted controls pixel by pixel. Each test either paints onto
 * a white image through canvasWith or takes a widget picture with Picture, then probes single
 * pixels with IsColor or counts coloured runs along one row with CountRuns. The pixel expectations
 * fix the rules: each border is 2 pixels wide, arrows use the arrow or border colour, the glyph's
 * background is dropped, and progress segments are squares at a fixed pitch.
 */
#include "controls/TlfcPanel.h"
#include "controls/TlfcProgressBar.h"
#include "controls/lfcControls.h"
#include "widget_helpers.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <vector>

namespace {

// ColorValue constants in the form IsColor compares against image pixels; the names give the
// colour each stands for.
constexpr ColorValue kRed = 255, kBlue = 16711680, kWhite = 16777215;

// The image is filled white before the helper draws, so any probe that finds kWhite proves the
// helper left that pixel alone.
QImage canvasWith(const std::function<void(QPainter&)>& draw, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter canvas(&image);
    draw(canvas);
    return image;
}

// A pixel listed in painted must come out red, and one listed in clear must stay white.
struct BorderCase {
    const char* name;
    TlfcBorders sides;
    QRect rect;
    std::vector<QPoint> painted;
    std::vector<QPoint> clear;
};

TEST(DrawBorders, LinesStandWhereTheRuleSays) {
    // With width 2, "offset left" on QRect(2, 1, 6, 5) paints x 2 and 3 from y 1 to 4 but leaves y
    // 5, the rectangle's last row, white, and x 4 stays white. So a vertical line stops above the
    // bottom row, and the top line stops before the right column ({9, 0} stays clear).
    const std::vector<BorderCase> cases{
        {"left", TlfcBorder::bLeft, QRect(0, 0, 10, 8), {{0, 0}, {1, 0}, {0, 6}, {1, 6}}, {{0, 7}, {2, 3}}},
        {"right", TlfcBorder::bRight, QRect(0, 0, 10, 8), {{9, 0}, {8, 6}}, {{9, 7}, {7, 3}}},
        {"top", TlfcBorder::bTop, QRect(0, 0, 10, 8), {{0, 0}, {8, 1}}, {{9, 0}, {4, 2}}},
        {"bottom", TlfcBorder::bBottom, QRect(0, 0, 10, 8), {{0, 7}, {9, 7}, {9, 6}}, {{4, 5}}},
        {"offset left", TlfcBorder::bLeft, QRect(2, 1, 6, 5), {{2, 1}, {3, 4}}, {{2, 5}, {1, 2}, {4, 2}}},
        {"all", AllBorders, QRect(0, 0, 10, 8), {{0, 7}, {9, 0}, {9, 7}, {0, 0}}, {{2, 2}, {7, 5}}},
    };
    // Every case draws onto its own fresh 10x8 image, so no case sees another's pixels.
    for (const BorderCase& c : cases) {
        const QImage image =
            canvasWith([&](QPainter& p) { DrawBorders(p, c.rect, c.sides, Qt::red, 2); }, QSize(10, 8));
        for (QPoint at : c.painted)
            EXPECT_TRUE(IsColor(image, at.x(), at.y(), kRed)) << c.name << " " << at.x() << "," << at.y();
        for (QPoint at : c.clear)
            EXPECT_TRUE(IsColor(image, at.x(), at.y(), kWhite)) << c.name << " " << at.x() << "," << at.y();
    }
}

// A 9-pixel arrow at the origin must be filled toward its tip and the opposite side, leaving the
// corners beside the tip empty.
TEST(DrawArrow, TipPointsTheGivenWayInTheArrowOrBorderColour) {
    TlfcColors colors;
    colors.ColorArrow = kRed;
    colors.ColorBorder = kBlue;
    struct Case {
        TlfcArrows direction;
        QPoint tip, emptyCorner, filledCorner;
    };
    const Case cases[] = {
        {TlfcArrows::aLeft, {0, 4}, {0, 0}, {8, 8}},
        {TlfcArrows::aRight, {8, 4}, {8, 0}, {0, 8}},
        {TlfcArrows::aTop, {4, 0}, {0, 0}, {8, 8}},
        {TlfcArrows::aBottom, {4, 8}, {0, 8}, {8, 0}},
    };
    for (const Case& c : cases)
        for (bool enabled : {true, false}) {
            const QImage image = canvasWith(
                [&](QPainter& p) { DrawArrow(p, 0, 0, enabled, colors, c.direction, 9); }, QSize(9, 9));
            // Enabled arrows take ColorArrow and disabled ones take ColorBorder, which is why the
            // two colours are set to different values.
            const ColorValue ink = enabled ? kRed : kBlue;
            EXPECT_TRUE(IsColor(image, c.tip.x(), c.tip.y(), ink)) << int(c.direction);
            EXPECT_TRUE(IsColor(image, c.filledCorner.x(), c.filledCorner.y(), ink)) << int(c.direction);
            EXPECT_TRUE(IsColor(image, c.emptyCorner.x(), c.emptyCorner.y(), kWhite)) << int(c.direction);
        }
    // aNone must draw nothing: row 4 holds no red run at all.
    const QImage none =
        canvasWith([&](QPainter& p) { DrawArrow(p, 0, 0, true, colors, TlfcArrows::aNone, 9); }, QSize(9, 9));
    EXPECT_EQ(CountRuns(none, 4, kRed), 0);
}

// The glyph is all green except one red pixel at (1, 1), so green is its bottom-left colour and
// must be dropped as transparent.
TEST(DrawGlyph, BottomLeftColourIsTransparent) {
    QImage glyph(4, 4, QImage::Format_RGB32);
    glyph.fill(Qt::green);
    glyph.setPixel(1, 1, qRgb(255, 0, 0));
    const QImage image =
        canvasWith([&](QPainter& p) { DrawGlyph(p, QPixmap::fromImage(glyph), 2, true, 3); }, QSize(8, 8));
    // The red pixel lands at (3, 4), which puts the glyph's top-left at (2, 3). Its green corners
    // (2, 3) and (5, 6) stay white.
    EXPECT_TRUE(IsColor(image, 3, 4, kRed));
    EXPECT_TRUE(IsColor(image, 2, 3, kWhite));
    EXPECT_TRUE(IsColor(image, 5, 6, kWhite));
}

// By default all four sides carry a 2-pixel border: the outer two pixels on each side are red and
// the third is background.
TEST(TlfcPanel, BordersAreTwoPixelsOnTheChosenSides) {
    TlfcPanel panel;
    panel.resize(100, 40);
    panel.SetColorBackground(kWhite);
    panel.SetColorBorder(kRed);
    QImage image = Picture(&panel);
    for (QPoint at : {QPoint(0, 20), QPoint(1, 20), QPoint(99, 20), QPoint(98, 20), QPoint(50, 0),
                      QPoint(50, 1), QPoint(50, 39), QPoint(50, 38)})
        EXPECT_TRUE(IsColor(image, at.x(), at.y(), kRed)) << at.x() << "," << at.y();
    for (QPoint at : {QPoint(2, 20), QPoint(97, 20), QPoint(50, 2), QPoint(50, 37)})
        EXPECT_TRUE(IsColor(image, at.x(), at.y(), kWhite)) << at.x() << "," << at.y();

    // Limiting the borders to the top keeps the top line and clears the left and bottom sides.
    panel.SetBorders(TlfcBorder::bTop);
    image = Picture(&panel);
    EXPECT_TRUE(IsColor(image, 50, 1, kRed));
    EXPECT_TRUE(IsColor(image, 0, 20, kWhite));
    EXPECT_TRUE(IsColor(image, 50, 39, kWhite));
}

// The cases imply a segment side of height minus 6 and a pitch of height minus 4. For 480x11 at 50
// of 100 the filled width is round(240) = 240, 240 / 7 = 34, plus one, giving 35. At height 4 the
// side would be negative, so no segment is drawn.
TEST(TlfcProgressBar, DrawsTheSegmentsThePositionCovers) {
    struct Case {
        int width, height, min, max, position, segments;
    };
    const Case cases[] = {
        {480, 11, 0, 100, 50, 35},                             // round(240) / 7 = 34, so 35 segments
        {480, 11, 0, 100, 0, 0},    {480, 11, 50, 100, 50, 0}, // position not above Min
        {480, 11, 0, 0, 10, 0},                                // no range
        {250, 7, 0, 100, 1, 1},                                // 2.5 rounds to 2 (even), 2 / 3 = 0
        {480, 11, 0, 100, 100, 68},                            // the last segments are cut at the right edge
        {100, 4, 0, 100, 50, 0},                               // too low for any segment
    };
    for (const Case& c : cases) {
        TlfcProgressBar bar;
        bar.resize(c.width, c.height);
        bar.SetColorBackground(kWhite);
        bar.SetColorBorder(kBlue);
        bar.SetColorFocused(kRed);
        bar.SetMin(c.min);
        bar.SetMax(c.max);
        bar.SetPosition(c.position);
        const QImage image = Picture(&bar);
        // Segments are counted along the middle row, since a height of 11 puts the squares on rows
        // 3 to 7.
        EXPECT_EQ(CountRuns(image, c.height / 2, kRed), c.segments)
            << c.width << "x" << c.height << " at " << c.position;
        // The first segment starts at x 3, after a 1-pixel border at x 1 and a background pixel at
        // x 2. The pixel at height - 3 (x 8 for height 11) is the first gap.
        if (c.segments > 0) {
            EXPECT_TRUE(IsColor(image, 3, 3, kRed));
            EXPECT_TRUE(IsColor(image, 1, 3, kBlue)); // border
            EXPECT_TRUE(IsColor(image, 2, 3, kWhite));
            EXPECT_FALSE(IsColor(image, c.height - 3, 3, kRed)) << "gap after the first segment";
        }
    }
}

// Only the position is set, so the default range must give the same 35 segments as the 0 to 100
// case above.
TEST(TlfcProgressBar, SegmentsAreSquaresWithTwoPixelGaps) {
    TlfcProgressBar bar;
    bar.resize(480, 11);
    bar.SetColorFocused(kRed);
    bar.SetPosition(50);
    const QImage image = Picture(&bar);
    // The first square covers x 3 to 7, the gap is x 8 and 9, and the next square starts at x 10:
    // a 5-pixel side plus a 2-pixel gap gives the pitch of 7.
    for (int x = 3; x < 8; ++x)
        EXPECT_TRUE(IsColor(image, x, 5, kRed)) << x;
    EXPECT_FALSE(IsColor(image, 8, 5, kRed));
    EXPECT_FALSE(IsColor(image, 9, 5, kRed));
    EXPECT_TRUE(IsColor(image, 10, 5, kRed));
    for (int y = 3; y < 8; ++y)
        EXPECT_TRUE(IsColor(image, 3, y, kRed)) << y;
    EXPECT_FALSE(IsColor(image, 3, 8, kRed));
    // Segment k starts at k * 7 + 3. Index 34 (x 241) is the last one drawn and index 35 (x 248)
    // is absent.
    EXPECT_TRUE(IsColor(image, 34 * 7 + 3, 5, kRed));
    EXPECT_FALSE(IsColor(image, 35 * 7 + 3, 5, kRed));
}

} // namespace
