/*
 * Checks the bass page's rule tables through their lookup functions: the post effect captions and
 * the delay time maximum for each row, the slider bindings, the mid shift caption for each amp
 * number, which type rows enable the wah and stompbox sliders, and which copy group a right click
 * falls into. Each table is walked row by row under SCOPED_TRACE, so a failure names the row, amp
 * or click that broke.
 */
#include "editor/bass_sections.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tb::bass::postFXCaptions;

// Every post effect row: its captions (empty = slider disabled) and what it
// does to the maximum of slider 6.
TEST(BassPostFX, CaptionsAndDelTimeMaximumOfEveryRow)
{
    // Row pairs a post effect row with seven expected captions, one per slider in order, and the
    // expected delTimeMaximum.
    struct Row {
        int row;
        std::vector<std::string> captions;
        int maximum;  // -1: left as it is
    };
    // Rows 15 and 16 and the unselected row -1 must give seven empty captions and no maximum, so a
    // row past the table disables every slider instead of failing.
    const std::vector<Row> rows = {
        {0, {"VCF Mix", "Flg Mix", "Spd/Depth", "Flg Feedb", "VCF Freq", "VFC Q", "VCF Spd"}, 127},
        {1, {"Delay Mix", "Chor Mix", "Feedb", "Feedb LP", "Spd/Depth", "Del Time", ""}, 193},
        {2, {"Delay Mix", "Chor Mix", "", "Feedb LP", "", "Del Time", ""}, 193},
        {3, {"Delay Mix", "Feedb", "", "", "", "", "Del Time"}, -1},
        {4, {"Reverb Mix", "Decay", "Damping", "Diffusion", "", "", ""}, -1},
        {5, {"Ambience", "Decay", "Damping", "", "", "", ""}, -1},
        {6, {"Mix", "Vowel", "Pedal", "", "", "", "Speed"}, -1},
        {7, {"Sub Mix", "Sense", "", "", "", "", ""}, -1},
        {8, {"Mix", "Balance", "Split Freq", "", "", "", "Speed"}, -1},
        {9, {"Mix", "Feedb", "Feedb LP", "Spread", "", "", "Speed"}, -1},
        {10, {"Mix", "Spd/Depth", "Intensity", "", "", "", ""}, -1},
        {11, {"Mix", "Spd/Depth", "Intensity", "", "", "", ""}, -1},
        {12, {"Mix", "Spd/Depth", "Intensity", "", "", "", ""}, -1},
        {13, {"Synth Mix", "Variation", "", "Interval", "Key", "", ""}, -1},
        {14, {"Synth Mix", "Variation", "", "", "Reverb", "", ""}, -1},
        {15, {"", "", "", "", "", "", ""}, -1},
        {16, {"", "", "", "", "", "", ""}, -1},
        {-1, {"", "", "", "", "", "", ""}, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        const auto got = postFXCaptions(r.row);
        // The result is copied into a vector of strings so it is compared element by element,
        // empty captions included.
        EXPECT_EQ(std::vector<std::string>(got.begin(), got.end()), r.captions);
        // value_or(-1) turns "no maximum" into -1, so rows 3 to 16 and -1 sit in the same table as
        // rows 0 to 2, which set 127 or 193.
        EXPECT_EQ(tb::bass::delTimeMaximum(r.row).value_or(-1), r.maximum);
    }
}

TEST(BassSliders, BindingsKeepTheAmpSlidersOutOfIdOrderAndTheOddMaxima)
{
    // b is indexed by slider position, and .id is the control ID bound to that slider.
    const auto& b = tb::bass::sliderBindings();
    // Treble is ID 1, Bass ID 3: the sliders are not in ID order.
    EXPECT_EQ(b[6].id, 1);
    EXPECT_EQ(b[2].id, 3);
    EXPECT_EQ(b[15].id, 85);  // stompbox Drive
    EXPECT_EQ(b[29].id, 75);  // Wah Pos
    // Only slider 10 (15) and slider 13 (99) have maxima other than 127, so changing any other
    // maximum fails here.
    for (int i = 0; i < tb::bass::kSliderCount; ++i) {
        SCOPED_TRACE(i);
        const int expected = i == 10 ? 15 : i == 13 ? 99 : 127;
        EXPECT_EQ(b[i].maximum, expected);
    }
}

TEST(BassSections, MidShiftOrShapeForEveryAmpNumber)
{
    // The range runs from -1 through amp numbers past any table. Only 6, 10, 14 and 24 to 31 read
    // "Mid Shift", and everything else, -1 included, reads "Shape".
    for (int amp = -1; amp <= 40; ++amp) {
        SCOPED_TRACE(amp);
        const bool midShift = amp == 6 || amp == 10 || amp == 14 || (amp >= 24 && amp <= 31);
        EXPECT_STREQ(tb::bass::midShiftCaption(amp), midShift ? "Mid Shift" : "Shape");
    }
}

TEST(BassSections, TypeRowsThatEnableTheirSliders)
{
    EXPECT_FALSE(tb::bass::wahSlidersEnabled(0));
    EXPECT_TRUE(tb::bass::wahSlidersEnabled(1));
    EXPECT_TRUE(tb::bass::wahSlidersEnabled(2));
    // With no row selected the wah sliders stay disabled, while the stompbox loop below expects -1
    // to enable them: only stomp row 0 disables.
    EXPECT_FALSE(tb::bass::wahSlidersEnabled(-1));  // no row selected
    EXPECT_FALSE(tb::bass::stompSlidersEnabled(0));
    for (int row : {1, 2, 3, 4, -1})
        EXPECT_TRUE(tb::bass::stompSlidersEnabled(row)) << row;
}

// The two split boxes: compressor 222 wide splits at 111, denoiser 226 at 113.
TEST(BassSections, ContextClickHalvesOfTheSplitBoxes)
{
    using tb::bass::copyGroupAt;
    // Click gives copyGroupAt a box number, the x of the click and the box's width.
    struct Click {
        int box;
        double x;
        double width;
        int group;  // -1: no group
    };
    // A split box takes its lower group below half its width. Box 12 is 222 wide, so 110.9 gives
    // group 1 and 111 gives group 2. Box 13 is 226 wide, so 112 gives 3 and 113 gives 4. Boxes 10,
    // 15 and 17 give none.
    const std::vector<Click> clicks = {
        {12, 0, 222, 1},   {12, 110, 222, 1}, {12, 110.9, 222, 1}, {12, 111, 222, 2}, {12, 221, 222, 2},
        {13, 112, 226, 3}, {13, 113, 226, 4}, {11, 400, 456, 8},   {14, 5, 232, 5},   {14, 230, 232, 5},
        {1, 390, 395, 6},  {16, 10, 251, 7},  {10, 10, 225, -1},   {15, 10, 251, -1}, {17, 10, 79, -1},
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE(std::to_string(c.box) + " at " + std::to_string(c.x));
        EXPECT_EQ(copyGroupAt(c.box, c.x, c.width).value_or(-1), c.group);
    }
}

} // namespace
