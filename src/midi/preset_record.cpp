/*
 * Holds the guitar and bass parameter tables, each row a label plus the control change its record
 * byte is applied as. The record helpers are built on these tables: sizes, decoding and encoding,
 * name cleanup, the control-change feed, delay pairs, CRCs, bank and letter arithmetic, and the
 * amp preset list. Parameters come first in a record and the 16 name bytes follow, so a table's
 * row count is also the name's offset.
 */
#include "midi/preset_record.h"

#include "editor/amp_models.h"

#include <algorithm>
#include <cmath>
#include <zlib.h>

namespace tb {
namespace {

constexpr const char* kUnused = "--------";

// Row r describes record byte r; recordByteForCC searches these cc values and recordControlChanges
// sends them, so a row's position fixes which byte it labels.
constexpr RecordByteInfo kGuitarLayout[kGuitarParamCount] = {
    {"Amp Gain", 12},          {"Amp Treble", 13},       {"Amp Mid", 14},
    {"Amp Bass", 15},          {"Amp Volume", 16},       {"Presence", 17},
    {"Reverb Mix", 18},        {"Amp Type", 19},         {"FX Mix Assign", 60},
    {"FX On/Off", 21},         {"Reverb Send On/Off", 22}, {"Cabinet Type", 23},
    {"Reverb Type", 24},       {"Noise Gate", 25},       {"Drive On/Off", 26},
    {"Wah Off/Position", 27},  {"Pre Effect Type", 44},  {"Pre Effect Par 1", 45},
    {"Pre Effect Par 2", 46},  {"Pre Effect Par 3", 47}, {"Pre Effect Par 4", 48},
    {"Delay Type", 49},        {"Delay Time Hi", 50},    {"Delay Time Lo", 51},
    {"Delay Spread", 52},      {"Delay Feedback", 53},   {"Delay Mix", 54},
    {"Post FX Mode", 55},      {"Post Fx Par 1", 56},    {"Post Fx Par 2", 57},
    {"Post Fx Par 3", 58},     {"Post FX Mix", 59},
};

// Rows marked kUnused have cc -1: encodePresetRecord writes them as 0 and recordControlChanges
// skips them.
constexpr RecordByteInfo kBassLayout[kBassParamCount] = {
    {"AMP Gain", 12},
    {"AMP Treble", 13},
    {"AMP Mid", 14},
    {"AMP Bass", 15},
    {"AMP Volume", 16},
    {"Presence", 17},
    {"Compressor Density", 18},
    {"Amp Type", 19},
    {kUnused, -1},
    {"Shape / Mid Shift", 24},
    {"Deep", 22},
    {"Compressor Speed", 26},
    {kUnused, -1},
    {"FX ON/OFF", 21},
    {kUnused, -1},
    {"Cabinet", 23},
    {"X-Over Frequency", 28},
    {"X-Over Balance", 29},
    {"Expander", 25},
    {"Denoiser LP Sensitivity", 30},
    {"Denoiser LP Frequency Range", 31},
    {"Overdrive Simulation", 33},
    {"OD Sim Drive", 34},
    {"OD Sim Tone", 35},
    {"OD Sim Boost", 36},
    {"OD Sim Split", 37},
    {"Wah Off/Position", 27},
    {"pre FX Mode", 48},
    {"Pre FX Par 1", 49},
    {"Pre FX Par 2", 50},
    {"Pre FX Par 3", 51},
    {"Post FX Mode", 39},
    {"Post FX Par 1", 40},
    {"Post FX Par 2", 41},
    {"Post FX Par 3", 42},
    {"Post FX Par 4", 43},
    {"Post FX Par 5", 44},
    {"Post FX Par 6", 45},
    {"Post FX Par 7", 46},
    {kUnused, -1},
};

} // namespace

std::size_t recordLength(int vampType)
{
    return vampType == kVampTypeGuitar ? kGuitarRecordLength
           : vampType == kVampTypeBass ? kBassRecordLength
                                       : 0;
}

std::size_t paramCount(int vampType)
{
    return vampType == kVampTypeGuitar ? kGuitarParamCount
           : vampType == kVampTypeBass ? kBassParamCount
                                       : 0;
}

std::size_t presetDumpLength(int vampType)
{
    const std::size_t len = recordLength(vampType);
    // The extra 10 bytes are the 9 header bytes before the record and one closing byte: guitar 48
    // + 10 = 58.
    return len == 0 ? 0 : len + kDumpRecordOffset + 1;
}

std::span<const RecordByteInfo> recordLayout(int vampType)
{
    if (vampType == kVampTypeGuitar)
        return kGuitarLayout;
    if (vampType == kVampTypeBass)
        return kBassLayout;
    return {};
}

int recordByteForCC(int vampType, int cc)
{
    const auto layout = recordLayout(vampType);
    // Linear search returning the first matching row; for guitar, cc 23 gives byte 11.
    for (std::size_t r = 0; r < layout.size(); ++r)
        if (layout[r].cc == cc)
            return int(r);
    return -1;
}

std::optional<PresetRecord> decodePresetRecord(ByteView record, int vampType)
{
    const std::size_t params = paramCount(vampType);
    // An unknown family, or a record of any other length, is refused rather than partly read.
    if (params == 0 || record.size() != recordLength(vampType))
        return std::nullopt;
    PresetRecord r;
    r.vampType = vampType;
    // Parameters are the first paramCount bytes and the name is the rest, kept untrimmed.
    r.params.assign(record.begin(), record.begin() + std::ptrdiff_t(params));
    r.name.assign(record.begin() + std::ptrdiff_t(params), record.end());
    return r;
}

Bytes encodePresetRecord(const PresetRecord& record)
{
    const auto layout = recordLayout(record.vampType);
    if (layout.empty())
        return {};
    Bytes out(recordLength(record.vampType), 0);
    for (std::size_t i = 0; i < layout.size(); ++i) {
        // Parameters missing from a short params vector are also left as 0.
        if (layout[i].cc < 0 || i >= record.params.size())
            continue; // unused bytes are written as 0
        // Values above 127 are clamped to 0x7F, since MIDI data bytes carry 7 bits.
        out[i] = std::min<uint8_t>(record.params[i], 0x7F);
    }
    const auto name = presetNameBytes(record.name);
    // The name starts right after the last layout row, at byte 32 for guitar or 40 for bass.
    std::copy(name.begin(), name.end(), out.begin() + std::ptrdiff_t(layout.size()));
    return out;
}

std::array<uint8_t, kPresetNameLength> presetNameBytes(std::string_view name)
{
    std::array<uint8_t, kPresetNameLength> out;
    out.fill(' ');
    for (std::size_t i = 0; i < kPresetNameLength && i < name.size(); ++i) {
        const auto b = uint8_t(name[i]);
        // Anything outside printable ASCII, including bytes above 0x7F from UTF-8 text, becomes a
        // blank, so every name byte stays a 7-bit value.
        out[i] = (b >= 0x20 && b <= 0x7E) ? b : uint8_t(' ');
    }
    return out;
}

std::string trimPresetName(std::string_view name)
{
    std::size_t end = name.size();
    while (end > 0 && name[end - 1] == ' ')
        --end;
    return std::string(name.substr(0, end));
}

std::string presetNameText(std::string_view name)
{
    const auto bytes = presetNameBytes(name);
    return trimPresetName(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<ControlChange> recordControlChanges(const PresetRecord& record)
{
    std::vector<ControlChange> out;
    const auto layout = recordLayout(record.vampType);
    for (std::size_t i = 0; i < layout.size() && i < record.params.size(); ++i)
        if (layout[i].cc >= 0)
            out.push_back({uint8_t(layout[i].cc), record.params[i]});
    return out;
}

DelayPair delayPairFromTime(int time)
{
    // Example: time 100 gives x = 61.035..., so hi is 61 and lo is int(0.035 * 128) = 4.
    // delayTimeFromPair(61, 4) then rounds 99.99 back to 100.
    const double x = time * 78.125 / 128.0;
    const int hi = int(x);
    const int lo = int((x - hi) * 128.0);
    return {uint8_t(std::clamp(hi, 0, 127)), uint8_t(std::clamp(lo, 0, 127))};
}

int delayTimeFromPair(int hi, int lo) { return int(std::lround((hi * 16384.0 + lo * 128.0) / 10000.0)); }

int32_t presetCrc(ByteView record)
{
    // The inner call yields zlib's initial CRC, which the outer call extends over the record.
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), record.data(), uInt(record.size()));
    return int32_t(uint32_t(crc));
}

// Five presets per bank: number 7 is bank 2, letter C, and calcPresetNumber(2, 'C') gives 7 back.
int presetBank(int presetNumber) { return presetNumber / 5 + 1; }
char presetLetter(int presetNumber) { return char('A' + presetNumber % 5); }
int calcPresetNumber(int bank, char letter) { return (bank - 1) * 5 + (letter - 'A'); }

int stepPresetBank(int bank, int delta)
{
    const int b = bank + delta;
    // A step that would leave 1-25 keeps the old bank, so 25 + 1 stays 25 rather than wrapping.
    return (b >= 1 && b <= 25) ? b : bank;
}

char stepPresetLetter(char letter, int delta)
{
    const int c = letter + delta;
    return (c >= 'A' && c <= 'E') ? char(c) : letter;
}

std::optional<PresetList> buildPresetList(ByteView msg, int vampType, bool vamp3)
{
    // A dump that parseAllPresetsDump refuses yields no list at all, not a partial one.
    const auto dump = parseAllPresetsDump(msg, vampType);
    if (!dump)
        return std::nullopt;
    PresetList list;
    list.rows.reserve(std::size_t(dump->count));
    const std::size_t params = paramCount(vampType);
    for (int i = 0; i < dump->count; ++i) {
        const ByteView rec = dump->record(i);
        list.crcValues[std::size_t(i)] = presetCrc(rec);
        PresetRow row;
        row.presetNumber = i;
        row.bank = std::to_string(presetBank(i));
        row.letter = std::string(1, presetLetter(i));
        row.name.assign(rec.begin() + std::ptrdiff_t(params), rec.end());
        // The amp column comes from record byte 7, named with the bass table or with a guitar
        // table chosen by vamp3.
        row.ampNumber = rec[kRecordAmpByte];
        row.amp = vampType == kVampTypeBass ? getAmpNameFromNumberBV(row.ampNumber)
                                            : getAmpNameFromNumber(row.ampNumber, vamp3);
        list.rows.push_back(std::move(row));
    }
    return list;
}

int findPresetByName(const std::vector<PresetRow>& rows, std::string_view name)
{
    if (rows.size() < 2)
        return -1;
    int found = -1;
    for (const PresetRow& row : rows) {
        if (row.name != name)
            continue;
        // A second match makes the name ambiguous, so the search gives up at once.
        if (found >= 0)
            return -1;
        found = row.presetNumber;
    }
    return found;
}

std::string findPresetByNumber(const std::vector<PresetRow>& rows, int presetNumber, bool withAmp)
{
    for (const PresetRow& row : rows)
        if (row.presetNumber == presetNumber)
            return withAmp ? row.name + ";" + row.amp : row.name;
    return "No Idea";
}

int findPresetByCrc(const std::array<int32_t, 128>& crcValues, int32_t crc)
{
    // Entries are searched in order, so equal CRCs resolve to the lowest preset number.
    for (int i = 0; i < kPresetCount; ++i)
        if (crcValues[std::size_t(i)] == crc)
            return i;
    return -1;
}

} // namespace tb
