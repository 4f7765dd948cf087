/*
 * Exercises the preset record codec and its helpers: records of both families must survive encode
 * and decode, also when wrapped in a single-preset dump and parsed back. Writing keeps bytes
 * within 7 bits, zeroes unused bass bytes and stores names as 16 bytes, and a record also becomes
 * an ordered control-change feed. The remaining tests cover the delay hi/lo pair, bank and letter
 * arithmetic, and the label of each dump offset.
 */
#include "midi/preset_byte_labels.h"
#include "midi/preset_record.h"
#include "midi/simulated_amp.h"

#include <gtest/gtest.h>

#include <set>

namespace tb {
namespace {

TEST(PresetRecord, RecordBytesRecordRoundTripPerFamily)
{
    for (int family : {kVampTypeGuitar, kVampTypeBass}) {
        for (int n : {0, 12, 124}) {
            const PresetRecord rec = SimulatedAmp::factoryPreset(family, n);
            const Bytes bytes = encodePresetRecord(rec);
            ASSERT_EQ(bytes.size(), recordLength(family));
            const auto back = decodePresetRecord(bytes, family);
            ASSERT_TRUE(back);
            EXPECT_EQ(back->params, rec.params) << family << " " << n;
            EXPECT_EQ(back->name, rec.name);
            // And through a preset dump.
            const Bytes dump = buildPresetDump(0, family == kVampTypeBass ? 0x13 : 0x11, n, bytes);
            const auto view = parsePresetDump(dump);
            ASSERT_TRUE(view);
            EXPECT_EQ(Bytes(view->record.begin(), view->record.end()), bytes);
        }
    }
    // 47 bytes are one short of the guitar record, and 48 bytes are too short for bass.
    EXPECT_FALSE(decodePresetRecord(Bytes(47, 0), kVampTypeGuitar));
    EXPECT_FALSE(decodePresetRecord(Bytes(48, 0), kVampTypeBass));
}

TEST(PresetRecord, WrittenBytesAreSevenBitAndUnusedBassBytesZero)
{
    PresetRecord bass;
    bass.vampType = kVampTypeBass;
    bass.params.assign(kBassParamCount, 150); // e.g. a delay time of 150 stored raw
    bass.name = "Low";
    const Bytes b = encodePresetRecord(bass);
    // The four unused bass bytes are written as 0 although their params hold 150; byte 37 is
    // capped at 127.
    for (std::size_t r : {8u, 12u, 14u, 39u})
        EXPECT_EQ(b[r], 0) << r;
    EXPECT_EQ(b[37], 127);
    for (uint8_t v : b)
        EXPECT_LT(v, 0x80);
}

TEST(PresetRecord, NameBytes)
{
    struct Case {
        std::string in;
        std::string stored;
        std::string shown;
    };
    // Each byte of é and the tab become spaces, and DEL does not survive; trimming removes only
    // trailing spaces, so Caf   X keeps its inner ones.
    const Case cases[] = {
        {"abcde", "abcde           ", "abcde"},
        {"", std::string(16, ' '), ""},
        {"Exactly Sixteen!", "Exactly Sixteen!", "Exactly Sixteen!"},
        {"Longer than sixteen", "Longer than sixt", "Longer than sixt"},
        {"Caf\xC3\xA9\tX", "Caf   X         ", "Caf   X"},
        {"A~\x7F", "A~              ", "A~"},
    };
    for (const Case& c : cases) {
        const auto bytes = presetNameBytes(c.in);
        const std::string stored(bytes.begin(), bytes.end());
        EXPECT_EQ(stored, c.stored) << c.in;
        EXPECT_EQ(trimPresetName(stored), c.shown) << c.in;
    }
}

TEST(PresetRecord, ControlChangeFeed)
{
    const PresetRecord g = SimulatedAmp::factoryPreset(kVampTypeGuitar, 7);
    const auto gcc = recordControlChanges(g);
    ASSERT_EQ(gcc.size(), 32u);
    // Amp before cabinet, pre-FX type before its parameter, delay hi before lo.
    EXPECT_EQ(gcc[7].cc, 19);
    EXPECT_EQ(gcc[8].cc, 60);
    EXPECT_EQ(gcc[11].cc, 23);
    EXPECT_EQ(gcc[16].cc, 44);
    EXPECT_EQ(gcc[17].cc, 45);
    EXPECT_EQ(gcc[22].cc, 50);
    EXPECT_EQ(gcc[23].cc, 51);
    EXPECT_EQ(gcc[31].cc, 59);
    const auto bcc = recordControlChanges(SimulatedAmp::factoryPreset(kVampTypeBass, 7));
    EXPECT_EQ(bcc.size(), 36u);
    std::set<int> ccs;
    for (const auto& c : bcc)
        ccs.insert(c.cc);
    EXPECT_EQ(ccs.size(), 36u); // no control change twice
    // CC 23 is record byte 11 on guitar and 15 on bass; a CC the bass record lacks gives -1.
    EXPECT_EQ(recordByteForCC(kVampTypeBass, 23), 15);
    EXPECT_EQ(recordByteForCC(kVampTypeGuitar, 23), 11);
    EXPECT_EQ(recordByteForCC(kVampTypeBass, 61), -1);
}

TEST(PresetRecord, DelayPair)
{
    struct Case {
        int v;
        int hi;
        int lo;
    };
    for (const Case& c : {Case{1, 0, 78}, Case{100, 61, 4}, Case{193, 117, 102}, Case{50, 30, 66}}) {
        const DelayPair p = delayPairFromTime(c.v);
        EXPECT_EQ(p.hi, c.hi) << c.v;
        EXPECT_EQ(p.lo, c.lo) << c.v;
    }
    // Every time from 0 to 193 must come back from its own pair.
    for (int v = 0; v <= 193; ++v) {
        const DelayPair p = delayPairFromTime(v);
        EXPECT_EQ(delayTimeFromPair(p.hi, p.lo), v);
    }
}

TEST(PresetNumber, Arithmetic)
{
    // Numbers are (bank − 1) × 5 plus the letter's offset, e.g. bank 2, letter C gives 5 + 2 = 7.
    EXPECT_EQ(calcPresetNumber(1, 'A'), 0);
    EXPECT_EQ(calcPresetNumber(25, 'E'), 124);
    EXPECT_EQ(calcPresetNumber(2, 'C'), 7);
    for (int n : {0, 7, 12, 124}) {
        EXPECT_EQ(calcPresetNumber(presetBank(n), presetLetter(n)), n);
    }
    EXPECT_EQ(presetBank(124), 25);
    EXPECT_EQ(presetLetter(124), 'E');
    EXPECT_EQ(presetBank(12), 3);
    EXPECT_EQ(presetLetter(12), 'C');
    // Stepping stops at the ends: bank 25 and letter E go no higher, and bank 1 and letter A go no
    // lower.
    EXPECT_EQ(stepPresetBank(25, 1), 25);
    EXPECT_EQ(stepPresetBank(1, -1), 1);
    EXPECT_EQ(stepPresetBank(5, 1), 6);
    EXPECT_EQ(stepPresetLetter('E', 1), 'E');
    EXPECT_EQ(stepPresetLetter('A', -1), 'A');
    EXPECT_EQ(stepPresetLetter('B', 1), 'C');
}

TEST(PresetByteLabels, Table)
{
    struct Case {
        int vampType;
        std::size_t offset;
        const char* label;
    };
    // Family 2 puts EOX at 57 and family 1 at 65, matching the 58- and 66-byte dumps; offset 0 and
    // offsets past the end have no label.
    const Case cases[] = {
        {2, 0, ""},
        {2, 1, "Company ID 1"},
        {1, 6, "Request Single Preset"},
        {2, 8, "Length of Preset"},
        {2, 9, "Amp Gain"},
        {1, 9, "AMP Gain"},
        {2, 16, "Amp Type"},
        {1, 16, "Amp Type"},
        {1, 17, "--------"},
        {2, 17, "FX Mix Assign"},
        {1, 36, "pre FX Mode"},
        {2, 37, "Post Fx Par 1"},
        {1, 47, "Post FX Par 7"},
        {1, 48, "--------"},
        {2, 41, "Preset Name 0"},
        {2, 56, "Preset Name 15"},
        {2, 57, "EOX"},
        {1, 57, "Preset Name 8"},
        {1, 58, "Preset Name 9"},
        {2, 58, ""},
        {1, 65, "EOX"},
        {2, 65, ""},
        {1, 66, ""},
        {0, 57, "EOX"}, // no device yet: the guitar list
        {2, std::size_t(-1), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(presetByteLabel(c.vampType, c.offset), c.label) << c.vampType << " @" << c.offset;
}

} // namespace
} // namespace tb
