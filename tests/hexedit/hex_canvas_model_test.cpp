/*
 * Drives HexCanvasModel with no window. FakeOwner holds the bytes and logs each read and edit as
 * text, FakeView counts repaints, caret changes and beeps, and Canvas wires both to a model sized
 * like the editor's canvas. Canvas calls Open, SetSize, SetMetrics and then
 * CalculateDisplayedText, so each test starts after one layout pass, and keys() recalculates after
 * every key as a paint would. Tests call the model's layout, hit-test, mouse, key and typing entry
 * points and compare the logged edits, selection and geometry with worked values.
 */
#include "hexedit/hex_buffer.h"
#include "hexedit/hex_canvas_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tb;

namespace {

// An owner over a plain byte string that records the edit events it gets.
struct FakeOwner : HexCanvasOwner {
    std::string data;
    std::vector<std::string> calls;
    // -99 marks a value the model never set, so a test can tell "never called" from a real 0 or
    // -1.
    HexInt scrollMax = -99, pageStep = -99, scrollPos = -99;
    // Keeps every scroll position in order, so drag tests can check the one set by the latest
    // event.
    std::vector<HexInt> positions;

    HexInt GetTotalDataLength() override { return HexInt(data.size()); }
    std::string GetData(HexInt length, HexInt offset) override
    {
        // Reads are logged as "Get length,offset", which lets tests check how many bytes a layout
        // pass fetches.
        calls.push_back("Get " + std::to_string(length) + "," + std::to_string(offset));
        return hexGetData(data, length, offset);
    }
    void InsertData(const std::string& d, HexInt offset) override
    {
        // Edit data is logged as uppercase hex via DataToHex; for example, inserting byte 0x40 at
        // 3 logs "Insert 40,3".
        calls.push_back("Insert " + DataToHex(d) + "," + std::to_string(offset));
        hexInsertData(data, d, offset);
    }
    void ModifyData(const std::string& d, HexInt offset, HexInt length) override
    {
        calls.push_back("Modify " + DataToHex(d) + "," + std::to_string(offset) + "," + std::to_string(length));
        hexModifyData(data, d, offset, length);
    }
    // Takes length before offset, the same order as hexDeleteData and GetData.
    void DeleteData(HexInt length, HexInt offset) override
    {
        calls.push_back("Delete " + std::to_string(length) + "," + std::to_string(offset));
        hexDeleteData(data, length, offset);
    }
    void SetScrollMaximum(HexInt m) override { scrollMax = m; }
    void SetScrollPageIncrement(HexInt s) override { pageStep = s; }
    void SetScrollPosition(HexInt p) override
    {
        scrollPos = p;
        positions.push_back(p);
    }
    // Edit events only, without the reads.
    std::vector<std::string> edits() const
    {
        std::vector<std::string> out;
        // rfind with start position 0 only matches at the front, so this drops just the entries
        // that begin with "Get".
        for (const auto& c : calls)
            if (c.rfind("Get", 0) != 0)
                out.push_back(c);
        return out;
    }
};

// Records how often the model asks for a repaint, reports a caret change or refuses a key with a
// beep.
struct FakeView : HexCanvasView {
    int repaints = 0, caretChanges = 0, beeps = 0;
    void repaint() override { ++repaints; }
    void caretChanged() override { ++caretChanges; }
    void beep() override { ++beeps; }
};

// Byte i holds value i, so offsets and values agree and hex lines read "0001 0203 ...".
std::string bytesUpTo(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += char(i);
    return s;
}

// All-false dot table for SetMetrics; the model still shows some bytes as '.', as FiftyEightBytes
// expects for bytes 0, 0A and 0D.
std::array<bool, 256> noDots()
{
    return {};
}

// The canvas of the hex editor window: 477 x 262, cells of 7 x 15 pixels.
struct Canvas {
    FakeOwner owner;
    FakeView view;
    // Declared after owner and view so both exist when the model is built with references to them.
    HexCanvasModel m{owner, &view};

    explicit Canvas(std::string data = bytesUpTo(58), HexInt width = 477, HexInt height = 262, double w = 7,
                    double h = 15)
    {
        owner.data = std::move(data);
        m.Open();
        m.SetSize(width, height);
        m.SetMetrics(w, h, noDots());
        m.CalculateDisplayedText();
    }
    void keys(std::initializer_list<std::string> ks, bool shift = false)
    {
        for (const auto& k : ks) {
            m.KeyDown(k, shift, false);
            m.CalculateDisplayedText(); // the repaint that follows each key
        }
    }
    // Centre of the hex digits of a byte on the top lines.
    std::pair<HexInt, HexInt> hexPoint(HexInt offset) const
    {
        const HexInt rel = offset - m.FirstDisplayedOffset();
        const HexInt line = rel / m.BytesPerLine(), c = rel % m.BytesPerLine();
        // Bytes pair into groups of five cells (two digits, two digits, one blank), so byte column
        // c starts at cell (c/2)*5 + (c%2)*2; for c = 3 that is 5 + 2 = 7.
        const HexInt pos = (c / 2) * 5 + (c % 2) * 2;
        // The +3 and +7 land inside the first digit's 7x15 cell; this assumes Canvas's default
        // metrics.
        return {HexInt(m.HexLeftSide() + pos * 7 + 3), line * 15 + 7};
    }
};

// The key strings that KeyDown receives for the four arrows and backspace, named as the tests use
// them.
const std::string L = "\x1c", R = "\x1d", U = "\x1e", D = "\x1f", BS = "\x08";

} // namespace

