/*
 * Feeds raw MIDI packets to MidiReassembler and checks what its sink receives; Collector stores
 * each delivered message as an Event of kind and bytes. The packet table covers messages split
 * within and across packets, running status, ignored notes and real-time bytes, and a status byte
 * interrupting an unfinished SysEx, and it also checks collecting() afterwards. Further tests
 * check the 9999-byte limit and its Overflow message, reset, the largest SysEx kept, and a feed
 * made from inside the sink.
 */
#include "midi/midi_reassembler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tb {
namespace {

using Kind = MidiReassembler::Kind;
using Bytes = std::vector<uint8_t>;

struct Event {
    Kind kind;
    Bytes bytes;
    bool operator==(const Event&) const = default;
};

// input is declared after events, so the vector exists before the sink can push to it; each
// message's bytes are copied into the Event.
struct Collector {
    std::vector<Event> events;
    MidiReassembler input{[this](const MidiReassembler::Message& m) {
        events.push_back({m.kind, Bytes(m.bytes.begin(), m.bytes.end())});
    }};
};

const Bytes kIdentify = {0xF0, 0x00, 0x20, 0x32, 0x7F, 0x7F, 0x01, 0xF7};

// The message is F0, then filler 0x11 bytes, then F7; the length must be at least 2.
Bytes sysexOfLength(std::size_t length)
{
    Bytes m(length, 0x11);
    m.front() = 0xF0;
    m.back() = 0xF7;
    return m;
}

// Cuts b into packets of size bytes, with the last packet holding what remains.
std::vector<Bytes> split(const Bytes& b, std::size_t size)
{
    std::vector<Bytes> out;
    for (std::size_t i = 0; i < b.size(); i += size)
        out.emplace_back(b.begin() + long(i), b.begin() + long(std::min(b.size(), i + size)));
    return out;
}

struct Case {
    const char* name;
    std::vector<Bytes> packets;
    std::vector<Event> expected;
    // Only the unfinished-message case expects collecting() to stay set after the last packet.
    bool collectingAfter = false;
};

TEST(MidiReassembler, PacketTable)
{
    const Bytes split1(kIdentify.begin(), kIdentify.begin() + 3);
    const Bytes split2(kIdentify.begin() + 3, kIdentify.begin() + 6);
    const Bytes split3(kIdentify.begin() + 6, kIdentify.end());
    // Clock and active sensing inside a SysEx are dropped without ending it. A channel status byte
    // discards an unfinished SysEx, and the 0x32 and F7 after it are ignored as stray data. A
    // second F0 starts the message over.
    const std::vector<Case> cases = {
        {"one packet", {kIdentify}, {{Kind::SysEx, kIdentify}}},
        {"split over three packets", {split1, split2, split3}, {{Kind::SysEx, kIdentify}}},
        {"sysex then control change in one packet",
         {{0xF0, 0x00, 0x20, 0x32, 0x7F, 0x7F, 0x01, 0xF7, 0xB0, 0x07, 0x40}},
         {{Kind::SysEx, kIdentify}, {Kind::ControlChange, {0xB0, 0x07, 0x40}}}},
        {"two control changes in one packet",
         {{0xB0, 0x07, 0x40, 0xB1, 0x0C, 0x10}},
         {{Kind::ControlChange, {0xB0, 0x07, 0x40}}, {Kind::ControlChange, {0xB1, 0x0C, 0x10}}}},
        {"running status", {{0xB2, 0x07, 0x40, 0x08, 0x41}},
         {{Kind::ControlChange, {0xB2, 0x07, 0x40}}, {Kind::ControlChange, {0xB2, 0x08, 0x41}}}},
        {"control change split across packets", {{0xB0, 0x50}, {0x50}},
         {{Kind::ControlChange, {0xB0, 0x50, 0x50}}}},
        {"program change any channel", {{0xC5, 0x0C}}, {{Kind::ProgramChange, {0xC5, 0x0C}}}},
        {"note, clock and active sensing ignored", {{0x90, 0x40, 0x7F}, {0xF8}, {0xFE}}, {}},
        {"note then control change in one packet", {{0x90, 0x40, 0x7F, 0xB0, 0x01, 0x02}},
         {{Kind::ControlChange, {0xB0, 0x01, 0x02}}}},
        {"stray data and lone F7 ignored", {{0x12, 0x34}, {0xF7}}, {}},
        {"clock inside sysex not stored", {{0xF0, 0x00, 0x20, 0xF8, 0x32, 0x7F}, {0xFE, 0x7F, 0x01, 0xF8, 0xF7}},
         {{Kind::SysEx, kIdentify}}},
        {"control change ends an unfinished sysex and is handed on",
         {{0xF0, 0x00, 0x20}, {0xB0, 0x07, 0x40}, {0x32, 0xF7}},
         {{Kind::ControlChange, {0xB0, 0x07, 0x40}}}},
        {"second F0 restarts the message", {{0xF0, 0x00, 0x20}, kIdentify}, {{Kind::SysEx, kIdentify}}},
        {"unfinished message keeps collecting", {{0xF0, 0x00, 0x20, 0x32}}, {}, true},
        {"system common between messages", {{0xF2, 0x10, 0x20, 0xB0, 0x01, 0x02}},
         {{Kind::ControlChange, {0xB0, 0x01, 0x02}}}},
    };
    for (const Case& c : cases) {
        Collector col;
        for (const Bytes& p : c.packets)
            col.input.feed(p);
        EXPECT_EQ(col.events, c.expected) << c.name;
        EXPECT_EQ(col.input.collecting(), c.collectingAfter) << c.name;
    }
}

TEST(MidiReassembler, LengthLimitAtTheBuffer)
{
    struct Limit {
        std::size_t length;
        std::size_t packetSize;
        bool handedOver;
    };
    // 9999 bytes is the longest message handed over; from 10000 bytes on, the sink gets one
    // Overflow, whatever the packet size.
    const Limit limits[] = {
        {9999, 1000, true},   // F7 is the 9999th byte
        {10000, 1000, false}, // F7 would be the 10000th: overflow
        {9999, 9999, true},   // whole in its first packet
        {10001, 10001, false}, // a first packet longer than the buffer
        {20000, 20000, false},
    };
    for (const Limit& l : limits) {
        Collector col;
        for (const Bytes& p : split(sysexOfLength(l.length), l.packetSize))
            col.input.feed(p);
        ASSERT_EQ(col.events.size(), 1u) << l.length;
        if (l.handedOver) {
            EXPECT_EQ(col.events[0].kind, Kind::SysEx);
            EXPECT_EQ(col.events[0].bytes.size(), l.length);
        } else {
            EXPECT_EQ(col.events[0].kind, Kind::Overflow) << l.length;
        }
        EXPECT_FALSE(col.input.collecting());
        // The input is usable again at once.
        col.input.feed(kIdentify);
        EXPECT_EQ(col.events.back(), (Event{Kind::SysEx, kIdentify}));
    }
}

TEST(MidiReassembler, ShortMessageIsNotPaddedWithEarlierBytes)
{
    Collector col;
    // The 8-byte message must arrive as exactly those 8 bytes, with nothing of the 58-byte message
    // before it.
    col.input.feed(sysexOfLength(58));
    col.input.feed(kIdentify);
    ASSERT_EQ(col.events.size(), 2u);
    EXPECT_EQ(col.events[1].bytes, kIdentify);
}

TEST(MidiReassembler, ResetDropsThePartialMessage)
{
    Collector col;
    col.input.feed(Bytes{0xF0, 0x00, 0x20});
    col.input.reset();
    // With the partial message gone, these bytes follow no F0, so they are dropped as stray data.
    col.input.feed(Bytes{0x32, 0x7F, 0x7F, 0x01, 0xF7});
    EXPECT_TRUE(col.events.empty());
    EXPECT_FALSE(col.input.collecting());
}

TEST(MidiReassembler, LargestSysExPacketIsKept)
{
    Collector col;
    for (std::size_t n : {256u, 1024u, 512u})
        col.input.feed(sysexOfLength(n));
    // The later 512-byte message does not lower the largest size seen.
    EXPECT_EQ(col.input.largestSysExPacket(), 1024u);
}

TEST(MidiReassembler, FeedFromInsideTheSinkIsQueued)
{
    std::vector<Event> events;
    // self is set only after construction because the sink needs the reassembler it belongs to.
    // The nested feed runs while the first message is being delivered, and its control change must
    // arrive second.
    MidiReassembler* self = nullptr;
    MidiReassembler input([&](const MidiReassembler::Message& m) {
        events.push_back({m.kind, Bytes(m.bytes.begin(), m.bytes.end())});
        if (events.size() == 1)
            self->feed(Bytes{0xB0, 0x01, 0x02}); // e.g. a loopback answering at once
    });
    self = &input;
    input.feed(kIdentify);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].bytes, kIdentify);
    EXPECT_EQ(events[1].kind, Kind::ControlChange);
}

} // namespace
} // namespace tb
