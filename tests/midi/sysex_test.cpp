/*
 * Pins down the SysEx and channel-message builders and parsers byte for byte. Every SysEx message
 * shares a four-byte header after F0, with the device ID in byte 4, the model ID in byte 5 and the
 * function in byte 6. A preset dump adds the preset number in byte 7 and the record length in byte
 * 8, then the record and a closing F7. Builders given an out-of-range number return an empty
 * Bytes, and data bytes above 127 are clamped. Parsers return an empty optional on any frame,
 * length or content mismatch.
 */
#include "midi/preset_record.h"
#include "midi/sysex.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>

namespace tb {
namespace {

// A guitar-length dump whose record bytes are all 05h, which is enough to check headers and
// validation.
Bytes guitarDump(uint8_t device, uint8_t model, uint8_t preset)
{
    Bytes rec(kGuitarRecordLength, 0x05);
    return buildPresetDump(device, model, preset, rec);
}

TEST(SysEx, BuiltRequestsAreExact)
{
    EXPECT_EQ(buildIdentifyRequest(), (Bytes{0xF0, 0x00, 0x20, 0x32, 0x7F, 0x7F, 0x01, 0xF7}));
    EXPECT_EQ(buildAllPresetsRequest(), (Bytes{0xF0, 0x00, 0x20, 0x32, 0x7F, 0x7F, 0x61, 0xF7}));
    // The preset number goes in byte 7; 127 is accepted besides 0 to 124.
    EXPECT_EQ(buildSinglePresetRequest(127), (Bytes{0xF0, 0x00, 0x20, 0x32, 0x7F, 0x7F, 0x60, 0x7F, 0xF7}));
    EXPECT_EQ(buildSinglePresetRequest(12), (Bytes{0xF0, 0x00, 0x20, 0x32, 0x7F, 0x7F, 0x60, 0x0C, 0xF7}));
    // 125 and 126 are refused, as are numbers outside 0 to 127.
    for (int bad : {-1, 125, 126, 128, 300})
        EXPECT_TRUE(buildSinglePresetRequest(bad).empty()) << bad;
}

TEST(SysEx, PresetDumpHeadersAndLengths)
{
    const Bytes g = guitarDump(0x03, 0x11, 12);
    // 9 header bytes, the 48-byte guitar record and F7 make 9 + 48 + 1 = 58, and byte 8 holds 30h
    // = 48.
    ASSERT_EQ(g.size(), 58u);
    EXPECT_EQ(Bytes(g.begin(), g.begin() + 9), (Bytes{0xF0, 0x00, 0x20, 0x32, 0x03, 0x11, 0x20, 0x0C, 0x30}));
    EXPECT_EQ(g.back(), 0xF7);
    const Bytes b = buildPresetDump(0x03, 0x13, 12, Bytes(kBassRecordLength, 0));
    // Bass: 9 + 56 + 1 = 66, with 38h = 56 in byte 8.
    ASSERT_EQ(b.size(), 66u);
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 9), (Bytes{0xF0, 0x00, 0x20, 0x32, 0x03, 0x13, 0x20, 0x0C, 0x38}));
    // Builders emit 7-bit data only: a value above 127 becomes 127, as the
    // record encoder does it, so both give the same bytes.
    Bytes record(kGuitarRecordLength, 0x05);
    record[0] = 0x80;
    record[1] = 0xC5;
    record[2] = 0xFF;
    // The device ID 85h is clamped as well, to 7Fh in byte 4.
    const Bytes high = buildPresetDump(0x85, 0x11, 0, record);
    EXPECT_EQ(high[4], 0x7F);
    EXPECT_EQ(Bytes(high.begin() + 9, high.begin() + 13), (Bytes{0x7F, 0x7F, 0x7F, 0x05}));
    // Every byte between F0 and F7 stays below 80h.
    for (std::size_t i = 1; i + 1 < high.size(); ++i)
        EXPECT_LT(high[i], 0x80);
    PresetRecord r;
    r.vampType = kVampTypeGuitar;
    r.params.assign(std::size_t(paramCount(kVampTypeGuitar)), 0);
    r.params[0] = 0xC5;
    EXPECT_EQ(encodePresetRecord(r)[0], 0x7F);
}