TEST(HexLayout, BytesPerLineAndOffsetDigits)
{
    // A charsForOffset of -1 lets the model choose the digit count, and 0 hides the offset column.
    // In the table, lhw grows 7 pixels per digit (29, 36, 43 for 2, 3, 4 digits) and is 5 with no
    // column.
    struct Case {
        HexInt width, height, total;
        bool showText;
        HexInt charsForOffset, bytesPerLine, digits, lhw;
    } cases[] = {
        {477, 262, 58, true, -1, 16, 3, 36},  // the window's canvas
        {440, 262, 58, true, -1, 14, 3, 36},  // used to swing 16, 14, 16 ... between paints
        {477, 262, 0, true, -1, 16, 3, 36},   // empty data: digits of the shown lines
        {477, 262, 58, false, -1, 24, 3, 36}, // no text column: groups of 5 cells
        {477, 262, 58, true, 0, 18, 0, 5},    // no offset column
        {477, 262, 0x1000, true, -1, 16, 4, 43},
        {60, 262, 58, true, -1, 0, 2, 29},    // too narrow for one group
        {10, 262, 58, true, -1, 0, 2, 29},    // narrower than the gutter: never negative
        {477, 10, 58, true, -1, 16, 2, 29},   // lower than a line
    };
    // Each row gets its own owner and a model with no view, so rows share no state.
    for (const auto& c : cases) {
        FakeOwner owner;
        owner.data.assign(std::size_t(c.total), '\x55');
        HexCanvasModel m(owner);
        m.Open();
        m.SetVisibilityOfText(c.showText);
        m.SetNumberOfCharactersForOffset(c.charsForOffset);
        m.SetSize(c.width, c.height);
        m.SetMetrics(7, 15, noDots());
        for (int paint = 0; paint < 3; ++paint) { // the same on every paint
            m.CalculateDisplayedText();
            EXPECT_EQ(m.BytesPerLine(), c.bytesPerLine) << c.width << " paint " << paint;
            EXPECT_EQ(m.GetOffsetCharLength(), c.digits) << c.width;
            EXPECT_EQ(m.LeftHandWidth(), c.lhw) << c.width;
        }
    }
}

TEST(HexLayout, ColumnGeometryOfTheWindowCanvas)
{
    Canvas c;
    // 262 / 15 gives 17 whole lines. The text column holds 16 cells of 7, which is 112 pixels
    // starting at 350.
    EXPECT_EQ(c.m.LinesDisplayed(), 17);
    EXPECT_EQ(c.m.TextLeftSide(), 350);
    EXPECT_EQ(c.m.TextAreaWidth(), 112);
    EXPECT_EQ(c.m.HexAreaWidth(), 307);
    c.m.SetVisibilityOfText(false);
    c.m.CalculateDisplayedText();
    // With the text column hidden, the hex area takes everything right of the 36-pixel gutter.
    EXPECT_EQ(c.m.HexAreaWidth(), 477 - 36);
}

TEST(HexLayout, BrokenMetricsShowNothingAndNeverConvertInfinity)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Widths that are zero, negative, NaN or infinite, and heights of 0, 0.5 or NaN, must each
    // leave a layout with nothing in it.
    const std::pair<double, double> metrics[] = {{0, 15}, {-3, 15}, {nan, 15}, {inf, 15}, {7, 0}, {7, 0.5}, {7, nan}};
    for (auto [w, h] : metrics) {
        Canvas c(bytesUpTo(58), 477, 262, w, h);
        EXPECT_EQ(c.m.BytesPerLine(), 0);
        EXPECT_EQ(c.m.LinesDisplayed(), 0);
        EXPECT_EQ(c.m.PointToByteOffset(200, 100), 0);
        // The layout pass still reads, but asks for 0 bytes.
        EXPECT_EQ(c.owner.calls.front(), "Get 0,0");
        EXPECT_EQ(c.owner.pageStep, -1);
        EXPECT_EQ(c.owner.scrollMax, 0);
        EXPECT_EQ(c.m.HexLines().size(), 1u);
        c.m.SetTopLine(5);
        EXPECT_EQ(c.m.GetTopLine(), 0);
        c.keys({R, D, "4", "1", BS}); // nothing divides by zero
    }
    // hexToInt saturates infinities to the HexInt limits, maps NaN to 0 and truncates toward zero,
    // so -2.9 gives -2.
    EXPECT_EQ(hexToInt(inf), std::numeric_limits<HexInt>::max());
    EXPECT_EQ(hexToInt(-inf), std::numeric_limits<HexInt>::min());
    EXPECT_EQ(hexToInt(nan), 0);
    EXPECT_EQ(hexToInt(-2.9), -2);
}

