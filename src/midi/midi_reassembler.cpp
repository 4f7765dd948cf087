/*
 * Splits the received MIDI byte stream into whole messages and hands them to the sink. feed keeps
 * packets in arrival order by queuing any packet fed from inside the sink, and process runs the
 * byte state machine. SysEx bytes go into one fixed buffer that every message reuses. Channel
 * messages are assembled in a three-byte pending array, with running status. State carries over
 * between packets until reset drops it.
 */
#include "midi/midi_reassembler.h"

namespace tb {
namespace {

// Length of a message, status byte included, by its status byte.
std::size_t messageLength(uint8_t status)
{
    // The high nibble picks the channel message class: Cn and Dn carry one data byte, the others
    // two. System common messages are told apart by their whole byte: F1 and F3 carry one data
    // byte, F2 two, the rest none.
    switch (status & 0xF0) {
    case 0xC0:
    case 0xD0:
        return 2;
    case 0xF0:
        switch (status) {
        case 0xF1:
        case 0xF3:
            return 2;
        case 0xF2:
            return 3;
        default:
            return 1;
        }
    default:
        return 3;
    }
}

} // namespace

// The buffer is allocated once and reused, so each delivered SysEx span points into it.
MidiReassembler::MidiReassembler(Sink sink) : sink_(std::move(sink)), sysexData_(kBufferSize, 0) {}

void MidiReassembler::reset()
{
    // Only parsing state is cleared; sysexTaken_ and largestPacket_ keep counting across resets.
    offset_ = 0;
    grab_ = false;
    runningStatus_ = 0;
    pendingCount_ = 0;
}

void MidiReassembler::deliver(Kind kind, std::span<const uint8_t> bytes)
{
    if (sink_)
        sink_(Message{kind, bytes});
}

void MidiReassembler::feed(std::span<const uint8_t> packet)
{
    if (inFeed_) {
        // The span may not outlive this call, so the packet is copied before it is queued.
        queued_.emplace_back(packet.begin(), packet.end());
        return;
    }
    inFeed_ = true;
    process(packet);
    while (!queued_.empty()) {
        const std::vector<uint8_t> next = std::move(queued_.front());
        queued_.pop_front();
        process(next);
    }
    inFeed_ = false;
}

void MidiReassembler::process(std::span<const uint8_t> packet)
{
    bool overflowShown = false;
    for (const uint8_t b : packet) {
        if (b >= 0xF8)
            continue; // real-time: neither stored nor disturbing anything

        if (grab_) {
            if (b < 0x80 || b == 0xF7) {
                // With kBufferSize 10000, a byte landing at offset 9999 is dropped, so at most
                // 9999 bytes are kept. The overflow is reported once per packet.
                if (offset_ + 1 >= kBufferSize) {
                    // This byte would be the buffer's last: the message cannot be whole.
                    offset_ = 0;
                    grab_ = false;
                    if (!overflowShown) {
                        overflowShown = true;
                        deliver(Kind::Overflow, {});
                    }
                    continue;
                }
                sysexData_[offset_++] = b;
                ++sysexTaken_;
                if (b == 0xF7) {
                    const std::size_t length = offset_;
                    grab_ = false;
                    offset_ = 0;
                    deliver(Kind::SysEx, std::span<const uint8_t>(sysexData_.data(), length));
                }
                continue;
            }
            // Any other status byte ends the unfinished message; it starts its own.
            grab_ = false;
            offset_ = 0;
        }

        if (b == 0xF0) {
            runningStatus_ = 0;
            pendingCount_ = 0;
            grab_ = true;
            offset_ = 0;
            sysexData_[offset_++] = b;
            ++sysexTaken_;
            if (packet.size() > largestPacket_)
                largestPacket_ = packet.size();
            continue;
        }
        if (b == 0xF7) {
            runningStatus_ = 0;
            pendingCount_ = 0;
            continue;
        }
        if (b & 0x80) {
            // A system common status cancels running status, while a channel status becomes the
            // new one.
            runningStatus_ = b < 0xF0 ? b : 0;
            pending_[0] = b;
            pendingCount_ = 1;
            pendingNeeded_ = messageLength(b);
        } else {
            // A data byte with nothing pending reuses the last channel status. For example, B0 07
            // 64 followed by 07 50 delivers B0 07 50 as well.
            if (pendingCount_ == 0) {
                if (runningStatus_ == 0)
                    continue; // a stray data byte
                pending_[0] = runningStatus_;
                pendingCount_ = 1;
                pendingNeeded_ = messageLength(runningStatus_);
            }
            pending_[pendingCount_++] = b;
        }
        if (pendingCount_ == pendingNeeded_) {
            const uint8_t status = pending_[0];
            const std::size_t length = pendingCount_;
            pendingCount_ = 0;
            uint8_t message[3] = {pending_[0], pending_[1], pending_[2]};
            // Other complete channel messages, such as note on, are assembled and then dropped.
            if ((status & 0xF0) == 0xB0)
                deliver(Kind::ControlChange, std::span<const uint8_t>(message, length));
            else if ((status & 0xF0) == 0xC0)
                deliver(Kind::ProgramChange, std::span<const uint8_t>(message, length));
        }
    }
}

} // namespace tb
