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

struct SendRow {
    int id;
    int cc;
    SendRule rule = SendRule::Plain;
};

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

template <std::size_t N> const SendRow* findRow(const SendRow (&table)[N], int id)
{
    const auto it = std::find_if(std::begin(table), std::end(table), [id](const SendRow& r) { return r.id == id; });
    return it == std::end(table) ? nullptr : it;
}

ControlChange cc(int controller, int value) { return {uint8_t(controller), uint8_t(std::min(value, 127))}; }

std::vector<ControlChange> delayPair(int controller, int time)
{
    const DelayPair p = delayPairFromTime(std::clamp(time, 0, kMaxDelayTime));
    // The high part first: the receiver keeps it until the low part arrives.
    return {cc(controller, p.hi), cc(controller + 1, p.lo)};
}

std::vector<ControlChange> applyRow(const SendRow* row, int value, int preFxIndex, int postFxBVIndex)
{
    if (!row || value < 0)
        return {};
    switch (row->rule) {
    case SendRule::Plain:
        return {cc(row->cc, value)};
    case SendRule::PreFx:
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
        return {cc(row->cc, value + kTunerCCOffset)};
    }
    return {};
}

} // namespace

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

} // namespace tb
