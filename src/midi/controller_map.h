#pragma once
// The controller maps of both families: which control changes a live edit of
// an editor parameter sends, and (further below) what a received control
// change does to the editor. Pure tables; the main window carries them out.
#include "midi/preset_record.h"

#include <array>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace tb {

// Parameter IDs whose sending has a rule of its own.
inline constexpr int kIdPreFxParam1 = 17;    // guitar: scaled by the pre FX type
inline constexpr int kIdConfigMode = 43;     // both: nothing sent for no choice
inline constexpr int kIdDelayTime = 44;      // guitar: the 14-bit pair on CC 50, 51
inline constexpr int kIdPostFxParam6BV = 66; // bass: the 14-bit pair on CC 45, 46 for the delay types
inline constexpr int kIdTunerFreq = 100;     // both: CC 83 = value + 25
inline constexpr int kIdBypassVolume = 101;  // both: CC 82

// Guitar pre FX types (prefxPU rows) and how the first pre FX parameter scales.
inline constexpr int kPreFxNone = 0;
inline constexpr int kPreFxCompressor = 1;
inline constexpr int kPreFxAutoWah = 2;
inline constexpr int kCompressorScale = 22;
inline constexpr int kAutoWahScale = 10;

// Bass post FX types (postFXBVPU rows) whose sixth parameter is a delay time.
inline constexpr int kPostFxBVChorusDelay = 1;
inline constexpr int kPostFxBVStereoDelay = 2;
bool isBassDelayPostFx(int postFxIndex);

// The tuner frequency slider (0-30) travels as CC 83 = value + 25.
inline constexpr int kTunerCCOffset = 25;
// The highest delay time (10 ms steps) the delay sliders hold.
inline constexpr int kMaxDelayTime = 193;

// The control changes a live edit sends, in sending order; empty when the ID
// has no row or the value is not sendable (a negative value means "nothing
// chosen"). Every data byte is 7-bit: a value above 127 goes out as 127.
// preFxIndex: the row prefxPU shows; postFxBVIndex: the row postFXBVPU shows.
std::vector<ControlChange> liveSendGuitar(int id, int value, int preFxIndex);
std::vector<ControlChange> liveSendBass(int id, int value, int postFxBVIndex);

// --- Receiving: control changes from the amplifier (or a record's bytes) as
// editor actions. The window carries the actions out with the program as the
// change's origin, so nothing is sent back.

// The named echo-suppression flag a popup or check-box action raises.
enum class BypassFlag {
    None,
    CabChange,
    ReverbChange,
    ReverbSend,
    DriveSend,
    ConfigChange,
    PreEffectType,
    DelayChange,
    PostFX,
    ControlAssignment,
    FXOnOff,
    PedalChange,
    PostFXBVPU,
    PreFxBVOFFON,
    PreFXBVPU,
};

enum class ActionKind {
    Slider,                // control[index] = value (clamped to the slider's range)
    Popup,                 // control's row = value (ignored when out of range)
    CheckBox,              // control checked when value >= 1
    AmpModel,              // setter `control` (setAmpModel / setAmpModelBV) (value, keepCabinet)
    Cabinet,               // setter `control` (setCabPU / setCabBVPU) (value)
    PresetName,            // the name field shows `text`
    ControllerDumpRequest, // send CC 80 = 80
    DefaultReadEnd,        // the default read is over: request the edit buffer
};

struct EditorAction {
    ActionKind kind = ActionKind::Slider;
    const char* control = ""; // registry name of the control, or the setter's name
    int index = -1;           // element index of a slider; -1 for single controls
    int value = 0;
    bool keepCabinet = false;
    BypassFlag flag = BypassFlag::None;
    std::string text;

    // The control by its text: equal names may sit at different addresses.
    bool operator==(const EditorAction& o) const
    {
        const auto rest = [](const EditorAction& a) {
            return std::tie(a.kind, a.index, a.value, a.keepCabinet, a.flag, a.text);
        };
        return rest(*this) == rest(o) && std::string_view(control) == std::string_view(o.control);
    }
};

// The controller dump request: the amplifier answers with its controller values.
inline constexpr ControlChange kControllerDumpRequest{uint8_t(kControllerDumpCC), uint8_t(kControllerDumpValue)};

// What the maps keep between control changes.
struct ReceiveState {
    bool defaultRead = false; // the default read of the global settings runs
    int initReadStep = 0;     // its pass, 0 or 1
    int delayTimeHi = 0;      // the delay time's high part, waiting for its low part
    std::array<uint8_t, kPresetNameLength> name{}; // preset name characters received
    int namePos = 0;          // where the next name character goes
};

// parseCtrlChange's dispatch: the bass family's map for vampType 1, else the
// default read while it runs, else the guitar receive table. preFxIndex is the
// row prefxPU shows now (the first pre FX parameter is scaled by it).
std::vector<EditorAction> receiveControlChange(int vampType, int cc, int value, int preFxIndex, ReceiveState& state);
// The bass family's map alone (parseCtrlChangeBV): its default read while it
// runs, else its receive table.
std::vector<EditorAction> receiveControlChangeBV(int cc, int value, ReceiveState& state);

// How a received value becomes the action's value.
enum class ReceiveRule {
    Plain,       // as received
    PreFx,       // divided by the pre FX type's scale (guitar CC 45)
    DelayHi,     // kept until its low part comes (guitar CC 50)
    DelayLo,     // completes the delay time (guitar CC 51)
    NameChar,    // the name character protocol (guitar CC 81)
    Tuner,       // value - 25 (CC 83 in the default read)
    DumpRequest, // answered with the controller dump request (CC 20)
    PassEnd,     // ends a pass of the default read (CC 81 in the default read)
};

// One row of a receive or default-read table.
struct ReceiveRow {
    int cc;
    ActionKind kind;
    const char* control; // registry name or setter; "" for rows without a control
    int index;           // slider element; -1 for single controls
    BypassFlag flag = BypassFlag::None;
    ReceiveRule rule = ReceiveRule::Plain;
    bool keepCabinet = false;
};

// The receive-table row of a controller number outside the default read, or
// nullptr when the family ignores it. The record writers read each record
// byte from the control its control change lands in.
const ReceiveRow* receiveRow(int vampType, int cc);
} // namespace tb
