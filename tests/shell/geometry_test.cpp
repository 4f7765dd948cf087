/*
 * Table tests of the plain geometry helpers in shell/geometry.h: centring a window over its
 * parent's rectangle, fitting a picture into an area, which list rows are tinted, and whether a
 * saved window position is used. Rectangles are written as x, y, width, height.
 */
#include "shell/geometry.h"

#include <gtest/gtest.h>

namespace {

TEST(CenterAllWindow, Table)
{
    // Worked first case: x = 100 + (932 - 300) / 2 = 416 and y = 50 + (652 - 200) / 2 = 276. For
    // 1001 wide, (932 - 1001) / 2 = -69 / 2 = -34 under truncation, not -35.
    struct Case { tb::Size w; tb::Rect parent; tb::Point want; };
    const Case cases[] = {
        {{300, 200}, {100, 50, 932, 652}, {416, 276}},
        {{932, 652}, {0, 0, 932, 652}, {0, 0}},
        {{301, 201}, {0, 0, 932, 652}, {315, 225}},     // halves truncate
        {{1000, 700}, {100, 50, 932, 652}, {66, 26}},   // wider than its parent: left of it
        {{1001, 700}, {0, 0, 932, 652}, {-34, -24}},    // toward zero, not down
    };
    for (const Case& c : cases)
        EXPECT_EQ(tb::centeredOver(c.w, c.parent), c.want) << c.w.width << "x" << c.w.height;
}

TEST(PaintZelCover, Table)
{
    // Worked first case: 200x100 scaled by 0.5 into 100x100 gives 100x50, centred at y = (100 -
    // 50) / 2 = 25. With atPoint the result sits at x, y instead of being centred. In the 128x86
    // case, 64x43 is centred at y = (64 - 43) / 2 = 10.
    struct Case { int w, h; bool atPoint; int x, y, pw, ph; tb::Rect want; };
    const Case cases[] = {
        {100, 100, false, 0, 0, 200, 100, {0, 25, 100, 50}},
        {100, 100, false, 0, 0, 50, 40, {25, 30, 50, 40}},    // never enlarged
        {100, 100, false, 0, 0, 300, 300, {0, 0, 99, 99}},    // 33 %: never larger than the area
        {100, 100, true, 7, 9, 200, 100, {7, 9, 100, 50}},
        {64, 64, false, 0, 0, 128, 86, {0, 10, 64, 43}},
        {10, 10, false, 0, 0, 0, 5, {0, 0, 0, 0}},            // no pixels, nothing drawn
    };
    for (const Case& c : cases)
        EXPECT_EQ(tb::zelCoverRect(c.w, c.h, c.atPoint, c.x, c.y, c.pw, c.ph), c.want)
            << c.pw << "x" << c.ph << " into " << c.w << "x" << c.h;
}

TEST(PaintMyRows, OddRowsAreTinted)
{
    // Even rows are plain and odd rows are tinted; kRowTint is checked as 0xECF3FD.
    EXPECT_FALSE(tb::isTintedRow(0));
    EXPECT_TRUE(tb::isTintedRow(1));
    EXPECT_FALSE(tb::isTintedRow(2));
    EXPECT_TRUE(tb::isTintedRow(7));
    EXPECT_EQ(tb::kRowTint, 0xECF3FDu);
}

TEST(SavedPosition, AppliesUnlessLeftPlusTopIsZero)
{
    // The position is used only when left + top is not zero, so -20 + 20 counts like 0, 0.
    // INT32_MAX plus 1 must still count as used.
    EXPECT_FALSE(tb::savedPositionApplies(0, 0));
    EXPECT_FALSE(tb::savedPositionApplies(-20, 20));
    EXPECT_TRUE(tb::savedPositionApplies(0, 1));
    EXPECT_TRUE(tb::savedPositionApplies(120, 80));
    EXPECT_TRUE(tb::savedPositionApplies(INT32_MAX, 1));  // no overflow to 0
}

} // namespace
