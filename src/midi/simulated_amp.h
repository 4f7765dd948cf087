#pragma once
// A simulated V-AMP family amplifier: the other side of the MIDI conversation,
// for tests and for trying Tonebench without hardware.
#include <cstdint>
#include <span>
#include <vector>

namespace tb {

class SimulatedAmp {
public:
    // deviceIndex: 0 V-AMP 2, 1 V-AMP Pro, 2 V-AMPIRE, 3 Bass V-AMP, 4 Bass V-AMP Pro, 5 V-AMP 3.
    explicit SimulatedAmp(int deviceIndex, uint8_t deviceId = 0);

    // Bytes the program sent, in any chunking (short messages and SysEx).
    void receive(std::span<const uint8_t> bytes);

    // One packet the amplifier sends, and how long after the request it goes out.
    struct Packet {
        std::vector<uint8_t> bytes;
        int delayMs = 0;
    };
    // Everything queued for sending since the last call, in order.
    std::vector<Packet> takeOutput();
};

} // namespace tb
