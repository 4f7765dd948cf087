#pragma once
// Moving guitar tones between the V-AMP 2 family (model 11h) and the V-AMP 3
// (model 1Ch): the model ID and the amplifier number change, nothing else.
#include "midi/sysex.h"

#include <optional>

namespace tb {

enum class ConvertDirection { ToVamp3, ToVamp2 };

// The amplifier on the other device for amp number `amp` (0..31), or nothing
// when it has no counterpart there (or the number is outside 0..31).
std::optional<int> convertedAmpNumber(int amp, ConvertDirection direction);

// The converted tone file, or nothing when `tone` is not a 58-byte preset dump
// of the source model (F0 first, maker ID, function 20h, F7 last) or its
// amplifier has no counterpart. The source bytes are never changed.
std::optional<Bytes> convertToneFile(ByteView tone, ConvertDirection direction);

} // namespace tb
