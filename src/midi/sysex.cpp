/*
 * Parses and builds the amplifier's SysEx and channel messages. Every parser first checks the
 * frame with parseFrame: F0, the three maker bytes, 7-bit data bytes and F7. It then checks the
 * exact length its function code asks for before it reads a fixed offset, and it returns a view
 * into the caller's bytes rather than a copy. Every builder starts from header() and clamps each
 * data byte to 7 bits, so any message it emits passes parseFrame again. Device indexes map to
 * model IDs and families through the small lookup functions at the top.
 */
#include "midi/sysex.h"

#include <algorithm>

#include "midi/preset_record.h"

namespace tb {

int familyFromModelId(uint8_t modelId)
{
    // Only the three known model IDs name a family; the request wildcard 7Fh and any other ID fall
    // to kVampTypeNone.
    switch (modelId) {
    case sysex::kModelVamp2:
    case sysex::kModelVamp3:
        return kVampTypeGuitar;
    case sysex::kModelBass:
        return kVampTypeBass;
    default:
        return kVampTypeNone;
    }
}

bool isKnownModelId(uint8_t modelId) { return familyFromModelId(modelId) != kVampTypeNone; }

int deviceFamily(int deviceIndex)
{
    if (deviceIndex < 0 || deviceIndex >= kDeviceCount)
        return kVampTypeNone;
    // Only the two bass devices (indexes 3 and 4) are bass; every other valid index, V-AMP 3
    // included, is guitar.
    return (deviceIndex == kDeviceBassVamp || deviceIndex == kDeviceBassVampPro) ? kVampTypeBass
                                                                                 : kVampTypeGuitar;
}

uint8_t deviceModelId(int deviceIndex)
{
    switch (deviceIndex) {
    case kDeviceVamp2:
    case kDeviceVampPro:
    case kDeviceVampire:
        // V-AMP 2, V-AMP Pro and V-AMPIRE share one model ID, so a reply cannot tell these three
        // apart.
        return sysex::kModelVamp2;
    case kDeviceBassVamp:
    case kDeviceBassVampPro:
        return sysex::kModelBass;
    case kDeviceVamp3:
        return sysex::kModelVamp3;
    default:
        return 0;
    }
}

std::string deviceName(int deviceIndex)
{
    static const char* const names[kDeviceCount] = {"V-AMP 2",    "V-AMP Pro",      "V-AMPIRE",
                                                    "Bass V-AMP", "Bass V-AMP Pro", "V-AMP 3"};
    if (deviceIndex < 0 || deviceIndex >= kDeviceCount)
        return {};
    return names[deviceIndex];
}

std::optional<SysExFrame> parseFrame(ByteView msg)
{
    // The length test comes first, so msg[1] to msg[6] below always exist.
    if (msg.size() < sysex::kMinLength || msg.front() != sysex::kStart || msg.back() != sysex::kEnd)
        return std::nullopt;
    if (msg[1] != sysex::kManufacturer[0] || msg[2] != sysex::kManufacturer[1] ||
        msg[3] != sysex::kManufacturer[2])
        return std::nullopt;
    // Only the bytes between F0 and F7 are tested; one with its top bit set means a status byte
    // got into the message.
    for (std::size_t i = 1; i + 1 < msg.size(); ++i)
        if (msg[i] & 0x80)
            return std::nullopt;
    SysExFrame f;
    f.deviceId = msg[4];
    f.modelId = msg[5];
    f.function = msg[6];
    // The payload skips the 7 header bytes and the final F7; a 58-byte preset dump, for example,
    // gives 58 - 8 = 50 payload bytes.
    f.payload = msg.subspan(sysex::kHeaderLength, msg.size() - sysex::kMinLength);
    return f;
}

// Shared by the two text replies: the whole payload becomes the text, with no length limit and no
// check of its characters.
static std::optional<TextMessage> parseText(ByteView msg, uint8_t function)
{
    auto f = parseFrame(msg);
    if (!f || f->function != function)
        return std::nullopt;
    TextMessage t;
    t.deviceId = f->deviceId;
    t.modelId = f->modelId;
    t.text.assign(f->payload.begin(), f->payload.end());
    return t;
}

bool startsLikeAllPresetsDump(ByteView partial)
{
    const uint8_t header[sysex::kHeaderLength] = {sysex::kStart, sysex::kManufacturer[0], sysex::kManufacturer[1],
                                                   sysex::kManufacturer[2], 0, 0, sysex::kAllPresetsDump};
    if (partial.empty())
        return false;
    // Compares only as many bytes as have arrived, at most the 7 header bytes. A complete message
    // therefore also passes, since nothing after the function code is checked.
    for (std::size_t i = 0; i < partial.size() && i < sysex::kHeaderLength; ++i) {
        // Device and model ID may hold any value, so a dump from any unit or model still matches.
        const bool anyValue = i == 4 || i == 5; // device and model ID
        if (!anyValue && partial[i] != header[i])
            return false;
    }
    return true;
}

std::optional<TextMessage> parseIdentifyReply(ByteView msg) { return parseText(msg, sysex::kIdentifyReply); }
std::optional<TextMessage> parseDeviceText(ByteView msg) { return parseText(msg, sysex::kDeviceText); }

bool identifyTextIsBehringer(std::string_view text) { return text.find("Behringer") != std::string_view::npos; }

std::optional<PresetDumpView> parsePresetDump(ByteView msg)
{
    int family = kVampTypeNone;
    // The exact length alone picks the family (58 guitar, 66 bass) and makes bytes 7 and 8 safe to
    // read.
    if (msg.size() == sysex::kGuitarDumpLength)
        family = kVampTypeGuitar;
    else if (msg.size() == sysex::kBassDumpLength)
        family = kVampTypeBass;
    else
        return std::nullopt;
    auto f = parseFrame(msg);
    if (!f || f->function != sysex::kPresetDump)
        return std::nullopt;
    // Byte 8 must repeat the record length of the family that the total length chose.
    if (msg[8] != recordLength(family))
        return std::nullopt;
    const int modelFamily = familyFromModelId(f->modelId);
    // Only a known model ID of the opposite family is refused; 7Fh or an unknown ID keeps the
    // family taken from the length.
    if (modelFamily != kVampTypeNone && modelFamily != family)
        return std::nullopt;
    PresetDumpView v;
    v.deviceId = f->deviceId;
    v.modelId = f->modelId;
    v.presetNumber = msg[7];
    v.vampType = family;
    v.record = msg.subspan(kDumpRecordOffset, recordLength(family));
    return v;
}

std::optional<PresetDumpView> parseToneFile(ByteView bytes)
{
    auto dump = parsePresetDump(bytes);
    // Unlike a plain dump, a tone file must carry a known model ID that matches its length.
    if (!dump || familyFromModelId(dump->modelId) != dump->vampType)
        return std::nullopt;
    return dump;
}

ByteView AllPresetsDumpView::record(int i) const
{
    // No bounds check here: i must be below count, and parseAllPresetsDump has already tied the
    // message length to count * stride.
    return message.subspan(sysex::kAllPresetsHeader + std::size_t(stride) * std::size_t(i),
                           recordLength(vampType));
}

std::optional<AllPresetsDumpView> parseAllPresetsDump(ByteView msg, int vampType)
{
    const std::size_t recLen = recordLength(vampType);
    // At least 10 bytes (9 header bytes and F7) ensures the count at byte 7 and the stride at byte
    // 8 exist.
    if (recLen == 0 || msg.size() < sysex::kAllPresetsHeader + 1)
        return std::nullopt;
    auto f = parseFrame(msg);
    if (!f || f->function != sysex::kAllPresetsDump)
        return std::nullopt;
    const int count = msg[7];
    const int stride = msg[8];
    if (count > sysex::kMaxDumpRecords)
        return std::nullopt;
    // A stride longer than the record is allowed and its extra bytes are skipped; with count 0 the
    // stride is not checked at all.
    if (count > 0 && std::size_t(stride) < recLen)
        return std::nullopt;
    // For example, a guitar bank of 125 records with stride 48 must be exactly 9 + 1 + 125 * 48 =
    // 6010 bytes.
    if (msg.size() != sysex::kAllPresetsHeader + 1 + std::size_t(count) * std::size_t(stride))
        return std::nullopt;
    AllPresetsDumpView v;
    v.deviceId = f->deviceId;
    v.modelId = f->modelId;
    v.count = count;
    v.stride = stride;
    v.vampType = vampType;
    v.message = msg;
    return v;
}

std::optional<AllPresetsDumpView> parseBankDump(ByteView bytes)
{
    if (bytes.size() < sysex::kHeaderLength)
        return std::nullopt;
    // Byte 5 is the model ID, readable once the 7-byte header is there. An unknown ID picks the
    // guitar length but is refused on the next line.
    const int family = familyFromModelId(bytes[5]);
    const std::size_t length = family == kVampTypeBass ? kBassBankLength : kGuitarBankLength;
    if (family == kVampTypeNone || bytes.size() != length)
        return std::nullopt;
    auto dump = parseAllPresetsDump(bytes, family);
    // A bank must hold all 125 presets, packed with no gap between records.
    if (!dump || dump->count != kPresetCount || std::size_t(dump->stride) != recordLength(family))
        return std::nullopt;
    return dump;
}

std::optional<int> parseSinglePresetRequest(ByteView msg)
{
    if (msg.size() != 9)
        return std::nullopt;
    auto f = parseFrame(msg);
    if (!f || f->function != sysex::kSinglePresetRequest)
        return std::nullopt;
    // The preset number is passed on unchecked; it can be any 7-bit value, not just 0-124 or 127.
    return int(msg[7]);
}

// A value above 127 becomes 127, the same rule the record encoder follows:
// the nearest value the amplifier can hold, never a masked unrelated one.
static uint8_t dataByte(uint8_t b)
{
    return std::min<uint8_t>(b, 0x7F);
}

// Device and model ID are clamped too, so a caller's value above 127 becomes 127.
static Bytes header(uint8_t deviceId, uint8_t modelId, uint8_t function)
{
    return Bytes{sysex::kStart,
                 sysex::kManufacturer[0],
                 sysex::kManufacturer[1],
                 sysex::kManufacturer[2],
                 dataByte(deviceId),
                 dataByte(modelId),
                 function};
}

Bytes buildIdentifyRequest()
{
    Bytes m = header(sysex::kAnyId, sysex::kAnyId, sysex::kIdentifyRequest);
    m.push_back(sysex::kEnd);
    return m;
}

Bytes buildAllPresetsRequest()
{
    Bytes m = header(sysex::kAnyId, sysex::kAnyId, sysex::kAllPresetsRequest);
    m.push_back(sysex::kEnd);
    return m;
}

Bytes buildSinglePresetRequest(int presetNumber)
{
    if (!isPresetAddress(presetNumber))
        return {};
    Bytes m = header(sysex::kAnyId, sysex::kAnyId, sysex::kSinglePresetRequest);
    m.push_back(uint8_t(presetNumber));
    m.push_back(sysex::kEnd);
    return m;
}

static Bytes textMessage(uint8_t deviceId, uint8_t modelId, uint8_t function, std::string_view text)
{
    Bytes m = header(deviceId, modelId, function);
    for (char c : text) {
        const auto b = uint8_t(c);
        // Bytes outside printable ASCII, including UTF-8 lead and continuation bytes, each become
        // one blank, so the text keeps its byte length.
        m.push_back(b >= 0x20 && b <= 0x7E ? b : uint8_t(' '));
    }
    m.push_back(sysex::kEnd);
    return m;
}

Bytes buildIdentifyReply(uint8_t deviceId, uint8_t modelId, std::string_view text)
{
    return textMessage(deviceId, modelId, sysex::kIdentifyReply, text);
}

Bytes buildDeviceText(uint8_t deviceId, uint8_t modelId, std::string_view text)
{
    return textMessage(deviceId, modelId, sysex::kDeviceText, text);
}

static void appendDataBytes(Bytes& m, ByteView data)
{
    for (uint8_t b : data)
        m.push_back(dataByte(b));
}

Bytes buildPresetDump(uint8_t deviceId, uint8_t modelId, int presetNumber, ByteView record)
{
    // The record length alone decides the family; the model ID given is not checked against it.
    if ((record.size() != kGuitarRecordLength && record.size() != kBassRecordLength) ||
        !isPresetAddress(presetNumber))
        return {};
    Bytes m = header(deviceId, modelId, sysex::kPresetDump);
    m.push_back(uint8_t(presetNumber));
    m.push_back(uint8_t(record.size()));
    appendDataBytes(m, record);
    m.push_back(sysex::kEnd);
    return m;
}

Bytes buildAllPresetsDump(uint8_t deviceId, uint8_t modelId, int vampType, ByteView records)
{
    const std::size_t recLen = recordLength(vampType);
    // An unknown vampType gives record length 0 and an empty result. An empty record list is
    // accepted and gives a 10-byte dump with count 0.
    if (recLen == 0 || records.size() % recLen != 0 ||
        records.size() / recLen > std::size_t(sysex::kMaxDumpRecords))
        return {};
    Bytes m = header(deviceId, modelId, sysex::kAllPresetsDump);
    m.reserve(sysex::kAllPresetsHeader + 1 + records.size());
    // Count and record length fit in one data byte because the count is capped at 125 and a record
    // is 48 or 56 bytes long.
    m.push_back(uint8_t(records.size() / recLen));
    m.push_back(uint8_t(recLen));
    appendDataBytes(m, records);
    m.push_back(sysex::kEnd);
    return m;
}

Bytes toneFileForPreset(ByteView toneFile, int presetNumber)
{
    // A successful parse guarantees at least 58 bytes, so the writes to bytes 4, 5 and 7 below
    // stay in range.
    if (!isPresetAddress(presetNumber) || !parsePresetDump(toneFile))
        return {};
    Bytes m(toneFile.begin(), toneFile.end());
    // The IDs become 7Fh so that any unit and model accept the dump; the model check for the tone
    // already happened when the file was parsed.
    m[4] = sysex::kAnyId;
    m[5] = sysex::kAnyId;
    m[7] = uint8_t(presetNumber);
    return m;
}

Bytes buildControlChange(int channel, int controller, int value)
{
    if (channel < 0 || channel > 15 || controller < 0 || controller > 127 || value < 0 || value > 127)
        return {};
    // The status byte carries the channel in its low nibble: channel 3, for example, gives B3h.
    return Bytes{uint8_t(0xB0 + channel), uint8_t(controller), uint8_t(value)};
}

Bytes buildProgramChange(int channel, int program)
{
    if (channel < 0 || channel > 15 || program < 0 || program > 127)
        return {};
    return Bytes{uint8_t(0xC0 + channel), uint8_t(program)};
}

} // namespace tb