// Extreme pointer positions and metrics are held, never overflowed: the hit
// test stays inside 0 to total and the layout shows nothing it cannot place.
TEST(HexLayout, ExtremePointersAndCharacterWidthsNeverOverflow)
{
    constexpr HexInt kMin = std::numeric_limits<HexInt>::min(), kMax = std::numeric_limits<HexInt>::max();
    Canvas c;
    for (const bool text : {false, true}) {
        SCOPED_TRACE(text);
        // x 371 lies right of TextLeftSide (350), so this click moves the focus into the text
        // column.
        if (text)
            c.m.MouseDown(371, 20, false);
        ASSERT_EQ(c.m.TextIsFocus(), text);
        EXPECT_EQ(c.m.PointToByteOffset(kMin, 0), 0);
        EXPECT_EQ(c.m.PointToByteOffset(kMin, kMin), 0);
        EXPECT_EQ(c.m.PointToByteOffset(kMax, 0), text ? 58 : 16);
        EXPECT_EQ(c.m.PointToByteOffset(kMax, kMax), 58);
    }
    // Character widths from 3e9 to 1e300 leave no room for even one byte, so every hit test must
    // answer 0.
    for (const double w : {1e300, 1e12, 3e9}) {
        SCOPED_TRACE(w);
        Canvas huge(bytesUpTo(58), 477, 262, w, 15);
        EXPECT_EQ(huge.m.BytesPerLine(), 0);
        EXPECT_GE(huge.m.HexAreaWidth(), kMin);
        for (const HexInt x : {kMin, -1, 0, 200, kMax})
            EXPECT_EQ(huge.m.PointToByteOffset(x, 100), 0) << x;
        huge.keys({R, D, "4", "1", BS});
    }
}

TEST(HexTexts, FiftyEightBytes)
{
    Canvas c;
    // 17 lines of 16 bytes: the pass asks for 272 bytes from offset 0, although only 58 exist.
    EXPECT_EQ(c.owner.calls.front(), "Get 272,0");
    EXPECT_EQ(c.owner.scrollMax, 0);
    // 58 bytes fit on screen, so there is no scroll range, and the page step is 17 - 1 = 16 lines.
    EXPECT_EQ(c.owner.pageStep, 16);
    EXPECT_EQ(c.owner.scrollPos, 0);
    const auto& off = c.m.OffsetLines();
    const auto& hex = c.m.HexLines();
    const auto& txt = c.m.TextLines();
    // 262 = 17 * 15 + 7, so the partly shown 18th line also gets an offset label.
    ASSERT_EQ(off.size(), 18u);
    EXPECT_EQ(off[0], "000");
    EXPECT_EQ(off[1], "010");
    EXPECT_EQ(off[17], "110");
    EXPECT_EQ(hex[0], "0001 0203 0405 0607 0809 0A0B 0C0D 0E0F ");
    EXPECT_EQ(hex[3], "3031 3233 3435 3637 3839    ");
    EXPECT_EQ(txt[3], "0123456789");
    // Bytes 0, 0A and 0D show as '.' even with the all-false table; the others appear as
    // themselves.
    EXPECT_EQ(txt[0], std::string(".\x01\x02\x03\x04\x05\x06\x07\x08\x09.\x0b\x0c.\x0e\x0f"));
    // Lines past the data keep eight blanks in the hex column and nothing in the text column.
    for (int r = 4; r < 18; ++r) {
        EXPECT_EQ(hex[r], std::string(8, ' '));
        EXPECT_EQ(txt[r], "");
    }
}

TEST(HexTexts, ShortAndEmptyData)
{
    Canvas one("A");
    EXPECT_EQ(one.m.HexLines()[0], "41" + std::string(8, ' '));
    EXPECT_EQ(one.m.TextLines()[0], "A");

    Canvas odd(std::string("\x01\x02\x03"));
    // An odd last byte still gets a blank after it, like a full group, before the padding.
    EXPECT_EQ(odd.m.HexLines()[0], "0102 03 " + std::string(6, ' '));

    Canvas empty("");
    EXPECT_EQ(empty.owner.scrollMax, 0);
    EXPECT_EQ(empty.owner.scrollPos, 0);
    EXPECT_EQ(empty.m.OffsetLines()[2], "020");
    EXPECT_EQ(empty.m.HexLines()[0], std::string(8, ' '));
    EXPECT_EQ(empty.m.TextLines()[0], "");
}

