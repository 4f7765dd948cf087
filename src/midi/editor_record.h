#pragma once
// A preset record and the editor's values, both ways: applying a record is its
// bytes fed through the controller map in record order; writing reads each
// record byte back from the control its control change lands in.
#include "midi/controller_map.h"
#include "midi/preset_record.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tb {

// What the editor's controls hold, by registry name and element index:
// slider values, popup rows, check boxes as 1 / 0. The amplifier is its number,
// the name as the name field shows it.
struct EditorValues {
    std::map<std::pair<std::string, int>, int> controls;
    int ampNumber = 0;
    std::string name;

    int value(const std::string& control, int index = -1) const;
    void set(const std::string& control, int index, int v) { controls[{control, index}] = v; }
};

// The name of the cabinet popup the cabinet setter of a family fills.
const char* cabinetPopupName(int vampType);

// Carries actions out on values as the window carries them out on its
// controls, without the controls' ranges. vamp3 picks the guitar amp table
// whose default cabinet an amp change brings.
void applyActions(EditorValues& values, const std::vector<EditorAction>& actions, int vampType, bool vamp3);

// presetToBoard(BV) on values: the record's bytes in record order through the
// map (outside the default read), then the name.
EditorValues editorValuesFromRecord(const PresetRecord& record, bool vamp3);

// sendBoardToVAMPPreset / sendBoardToVampPresetBV: the record the editor's
// values make. Popups without a row are written as 0; every byte is 7-bit.
PresetRecord recordFromEditor(int vampType, const EditorValues& values);

// The whole preset dump addressed to presetNumber (0-124 or 127): device ID
// 7Fh, model 1Ch for a V-AMP 3, 11h for the other guitar amps, 13h for bass.
// Empty for an unknown family or preset number.
Bytes editorPresetDump(int vampType, bool vamp3, int presetNumber, const EditorValues& values);

// The text of the name field as 16 name bytes: each character outside 20h-7Eh
// (including every non-ASCII one) becomes one blank.
std::string nameFieldToRecordName(const std::u16string& text);

// The first read's match: the first stored preset whose CRC equals the
// record's, else the one preset with the record's 16-character name
// (byName: -1 for none or several), else -1.
int firstReadMatch(ByteView record, const std::array<int32_t, 128>& crcValues,
                   const std::function<int(const std::string&)>& byName);

} // namespace tb