TEST(SysEx, AllPresetsDumpLayout)
{
    Bytes records;
    for (int i = 0; i < kPresetCount; ++i)
        records.insert(records.end(), kGuitarRecordLength, uint8_t(i));
    const Bytes g = buildAllPresetsDump(0, 0x11, kVampTypeGuitar, records);
    // 9 header bytes + 125 × 48 + F7 = 6010; byte 7 holds 7Dh = 125 records and byte 8 the 48-byte
    // length.
    ASSERT_EQ(g.size(), 6010u);
    EXPECT_EQ(g[7], 0x7D);
    EXPECT_EQ(g[8], 0x30);
    // 9 + 124 × 48 = 5961 is the first byte of the last record, and 6008 is its last byte.
    EXPECT_EQ(g[5961], 124);
    EXPECT_EQ(g[6008], 124);
    EXPECT_EQ(g[6009], 0xF7);
    const Bytes b = buildAllPresetsDump(0, 0x13, kVampTypeBass, Bytes(kPresetCount * kBassRecordLength, 1));
    // Bass: 9 + 125 × 56 + 1 = 7010.
    EXPECT_EQ(b.size(), 7010u);
    // 47 bytes are not whole records and 126 records are one too many, so both give an empty
    // result.
    EXPECT_TRUE(buildAllPresetsDump(0, 0x11, kVampTypeGuitar, Bytes(47, 0)).empty());
    EXPECT_TRUE(buildAllPresetsDump(0, 0x11, kVampTypeGuitar, Bytes(126 * kGuitarRecordLength, 0)).empty());
}

TEST(SysEx, IdentifyReplyText)
{
    const Bytes reply = buildIdentifyReply(0x03, 0x13, "Behringer V-AMP 3");
    // 7 header bytes, 17 text bytes and F7 make 25.
    ASSERT_EQ(reply.size(), 25u);
    const auto t = parseIdentifyReply(reply);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->text, "Behringer V-AMP 3");
    EXPECT_EQ(t->deviceId, 3);
    EXPECT_EQ(t->modelId, 0x13);
    EXPECT_TRUE(identifyTextIsBehringer(t->text));
    EXPECT_FALSE(identifyTextIsBehringer("Acme Amp"));
    // parseDeviceText refuses an identify reply because the function byte differs.
    EXPECT_FALSE(parseDeviceText(reply)); // function code must match
    // The text starts at byte 7, so the tab at text index 1 is a space at byte 8.
    EXPECT_EQ(buildIdentifyReply(0, 0x11, "a\tb\xC3")[8], ' ');
}