TEST(HexTexts, BytesShownAsDotAreExactlyTheMeasuredOnes)
{
    Canvas c("Aa]\\^-\n");
    std::array<bool, 256> dots{};
    // Only bytes set in the table become dots: 'A' and ']' do, while 'a', '\\' and '^' stay; '\n'
    // is dotted regardless.
    dots['A'] = dots[']'] = true;
    c.m.SetMetrics(7, 15, dots);
    c.m.CalculateDisplayedText();
    EXPECT_EQ(c.m.TextLines()[0], ".a.\\^-."); // no case folding, no class syntax
}

TEST(HexFormat, OffsetsHexAndConversion)
{
    // The offset is zero-padded to the requested digit count, and a count of 0 gives no text.
    EXPECT_EQ(OffsetTextForPosition(26, 3), "01A");
    EXPECT_EQ(OffsetTextForPosition(26, 0), "");
    EXPECT_EQ(OffsetTextForPosition(26, 20), "000000001A");
    EXPECT_EQ(OffsetTextForPosition(0x110, 3), "110");
    EXPECT_EQ(DataToHex(std::string("\x00\x0f\xab", 3)), "000FAB");
    EXPECT_EQ(DataToHex(""), "");

    // Spaces and newlines between digit pairs are skipped, and either case is accepted. An odd
    // digit count, a non-hex character, whitespace alone, empty input or a "0x" prefix all give an
    // empty result.
    EXPECT_EQ(HECConvertTextToBinary("AB cd\n01"), "\xAB\xCD\x01");
    for (const char* bad : {"", "ABC", "AG", "  \n", "0x1F"})
        EXPECT_EQ(HECConvertTextToBinary(bad), "") << bad;
}

TEST(HexScroll, RangeAndTopLine)
{
    Canvas full(std::string(272, 'x'));
    // 272 bytes fill the 17 lines exactly, so there is no range; 273 bytes need an 18th line,
    // which gives a maximum of 1.
    EXPECT_EQ(full.owner.scrollMax, 0);
    Canvas more(std::string(273, 'x'));
    EXPECT_EQ(more.owner.scrollMax, 1);
    // SetTopLine clamps to 0..scrollMax: 5 becomes 1 and -3 becomes 0.
    more.m.SetTopLine(5);
    EXPECT_EQ(more.m.GetTopLine(), 1);
    more.m.SetTopLine(-3);
    EXPECT_EQ(more.m.GetTopLine(), 0);
    Canvas shortData;
    shortData.m.SetTopLine(3);
    EXPECT_EQ(shortData.m.GetTopLine(), 0);

    Canvas big(std::string(1000, 'x'));
    big.m.SetTopLine(10);
    big.m.CalculateDisplayedText();
    EXPECT_EQ(big.owner.scrollPos, 10);
    EXPECT_EQ(big.m.OffsetLines()[0], "0A0");
    EXPECT_TRUE(big.m.ByteIsVisible(160));
    EXPECT_FALSE(big.m.ByteIsVisible(159));
    EXPECT_FALSE(big.m.ByteIsVisible(160 + 272));
}

TEST(HexHitTest, ColumnEdgesAndBounds)
{
    Canvas c; // lhw 36, text column at 350, hex area 307, limit 43 cells
    struct Case {
        HexInt x, y, offset;
    } hex[] = {
        {36, 0, 0},   {42, 0, 0},  {43, 0, 0},  {49, 0, 0}, {50, 0, 1}, // digits of bytes 0 and 1
        {63, 0, 1},   {64, 0, 2},                                         // the blank after a group
        {309, 0, 16}, {351, 0, 16},                                       // held at limit - 2
        {29, 0, 0},   {22, 0, 0},  {5, 0, 0},   {-50, 0, 0},             // left of the data: never below 0
        {36, 14, 0},  {36, 15, 16},                                       // line edge
        {200, 200, 58}, {476, 261, 58},                                   // below the data: total
    };
    for (const auto& h : hex)
        EXPECT_EQ(c.m.PointToByteOffset(h.x, h.y), h.offset) << h.x << "," << h.y;

    c.m.MouseDown(371, 20, false); // the text column takes the focus
    EXPECT_TRUE(c.m.TextIsFocus());
    EXPECT_EQ(c.m.SelectionStart(), 19);
    EXPECT_EQ(c.m.PointToByteOffset(350, 0), 0);
    EXPECT_EQ(c.m.PointToByteOffset(356, 0), 0);
    EXPECT_EQ(c.m.PointToByteOffset(357, 0), 1);
    // With the text column focused, x is measured from TextLeftSide even when it lies left of it.
    // The negative column is then held at 0.
    EXPECT_EQ(c.m.PointToByteOffset(40, 0), 0);
    EXPECT_EQ(c.m.PointToByteOffset(40, 30), 0); // line 2 minus 44 cells
}

