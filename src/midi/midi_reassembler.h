#pragma once
// Reassembly of the MIDI input: fed with packets as they arrive, it hands on
// every complete control change, program change and SysEx message, each as a
// view of exactly its own bytes.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <vector>

namespace tb {

class MidiReassembler {
public:
    // A SysEx message of up to kBufferSize - 1 bytes, F0 and F7 included, fits.
    static constexpr std::size_t kBufferSize = 10000;

    enum class Kind {
        ControlChange, // 3 bytes: status Bn, controller, value
        ProgramChange, // 2 bytes: status Cn, program
        SysEx,         // F0 ... F7
        Overflow,      // a SysEx message outgrew the buffer and was dropped (bytes empty)
    };
    struct Message {
        Kind kind;
        std::span<const uint8_t> bytes; // valid during the call only
    };
    using Sink = std::function<void(const Message&)>;

    static constexpr const char* kOverflowMessage =
        "There appears to be a problem with the Midi interface. I am receiving incorrect amounts of data!";

    explicit MidiReassembler(Sink sink);

    // One packet of received bytes. Channel messages may use running status and
    // may be split across packets. Real-time bytes (F8h-FFh) are skipped
    // wherever they come; any other status byte ends a SysEx message in
    // progress (which is dropped) and starts a new message. Calls made from
    // inside the sink are queued and handled after the current packet.
    void feed(std::span<const uint8_t> packet);

    // Drops a partly collected message (emptyMidiBuffer).
    void reset();

    bool collecting() const { return grab_; }
    std::size_t collected() const { return offset_; }
    // The bytes of the SysEx message being collected (empty when idle).
    std::span<const uint8_t> partial() const { return {sysexData_.data(), grab_ ? offset_ : 0}; }
    // SysEx bytes taken so far, F0 and F7 included; real-time and channel
    // messages never count.
    std::uint64_t sysexBytesTaken() const { return sysexTaken_; }
    // Largest length of a packet in which a SysEx message began ("Buffer Size:").
    std::size_t largestSysExPacket() const { return largestPacket_; }

private:
    void process(std::span<const uint8_t> packet);
    void deliver(Kind kind, std::span<const uint8_t> bytes);

    Sink sink_;
    std::vector<uint8_t> sysexData_;
    std::size_t offset_ = 0;
    bool grab_ = false;
    std::size_t largestPacket_ = 0;
    std::uint64_t sysexTaken_ = 0;

    uint8_t runningStatus_ = 0;
    uint8_t pending_[3] = {0, 0, 0};
    std::size_t pendingCount_ = 0;
    std::size_t pendingNeeded_ = 0;

    bool inFeed_ = false;
    std::deque<std::vector<uint8_t>> queued_;
};

} // namespace tb
