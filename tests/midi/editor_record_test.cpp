// A preset record applied to the editor's values and written back from them.
#include "midi/editor_record.h"
#include "midi/simulated_amp.h"

#include <gtest/gtest.h>

namespace {

using tb::Bytes;

// Each factory preset of both families, read as either device, goes from record to editor values
// and back; the re-encoded bytes must equal the factory bytes, and the ASSERT stops at the first
// preset that differs.
TEST(EditorRecord, EveryFactoryPresetComesBackByteForByte)
{
    for (int vampType : {tb::kVampTypeGuitar, tb::kVampTypeBass})
        for (bool vamp3 : {false, true})
            for (int n = 0; n < tb::kPresetCount; ++n) {
                const tb::PresetRecord rec = tb::SimulatedAmp::factoryPreset(vampType, n);
                const tb::EditorValues values = tb::editorValuesFromRecord(rec, vamp3);
                ASSERT_EQ(tb::encodePresetRecord(tb::recordFromEditor(vampType, values)), tb::encodePresetRecord(rec))
                    << "family " << vampType << " preset " << n;
            }
}

TEST(EditorRecord, ValuesTheRecordNormalises)
{
    // Guitar: check boxes stored as 127 read back as checked and are written 1;
    // the stored cabinet wins over the amp's default one.
    tb::PresetRecord g = tb::SimulatedAmp::factoryPreset(tb::kVampTypeGuitar, 7);
    // All three bytes hold 127; the editor must show 1 for the effect box, and the written record
    // must hold 1 at each of the three.
    g.params[9] = g.params[10] = g.params[14] = 127;
    g.params[11] = 9;
    g.name = "Short";
    const tb::EditorValues gv = tb::editorValuesFromRecord(g, false);
    EXPECT_EQ(gv.value("fxONOFFCB"), 1);
    EXPECT_EQ(gv.value("cabPU"), 9);
    EXPECT_EQ(gv.name, "Short");
    const tb::PresetRecord gw = tb::recordFromEditor(tb::kVampTypeGuitar, gv);
    EXPECT_EQ(gw.params[9], 1);
    EXPECT_EQ(gw.params[10], 1);
    EXPECT_EQ(gw.params[14], 1);
    EXPECT_EQ(gw.params[11], 9);
    // The written name is padded with spaces to 16 bytes: five letters and eleven spaces.
    EXPECT_EQ(gw.name, "Short           ");

    // Bass: the unused bytes are not applied and written as 0.
    tb::PresetRecord b = tb::SimulatedAmp::factoryPreset(tb::kVampTypeBass, 3);
    b.params[8] = b.params[12] = b.params[14] = b.params[39] = 55;
    const tb::PresetRecord bw = tb::recordFromEditor(tb::kVampTypeBass, tb::editorValuesFromRecord(b, false));
    for (int r : {8, 12, 14, 39})
        EXPECT_EQ(bw.params[std::size_t(r)], 0) << r;
}

TEST(EditorRecord, WrittenBytesAreAlways7Bit)
{
    tb::EditorValues v;
    v.set("postFXBVPU", -1, tb::kPostFxBVChorusDelay);
    v.set("vbSlider", 24, 193);  // a delay time beyond one record byte
    v.set("stompBoxPU", -1, -1); // a popup with no row
    v.name = "Caf\xC3\xA9 \x7F";
    const tb::PresetRecord bw = tb::recordFromEditor(tb::kVampTypeBass, v);
    // The record must hold 127 at byte 37 and 0 at byte 21, both inside 7 bits.
    EXPECT_EQ(bw.params[37], 127);
    EXPECT_EQ(bw.params[21], 0);
    // Only Caf survives; the two bytes of é, the space and DEL leave nothing but spaces up to 16.
    EXPECT_EQ(bw.name, "Caf             ");

    tb::EditorValues g;
    g.set("prefxPU", -1, tb::kPreFxCompressor);
    g.set("vSlider", 17, 9); // 198 scaled
    g.set("vSlider", 11, 193);
    const tb::PresetRecord gw = tb::recordFromEditor(tb::kVampTypeGuitar, g);
    EXPECT_EQ(gw.params[17], 127);
    // 193 becomes the pair 117 and 102 at bytes 22 and 23, the same pair delayPairFromTime gives
    // for 193.
    EXPECT_EQ(gw.params[22], 117);
    EXPECT_EQ(gw.params[23], 102);

    // In UTF-16 é is one unit and becomes one space; the name is then cut at 16: Caf, two spaces,
    // then eleven characters of the tail.
    EXPECT_EQ(tb::nameFieldToRecordName(u"Caf\u00e9 ok and a long tail"), "Caf  ok and a lo");
}

TEST(EditorRecord, DumpHeaderByFamilyAndDevice)
{
    struct Case {
        int vampType;
        bool vamp3;
        uint8_t model;
        std::size_t length;
    } cases[] = {{tb::kVampTypeGuitar, false, 0x11, 58}, {tb::kVampTypeGuitar, true, 0x1C, 58},
                 {tb::kVampTypeBass, false, 0x13, 66}, {tb::kVampTypeBass, true, 0x13, 66}};
    for (const Case& c : cases) {
        tb::EditorValues v;
        v.name = "x";
        const Bytes d = tb::editorPresetDump(c.vampType, c.vamp3, 37, v);
        ASSERT_EQ(d.size(), c.length);
        EXPECT_EQ(d[4], 0x7F);
        // Only the guitar model byte follows the device: 0x11 or 0x1C by vamp3, while bass is 0x13
        // either way.
        EXPECT_EQ(d[5], c.model);
        EXPECT_EQ(d[6], 0x20);
        EXPECT_EQ(d[7], 37);
        // This is the total length less ten: 48 for the 58-byte guitar dump and 56 for the 66-byte
        // bass dump.
        EXPECT_EQ(d[8], c.length - 10);
        EXPECT_EQ(d.back(), 0xF7);
    }
    EXPECT_TRUE(tb::editorPresetDump(tb::kVampTypeNone, false, 1, {}).empty());
    // Preset 125 is one past the last of 0 to 124, so it gets no dump.
    EXPECT_TRUE(tb::editorPresetDump(tb::kVampTypeGuitar, false, 125, {}).empty());
}

TEST(EditorRecord, FirstReadMatchByCrcThenUniqueName)
{
    const tb::PresetRecord twelve = tb::SimulatedAmp::factoryPreset(tb::kVampTypeGuitar, 12);
    const Bytes rec = tb::encodePresetRecord(twelve);
    std::array<int32_t, 128> crcs{};
    for (int n = 0; n < tb::kPresetCount; ++n)
        crcs[std::size_t(n)] = tb::presetCrc(tb::encodePresetRecord(tb::SimulatedAmp::factoryPreset(2, n)));
    std::string askedFor;
    // Each callback records the name it was asked for and returns the fixed answer, so the test
    // sees whether a name lookup ran and that its result passes through.
    auto byName = [&](int answer) {
        return [&askedFor, answer](const std::string& name) {
            askedFor = name;
            return answer;
        };
    };
    EXPECT_EQ(tb::firstReadMatch(rec, crcs, byName(-1)), 12);
    EXPECT_TRUE(askedFor.empty()) << "a CRC match asks for no name";

    Bytes edited = rec;
    // Flipping the low bit of the first byte changes the CRC, so the lookup falls back to the
    // name.
    edited[0] ^= 1;
    EXPECT_EQ(tb::firstReadMatch(edited, crcs, byName(40)), 40);
    EXPECT_EQ(askedFor, twelve.name) << "the 16 name bytes, untrimmed";
    EXPECT_EQ(tb::firstReadMatch(edited, crcs, byName(-1)), -1);
}

} // namespace