TEST(HexMouse, DragSelectsBetweenAnchorAndPointer)
{
    Canvas c;
    auto [x10, y10] = c.hexPoint(10);
    auto [x20, y20] = c.hexPoint(20);
    c.m.MouseDown(x10, y10, false);
    EXPECT_EQ(c.m.SelectionStart(), 10);
    c.m.MouseDrag(x20, y20);
    // Anchor 10 and pointer 20 give start 10 and length 10, and direction 1 means the moving end
    // is the far one.
    EXPECT_EQ(std::make_pair(c.m.SelectionStart(), c.m.SelectionLength()), std::make_pair(10, 10));
    EXPECT_EQ(c.m.SelectionDirection(), 1);

    // Far left of the first line: the selection stops at 0 and never grows past the anchor.
    c.m.MouseDrag(5, 5);
    c.m.CalculateDisplayedText();
    // Dragging before the anchor selects from 0 up to it, and direction -1 puts the moving end at
    // the start.
    EXPECT_EQ(std::make_pair(c.m.SelectionStart(), c.m.SelectionLength()), std::make_pair(0, 10));
    EXPECT_EQ(c.m.SelectionDirection(), -1);
    c.keys({BS});
    // Backspace removes the whole selection in a single Delete of 10 bytes at 0.
    EXPECT_EQ(c.owner.edits(), std::vector<std::string>{"Delete 10,0"});
    EXPECT_EQ(c.owner.data, bytesUpTo(58).substr(10));
}

TEST(HexMouse, PlainClickEndsTheSelectionAtOnceAndShiftClickExtendsOnDrag)
{
    Canvas c;
    c.m.SetSelection(4, 6);
    const int before = c.view.repaints;
    auto [x, y] = c.hexPoint(30);
    c.m.MouseDown(x, y, false);
    EXPECT_GT(c.view.repaints, before); // the old highlight does not linger
    EXPECT_EQ(c.m.SelectionLength(), 0);
    c.keys({BS});
    // After the plain click the empty selection sits at 30, so backspace removes the byte before
    // it, 29.
    EXPECT_EQ(c.owner.edits(), std::vector<std::string>{"Delete 1,29"});

    c.m.SetSelection(10, 4);
    auto [x2, y2] = c.hexPoint(20);
    c.m.MouseDown(x2, y2, true); // anchor at the far end from the click: 10
    // A shift-click leaves the selection as it is until the drag moves the free end.
    EXPECT_EQ(std::make_pair(c.m.SelectionStart(), c.m.SelectionLength()), std::make_pair(10, 4));
    c.m.MouseDrag(x2, y2);
    EXPECT_EQ(std::make_pair(c.m.SelectionStart(), c.m.SelectionLength()), std::make_pair(10, 10));
}

TEST(HexMouse, DragPastTheEdgesScrollsOneLinePerEvent)
{
    Canvas c(std::string(1000, 'x')); // 63 lines, highest top line 46
    auto [x, y] = c.hexPoint(0);
    c.m.MouseDown(x, y, false);
    c.m.MouseDrag(100, 300);
    c.m.MouseDrag(100, 300);
    EXPECT_EQ(c.m.GetTopLine(), 2);
    EXPECT_EQ(c.owner.positions.back(), 2);
    EXPECT_EQ(c.m.SelectionStart(), 0);
    EXPECT_EQ(c.m.SelectionLength(), 2 * 16 + 16 * 16 + 16); // end of the bottom whole line
    // 60 more events would pass the last top line, but scrolling stops at 63 - 17 = 46.
    for (int i = 0; i < 60; ++i)
        c.m.MouseDrag(100, 300);
    EXPECT_EQ(c.m.GetTopLine(), 46);
    // A point above the canvas scrolls up one line, and the selection then runs from 0 to 45 * 16
    // = 720.
    c.m.MouseDrag(100, -4);
    EXPECT_EQ(c.m.GetTopLine(), 45);
    EXPECT_EQ(c.m.SelectionLength(), 45 * 16);
}