TEST(SysEx, PresetDumpValidation)
{
    const Bytes good = guitarDump(0, 0x11, 5);
    struct Case {
        const char* name;
        Bytes msg;
        bool accepted;
    };
    // Copies the valid dump with one byte replaced.
    auto with = [&](std::size_t at, uint8_t value) {
        Bytes m = good;
        m[at] = value;
        return m;
    };
    // Drops the last record byte and the F7, then puts the F7 back: one byte short, 57 in all.
    Bytes truncated(good.begin(), good.end() - 2);
    truncated.push_back(0xF7);
    Bytes oversized = good;
    // One extra data byte before F7 makes 59 bytes.
    oversized.insert(oversized.end() - 1, 0x00);
    // Model 7Fh and the unknown 12h are accepted, with the family taken from the record length; a
    // known bass model on a guitar-length dump contradicts the length and fails.
    const Case cases[] = {
        {"valid", good, true},
        {"model 7F (tone file sent to a preset)", with(5, 0x7F), true},
        {"unknown model keeps the family of the length", with(5, 0x12), true},
        {"V-AMP 3 model", with(5, 0x1C), true},
        {"bass model on a guitar-length dump", with(5, 0x13), false},
        {"truncated", truncated, false},
        {"oversized", oversized, false},
        {"wrong record length byte", with(8, 0x38), false},
        {"other maker", with(2, 0x21), false},
        {"wrong function", with(6, 0x21), false},
        {"no F7", with(57, 0x00), false},
        {"status byte inside", with(20, 0x90), false},
        {"empty", {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parsePresetDump(c.msg).has_value(), c.accepted) << c.name;
    const auto v = parsePresetDump(good);
    EXPECT_EQ(v->presetNumber, 5);
    EXPECT_EQ(v->vampType, kVampTypeGuitar);
    EXPECT_EQ(v->record.size(), kGuitarRecordLength);
    const Bytes bass = buildPresetDump(0, 0x7F, 127, Bytes(kBassRecordLength, 0));
    // With model 7Fh, the bass record length alone sets the family.
    EXPECT_EQ(parsePresetDump(bass)->vampType, kVampTypeBass);
}

TEST(SysEx, FrameNeedsAllEightBytes)
{
    // Empty, a bare F0 F7, and a seven-byte message that is one short of the eight a frame needs.
    const Bytes tooShort[] = {{}, {0xF0, 0xF7}, {0xF0, 0x00, 0x20, 0x32, 0x7F, 0x7F, 0xF7}};
    for (const Bytes& m : tooShort)
        EXPECT_FALSE(parseFrame(m));
    // The identify request is exactly eight bytes: function 01h and no payload.
    const auto f = parseFrame(buildIdentifyRequest());
    ASSERT_TRUE(f);
    EXPECT_EQ(f->function, 0x01);
    EXPECT_TRUE(f->payload.empty());
}

TEST(SysEx, ModelIdsAndDevices)
{
    EXPECT_EQ(familyFromModelId(0x11), kVampTypeGuitar);
    EXPECT_EQ(familyFromModelId(0x1C), kVampTypeGuitar);
    EXPECT_EQ(familyFromModelId(0x13), kVampTypeBass);
    EXPECT_EQ(familyFromModelId(0x7F), kVampTypeNone);
    EXPECT_EQ(familyFromModelId(0x12), kVampTypeNone);
    // The model ID for each device index in order; each device's family must agree with
    // familyFromModelId.
    const uint8_t models[kDeviceCount] = {0x11, 0x11, 0x11, 0x13, 0x13, 0x1C};
    for (int d = 0; d < kDeviceCount; ++d) {
        EXPECT_EQ(deviceModelId(d), models[d]);
        EXPECT_EQ(deviceFamily(d), familyFromModelId(models[d]));
    }
}

TEST(SysEx, ToneFileSentToAPreset)
{
    const Bytes tone = guitarDump(0x01, 0x11, 0x03);
    // Rewrites bytes 4 and 5 to 7Fh and byte 7 to the target preset, 17 = 11h, and leaves every
    // other byte alone.
    const Bytes sent = toneFileForPreset(tone, 17);
    ASSERT_EQ(sent.size(), tone.size());
    EXPECT_EQ(sent[4], 0x7F);
    EXPECT_EQ(sent[5], 0x7F);
    EXPECT_EQ(sent[7], 0x11);
    for (std::size_t i = 0; i < tone.size(); ++i)
        if (i != 4 && i != 5 && i != 7) {
            EXPECT_EQ(sent[i], tone[i]);
        }
    EXPECT_EQ(toneFileForPreset(tone, 127)[7], 0x7F);
    // A seven-byte input has no byte 7 to rewrite and yields an empty result, as does target 125.
    EXPECT_TRUE(toneFileForPreset(Bytes(tone.begin(), tone.begin() + 7), 17).empty());
    EXPECT_TRUE(toneFileForPreset(tone, 125).empty());
}

TEST(SysEx, ChannelMessages)
{
    // The status byte is B0h plus the channel, and 80 = 50h.
    EXPECT_EQ(buildControlChange(0, 80, 80), (Bytes{0xB0, 0x50, 0x50}));
    EXPECT_EQ(buildControlChange(15, 80, 80), (Bytes{0xBF, 0x50, 0x50}));
    EXPECT_EQ(buildProgramChange(2, 127), (Bytes{0xC2, 0x7F}));
    EXPECT_EQ(buildControlChange(0, 0, 0), (Bytes{0xB0, 0x00, 0x00}));
    // A channel outside 0 to 15, or a controller or value outside 0 to 127, each give an empty
    // result.
    for (auto [ch, cc, v] : {std::tuple{-1, 0, 0}, {16, 0, 0}, {0, 128, 0}, {0, -1, 0},
                             {0, 0, 128}, {0, 0, -1}, {0, 0, 300}})
        EXPECT_TRUE(buildControlChange(ch, cc, v).empty()) << ch << " " << cc << " " << v;
    for (auto [ch, p] : {std::pair{-1, 0}, {16, 0}, {0, 128}, {0, -1}})
        EXPECT_TRUE(buildProgramChange(ch, p).empty()) << ch << " " << p;
}

} // namespace
} // namespace tb
