/*
 * Tests the hashMark scale. tickMarks derives each tick's offset, length and thickness from the
 * widget's width and height, and rendering the widget into an image must paint exactly those ticks
 * in kTickColor, but only once drawVert is set.
 */
#include "editor/hash_mark.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

// Tick pixels per row of a rendered scale.
std::vector<int> tickPixelsPerRow(hashMark& m)
{
    // The image is filled white and the widget rendered into it, so any pixel equal to kTickColor
    // in a row counts as tick.
    QImage img(m.size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    m.render(&img, QPoint(), QRegion(), QWidget::RenderFlags());
    std::vector<int> rows(static_cast<std::size_t>(img.height()), 0);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) == hashMark::kTickColor)
                ++rows[static_cast<std::size_t>(y)];
    return rows;
}

}  // namespace

TEST(HashMark, GeometryOfTheLayoutScale)
{
    // A height of 122 gives 11 ticks, 12 pixels apart. Ticks 0, 5 and 10 are long (10 by 2), the
    // rest 5 by 1.
    const auto ticks = hashMark::tickMarks(10, 122);
    ASSERT_EQ(ticks.size(), 11u);
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        const bool isLong = i == 0 || i == 5 || i == 10;
        EXPECT_EQ(ticks[i], (hashMark::Tick{static_cast<int>(i) * 12, isLong ? 10 : 5, isLong ? 2 : 1}));
    }
    // Too short for a step of one pixel: no marks, and no endless loop.
    EXPECT_TRUE(hashMark::tickMarks(10, 9).empty());
    EXPECT_EQ(hashMark::tickMarks(10, 10).size(), 11u);
}

TEST(HashMark, PaintsOnlyOnceDrawVertIsSet)
{
    hashMark m;
    m.resize(10, 122);
    EXPECT_FALSE(m.drawVert);
    for (int n : tickPixelsPerRow(m))
        EXPECT_EQ(n, 0);

    m.drawVert = true;
    const auto rows = tickPixelsPerRow(m);
    for (int y = 0; y < 122; ++y) {
        int expect = 0;
        // Row 0, 60 and 120 start a long tick of 10 pixels, and rows 1, 61 and 121 are its second
        // line. Other multiples of 12 are short ticks of 5 pixels.
        if (y % 12 == 0)
            expect = (y == 0 || y == 60 || y == 120) ? 10 : 5;
        else if (y == 1 || y == 61 || y == 121)
            expect = 10;  // second row of a thick mark
        EXPECT_EQ(rows[static_cast<std::size_t>(y)], expect) << "row " << y;
    }
}
