/*
 * Maps a dump byte offset to a label. Offset 0 has none, offsets 1-8 take the fixed header names,
 * and the family's record layout rows follow. Then come the 16 name bytes and the closing EOX.
 */
#include "midi/preset_byte_labels.h"

#include "midi/preset_record.h"

namespace tb {

std::string presetByteLabel(int vampType, std::size_t offset)
{
    // Any value but bass (guitar, or no device chosen yet) labels the guitar dump.
    const int family = vampType == kVampTypeBass ? kVampTypeBass : kVampTypeGuitar;
    static const char* const header[] = {"Company ID 1", "Company ID 2", "Company ID 3",
                                         "DeviceID",     "ModelID",      "Request Single Preset",
                                         "Preset Number", "Length of Preset"};
    if (offset == 0)
        return {};
    if (offset < kDumpRecordOffset)
        return header[offset - 1];
    const auto layout = recordLayout(family);
    // Example, guitar offset 45: r is 36, past the 32 layout rows, so n is 4 and the label is
    // "Preset Name 4".
    const std::size_t r = offset - kDumpRecordOffset;
    if (r < layout.size())
        return layout[r].label;
    const std::size_t n = r - layout.size();
    if (n < kPresetNameLength)
        return "Preset Name " + std::to_string(n);
    if (n == kPresetNameLength)
        return "EOX";
    return {};
}

} // namespace tb
