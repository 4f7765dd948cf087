/*
 * Tests the free helpers that apply reads and edits to a byte string. Each one cuts offsets and
 * lengths to the buffer instead of failing, so inserting past the end appends, and deleting or
 * reading wholly outside it changes or returns nothing.
 */
#include "hexedit/hex_buffer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tb;

TEST(HexBuffer, EditsAreCutToTheBuffer)
{
    const std::string abc = "abcdef";
    EXPECT_EQ(hexGetData(abc, 3, 4), "ef");
    EXPECT_EQ(hexGetData(abc, 3, 6), "");
    // Arguments are length then offset: offset -2 is raised to 0, so three bytes come from the
    // start.
    EXPECT_EQ(hexGetData(abc, 3, -2), "abc");
    EXPECT_EQ(hexGetData(abc, -1, 0), "");

    std::string b = abc;
    hexInsertData(b, "XY", 6);
    EXPECT_EQ(b, "abcdefXY");
    b = abc;
    hexInsertData(b, "X", 99);
    EXPECT_EQ(b, "abcdefX");

    b = abc;
    hexModifyData(b, "Z", 1, 3); // a 3-byte run becomes one byte
    EXPECT_EQ(b, "aZef");
    b = abc;
    hexModifyData(b, "ZZ", 5, 9);
    EXPECT_EQ(b, "abcdeZZ");
    b = abc;
    hexModifyData(b, "Q", 10, 1);
    EXPECT_EQ(b, "abcdefQ");

    b = abc;
    hexDeleteData(b, 10, 4);
    EXPECT_EQ(b, "abcd");
    b = abc;
    hexDeleteData(b, 1, 6);
    EXPECT_EQ(b, "abcdef");
    b = abc;
    hexDeleteData(b, -3, 1);
    EXPECT_EQ(b, "abcdef");
}
