#pragma once
// A simulated V-AMP family amplifier: the other side of the MIDI conversation,
// for tests and for trying Tonebench without hardware.
#include "midi/midi_reassembler.h"
#include "midi/preset_record.h"
#include "midi/sysex.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tb {

class SimulatedAmp {
public:
    // deviceIndex: 0 V-AMP 2, 1 V-AMP Pro, 2 V-AMPIRE, 3 Bass V-AMP, 4 Bass V-AMP Pro, 5 V-AMP 3.
    // deviceId: the amplifier's own device ID (0-15 is its MIDI channel).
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

    // How the amplifier answers, so tests can show the program copes.
    struct Options {
        int replyDelayMs = 0;        // every answer goes out this late
        std::size_t packetSize = 0;  // > 0: an answer's bytes in packets of at most this size
        bool interleaveClock = false; // a clock byte (F8h) after every 7th byte of an answer
        bool silent = false;         // answer nothing (writes and edits still take effect)
    };
    void setOptions(const Options& options) { options_ = options; }
    const Options& options() const { return options_; }

    // Global settings, held as the control-change values that carry them.
    struct Globals {
        uint8_t bypassVolume = 100; // CC 82
        uint8_t tunerFreq = 40;     // CC 83 (tuner slider + 25: 440 Hz)
        uint8_t configMode = 0;     // CC 84
        uint8_t liveEqTreble = 70;  // CC 85
        uint8_t liveEqMid = 60;     // CC 86
        uint8_t liveEqBass = 50;    // CC 87
        uint8_t inputGain = 64;     // CC 89
    };

    int deviceIndex() const { return deviceIndex_; }
    int vampType() const { return vampType_; }
    uint8_t modelId() const { return modelId_; }
    uint8_t deviceId() const { return deviceId_; }
    std::string identifyText() const;

    const PresetRecord& preset(int n) const { return presets_.at(std::size_t(n)); }
    void setPreset(int n, const PresetRecord& record) { presets_.at(std::size_t(n)) = record; }
    const PresetRecord& editBuffer() const { return editBuffer_; }
    void setEditBuffer(const PresetRecord& record) { editBuffer_ = record; }
    int currentPreset() const { return currentPreset_; }
    const Globals& globals() const { return globals_; }
    Globals& globals() { return globals_; }

    // The messages as the amplifier sends them.
    Bytes identifyReply() const;
    Bytes presetDump(int presetNumber) const; // 0-124, or 127 for the edit buffer
    Bytes allPresetsDump() const;
    std::vector<Bytes> controllerDump() const;

    // Every complete message received, in order.
    const std::vector<Bytes>& received() const { return received_; }

    // The fixed presets an amplifier of this family starts with: varied names
    // ("Clean Start 1" ...), amps, cabinets and effects.
    static PresetRecord factoryPreset(int vampType, int n);
    // The preset in the edit buffer at start.
    static constexpr int kStartPreset = 12;

private:
    void handle(const MidiReassembler::Message& message);
    void handleSysEx(std::span<const uint8_t> msg);
    void handleControlChange(uint8_t cc, uint8_t value);
    void reply(const std::vector<Bytes>& messages);
    uint8_t channel() const { return deviceId_ <= 15 ? deviceId_ : 0; }

    int deviceIndex_;
    int vampType_;
    uint8_t modelId_;
    uint8_t deviceId_;
    Options options_;
    Globals globals_;
    std::array<PresetRecord, kPresetCount> presets_;
    PresetRecord editBuffer_;
    int currentPreset_ = kStartPreset;
    int namePosition_ = 0;
    MidiReassembler input_;
    std::vector<Bytes> received_;
    std::vector<Packet> output_;
};

} // namespace tb
