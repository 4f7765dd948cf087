#pragma once
// Preset records of both families: the parameter bytes, the 16-character name,
// the control change each byte is applied as, and each byte's label. The byte
// labels of the hex editor are read from these same tables.
#include "midi/sysex.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

inline constexpr std::size_t kGuitarParamCount = 32;
inline constexpr std::size_t kBassParamCount = 40;
inline constexpr std::size_t kPresetNameLength = 16;
inline constexpr std::size_t kGuitarRecordLength = kGuitarParamCount + kPresetNameLength; // 48
inline constexpr std::size_t kBassRecordLength = kBassParamCount + kPresetNameLength;     // 56
inline constexpr std::size_t kRecordAmpByte = 7;
inline constexpr std::size_t kDumpRecordOffset = 9; // record byte r is dump byte r + 9

// Record length and parameter count of a family (0 for other values).
std::size_t recordLength(int vampType);
std::size_t paramCount(int vampType);
// Length of a family's preset dump (58 / 66), 0 for other values.
std::size_t presetDumpLength(int vampType);

// One parameter byte of a record.
struct RecordByteInfo {
    const char* label; // hex editor label; "--------" for unused bytes
    int cc;            // control change the byte is applied as; -1 when not applied
};
// The parameter bytes of a family's record, in record order (32 or 40 rows).
std::span<const RecordByteInfo> recordLayout(int vampType);
// Record byte that control change `cc` is stored in, or -1.
int recordByteForCC(int vampType, int cc);

// A decoded record.
struct PresetRecord {
    int vampType = kVampTypeGuitar;
    std::vector<uint8_t> params; // paramCount(vampType) bytes
    std::string name;            // the 16 stored characters, untrimmed
};

// Record bytes (exactly recordLength(vampType)) to parameters and name.
std::optional<PresetRecord> decodePresetRecord(ByteView record, int vampType);
// Back to record bytes: parameters clamped to 0-127, unused bass bytes 0, the
// name as presetNameBytes gives it. Empty for an unknown family.
Bytes encodePresetRecord(const PresetRecord& record);

// Exactly 16 name bytes: padded with blanks, cut at 16, and every byte
// outside 20h-7Eh written as a blank.
std::array<uint8_t, kPresetNameLength> presetNameBytes(std::string_view name);
// The name as the name field shows it: trailing blanks removed.
std::string trimPresetName(std::string_view name);
// Received name bytes as the name field shows them: every byte outside
// 20h-7Eh a blank, trailing blanks removed.
std::string presetNameText(std::string_view name);

// A control change of the record feed.
struct ControlChange {
    uint8_t cc = 0;
    uint8_t value = 0;
};
// The parameter bytes as the control changes that apply them, in record order
// (bass bytes 8, 12, 14 and 39 are not fed).
std::vector<ControlChange> recordControlChanges(const PresetRecord& record);

// Delay time (0-193, 10 ms steps) as the 14-bit pair sent and stored hi, lo.
struct DelayPair {
    uint8_t hi = 0;
    uint8_t lo = 0;
};
DelayPair delayPairFromTime(int time);
int delayTimeFromPair(int hi, int lo);

// CRC-32 (zlib) of a record, as the 32-bit pattern kept in crcValues.
int32_t presetCrc(ByteView record);

// Preset numbers and the preset strip.
int presetBank(int presetNumber);    // floor(n / 5) + 1
char presetLetter(int presetNumber); // 'A' + n mod 5
int calcPresetNumber(int bank, char letter);
// Arrow steps: bank within 1-25, letter within A-E; no carry between them.
int stepPresetBank(int bank, int delta);
char stepPresetLetter(char letter, int delta);

// The amp preset list built from an all-presets dump.
struct PresetRow {
    int presetNumber = 0; // the row's tag
    std::string bank;     // column "B"
    std::string letter;   // column "P"
    std::string name;     // column "Name": 16 characters, untrimmed
    std::string amp;      // column "Amp"
    int ampNumber = 0;
};
struct PresetList {
    std::vector<PresetRow> rows;
    std::array<int32_t, 128> crcValues{}; // entries from count on are 0
};
inline constexpr const char* kEntirePatchError = "Unable to receive entire Sysex Patch";
// nullopt when the dump is refused (the caller shows kEntirePatchError).
// vamp3 chooses the guitar amp table for the "Amp" column.
std::optional<PresetList> buildPresetList(ByteView msg, int vampType, bool vamp3);

// findVAMPPresetByName: the preset number of the one row whose name (16
// characters, exact) equals `name`; -1 when none, several, or fewer than two rows.
int findPresetByName(const std::vector<PresetRow>& rows, std::string_view name);
// findVAMPPresetByNumber: the row's name, or name + ";" + amp when withAmp;
// "No Idea" when no row has the number.
std::string findPresetByNumber(const std::vector<PresetRow>& rows, int presetNumber, bool withAmp);
// The first stored preset (0-124) whose CRC equals `crc`, or -1.
int findPresetByCrc(const std::array<int32_t, 128>& crcValues, int32_t crc);

} // namespace tb