TEST(HexKeys, PlainArrows)
{
    Canvas c;
    c.m.SetSelection(2, 5);
    // With a selection, the left arrow moves one before its start (2 to 1), and the right arrow
    // moves one past its end (7 to 8).
    c.keys({L});
    EXPECT_EQ(std::make_pair(c.m.SelectionStart(), c.m.SelectionLength()), std::make_pair(1, 0));
    c.m.SetSelection(2, 5);
    c.keys({R});
    EXPECT_EQ(c.m.SelectionStart(), 8);
    // Down adds 16 each time (8, 24, 40, 56); the next Down is cut to the end, 58, without a beep.
    c.keys({D, D, D});
    EXPECT_EQ(c.m.SelectionStart(), 56);
    c.keys({D});
    EXPECT_EQ(c.m.SelectionStart(), 58);
    EXPECT_EQ(c.view.beeps, 0);
    c.keys({R});
    EXPECT_EQ(c.view.beeps, 1); // nothing to move to
    EXPECT_TRUE(c.m.InsertionOn());

    Canvas empty("");
    for (bool shift : {false, true})
        for (const auto& k : {L, R, U, D})
            empty.keys({k}, shift);
    // With no data, every one of the eight presses, plain and shifted, beeps.
    EXPECT_EQ(empty.view.beeps, 8);
}

TEST(HexKeys, ShiftArrowsExtendAndReverse)
{
    Canvas c;
    c.m.SetSelection(5, 0);
    std::vector<std::pair<HexInt, HexInt>> seen;
    for (const auto& k : {R, R, L, L, L}) {
        c.keys({k}, true);
        seen.emplace_back(c.m.SelectionStart(), c.m.SelectionLength());
    }
    // From 5, two shift-rights grow the length to 2, and the lefts shrink it back; past 0 the
    // start moves instead, to 4 with length 1.
    EXPECT_EQ(seen, (std::vector<std::pair<HexInt, HexInt>>{{5, 1}, {5, 2}, {5, 1}, {5, 0}, {4, 1}}));
    EXPECT_EQ(c.m.SelectionDirection(), -1);
    EXPECT_EQ(c.view.beeps, 0);

    c.m.SetSelection(20, 0);
    c.keys({R, R, R}, true);
    c.keys({U}, true); // the length would be -13: the selection turns round
    // From 20 with length 3 (end 23), Up moves the end to 7, so the selection becomes start 7 and
    // length 13.
    EXPECT_EQ(std::make_pair(c.m.SelectionStart(), c.m.SelectionLength()), std::make_pair(7, 13));
    EXPECT_EQ(c.m.SelectionDirection(), -1);

    c.m.SetSelection(50, 0);
    c.keys({D}, true); // cut at the end
    EXPECT_EQ(std::make_pair(c.m.SelectionStart(), c.m.SelectionLength()), std::make_pair(50, 8));
    c.keys({D}, true);
    // The end is already at 58, so the second shift-Down has nothing to move and beeps.
    EXPECT_EQ(c.view.beeps, 1);
}

TEST(HexKeys, CommandKeysAreNotHandled)
{
    Canvas c;
    // With the command flag set, KeyDown reports the key as not handled and touches neither data
    // nor selection.
    EXPECT_FALSE(c.m.KeyDown("a", false, true));
    EXPECT_FALSE(c.m.KeyDown(R, false, true));
    EXPECT_TRUE(c.owner.edits().empty());
    EXPECT_EQ(c.m.SelectionStart(), 0);
}

TEST(HexTyping, TwoDigitsMakeOneByte)
{
    Canvas c(bytesUpTo(10));
    c.m.SetSelection(3, 0);
    c.owner.calls.clear();
    c.m.HandleTyping("4", false);
    c.m.HandleTyping("1", false);
    // The first digit inserts a byte with that digit as its high nibble (40). The second reads
    // that byte back and rewrites it as 41 in place, so the data grows by one byte only.
    EXPECT_EQ(c.owner.calls, (std::vector<std::string>{"Insert 40,3", "Get 1,3", "Modify 41,3,1"}));
    EXPECT_EQ(c.owner.data.size(), 11u);
    EXPECT_EQ(c.m.SelectionStart(), 4);

    Canvas moved(bytesUpTo(10));
    moved.m.SetSelection(3, 0);
    moved.keys({"4", L, R, "g", "1"}); // away and back, and a refused key, still completes
    EXPECT_EQ(moved.owner.data.substr(3, 2), std::string("\x41\x03"));
    // The one beep is from "g", which is not a hex digit.
    EXPECT_EQ(moved.view.beeps, 1);

    Canvas clicked(bytesUpTo(10));
    clicked.m.SetSelection(3, 0);
    clicked.keys({"4"});
    auto [x, y] = clicked.hexPoint(8);
    clicked.m.MouseDown(x, y, false);
    clicked.keys({"1"});
    // The click ends the pending nibble, so "1" inserts a new byte 10 at 8 instead of completing
    // 40.
    EXPECT_EQ(clicked.owner.edits(), (std::vector<std::string>{"Insert 40,3", "Insert 10,8"}));
}

