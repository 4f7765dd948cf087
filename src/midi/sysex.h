#pragma once
// The amplifier's SysEx messages: frame, model IDs, function codes, builders
// and validating views. Every view checks the exact length its function code
// asks for before any byte of the payload is read.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

// Device family, as vampType holds it.
inline constexpr int kVampTypeNone = 0;
inline constexpr int kVampTypeBass = 1;
inline constexpr int kVampTypeGuitar = 2;

// Device index (the device radio buttons).
inline constexpr int kDeviceVamp2 = 0;
inline constexpr int kDeviceVampPro = 1;
inline constexpr int kDeviceVampire = 2;
inline constexpr int kDeviceBassVamp = 3;
inline constexpr int kDeviceBassVampPro = 4;
inline constexpr int kDeviceVamp3 = 5;
inline constexpr int kDeviceCount = 6;

namespace sysex {
inline constexpr uint8_t kStart = 0xF0;
inline constexpr uint8_t kEnd = 0xF7;
inline constexpr uint8_t kManufacturer[3] = {0x00, 0x20, 0x32};
inline constexpr uint8_t kAnyId = 0x7F; // device or model ID of requests

inline constexpr uint8_t kModelVamp2 = 0x11; // V-AMP 2, V-AMP Pro, V-AMPIRE
inline constexpr uint8_t kModelVamp3 = 0x1C;
inline constexpr uint8_t kModelBass = 0x13;

inline constexpr uint8_t kIdentifyRequest = 0x01;
inline constexpr uint8_t kIdentifyReply = 0x02;
inline constexpr uint8_t kPresetDump = 0x20;
inline constexpr uint8_t kAllPresetsDump = 0x21;
inline constexpr uint8_t kDeviceText = 0x25;
inline constexpr uint8_t kSinglePresetRequest = 0x60;
inline constexpr uint8_t kAllPresetsRequest = 0x61;

inline constexpr std::size_t kHeaderLength = 7;  // F0, maker (3), device, model, function
inline constexpr std::size_t kMinLength = 8;     // header and F7
inline constexpr std::size_t kGuitarDumpLength = 58;
inline constexpr std::size_t kBassDumpLength = 66;
inline constexpr std::size_t kAllPresetsHeader = 9; // header, count, stride
inline constexpr int kMaxDumpRecords = 125;
} // namespace sysex

// Preset numbers: 0-124 stored presets, 127 the edit buffer.
inline constexpr int kPresetCount = 125;
inline constexpr int kEditBuffer = 127;
inline bool isStoredPreset(int n) { return n >= 0 && n < kPresetCount; }
inline bool isPresetAddress(int n) { return isStoredPreset(n) || n == kEditBuffer; }

// Family of a model ID: kVampTypeGuitar, kVampTypeBass, or kVampTypeNone
// (7Fh and unknown IDs).
int familyFromModelId(uint8_t modelId);
bool isKnownModelId(uint8_t modelId);

// Per device index (0-5); out-of-range indexes give 0 / empty.
int deviceFamily(int deviceIndex);
uint8_t deviceModelId(int deviceIndex);
std::string deviceName(int deviceIndex);

// The common frame of a received SysEx message.
struct SysExFrame {
    uint8_t deviceId = 0;
    uint8_t modelId = 0;
    uint8_t function = 0;
    ByteView payload; // bytes 7 to length - 2
};
// A frame is F0 00 20 32 dd mm ff ... F7, at least 8 bytes, with every byte
// between F0 and F7 a 7-bit data byte. Anything else gives nullopt.
std::optional<SysExFrame> parseFrame(ByteView msg);

// The start of a message still being received: true while every byte that
// has come fits an all-presets dump's header (F0 00 20 32 dd mm 21).
bool startsLikeAllPresetsDump(ByteView partial);

