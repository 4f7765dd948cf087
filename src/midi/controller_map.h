#pragma once
// The controller maps of both families: which control changes a live edit of
// an editor parameter sends, and (further below) what a received control
// change does to the editor. Pure tables; the main window carries them out.
#include "midi/preset_record.h"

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

} // namespace tb
