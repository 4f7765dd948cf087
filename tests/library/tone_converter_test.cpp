/*
 * Checks the conversion of guitar tone dumps between the V-AMP 2 and V-AMP 3 models. `tone` builds
 * a 58-byte dump through `buildPresetDump`, and the tests read the model ID back at byte 5 and the
 * amp number at byte 16. `convertToneFile` is expected to change only those two bytes and to
 * return nothing when the file is malformed or its amp has no counterpart. `convertedAmpNumber`
 * answers the same amp question without a file, so each table test checks both functions against
 * the same expected numbers.
 */
#include "library/tone_converter.h"

#include "midi/sysex.h"

#include <gtest/gtest.h>

namespace {

using tb::ConvertDirection;

// A guitar tone file of `model` whose amplifier is `amp`, named "Crunch".
tb::Bytes tone(uint8_t model, int amp)
{
    // The 48-byte record follows 9 header bytes in the dump, so record byte 7 lands at file byte
    // 16 and the name at record 32 lands at file byte 41; 9 + 48 + the closing F7 gives 58 bytes.
    tb::Bytes record(48, 0x10);
    record[7] = uint8_t(amp);
    // The name is padded by hand to the full 16 characters so that it overwrites the fill bytes
    // completely.
    const std::string name = "Crunch          ";
    std::copy(name.begin(), name.end(), record.begin() + 32);
    return tb::buildPresetDump(0x00, model, 12, record);
}

// The expected file is the input copy with only bytes 5 and 16 changed; amp 0 becomes amp 4 on the
// V-AMP 3, as row 0 of the full table below says.
TEST(ToneConverter, RewritesOnlyTheModelAndTheAmplifier)
{
    const tb::Bytes v2 = tone(tb::sysex::kModelVamp2, 0);
    const auto v3 = tb::convertToneFile(v2, ConvertDirection::ToVamp3);
    ASSERT_TRUE(v3);
    tb::Bytes want = v2;
    want[5] = tb::sysex::kModelVamp3;
    want[16] = 4;
    EXPECT_EQ(*v3, want);
}

// The two directions use separate tables, so a round trip need not return the starting amp: 15
// becomes 6 towards the V-AMP 2, and 6 becomes 23 coming back.
TEST(ToneConverter, TablesAreKeptAsTheyAreNotInverted)
{
    // V-AMP 3 amp 15 -> V-AMP 2 amp 6 -> V-AMP 3 amp 23, not back to 15.
    const auto v2 = tb::convertToneFile(tone(tb::sysex::kModelVamp3, 15), ConvertDirection::ToVamp2);
    ASSERT_TRUE(v2);
    EXPECT_EQ((*v2)[16], 6);
    const auto back = tb::convertToneFile(*v2, ConvertDirection::ToVamp3);
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)[16], 23);
    // Two different amps, 11 and 27, can map to the same target amp, 27.
    EXPECT_EQ(tb::convertedAmpNumber(11, ConvertDirection::ToVamp3), 27);
    EXPECT_EQ(tb::convertedAmpNumber(27, ConvertDirection::ToVamp3), 27);
    EXPECT_EQ(tb::convertedAmpNumber(31, ConvertDirection::ToVamp2), 23);
}

