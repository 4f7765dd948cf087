/*
 * Converts between preset records and an EditorValues model of the editor's controls, with no
 * widgets involved. Records are read by replaying their control changes through the receive maps,
 * and each resulting action is applied to the model. Records are written the other way round: each
 * layout byte's receive row names the control to read back, and the value is rescaled where the
 * receive side divided or split it. The first read after the default read matches a record against
 * the preset strip by CRC first, then by name.
 */
#include "midi/editor_record.h"

#include "editor/amp_models.h"

#include <algorithm>

namespace tb {

int EditorValues::value(const std::string& control, int index) const
{
    // Controls are keyed by name and slider element, so a missing control or element reads as 0.
    const auto it = controls.find({control, index});
    return it == controls.end() ? 0 : it->second;
}

const char* cabinetPopupName(int vampType) { return vampType == kVampTypeBass ? "cabBVPU" : "cabPU"; }

void applyActions(EditorValues& values, const std::vector<EditorAction>& actions, int vampType, bool vamp3)
{
    const AmpTableKind table = vampType == kVampTypeBass ? AmpTableKind::Bass : guitarAmpTable(vamp3);
    for (const EditorAction& a : actions) {
        switch (a.kind) {
        case ActionKind::Slider:
        case ActionKind::Popup:
            values.set(a.control, a.index, a.value);
            break;
        case ActionKind::CheckBox:
            values.set(a.control, a.index, a.value >= 1 ? 1 : 0);
            break;
        case ActionKind::AmpModel:
            values.ampNumber = a.value;
            // With keepCabinet false, the amp's default cabinet replaces the cabinet popup's
            // value, as choosing the amp would, but only when defaultCabinet finds one.
            if (!a.keepCabinet)
                if (const auto cab = defaultCabinet(table, a.value))
                    values.set(cabinetPopupName(vampType), -1, *cab);
            break;
        case ActionKind::Cabinet:
            values.set(cabinetPopupName(vampType), -1, a.value);
            break;
        case ActionKind::PresetName:
            values.name = a.text;
            break;
        case ActionKind::ControllerDumpRequest:
        case ActionKind::DefaultReadEnd:
            break;
        }
    }
}

EditorValues editorValuesFromRecord(const PresetRecord& record, bool vamp3)
{
    EditorValues values;
    // A fresh state for each record, so a delay high part or name characters cannot carry over
    // from an earlier record.
    ReceiveState state;
    for (const ControlChange& c : recordControlChanges(record)) {
        const auto actions =
            receiveControlChange(record.vampType, c.cc, c.value, values.value("prefxPU"), state);
        applyActions(values, actions, record.vampType, vamp3);
    }
    // The record's own name replaces whatever the name-character protocol built up from CC 81.
    values.name = trimPresetName(record.name);
    return values;
}

namespace {

int recordByteValue(int vampType, int cc, const EditorValues& values)
{
    const ReceiveRow* row = receiveRow(vampType, cc);
    // A controller the family ignores writes 0.
    if (!row)
        return 0;
    switch (row->kind) {
    case ActionKind::AmpModel:
        return values.ampNumber;
    case ActionKind::Cabinet:
        return values.value(cabinetPopupName(vampType));
    case ActionKind::CheckBox:
        return values.value(row->control) >= 1 ? 1 : 0;
    case ActionKind::Popup:
        return values.value(row->control);
    case ActionKind::Slider:
        break;
    default:
        return 0;
    }
    const int v = values.value(row->control, row->index);
    switch (row->rule) {
    case ReceiveRule::PreFx: {
        const int type = values.value("prefxPU");
        if (type == kPreFxCompressor)
            return v * kCompressorScale;
        if (type == kPreFxAutoWah)
            return v * kAutoWahScale;
        return v;
    }
    case ReceiveRule::DelayHi:
        // A time beyond 193 is first clamped to 193 and then split into its two 7-bit halves.
        return delayPairFromTime(std::clamp(v, 0, kMaxDelayTime)).hi;
    case ReceiveRule::DelayLo:
        return delayPairFromTime(std::clamp(v, 0, kMaxDelayTime)).lo;
    default:
        return v;
    }
}

} // namespace

PresetRecord recordFromEditor(int vampType, const EditorValues& values)
{
    PresetRecord record;
    record.vampType = vampType;
    const auto layout = recordLayout(vampType);
    // Bytes with no controller (cc < 0) keep this 0.
    record.params.assign(layout.size(), 0);
    for (std::size_t r = 0; r < layout.size(); ++r)
        if (layout[r].cc >= 0)
            record.params[r] = uint8_t(std::clamp(recordByteValue(vampType, layout[r].cc, values), 0, 127));
    const auto name = presetNameBytes(values.name);
    record.name.assign(name.begin(), name.end());
    return record;
}

Bytes editorPresetDump(int vampType, bool vamp3, int presetNumber, const EditorValues& values)
{
    // An unknown family gives an empty dump, which the send refuses.
    if (vampType != kVampTypeGuitar && vampType != kVampTypeBass)
        return {};
    const uint8_t model = vampType == kVampTypeBass ? sysex::kModelBass : vamp3 ? sysex::kModelVamp3 : sysex::kModelVamp2;
    return buildPresetDump(sysex::kAnyId, model, presetNumber, encodePresetRecord(recordFromEditor(vampType, values)));
}

std::string nameFieldToRecordName(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text) {
        if (out.size() == kPresetNameLength)
            break;
        // Anything outside printable ASCII, such as an accented letter, becomes a space, and the
        // text is cut at the record's name length.
        out.push_back(c >= 0x20 && c <= 0x7E ? char(c) : ' ');
    }
    return out;
}

int firstReadMatch(ByteView record, const std::array<int32_t, 128>& crcValues,
                   const std::function<int(const std::string&)>& byName)
{
    if (const int n = findPresetByCrc(crcValues, presetCrc(record)); n >= 0)
        return n;
    // A record shorter than the name length is taken whole as the name.
    const std::size_t params = record.size() >= kPresetNameLength ? record.size() - kPresetNameLength : 0;
    const std::string name(record.begin() + std::ptrdiff_t(params), record.end());
    return byName ? byName(name) : -1;
}

} // namespace tb