TEST(HexTyping, DigitsOverASelection)
{
    Canvas c(bytesUpTo(10));
    c.m.SetSelection(2, 3);
    c.keys({"7", "f"});
    // Over a selection the first digit replaces all three bytes with one byte, 70, and the second
    // completes it as 7F at 2.
    EXPECT_EQ(c.owner.edits(), (std::vector<std::string>{"Modify 70,2,3", "Modify 7F,2,1"}));
    EXPECT_EQ(c.owner.data, std::string("\x00\x01\x7f\x05\x06\x07\x08\x09", 8));

    // A digit over a selection made right after a high nibble starts a new byte.
    Canvas p(bytesUpTo(10));
    p.m.SetSelection(3, 0);
    p.keys({"4"});
    p.keys({R}, true);
    p.keys({"5", "A"});
    // "5" overwrites the selected byte 4 as a new byte, 50, instead of completing 40 at 3; "A"
    // then completes 5A.
    EXPECT_EQ(p.owner.edits(), (std::vector<std::string>{"Insert 40,3", "Modify 50,4,1", "Modify 5A,4,1"}));
    EXPECT_EQ(p.owner.data.substr(3, 3), std::string("\x40\x5a\x04"));
}

TEST(HexTyping, SeveralCharactersAtOnce)
{
    Canvas c(bytesUpTo(4));
    c.keys({"4", "4142"}); // ends the pending nibble
    c.keys({"9"});
    // "4142" writes two whole bytes at 1 and leaves no nibble pending, so "9" starts a new byte 90
    // at 3.
    EXPECT_EQ(c.owner.edits(), (std::vector<std::string>{"Insert 40,0", "Insert 4142,1", "Insert 90,3"}));
    c.keys({"414"});
    // An odd-length entry is refused with a beep.
    EXPECT_EQ(c.view.beeps, 1);
    c.keys({"1"}); // the refused entry ended the pending nibble
    EXPECT_EQ(c.owner.edits().back(), "Insert 10,4");
}

TEST(HexTyping, TextColumnAndBackspace)
{
    Canvas c(bytesUpTo(10));
    c.m.MouseDown(c.m.TextLeftSide() + 3 * 7 + 2, 2, false);
    EXPECT_EQ(c.m.SelectionStart(), 3);
    c.keys({"A"});
    c.m.SetSelection(0, 2);
    c.keys({"\t"});
    // In the text column a character is written as its own byte: "A" becomes 41, and a tab over
    // two bytes replaces them with one byte, 09.
    EXPECT_EQ(c.owner.edits(), (std::vector<std::string>{"Insert 41,3", "Modify 09,0,2"}));

    Canvas b(bytesUpTo(14));
    b.m.SetSelection(4, 6);
    b.keys({BS});
    // Backspace over a selection deletes it, and the caret stays at its start.
    EXPECT_EQ(b.m.SelectionStart(), 4);
    b.m.SetSelection(7, 0);
    b.keys({BS});
    // Backspace with no selection deletes the byte before the caret and moves the caret back to 6.
    EXPECT_EQ(b.m.SelectionStart(), 6);
    b.m.SetSelection(0, 0);
    b.keys({BS});
    EXPECT_EQ(b.owner.edits(), (std::vector<std::string>{"Delete 6,4", "Delete 1,6"}));
    // Backspace at offset 0 has nothing before it, so it beeps.
    EXPECT_EQ(b.view.beeps, 1);

    Canvas locked(bytesUpTo(4));
    locked.m.SetWriteable(false);
    locked.keys({"4", BS, "A"});
    // A model set not writeable refuses each edit key with a beep and sends no edit.
    EXPECT_EQ(locked.view.beeps, 3);
    EXPECT_TRUE(locked.owner.edits().empty());
}

TEST(HexSelection, SetSelectionClamps)
{
    Canvas c; // 58 bytes
    struct Case {
        HexInt start, length, selStart, selLength;
    } cases[] = {{10, -4, 6, 4}, {63, 3, 58, 0}, {-3, 5, 0, 2}, {50, 20, 50, 8}};
    for (const auto& k : cases) {
        c.m.SetSelection(k.start, k.length);
        EXPECT_EQ(std::make_pair(c.m.SelectionStart(), c.m.SelectionLength()),
                  std::make_pair(k.selStart, k.selLength))
            << k.start << "," << k.length;
    }
}

