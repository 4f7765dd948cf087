/*
 * Tests a simulated amplifier by sending it requests and channel messages, then draining its
 * queued output through the program's own MIDI reassembler. answerOf is the shared read side. Each
 * call takes everything queued so far, so a test sends all requests of one exchange before calling
 * it, and a later call sees only newer output. The tests cover identify replies, full and single
 * preset dumps, stored writes, and control changes that edit the edit buffer or the globals. They
 * also cover the two-pass controller dump, delivery in small clocked packets, and which requests
 * the amplifier ignores.
 */
#include "editor/amp_models.h"
#include "midi/midi_reassembler.h"
#include "midi/preset_record.h"
#include "midi/simulated_amp.h"

#include <gtest/gtest.h>

namespace tb {
namespace {

using Kind = MidiReassembler::Kind;

// The program's side: its reassembler over everything the amplifier sent.
struct Answer {
    // Whole SysEx messages in arrival order, indexed from their first byte, so byte 5 is the model
    // ID.
    std::vector<Bytes> sysex;
    // Control changes as status, controller and value; the controller-dump test reads cc[1] and
    // cc[2].
    std::vector<Bytes> controlChanges;
    // One delay per output packet, not per message, since one message may span many packets.
    std::vector<int> delays;
};

// A single reassembler is fed every packet in order, so messages split across packets come out
// whole; messages of other kinds are dropped.
Answer answerOf(SimulatedAmp& amp)
{
    Answer a;
    MidiReassembler input([&](const MidiReassembler::Message& m) {
        Bytes b(m.bytes.begin(), m.bytes.end());
        if (m.kind == Kind::SysEx)
            a.sysex.push_back(b);
        else if (m.kind == Kind::ControlChange)
            a.controlChanges.push_back(b);
    });
    for (const auto& p : amp.takeOutput()) {
        a.delays.push_back(p.delayMs);
        input.feed(p.bytes);
    }
    return a;
}

// Delivers a whole message in one receive call; the split test calls receive directly to feed
// single bytes.
void send(SimulatedAmp& amp, const Bytes& bytes) { amp.receive(bytes); }

TEST(SimulatedAmp, IdentifyReplyOfEachDevice)
{
    // Device ID 3 is passed to the constructor, and each reply must carry it back along with the
    // model ID for that device index.
    for (int d = 0; d < kDeviceCount; ++d) {
        SimulatedAmp amp(d, 3);
        send(amp, buildIdentifyRequest());
        const Answer a = answerOf(amp);
        ASSERT_EQ(a.sysex.size(), 1u) << d;
        const auto reply = parseIdentifyReply(a.sysex[0]);
        ASSERT_TRUE(reply);
        EXPECT_TRUE(identifyTextIsBehringer(reply->text));
        // The text is the maker's name, a space and the device name.
        EXPECT_EQ(reply->text, "Behringer " + deviceName(d));
        EXPECT_EQ(reply->deviceId, 3);
        EXPECT_EQ(reply->modelId, deviceModelId(d));
        EXPECT_EQ(familyFromModelId(reply->modelId), deviceFamily(d));
    }
}

TEST(SimulatedAmp, AllPresetsDumpBecomesTheList)
{
    // Covers the bass family and two guitar devices; the last argument of buildPresetList is true
    // only for kDeviceVamp3.
    for (int d : {kDeviceVampPro, kDeviceVamp3, kDeviceBassVampPro}) {
        SimulatedAmp amp(d);
        send(amp, buildAllPresetsRequest());
        const Answer a = answerOf(amp);
        ASSERT_EQ(a.sysex.size(), 1u);
        // Byte 5 of the dump is the model ID, from which the family is derived.
        const int family = familyFromModelId(a.sysex[0][5]);
        const auto list = buildPresetList(a.sysex[0], family, d == kDeviceVamp3);
        ASSERT_TRUE(list);
        // 125 rows, one per stored preset, indexed 0 to 124.
        ASSERT_EQ(list->rows.size(), 125u);
        // Preset names are 16 characters, padded with spaces.
        EXPECT_EQ(list->rows[0].name, "Clean Start 1   ");
        EXPECT_EQ(list->rows[124].name, "Studio Dry 5    ");
        EXPECT_EQ(list->rows[1].name, "Blues Drive 1   ");
        const bool bass = family == kVampTypeBass;
        EXPECT_EQ(list->rows[32].amp, "- AMP BYPASS -");
        // The first preset's amp name differs for the bass family and, among guitar devices, for
        // kDeviceVamp3.
        EXPECT_EQ(list->rows[0].amp, bass ? "British 60's" : d == kDeviceVamp3 ? "Tube Preamp" : "American Blues");
    }
}

TEST(SimulatedAmp, SinglePresetAndEditBuffer)
{
    for (int d : {kDeviceVamp2, kDeviceBassVamp}) {
        SimulatedAmp amp(d, 5);
        send(amp, buildSinglePresetRequest(42));
        send(amp, buildSinglePresetRequest(kEditBuffer));
        // Requests preset 7Eh, which is neither a stored preset nor the edit buffer, so it gets no
        // reply; hence two dumps, not three.
        send(amp, Bytes{0xF0, 0x00, 0x20, 0x32, 0x7F, 0x7F, 0x60, 0x7E, 0xF7}); // no such preset
        const Answer a = answerOf(amp);
        ASSERT_EQ(a.sysex.size(), 2u);
        const auto p42 = parsePresetDump(a.sysex[0]);
        ASSERT_TRUE(p42);
        EXPECT_EQ(p42->presetNumber, 42);
        EXPECT_EQ(p42->deviceId, 5);
        EXPECT_EQ(p42->vampType, amp.vampType());
        // The record decodes to the same name as the amplifier's own preset 42.
        EXPECT_EQ(decodePresetRecord(p42->record, amp.vampType())->name, amp.preset(42).name);
        const auto edit = parsePresetDump(a.sysex[1]);
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->presetNumber, kEditBuffer);
        // The edit buffer starts as preset 12, so the first read can find it by CRC.
        EXPECT_EQ(presetCrc(edit->record), presetCrc(encodePresetRecord(amp.preset(SimulatedAmp::kStartPreset))));
    }
}

TEST(SimulatedAmp, StoredPresetWritesAndToneFiles)
{
    SimulatedAmp amp(kDeviceVamp3);
    // Factory preset 3 of the guitar family serves as a valid record to rename and send.
    PresetRecord rec = SimulatedAmp::factoryPreset(kVampTypeGuitar, 3);
    rec.name = "Written         ";
    // Device 7Fh and model 1Ch address this guitar device, so the record is stored as preset 7.
    send(amp, buildPresetDump(0x7F, 0x1C, 7, encodePresetRecord(rec)));
    EXPECT_EQ(amp.preset(7).name, "Written         ");
    // A tone file goes to the edit buffer with device and model 7Fh.
    rec.name = "Audition        ";
    // Built as preset 3 of device 2, but toneFileForPreset rewrites the device, model and preset
    // bytes, so the record lands in the edit buffer and preset 3 keeps its factory name.
    const Bytes tone = buildPresetDump(0x02, 0x1C, 3, encodePresetRecord(rec));
    send(amp, toneFileForPreset(tone, kEditBuffer));
    EXPECT_EQ(amp.editBuffer().name, "Audition        ");
    EXPECT_EQ(amp.preset(3).name, SimulatedAmp::factoryPreset(kVampTypeGuitar, 3).name);
    // A bass dump is not stored in a guitar amplifier; nor is a truncated one.
    send(amp, buildPresetDump(0x7F, 0x7F, 8, Bytes(kBassRecordLength, 0)));
    Bytes truncated = buildPresetDump(0x7F, 0x1C, 9, encodePresetRecord(rec));
    // Removes the two bytes before the closing F7, so the record is two bytes shorter than the
    // length byte states.
    truncated.erase(truncated.end() - 3, truncated.end() - 1);
    send(amp, truncated);
    EXPECT_EQ(amp.preset(8).name, SimulatedAmp::factoryPreset(kVampTypeGuitar, 8).name);
    EXPECT_EQ(amp.preset(9).name, SimulatedAmp::factoryPreset(kVampTypeGuitar, 9).name);
    // The write is read back by the single-preset request.
    send(amp, buildSinglePresetRequest(7));
    const Answer a = answerOf(amp);
    ASSERT_EQ(a.sysex.size(), 1u);
    EXPECT_EQ(decodePresetRecord(parsePresetDump(a.sysex[0])->record, kVampTypeGuitar)->name, "Written         ");
}

TEST(SimulatedAmp, ProgramAndControlChangesReachTheEditBuffer)
{
    SimulatedAmp amp(kDeviceVamp2);
    // A program change on channel 4 selects preset 30 and copies its parameters into the edit
    // buffer.
    send(amp, buildProgramChange(4, 30));
    EXPECT_EQ(amp.currentPreset(), 30);
    EXPECT_EQ(amp.editBuffer().params, amp.preset(30).params);
    send(amp, buildProgramChange(0, 127)); // the tuner, not a preset
    EXPECT_EQ(amp.currentPreset(), 30);

    // One status byte serves two controller and value pairs: CC 12 sets params[0] to 99 and CC 13
    // sets params[1] to 98.
    send(amp, Bytes{0xB0, 12, 99, 13, 98}); // running status
    EXPECT_EQ(amp.editBuffer().params[0], 99);
    EXPECT_EQ(amp.editBuffer().params[1], 98);
    send(amp, buildControlChange(0, 19, 4)); // amp with its default cabinet
    EXPECT_EQ(amp.editBuffer().params[7], 4);
    // CC 19 with value 4 sets the amp in params[7] and also writes amp 4's default cabinet from
    // the Vamp2 table into params[11].
    EXPECT_EQ(amp.editBuffer().params[11], *defaultCabinet(AmpTableKind::Vamp2, 4));
    // CC 23 sets params[11] to 3, then CC 61 changes params[7] and leaves params[11] alone.
    send(amp, buildControlChange(0, 23, 3));
    send(amp, buildControlChange(0, 61, 8)); // amp alone
    EXPECT_EQ(amp.editBuffer().params[7], 8);
    EXPECT_EQ(amp.editBuffer().params[11], 3);
    // CC 86 changes a global setting, not the edit buffer.
    send(amp, buildControlChange(0, 86, 11));
    EXPECT_EQ(amp.globals().liveEqMid, 11);
    // Edits reach only the edit buffer, so stored preset 30 still has its factory value.
    EXPECT_EQ(amp.preset(30).params[0], SimulatedAmp::factoryPreset(kVampTypeGuitar, 30).params[0]);

    SimulatedAmp bass(kDeviceBassVamp);
    send(bass, buildControlChange(0, 24, 77)); // Mid Shift lives in record byte 9
    EXPECT_EQ(bass.editBuffer().params[9], 77);
}

TEST(SimulatedAmp, ControllerDumpServesBothPassesOfTheDefaultRead)
{
    for (int d : {kDeviceVamp2, kDeviceBassVamp}) {
        SimulatedAmp amp(d);
        // Gives one global a known value so that CC 83 can be checked against it.
        amp.globals().tunerFreq = 55;
        // The program's default read: request, read until CC 81, request again, read until CC 81.
        int passes = 0;
        std::map<int, int> read;
        // Each pass is started by the same control change the program sends.
        send(amp, buildControlChange(0, kControllerDumpCC, kControllerDumpValue));
        // Each drain must hold control changes and end with CC 81, with nothing after it; both
        // passes write into read, so later values overwrite earlier ones.
        while (passes < 2) {
            const Answer a = answerOf(amp);
            ASSERT_FALSE(a.controlChanges.empty());
            bool ended = false;
            for (const Bytes& cc : a.controlChanges) {
                ASSERT_FALSE(ended) << "control changes after the pass ended";
                if (cc[1] == 81) {
                    ended = true;
                    continue;
                }
                read[cc[1]] = cc[2];
            }
            // A drain without CC 81 means the pass did not finish within one request's output.
            ASSERT_TRUE(ended);
            if (++passes < 2)
                send(amp, buildControlChange(0, kControllerDumpCC, kControllerDumpValue));
        }
        // After the second pass nothing more is queued, so the amplifier starts no further pass by
        // itself.
        EXPECT_TRUE(amp.takeOutput().empty());
        // CC 83 reports the 55 set above; the other checked globals are the amplifier's unchanged
        // defaults.
        EXPECT_EQ(read[82], 100);
        EXPECT_EQ(read[83], 55);
        EXPECT_EQ(read[84], 0);
        EXPECT_EQ(read[85], 70);
        EXPECT_EQ(read[86], 60);
        EXPECT_EQ(read[87], 50);
        EXPECT_EQ(read[89], 64);
        // CC 12 reports params[0] of the edit buffer, the same mapping the control-change test
        // uses.
        EXPECT_EQ(read[12], amp.editBuffer().params[0]);
        EXPECT_EQ(read.count(20), 0u); // never asks the program for another dump
    }
}

TEST(SimulatedAmp, SplitLateClockedAnswersReassembleAlike)
{
    // Reference output with default options: the bass all-presets dump plus whatever CC 80 with
    // value 80 produces.
    SimulatedAmp plain(kDeviceBassVampPro);
    send(plain, buildAllPresetsRequest());
    send(plain, buildControlChange(0, 80, 80));
    const Answer expected = answerOf(plain);

    SimulatedAmp amp(kDeviceBassVampPro);
    // With these options each packet holds at most 5 bytes and carries a 250 ms delay, and clock
    // bytes are mixed into the stream.
    amp.setOptions({250, 5, true, false});
    // The requests arrive one byte at a time.
    Bytes requests = buildAllPresetsRequest();
    const Bytes cc = buildControlChange(0, 80, 80);
    requests.insert(requests.end(), cc.begin(), cc.end());
    // Each byte arrives as its own one-byte span, so the amplifier must build messages across
    // receive calls.
    for (uint8_t b : requests)
        amp.receive(std::span<const uint8_t>(&b, 1));
    const auto packets = amp.takeOutput();
    // The bass all-presets dump alone is 7010 bytes, so at most 5 bytes per packet means at least
    // 1402 packets.
    ASSERT_GT(packets.size(), 1000u);
    bool sawClock = false;
    for (const auto& p : packets) {
        EXPECT_LE(p.bytes.size(), 5u);
        EXPECT_EQ(p.delayMs, 250);
        for (uint8_t b : p.bytes)
            sawClock |= b == 0xF8;
    }
    EXPECT_TRUE(sawClock);
    Answer got;
    // Unlike answerOf, every non-SysEx message goes into controlChanges here, so any other message
    // kind in the output would break equality with the reference.
    MidiReassembler input([&](const MidiReassembler::Message& m) {
        (m.kind == Kind::SysEx ? got.sysex : got.controlChanges).emplace_back(m.bytes.begin(), m.bytes.end());
    });
    for (const auto& p : packets)
        input.feed(p.bytes);
    // Equal results show that splitting, delays and clock bytes change only the delivery, not the
    // content.
    EXPECT_EQ(got.sysex, expected.sysex);
    EXPECT_EQ(got.controlChanges, expected.controlChanges);
}

TEST(SimulatedAmp, SilentAndForeignRequests)
{
    SimulatedAmp amp(kDeviceVamp2, 4);
    // These options silence all output, while the amplifier still applies what it receives.
    amp.setOptions({0, 0, false, true});
    send(amp, buildIdentifyRequest());
    send(amp, buildControlChange(0, 12, 5));
    EXPECT_TRUE(amp.takeOutput().empty());
    EXPECT_EQ(amp.editBuffer().params[0], 5); // it still listens

    // Default options bring the replies back.
    amp.setOptions({});
    send(amp, Bytes{0xF0, 0x00, 0x20, 0x32, 0x05, 0x7F, 0x01, 0xF7}); // another device ID
    send(amp, Bytes{0xF0, 0x00, 0x20, 0x33, 0x7F, 0x7F, 0x01, 0xF7}); // another maker
    // Model 13h is the bass family, which this guitar device ignores.
    send(amp, Bytes{0xF0, 0x00, 0x20, 0x32, 0x7F, 0x13, 0x01, 0xF7}); // the bass model
    EXPECT_TRUE(amp.takeOutput().empty());
    send(amp, Bytes{0xF0, 0x00, 0x20, 0x32, 0x04, 0x11, 0x01, 0xF7}); // its own IDs
    EXPECT_EQ(answerOf(amp).sysex.size(), 1u);
    // All six messages are recorded, including the silenced and the ignored ones.
    EXPECT_EQ(amp.received().size(), 6u);
}

} // namespace
} // namespace tb
