/*
 * Tests the photo-choice helpers with fixed inputs and exact expected results. Covered are reading
 * a number from the start of a file name, picking a file from a directory listing, mapping vamp3
 * indices onto shared photo numbers, and fitting a photo into a canvas.
 */
#include "editor/photo_choice.h"

#include <gtest/gtest.h>

namespace {

TEST(PhotoChoice, NumberComesFromTheFirstTwoCharacters)
{
    EXPECT_EQ(tb::photoNumber("07 Brit.png"), 7);
    EXPECT_EQ(tb::photoNumber("7 Brit.png"), 7);
    EXPECT_EQ(tb::photoNumber("34Fuzz.png"), 34);
    // Only the first two characters are read, so "123" gives 12, not 123, and a name without a
    // leading digit, or an empty one, gives 0.
    EXPECT_EQ(tb::photoNumber("123.png"), 12);
    EXPECT_EQ(tb::photoNumber("Clean.png"), 0);
    EXPECT_EQ(tb::photoNumber(""), 0);
}

TEST(PhotoChoice, FirstMatchInListingOrderAndNeverAHiddenFile)
{
    // The hidden ".15" entry comes first, so choosing 15 would pick it if dot-files were not
    // skipped.
    const std::vector<std::string> listing = {".15 hidden.png", "03 Tweed.png", "15 first.png", "15 second.png",
                                              "Letters.png"};
    EXPECT_EQ(tb::choosePhoto(listing, 15), "15 first.png");
    EXPECT_EQ(tb::choosePhoto(listing, 0), "Letters.png");
    EXPECT_EQ(tb::choosePhoto(listing, 44), std::nullopt);
    // When the only match starts with a dot, there is no result at all rather than a fallback to
    // the hidden file.
    EXPECT_EQ(tb::choosePhoto({".00 x.png"}, 0), std::nullopt);
}

TEST(PhotoChoice, Vamp3MapSharesPhotos)
{
    // Several indices share one photo: 2, 21 and 22 all map to 36, and 11 and 27 both map to 33;
    // 32 and -1 give -1.
    EXPECT_EQ(tb::vamp3PhotoNumber(0), 15);
    EXPECT_EQ(tb::vamp3PhotoNumber(2), 36);
    EXPECT_EQ(tb::vamp3PhotoNumber(21), 36);
    EXPECT_EQ(tb::vamp3PhotoNumber(22), 36);
    EXPECT_EQ(tb::vamp3PhotoNumber(11), 33);
    EXPECT_EQ(tb::vamp3PhotoNumber(27), 33);
    EXPECT_EQ(tb::vamp3PhotoNumber(31), 23);
    EXPECT_EQ(tb::vamp3PhotoNumber(32), -1);
    EXPECT_EQ(tb::vamp3PhotoNumber(-1), -1);
}

TEST(PhotoChoice, PreparedSizeShrinksButNeverEnlarges)
{
    struct Case {
        tb::PhotoSize photo, canvas, want, offset;
    };
    // Worked row one: 200x100 into 96x52 scales by min(96/200, 52/100) = 0.48 to 96x48, leaving
    // (52-48)/2 = 2 px above. Row two: 40x30 keeps its size at ((96-40)/2, (52-30)/2) = (28, 11).
    const Case cases[] = {
        {{200, 100}, {96, 52}, {96, 48}, {0, 2}},   // shrunk by 0.48, 2 px from the top
        {{40, 30}, {96, 52}, {40, 30}, {28, 11}},   // smaller both ways: own size, centred
        {{96, 40}, {96, 52}, {96, 40}, {0, 6}},     // exactly as wide: kept, its height fits
        {{96, 104}, {96, 52}, {48, 52}, {24, 0}},   // exactly as wide and too tall: shrunk
        {{0, 10}, {96, 52}, {0, 0}, {48, 26}},      // no picture
    };
    for (const Case& c : cases) {
        const tb::PhotoSize got = tb::preparedPhotoSize(c.photo, c.canvas);
        EXPECT_EQ(got, c.want) << c.photo.width << "x" << c.photo.height;
        EXPECT_EQ(tb::centredOffset(got, c.canvas), c.offset) << c.photo.width << "x" << c.photo.height;
    }
}

} // namespace