TEST(HexPaint, SelectionOutlines)
{
    Canvas c(std::string(200, 'x')); // X 36, W 7, A 307, H 15
    c.m.SetSelection(5, 33);
    const auto hex = RectsToFigureShape(c.m.SelectionRects(false));
    const double X = 36, W = 7, A = 307, H = 15;
    // Bytes 5 to 37: the first line starts at cell 2 * 5 + 2 = 12, the middle line is whole, and
    // the last line's six bytes end at cell 3 * 5 = 15. The points trace this outline and return
    // to where they began.
    EXPECT_EQ(hex, (std::vector<HexPoint>{{X + 12 * W, H}, {X + 12 * W, 0}, {X + A, 0}, {X + A, H},
                                          {X + A, 2 * H}, {X + 15 * W, 2 * H}, {X + 15 * W, 3 * H},
                                          {X, 3 * H}, {X, H}, {X + 12 * W, H}}));
    const auto text = c.m.SelectionRects(true);
    // In the text column byte 5 starts at 350 + 5 * 7, and the last line's six bytes are 6 cells
    // wide.
    EXPECT_EQ(*text.first, (HexRect{350 + 5 * W, 0, 112 - 5 * W, H}));
    EXPECT_EQ(*text.last, (HexRect{350, 2 * H, 6 * W, H}));

    c.m.SetSelection(10, 8); // two lines that do not overlap
    const auto apart = c.m.SelectionRects(false);
    // Byte 10 starts at cell 5 * 5 = 25, so the first rectangle runs from there to the hex area's
    // right edge.
    EXPECT_EQ(*apart.first, (HexRect{X + 25 * W, 0, A - 25 * W, H}));
    EXPECT_EQ(*apart.last, (HexRect{X, H, 5 * W, H}));
    EXPECT_EQ(RectsToFigureShape(apart).back(), (HexPoint{X + 25 * W, H}));

    // One byte: 2 cells for the first of a group, 3 for the second, 1 in the text column.
    c.m.SetSelection(4, 1);
    EXPECT_EQ(c.m.SelectionRects(false).first->w, 2 * W);
    c.m.SetSelection(5, 1);
    // The second byte of a group includes the blank after it, so it is 3 cells wide.
    EXPECT_EQ(c.m.SelectionRects(false).first->w, 3 * W);
    EXPECT_EQ(c.m.SelectionRects(true).first->w, W);

    c.m.SetSelection(0, 16); // one whole line: a single rectangle
    // A whole line gives one closed rectangle: four corners plus the starting point again.
    EXPECT_EQ(RectsToFigureShape(c.m.SelectionRects(false)).size(), 5u);

    c.m.SetSelection(0, 0);
    EXPECT_FALSE(c.m.SelectionRects(false).first);

    Canvas scrolled(std::string(1000, 'x'));
    scrolled.m.SetTopLine(2);
    scrolled.m.SetSelection(0, 32); // wholly above the view
    EXPECT_FALSE(scrolled.m.SelectionRects(false).first);
    scrolled.m.SetSelection(16, 20); // from above into the view: from column 0 of the top line
    EXPECT_EQ(*scrolled.m.SelectionRects(false).first, (HexRect{X, 0, 10 * W, H}));
    scrolled.m.SetSelection(300, 20); // runs on below: closed at the last whole line
    const auto below = scrolled.m.SelectionRects(false);
    // The last rectangle has width 0 because the run is closed at the last whole line.
    EXPECT_EQ(below.last->w, 0);
    EXPECT_EQ(RectsToFigureShape(below).size(), 5u);
}

TEST(HexPaint, CaretAndBlink)
{
    Canvas empty("");
    empty.m.SetDrawStripes(true);
    ASSERT_TRUE(empty.m.CaretDrawable());
    const auto line = empty.m.CaretLine();
    // The caret stands one pixel left of the byte's first digit and runs from 2 pixels below the
    // line's top to its bottom (15).
    EXPECT_EQ(line.x, empty.m.LeftHandWidth() - 1);
    EXPECT_EQ(line.y0, 2);
    EXPECT_EQ(line.y1, 15);
    EXPECT_TRUE(line.onStripe);
    // BlinkInsertion flips the caret each call: on, then off, then on again before the repaint.
    empty.m.BlinkInsertion();
    EXPECT_TRUE(empty.m.InsertionOn());
    empty.m.BlinkInsertion();
    EXPECT_FALSE(empty.m.InsertionOn());
    empty.m.BlinkInsertion();
    empty.m.Repaint(); // a repaint hides the caret
    EXPECT_FALSE(empty.m.InsertionOn());

    Canvas c;
    c.m.SetSelection(19, 0); // line 1, byte column 3
    EXPECT_EQ(c.m.CaretLine().x, 36 + 49 - 1);
    EXPECT_EQ(c.m.CaretLine().y0, 17);
    c.m.SetSelection(2, 3);
    EXPECT_FALSE(c.m.CaretDrawable());

    Canvas fullScreen(std::string(272, 'x'));
    fullScreen.m.SetSelection(272, 0); // below the last whole line
    EXPECT_FALSE(fullScreen.m.CaretDrawable());

    EXPECT_EQ(c.m.StripeLines().size(), 0u);
    c.m.SetDrawStripes(true);
    // Stripes are off by default. When on, they cover every other line from 0 among the 17 shown,
    // which makes nine lines.
    EXPECT_EQ(c.m.StripeLines(), (std::vector<HexInt>{0, 2, 4, 6, 8, 10, 12, 14, 16}));
}