// Both of the amplifiers' tables whole, row by row: each amp's counterpart on
// the other model; 99: no counterpart, the file is skipped.
TEST(ToneConverter, EveryAmplifierOfBothTables)
{
    // This is only a marker for an amp with no counterpart, compared through `value_or` because
    // `convertedAmpNumber` returns an empty optional in that case.
    constexpr int kNone = 99;
    const struct {
        int amp, toVamp3, toVamp2;
    } rows[32] = {
        {0, 4, 15},    {1, 99, 3},    {2, 17, 14},   {3, 1, 19},    {4, 6, 0},     {5, 28, 99},   {6, 23, 4},
        {7, 10, 99},   {8, 8, 8},     {9, 26, 25},   {10, 20, 7},   {11, 27, 99},  {12, 21, 99},  {13, 22, 99},
        {14, 2, 99},   {15, 0, 6},    {16, 99, 18},  {17, 29, 2},   {18, 16, 30},  {19, 3, 31},   {20, 99, 10},
        {21, 99, 12},  {22, 23, 13},  {23, 31, 99},  {24, 24, 24},  {25, 9, 26},   {26, 25, 9},   {27, 27, 27},
        {28, 99, 5},   {29, 99, 99},  {30, 18, 99},  {31, 19, 23},
    };
    // Each row is checked in both directions, and each direction starts from a file of the
    // opposite model, because a file already of the target model is refused.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.amp);
        const struct {
            ConvertDirection dir;
            uint8_t from, to;
            int want;
        } ways[] = {{ConvertDirection::ToVamp3, tb::sysex::kModelVamp2, tb::sysex::kModelVamp3, r.toVamp3},
                    {ConvertDirection::ToVamp2, tb::sysex::kModelVamp3, tb::sysex::kModelVamp2, r.toVamp2}};
        for (const auto& way : ways) {
            const auto converted = tb::convertToneFile(tone(way.from, r.amp), way.dir);
            EXPECT_EQ(tb::convertedAmpNumber(r.amp, way.dir).value_or(kNone), way.want);
            // When the amp has no counterpart, the whole file is refused rather than written with
            // some substitute amp.
            if (way.want == kNone) {
                EXPECT_FALSE(converted);
                continue;
            }
            ASSERT_TRUE(converted);
            EXPECT_EQ((*converted)[5], way.to);
            EXPECT_EQ((*converted)[16], way.want);
        }
    }
}

// Every case below must be refused, each differing from a valid 58-byte V-AMP 2 tone in a single
// way.
TEST(ToneConverter, SkipsWhatCannotBeConverted)
{
    tb::Bytes badStart = tone(tb::sysex::kModelVamp2, 0);
    badStart[0] = 0x00;
    tb::Bytes badEnd = tone(tb::sysex::kModelVamp2, 0);
    badEnd.back() = 0x00;
    tb::Bytes badFunction = tone(tb::sysex::kModelVamp2, 0);
    // Byte 6 holds the dump's function code; the valid tone carries 20h there.
    badFunction[6] = 0x21;
    tb::Bytes shortFile = tone(tb::sysex::kModelVamp2, 0);
    shortFile.pop_back();
    tb::Bytes longFile = tone(tb::sysex::kModelVamp2, 0);
    longFile.push_back(0xF7);
    // A bass record of 56 bytes makes a 66-byte dump of the bass model, which neither direction
    // accepts.
    tb::Bytes bass = tb::buildPresetDump(0x00, tb::sysex::kModelBass, 0, tb::Bytes(56, 0));
    struct Case {
        const char* what;
        tb::Bytes file;
        ConvertDirection dir;
    };
    const Case cases[] = {
        {"amp without counterpart", tone(tb::sysex::kModelVamp2, 1), ConvertDirection::ToVamp3},
        {"amp 32 is no amp 0", tone(tb::sysex::kModelVamp2, 32), ConvertDirection::ToVamp3},
        {"amp 40 towards V-AMP 2", tone(tb::sysex::kModelVamp3, 40), ConvertDirection::ToVamp2},
        {"V-AMP 3 file with V2 -> V3", tone(tb::sysex::kModelVamp3, 0), ConvertDirection::ToVamp3},
        {"V-AMP 2 file with V3 -> V2", tone(tb::sysex::kModelVamp2, 0), ConvertDirection::ToVamp2},
        {"no F0", badStart, ConvertDirection::ToVamp3},
        {"no F7", badEnd, ConvertDirection::ToVamp3},
        {"not a preset dump", badFunction, ConvertDirection::ToVamp3},
        {"57 bytes", shortFile, ConvertDirection::ToVamp3},
        {"59 bytes", longFile, ConvertDirection::ToVamp3},
        {"bass tone", bass, ConvertDirection::ToVamp3},
        {"empty", {}, ConvertDirection::ToVamp2},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(tb::convertToneFile(c.file, c.dir)) << c.what;
}

} // namespace
