/*
 * Translates between editor controls and the amplifier's MIDI control changes in both directions,
 * with one table per direction and per family. To send, a control id is looked up in the guitar or
 * bass send table, and applyRow turns the value into zero, one or two control changes according to
 * the row's rule. To receive, the controller number is looked up in the receive table, or in the
 * default-read table while state.defaultRead is set, and runRow turns it into editor actions. The
 * caller's ReceiveState keeps the delay high part, the name position and the name places between
 * messages. Messages must therefore come in order: a delay high part before its low part, and a
 * name position before its character.
 */
#include "midi/controller_map.h"

#include <algorithm>

namespace tb {
namespace {

// How a send-table row turns the control value into data bytes.
enum class SendRule {
    Plain,      // the value
    PreFx,      // guitar first pre FX parameter: scaled by the pre FX type, nothing for None
    DelayPair,  // the 14-bit delay pair on cc, cc + 1
    BassParam6, // the delay pair on cc, cc + 1 for the bass delay types, else plain
    Tuner,      // value + 25
};

// Rows written without a rule are Plain.
struct SendRow {
    int id;
    int cc;
    SendRule rule = SendRule::Plain;
};

// An id that is not in the table sends nothing, and for a repeated id only the first row counts.
constexpr SendRow kGuitarSend[] = {
    {0, 12},  {1, 13},  {2, 14},  {3, 15},  {4, 16},  {5, 17},  {6, 18},  {7, 19},
    {9, 21},  {10, 22}, {11, 23}, {12, 24}, {13, 25}, {14, 26}, {15, 27}, {16, 44},
    {kIdPreFxParam1, 45, SendRule::PreFx},
    {18, 46}, {19, 47}, {20, 48}, {21, 49}, {24, 52}, {25, 53}, {26, 54}, {27, 55},
    {28, 56}, {29, 57}, {30, 58}, {31, 59}, {33, 61}, {40, 87}, {41, 86}, {42, 85},
    {kIdConfigMode, 84},
    {kIdDelayTime, 50, SendRule::DelayPair},
    {45, 90}, {46, 89}, {47, 60}, {90, 20},
    {kIdTunerFreq, 83, SendRule::Tuner},
    {kIdBypassVolume, 82},
};

// Bass ids 0 to 5 go out on the same controllers as guitar, but others differ: id 47 goes out on
// 22 for bass and on 60 for guitar.
constexpr SendRow kBassSend[] = {
    {0, 12},  {1, 13},  {2, 14},  {3, 15},  {4, 16},  {5, 17},  {7, 19},  {11, 23},
    {33, 61}, {kIdConfigMode, 84},
    {47, 22}, {48, 24}, {49, 18}, {50, 26}, {51, 25}, {52, 30}, {53, 31}, {54, 28},
    {55, 29}, {56, 35}, {57, 36}, {58, 37}, {59, 33}, {60, 39}, {61, 40}, {62, 41},
    {63, 42}, {64, 43}, {65, 44},
    {kIdPostFxParam6BV, 45, SendRule::BassParam6},
    {67, 46}, {68, 21}, {69, 48}, {70, 49}, {71, 50}, {72, 51}, {75, 27}, {80, 89},
    {81, 87}, {82, 86}, {83, 85}, {85, 34}, {90, 20},
    {kIdTunerFreq, 83, SendRule::Tuner},
    {kIdBypassVolume, 82},
};

// Linear search that gives nullptr for an unknown id; applyRow turns that into no messages.
template <std::size_t N> const SendRow* findRow(const SendRow (&table)[N], int id)
{
    const auto it = std::find_if(std::begin(table), std::end(table), [id](const SendRow& r) { return r.id == id; });
    return it == std::end(table) ? nullptr : it;
}

// Values above 127 are cut to 127 so that they fit a 7-bit data byte, which matters after the pre
// FX scaling and the tuner offset.
ControlChange cc(int controller, int value) { return {uint8_t(controller), uint8_t(std::min(value, 127))}; }

std::vector<ControlChange> delayPair(int controller, int time)
{
    // Times outside 0 to kMaxDelayTime are clamped before they are split, so an over-long value
    // sends the longest delay.
    const DelayPair p = delayPairFromTime(std::clamp(time, 0, kMaxDelayTime));
    // The high part first: the receiver keeps it until the low part arrives.
    return {cc(controller, p.hi), cc(controller + 1, p.lo)};
}

// A missing row or a negative value sends nothing. preFxIndex matters only for PreFx rows and
// postFxBVIndex only for BassParam6 rows; the callers pass 0 for whichever one does not apply.
std::vector<ControlChange> applyRow(const SendRow* row, int value, int preFxIndex, int postFxBVIndex)
{
    if (!row || value < 0)
        return {};
    switch (row->rule) {
    case SendRule::Plain:
        return {cc(row->cc, value)};
    case SendRule::PreFx:
        // The slider value is multiplied by the scale of the selected pre FX type; for any other
        // type the parameter is not sent at all.
        if (preFxIndex == kPreFxCompressor)
            return {cc(row->cc, value * kCompressorScale)};
        if (preFxIndex == kPreFxAutoWah)
            return {cc(row->cc, value * kAutoWahScale)};
        return {};
    case SendRule::DelayPair:
        return delayPair(row->cc, value);
    case SendRule::BassParam6:
        if (isBassDelayPostFx(postFxBVIndex))
            return delayPair(row->cc, value);
        return {cc(row->cc, value)};
    case SendRule::Tuner:
        // Adds kTunerCCOffset, which runRow's Tuner rule subtracts again on receive.
        return {cc(row->cc, value + kTunerCCOffset)};
    }
    return {};
}


// --- receive tables ---------------------------------------------------------

using K = ActionKind;
using F = BypassFlag;
using R = ReceiveRule;

// Slider rows carry a control name and an index. Popup and check rows carry a bypass flag and
// index -1. Special rows have no control name and take their behaviour from the rule.
constexpr ReceiveRow slider(int cc, const char* name, int index, R rule = R::Plain)
{
    return {cc, K::Slider, name, index, F::None, rule};
}
constexpr ReceiveRow guitar(int cc, int index, R rule = R::Plain) { return slider(cc, "vSlider", index, rule); }
constexpr ReceiveRow bass(int cc, int index) { return slider(cc, "vbSlider", index); }
constexpr ReceiveRow popup(int cc, const char* name, F flag) { return {cc, K::Popup, name, -1, flag}; }
constexpr ReceiveRow check(int cc, const char* name, F flag) { return {cc, K::CheckBox, name, -1, flag}; }
constexpr ReceiveRow special(int cc, K kind, R rule) { return {cc, kind, "", -1, F::None, rule}; }

// Controllers 19 and 61 both set the amp model and differ only in their last field, false for 19
// and true for 61. Controllers 50 and 51 both feed slider index 11: 50 only stores the high part,
// and 51 produces the action.
constexpr ReceiveRow kGuitarReceive[] = {
    guitar(12, 0), guitar(13, 4), guitar(14, 3), guitar(15, 2), guitar(16, 1), guitar(17, 5), guitar(18, 6),
    {19, K::AmpModel, "setAmpModel", -1, F::None, R::Plain, false},
    special(20, K::ControllerDumpRequest, R::DumpRequest),
    check(21, "fxONOFFCB", F::FXOnOff),
    check(22, "reverbSendCB", F::ReverbSend),
    {23, K::Cabinet, "setCabPU", -1, F::CabChange},
    popup(24, "reverbTypePU", F::ReverbChange),
    guitar(25, 7),
    check(26, "driveSendCB", F::DriveSend),
    guitar(27, 15),
    popup(44, "prefxPU", F::PreEffectType),
    guitar(45, 17, R::PreFx), guitar(46, 18), guitar(47, 19), guitar(48, 20),
    popup(49, "delayPU", F::DelayChange),
    guitar(50, 11, R::DelayHi), guitar(51, 11, R::DelayLo),
    guitar(52, 12), guitar(53, 13), guitar(54, 14),
    popup(55, "postfxPU", F::PostFX),
    guitar(56, 21), guitar(57, 22), guitar(58, 23), guitar(59, 24),
    popup(60, "controlAssignPU", F::ControlAssignment),
    {61, K::AmpModel, "setAmpModel", -1, F::None, R::Plain, true},
    special(81, K::PresetName, R::NameChar),
    popup(84, "configModePU", F::ConfigChange),
    guitar(85, 10), guitar(86, 9), guitar(87, 8), guitar(89, 25), guitar(90, 16),
};

// Replaces the normal table while state.defaultRead is set; a controller that is not in it, such
// as 12, is ignored for the whole default read.
constexpr ReceiveRow kGuitarDefaultRead[] = {
    special(81, K::DefaultReadEnd, R::PassEnd),
    guitar(82, 27), guitar(83, 26, R::Tuner),
    popup(84, "configModePU", F::ConfigChange),
    guitar(85, 10), guitar(86, 9), guitar(87, 8), guitar(89, 25),
};

constexpr ReceiveRow kBassReceive[] = {
    bass(12, 0), bass(13, 6), bass(14, 4), bass(15, 2), bass(16, 1), bass(17, 7), bass(18, 8),
    {19, K::AmpModel, "setAmpModelBV", -1, F::None, R::Plain, false},
    special(20, K::ControllerDumpRequest, R::DumpRequest),
    check(21, "preFXBVCB", F::PreFxBVOFFON),
    bass(22, 3),
    {23, K::Cabinet, "setCabBVPU", -1, F::CabChange},
    bass(24, 5), bass(25, 10), bass(26, 9), bass(27, 29), bass(28, 13), bass(29, 14), bass(30, 11), bass(31, 12),
    popup(33, "stompBoxPU", F::PedalChange),
    bass(34, 15), bass(35, 16), bass(36, 17), bass(37, 18),
    popup(39, "postFXBVPU", F::PostFXBVPU),
    bass(40, 19), bass(41, 20), bass(42, 21), bass(43, 22), bass(44, 23), bass(45, 24), bass(46, 25),
    popup(48, "preFXBVPU", F::PreFXBVPU),
    bass(49, 26), bass(50, 27), bass(51, 28),
    popup(84, "configModePUBV", F::ConfigChange),
};

constexpr ReceiveRow kBassDefaultRead[] = {
    special(81, K::DefaultReadEnd, R::PassEnd),
    guitar(82, 27), guitar(83, 26, R::Tuner), // the setup page's sliders, shared by both families
    popup(84, "configModePUBV", F::ConfigChange),
    bass(85, 33), bass(86, 32), bass(87, 31), bass(89, 30),
};

template <std::size_t N> const ReceiveRow* findReceive(const ReceiveRow (&table)[N], int cc)
{
    const auto it = std::find_if(std::begin(table), std::end(table), [cc](const ReceiveRow& r) { return r.cc == cc; });
    return it == std::end(table) ? nullptr : it;
}

// Never-written places show as blanks.
std::string nameText(const std::array<uint8_t, kPresetNameLength>& name)
{
    return presetNameText(std::string_view(reinterpret_cast<const char*>(name.data()), name.size()));
}

// One received value through its row.
std::vector<EditorAction> runRow(const ReceiveRow* row, int value, int preFxIndex, ReceiveState& state)
{
    if (!row)
        return {};
    EditorAction a{.kind = row->kind, .control = row->control, .index = row->index, .value = value,
                   .keepCabinet = row->keepCabinet, .flag = row->flag, .text = {}};
    switch (row->rule) {
    case R::Plain:
        return {a};
    case R::PreFx:
        // Divides by the same scale that the send side multiplied by; for any other pre FX type
        // the value passes through unchanged.
        if (preFxIndex == kPreFxCompressor)
            a.value = value / kCompressorScale;
        else if (preFxIndex == kPreFxAutoWah)
            a.value = value / kAutoWahScale;
        return {a};
    case R::DelayHi:
        // Only stored here; a DelayLo that arrives without a DelayHi before it uses whatever high
        // part is left in state.
        state.delayTimeHi = value;
        return {};
    case R::DelayLo:
        a.value = delayTimeFromPair(state.delayTimeHi, value);
        return {a};
    case R::NameChar:
        // Values below 32 are positions, and values of 32 and up are characters written at the
        // last position set. The position is not advanced, so each character needs its own
        // position message. An action goes out only when the last place, 15, is written, and it
        // carries all 16 places.
        if (value < 32) {
            state.namePos = value;
            return {};
        }
        // A position past the name's 16 places writes nothing.
        if (state.namePos < 0 || state.namePos >= int(kPresetNameLength))
            return {};
        state.name[std::size_t(state.namePos)] = uint8_t(value);
        if (state.namePos != int(kPresetNameLength) - 1)
            return {};
        a.text = nameText(state.name);
        return {a};
    case R::Tuner:
        a.value = value - kTunerCCOffset;
        return {a};
    case R::DumpRequest:
        return {a};
    case R::PassEnd:
        // The first end of the default read becomes a controller dump request and moves
        // initReadStep to 1. Any later end clears defaultRead, so the messages after it use the
        // normal table.
        if (state.initReadStep == 0) {
            state.initReadStep = 1;
            a.kind = K::ControllerDumpRequest;
            return {a};
        }
        state.defaultRead = false;
        return {a};
    }
    return {};
}

} // namespace

// Only these two bass post FX types make parameter 6 a 14-bit delay pair on send.
bool isBassDelayPostFx(int postFxIndex)
{
    return postFxIndex == kPostFxBVChorusDelay || postFxIndex == kPostFxBVStereoDelay;
}

std::vector<ControlChange> liveSendGuitar(int id, int value, int preFxIndex)
{
    return applyRow(findRow(kGuitarSend, id), value, preFxIndex, 0);
}

std::vector<ControlChange> liveSendBass(int id, int value, int postFxBVIndex)
{
    return applyRow(findRow(kBassSend, id), value, 0, postFxBVIndex);
}

// Bass goes to receiveControlChangeBV and preFxIndex is dropped; every other type is treated as
// guitar.
std::vector<EditorAction> receiveControlChange(int vampType, int cc, int value, int preFxIndex, ReceiveState& state)
{
    if (vampType == kVampTypeBass)
        return receiveControlChangeBV(cc, value, state);
    if (state.defaultRead)
        return runRow(findReceive(kGuitarDefaultRead, cc), value, preFxIndex, state);
    return runRow(findReceive(kGuitarReceive, cc), value, preFxIndex, state);
}

std::vector<EditorAction> receiveControlChangeBV(int cc, int value, ReceiveState& state)
{
    if (state.defaultRead)
        return runRow(findReceive(kBassDefaultRead, cc), value, kPreFxNone, state);
    return runRow(findReceive(kBassReceive, cc), value, kPreFxNone, state);
}

// Always looks in the normal table, whatever state.defaultRead holds, since no state is passed
// here.
const ReceiveRow* receiveRow(int vampType, int cc)
{
    if (vampType == kVampTypeBass)
        return findReceive(kBassReceive, cc);
    return findReceive(kGuitarReceive, cc);
}

} // namespace tb
