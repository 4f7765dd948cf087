/*
 * Checks that an all-presets SysEx dump becomes a preset list of rows and per-record CRCs. For
 * each simulated device, the full dump must give 125 rows whose bank, letter, 16-byte name and amp
 * name match the amp's presets, and each CRC must be zlib crc32 over that record. dumpOf builds
 * dumps with any announced count, stride and length; these pin down which headers are refused and
 * how gaps and unknown amp bytes are handled. The last tests use a built list for lookups by name,
 * number and CRC.
 */
#include "editor/amp_models.h"
#include "midi/preset_record.h"
#include "midi/simulated_amp.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace tb {
namespace {

struct Family {
    int deviceIndex;
    std::size_t dumpLength;
};

class PresetListFamilies : public ::testing::TestWithParam<Family> {};

TEST_P(PresetListFamilies, FullDumpGives125Rows)
{
    const SimulatedAmp amp(GetParam().deviceIndex);
    const Bytes dump = amp.allPresetsDump();
    // 6010 is 10 + 125 × 48 and 7010 is 10 + 125 × 56: nine header bytes, the closing F7 and one
    // record per preset.
    ASSERT_EQ(dump.size(), GetParam().dumpLength);
    const bool vamp3 = GetParam().deviceIndex == kDeviceVamp3;
    const auto list = buildPresetList(dump, amp.vampType(), vamp3);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->rows.size(), 125u);
    const std::size_t recLen = recordLength(amp.vampType());
    for (int i = 0; i < 125; ++i) {
        const PresetRow& row = list->rows[std::size_t(i)];
        const PresetRecord& rec = amp.preset(i);
        EXPECT_EQ(row.presetNumber, i);
        // There are five presets per bank, so preset 12 is bank 3, letter C.
        EXPECT_EQ(row.bank, std::to_string(i / 5 + 1));
        EXPECT_EQ(row.letter, std::string(1, char('A' + i % 5)));
        EXPECT_EQ(row.name, rec.name);
        EXPECT_EQ(row.name.size(), 16u);
        const std::string amp_name = amp.vampType() == kVampTypeBass ? getAmpNameFromNumberBV(rec.params[7])
                                                                     : getAmpNameFromNumber(rec.params[7], vamp3);
        EXPECT_EQ(row.amp, amp_name);
        // Record i starts after the nine header bytes; its CRC is compared as unsigned because the
        // list keeps int32 values.
        const uint8_t* record = dump.data() + 9 + recLen * std::size_t(i);
        EXPECT_EQ(uint32_t(list->crcValues[std::size_t(i)]), uint32_t(crc32(0, record, uInt(recLen))));
    }
    EXPECT_EQ(list->rows.front().bank + list->rows.front().letter, "1A");
    EXPECT_EQ(list->rows.back().bank + list->rows.back().letter, "25E");
    // The CRC table has 128 slots; the three past the last preset stay 0.
    for (std::size_t i = 125; i < 128; ++i)
        EXPECT_EQ(list->crcValues[i], 0);
}

INSTANTIATE_TEST_SUITE_P(Families, PresetListFamilies,
                         ::testing::Values(Family{kDeviceVamp2, 6010}, Family{kDeviceVamp3, 6010},
                                           Family{kDeviceBassVamp, 7010}),
                         [](const auto& info) { return deviceName(info.param.deviceIndex) == "V-AMP 3" ? std::string("Vamp3")
                                                       : info.param.deviceIndex == kDeviceBassVamp ? std::string("Bass")
                                                                                                    : std::string("Vamp2"); });

// An all-presets dump with the given header values and exactly the bytes they announce
// (unless `length` says otherwise).
Bytes dumpOf(int count, int stride, std::size_t length = 0, uint8_t fill = 0x20)
{
    // Bytes 7 and 8 carry the announced preset count and record stride.
    Bytes m = {0xF0, 0x00, 0x20, 0x32, 0x00, 0x11, 0x21, uint8_t(count), uint8_t(stride)};
    // By default the message is exactly as long as its header announces, e.g. 10 + 3 × 48 = 154
    // bytes.
    const std::size_t total = length ? length : 10 + std::size_t(count) * std::size_t(stride);
    // Resizing to one byte short and then appending F7 keeps F7 last, even when an explicit length
    // cuts or extends the body.
    m.resize(total - 1, fill);
    m.push_back(0xF7);
    return m;
}