// Identify reply (02h) and device text (25h): the text bytes 7 to L - 2.
struct TextMessage {
    uint8_t deviceId = 0;
    uint8_t modelId = 0;
    std::string text;
};
std::optional<TextMessage> parseIdentifyReply(ByteView msg);
std::optional<TextMessage> parseDeviceText(ByteView msg);
// The identify reply's text must name the maker (letter case counts).
bool identifyTextIsBehringer(std::string_view text);

// Preset dump (20h): exactly 58 bytes with length byte 30h (guitar family) or
// 66 bytes with 38h (bass family). A known model ID of the other family is
// refused; 7Fh and unknown model IDs take the family from the length.
struct PresetDumpView {
    uint8_t deviceId = 0;
    uint8_t modelId = 0;
    int presetNumber = 0;
    int vampType = kVampTypeNone;
    ByteView record; // 48 or 56 bytes
};
std::optional<PresetDumpView> parsePresetDump(ByteView msg);

// A tone file (or a dump taken as one): a preset dump as parsePresetDump takes
// it whose model ID names its own family: 58 bytes with 11h or 1Ch, 66 bytes
// with 13h. Requests' 7Fh and unknown model IDs are refused: a file must say
// which amplifier it belongs to.
std::optional<PresetDumpView> parseToneFile(ByteView bytes);

// All-presets dump (21h): count at byte 7, stride at byte 8, records from 9.
// Refused unless the length is exactly 10 + count * stride, count is at most
// 125 and the stride holds a whole record of the family.
struct AllPresetsDumpView {
    uint8_t deviceId = 0;
    uint8_t modelId = 0;
    int count = 0;
    int stride = 0;
    int vampType = kVampTypeNone;
    ByteView message;
    ByteView record(int i) const; // record i, record length bytes
};
std::optional<AllPresetsDumpView> parseAllPresetsDump(ByteView msg, int vampType);

// A whole bank as a backup file holds it: an all-presets dump of all 125
// records, 6010 bytes with model 11h or 1Ch and record length 30h, or 7010
// bytes with 13h and 38h. The family comes from the model ID.
inline constexpr std::size_t kGuitarBankLength = 6010;
inline constexpr std::size_t kBassBankLength = 7010;
std::optional<AllPresetsDumpView> parseBankDump(ByteView bytes);

// Single-preset request (60h): exactly 9 bytes; the preset number.
std::optional<int> parseSinglePresetRequest(ByteView msg);

// Builders. Every data byte they emit is 7-bit.
Bytes buildIdentifyRequest();
Bytes buildAllPresetsRequest();
// Empty when the number is neither 0-124 nor 127.
Bytes buildSinglePresetRequest(int presetNumber);
// Text bytes outside 20h-7Eh become blanks.
Bytes buildIdentifyReply(uint8_t deviceId, uint8_t modelId, std::string_view text);
Bytes buildDeviceText(uint8_t deviceId, uint8_t modelId, std::string_view text);
// record: 48 or 56 bytes (the family follows its length); empty otherwise.
Bytes buildPresetDump(uint8_t deviceId, uint8_t modelId, int presetNumber, ByteView record);
// records: count * record length bytes, laid out with stride = record length.
// Empty when the records do not divide into whole records or exceed 125.
Bytes buildAllPresetsDump(uint8_t deviceId, uint8_t modelId, int vampType, ByteView records);

// A tone file sent to a preset: device and model ID 7Fh, byte 7 the target.
// Empty unless the file is a valid preset dump and the target 0-124 or 127.
Bytes toneFileForPreset(ByteView toneFile, int presetNumber);

// Channel messages. Empty when the channel is outside 0-15 or a data byte
// outside 0-127.
Bytes buildControlChange(int channel, int controller, int value);
Bytes buildProgramChange(int channel, int program);

// The controller dump request: control change 80 with value 80.
inline constexpr int kControllerDumpCC = 80;
inline constexpr int kControllerDumpValue = 80;

} // namespace tb
