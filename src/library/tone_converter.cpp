/*
 * Converts a guitar tone file between the two guitar model families. convertToneFile first checks
 * that the buffer has the guitar dump length, parses as a preset dump and carries the source model
 * ID. It then asks convertedAmpNumber for the amplifier on the other device. It returns a copy in
 * which only the model byte and the amplifier byte differ, or nullopt when any step fails.
 */
#include "library/tone_converter.h"

#include <array>

namespace tb {

namespace {

constexpr int kNoCounterpart = 99;
// Byte of the tone file that holds the amplifier number.
constexpr std::size_t kAmpByte = 16;

// Indexed by amplifier number; the two are not each other's inverse.
constexpr std::array<int, 32> kVamp2ToVamp3 = {4,  99, 17, 1,  6,  28, 23, 10, 8,  26, 20, 27, 21, 22, 2,  0,
                                               99, 29, 16, 3,  99, 99, 23, 31, 24, 9,  25, 27, 99, 99, 18, 19};
constexpr std::array<int, 32> kVamp3ToVamp2 = {15, 3,  14, 19, 0,  99, 4,  99, 8,  25, 7,  99, 99, 99, 99, 6,
                                               18, 2,  30, 31, 10, 12, 13, 99, 24, 26, 9,  27, 5,  99, 99, 23};

} // namespace

std::optional<int> convertedAmpNumber(int amp, ConvertDirection direction)
{
    // The range check keeps the index inside both 32-entry tables.
    if (amp < 0 || amp >= 32)
        return std::nullopt;
    const auto& table = direction == ConvertDirection::ToVamp3 ? kVamp2ToVamp3 : kVamp3ToVamp2;
    const int to = table[std::size_t(amp)];
    // A kNoCounterpart entry marks an amplifier the other device lacks, so the whole conversion is
    // refused.
    if (to == kNoCounterpart)
        return std::nullopt;
    return to;
}

std::optional<Bytes> convertToneFile(ByteView tone, ConvertDirection direction)
{
    const uint8_t from = direction == ConvertDirection::ToVamp3 ? sysex::kModelVamp2 : sysex::kModelVamp3;
    const uint8_t to = direction == ConvertDirection::ToVamp3 ? sysex::kModelVamp3 : sysex::kModelVamp2;
    // Only the guitar dump length passes, so a bass dump is refused before it is parsed.
    if (tone.size() != sysex::kGuitarDumpLength)
        return std::nullopt;
    const auto dump = parsePresetDump(tone);
    if (!dump || dump->modelId != from)
        return std::nullopt;
    const auto amp = convertedAmpNumber(tone[kAmpByte], direction);
    if (!amp)
        return std::nullopt;
    Bytes out(tone.begin(), tone.end());
    // The copy leaves the caller's buffer untouched; byte 5 is the model ID.
    out[5] = to;
    out[kAmpByte] = uint8_t(*amp);
    return out;
}

} // namespace tb