TEST(PresetList, RefusedAndAcceptedDumps)
{
    struct Case {
        const char* name;
        Bytes msg;
        int vampType;
        int rows; // -1: refused
    };
    // The refused rows show the rules: at most 125 presets, a stride at least as long as the
    // family's record, a message exactly as long as announced, and a known family. The count 127 ×
    // stride 127 case announces 16139 bytes but gives only 6010.
    const Case cases[] = {
        {"count 0", dumpOf(0, 48), kVampTypeGuitar, 0},
        {"count 3 stride 48", dumpOf(3, 48), kVampTypeGuitar, 3},
        {"stride larger than the record", dumpOf(3, 60), kVampTypeGuitar, 3},
        {"count 126", dumpOf(126, 48), kVampTypeGuitar, -1},
        {"count 127 stride 127 in a short message", dumpOf(127, 127, 6010), kVampTypeGuitar, -1},
        {"stride shorter than the record", dumpOf(3, 40), kVampTypeGuitar, -1},
        {"guitar stride on a bass walk", dumpOf(3, 48), kVampTypeBass, -1},
        {"truncated", dumpOf(125, 48, 6000), kVampTypeGuitar, -1},
        {"longer than announced", dumpOf(125, 48, 6020), kVampTypeGuitar, -1},
        {"no family", dumpOf(3, 48), kVampTypeNone, -1},
    };
    for (const Case& c : cases) {
        const auto list = buildPresetList(c.msg, c.vampType, false);
        if (c.rows < 0) {
            EXPECT_FALSE(list) << c.name;
        } else {
            ASSERT_TRUE(list) << c.name;
            EXPECT_EQ(int(list->rows.size()), c.rows) << c.name;
        }
    }
    EXPECT_STREQ(kEntirePatchError, "Unable to receive entire Sysex Patch");
}

TEST(PresetList, StrideGapIsSkippedAndCrcPastCountIsZero)
{
    Bytes m = dumpOf(2, 50);
    // Record 1 starts at 9 + 50; its amp byte is 7 further, its name 32 further.
    m[9 + 50 + 7] = 33; // not in the table
    const auto list = buildPresetList(m, kVampTypeGuitar, false);
    ASSERT_TRUE(list);
    // An amp byte outside the table gives No Idea; row 0 keeps the fill 0x20 as its amp number.
    EXPECT_EQ(list->rows[1].amp, "No Idea");
    EXPECT_EQ(list->rows[0].amp, getAmpNameFromNumber(0x20, false));
    EXPECT_EQ(list->rows[1].name, std::string(16, ' '));
    // Two records are announced, so slot 1 has a CRC and slot 2 stays 0.
    EXPECT_NE(list->crcValues[1], 0);
    EXPECT_EQ(list->crcValues[2], 0);
    // A one-record bass dump with stride 56 and amp byte 40 gives the bass text No BV Idea.
    Bytes b = {0xF0, 0x00, 0x20, 0x32, 0x00, 0x13, 0x21, 1, 56};
    b.resize(9 + 56, 0);
    b[9 + 7] = 40;
    b.push_back(0xF7);
    EXPECT_EQ(buildPresetList(b, kVampTypeBass, false)->rows[0].amp, "No BV Idea");
}

TEST(PresetList, EqualRecordsGiveEqualCrc)
{
    const SimulatedAmp amp(kDeviceVamp2);
    const Bytes rec = encodePresetRecord(amp.preset(12));
    const auto list = buildPresetList(amp.allPresetsDump(), kVampTypeGuitar, false);
    // A record encoded on its own has the same CRC as its bytes inside the full dump.
    EXPECT_EQ(presetCrc(rec), list->crcValues[12]);
    EXPECT_NE(presetCrc(rec), list->crcValues[13]);
}

TEST(PresetList, FindByNameNumberAndCrc)
{
    SimulatedAmp amp(kDeviceVamp2);
    PresetRecord twin = amp.preset(3);
    amp.setPreset(9, twin); // preset 9 now has preset 3's name
    const auto list = buildPresetList(amp.allPresetsDump(), kVampTypeGuitar, false);
    ASSERT_TRUE(list);
    // Name lookup compares all 16 untrimmed bytes: a name held by one row of the full list gives
    // that preset, while a shared name, a trimmed name and a one-row list each give -1.
    EXPECT_EQ(findPresetByName(list->rows, amp.preset(12).name), 12);
    EXPECT_EQ(findPresetByName(list->rows, twin.name), -1);                 // two rows share it
    EXPECT_EQ(findPresetByName(list->rows, trimPresetName(amp.preset(12).name)), -1); // untrimmed compare
    EXPECT_EQ(findPresetByName({list->rows[0]}, list->rows[0].name), -1);    // a single row
    EXPECT_EQ(findPresetByNumber(list->rows, 12, false), amp.preset(12).name);
    // With the flag set, the amp name follows after a semicolon; with no rows the answer is No
    // Idea.
    EXPECT_EQ(findPresetByNumber(list->rows, 12, true), amp.preset(12).name + ";" + list->rows[12].amp);
    EXPECT_EQ(findPresetByNumber({}, 12, false), "No Idea");
    // The first equal CRC wins: preset 3 before its twin 9.
    EXPECT_EQ(findPresetByCrc(list->crcValues, presetCrc(encodePresetRecord(twin))), 3);
    EXPECT_EQ(findPresetByCrc(list->crcValues, presetCrc(encodePresetRecord(amp.preset(12)))), 12);
    EXPECT_EQ(findPresetByCrc(PresetList{}.crcValues, 1), -1);
}

} // namespace
} // namespace tb
